#include "gfx/Screen.h"

#include <GL/gl.h>

#include "gfx/RetainedFrame.h"

void FillRect(const CIntRect& rect, float red, float green, float blue, float alpha)
{
    CRetainedFrame::Submit(SDrawCommand::Fill(rect, red, green, blue, alpha));
}

CIntRect GetVisibleArea()
{
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    return {0, viewport[3], 0, viewport[2]};
}
