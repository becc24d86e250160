#include "gfx/Screen.h"

#include <GL/gl.h>

#include <cmath>

#include "gfx/RetainedFrame.h"

void FillRect(const CIntRect& rect, float red, float green, float blue, float alpha)
{
    CRetainedFrame::Instance().Submit(SDrawCommand::Fill(rect, red, green, blue, alpha));
}

CIntRect GetVisibleArea()
{
    // The projection maps 0 .. width to -1 .. 1 across and 0 .. height to 1 .. -1
    // down: the scale terms give the size in units whatever the pixels a unit.
    GLfloat projection[16] = {};
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    if (projection[0] == 0.0f || projection[5] == 0.0f)
        return {0, 0, 0, 0};
    return {0, static_cast<int>(std::lround(-2.0 / projection[5])), 0,
            static_cast<int>(std::lround(2.0 / projection[0]))};
}
