#include "gfx/Screen.h"

#include <GL/gl.h>

void FillRect(const CIntRect& rect, float red, float green, float blue, float alpha)
{
    glColor4f(red, green, blue, alpha);
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glVertex3i(rect.left, rect.top, 0);
    glVertex3i(rect.left, rect.bottom, 0);
    glVertex3i(rect.right, rect.bottom, 0);
    glVertex3i(rect.right, rect.top, 0);
    glEnd();
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

CIntRect GetVisibleArea()
{
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    return {0, viewport[3], 0, viewport[2]};
}
