#include "gfx/Projection.h"

#include <GL/gl.h>

#include <cassert>

void InitGLState()
{
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_FLAT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
}

void SetProjection(int pixelWidth, int pixelHeight, float scale)
{
    assert(scale > 0.0f && "a projection needs a positive scale");
    // GL refuses an empty projection; the size after a restore sets it right.
    if (pixelWidth <= 0 || pixelHeight <= 0)
        return;
    glViewport(0, 0, pixelWidth, pixelHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, pixelWidth / double(scale), pixelHeight / double(scale), 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
}
