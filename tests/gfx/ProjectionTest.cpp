// The viewport and projection of a client area in pixels at a scale of pixels a unit.

#include "gfx/Projection.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "tests/support/HeadlessGL.h"

namespace
{
struct SClientArea
{
    int width, height;
    float scale;
};

void ExpectProjection(const SClientArea& area)
{
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], area.width);
    EXPECT_EQ(viewport[3], area.height);
    // glOrtho(0, width / scale, height / scale, 0, -1, 1): y down from the top-left.
    GLfloat m[16] = {};
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    EXPECT_FLOAT_EQ(m[0], 2.0f * area.scale / static_cast<float>(area.width));
    EXPECT_FLOAT_EQ(m[5], -2.0f * area.scale / static_cast<float>(area.height));
    EXPECT_FLOAT_EQ(m[10], -1.0f);
    EXPECT_FLOAT_EQ(m[12], -1.0f);
    EXPECT_FLOAT_EQ(m[13], 1.0f);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
}

class ProjectionScaleTest : public GLTest, public ::testing::WithParamInterface<SClientArea>
{
};
using ProjectionTest = GLTest;

TEST_P(ProjectionScaleTest, TheViewportIsTheClientAreaAndAUnitIsScalePixels)
{
    glMatrixMode(GL_TEXTURE);
    SetProjection(GetParam().width, GetParam().height, GetParam().scale);
    ExpectProjection(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Areas, ProjectionScaleTest,
                         ::testing::Values(SClientArea{800, 600, 1.0f}, SClientArea{1024, 700, 1.0f},
                                           SClientArea{1600, 1200, 2.0f}, SClientArea{1000, 750, 1.25f}));

// The picture keeps its top-left corner where the client area's is, whatever the
// scale, and a unit covers scale pixels.
TEST_F(ProjectionTest, ThePictureIsAnchoredTopLeft)
{
    for (const float scale : {1.0f, 2.0f})
    {
        SetProjection(CHeadlessGL::kWidth, CHeadlessGL::kHeight, scale);
        gl.Clear();
        glDisable(GL_TEXTURE_2D);
        glRecti(10, 20, 40, 60);
        glEnable(GL_TEXTURE_2D);
        const CHeadlessGL::Image::Box lit = gl.ReadScreen().LitBounds();
        EXPECT_EQ(lit.left, int(10 * scale)) << scale;
        EXPECT_EQ(lit.top, int(20 * scale)) << scale;
        EXPECT_EQ(lit.right, int(40 * scale)) << scale;
        EXPECT_EQ(lit.bottom, int(60 * scale)) << scale;
    }
}

// A minimised window reports no pixels: the projection it had stays for when it
// is restored.
TEST_F(ProjectionTest, AClientAreaWithoutPixelsSetsNothing)
{
    SetProjection(1024, 700, 1.0f);
    for (const SClientArea& empty : {SClientArea{0, 0, 1.0f}, SClientArea{0, 700, 1.0f}, SClientArea{1024, 0, 1.0f}})
    {
        SetProjection(empty.width, empty.height, empty.scale);
        ExpectProjection({1024, 700, 1.0f});
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}
}  // namespace
