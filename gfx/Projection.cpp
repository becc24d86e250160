#include "gfx/Projection.h"

#include <GL/gl.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace
{
float g_pixelsPerUnit = 1.0f;

void SetViewAndProjection(int x, int y, int pixelWidth, int pixelHeight, double width, double height)
{
    glViewport(x, y, pixelWidth, pixelHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width, height, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
}
}  // namespace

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
    SetViewAndProjection(0, 0, pixelWidth, pixelHeight, pixelWidth / double(scale), pixelHeight / double(scale));
    g_pixelsPerUnit = scale;
}

void SetCentredProjection(int pixelWidth, int pixelHeight, int width, int height)
{
    assert(width > 0 && height > 0 && "a picture has a size");
    if (pixelWidth <= 0 || pixelHeight <= 0)
        return;
    const int factor = std::max(1, std::min(pixelWidth / width, pixelHeight / height));
    const int shownWidth = width * factor, shownHeight = height * factor;
    // The viewport's origin is its bottom-left corner; an odd margin leaves the
    // extra pixel below and to the right.
    SetViewAndProjection((pixelWidth - shownWidth) / 2, pixelHeight - shownHeight - (pixelHeight - shownHeight) / 2,
                         shownWidth, shownHeight, width, height);
    g_pixelsPerUnit = static_cast<float>(factor);
}

CIntRect GetProjectedArea()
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

float GetPixelsPerUnit()
{
    return g_pixelsPerUnit;
}

bool IsWholePixelsPerUnit()
{
    return g_pixelsPerUnit == std::floor(g_pixelsPerUnit);
}
