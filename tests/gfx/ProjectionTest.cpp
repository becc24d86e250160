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

struct SCentredCase
{
    int width, height;                                        // the client area in pixels
    int viewportX, viewportY, viewportWidth, viewportHeight;  // GL's: y up from the bottom edge
    float pixelsPerUnit;
};

class CentredProjectionTest : public GLTest, public ::testing::WithParamInterface<SCentredCase>
{
};

// Full screen: 800 x 600 units at the largest whole factor that fits, in the
// middle of the monitor (an odd pixel left over goes right and down).
TEST_P(CentredProjectionTest, ThePictureIsAWholeFactorLargerInTheMiddle)
{
    const SCentredCase& c = GetParam();
    SetCentredProjection(c.width, c.height, 800, 600);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], c.viewportX);
    EXPECT_EQ(viewport[1], c.viewportY);
    EXPECT_EQ(viewport[2], c.viewportWidth);
    EXPECT_EQ(viewport[3], c.viewportHeight);
    GLfloat m[16] = {};
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    EXPECT_FLOAT_EQ(m[0], 2.0f / 800.0f);
    EXPECT_FLOAT_EQ(m[5], -2.0f / 600.0f);
    EXPECT_EQ(GetPixelsPerUnit(), c.pixelsPerUnit);
    EXPECT_TRUE(IsWholePixelsPerUnit());
    SetProjection(800, 600, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Monitors, CentredProjectionTest,
                         ::testing::Values(SCentredCase{800, 600, 0, 0, 800, 600, 1.0f},
                                           SCentredCase{1920, 1080, 560, 240, 800, 600, 1.0f},
                                           SCentredCase{1600, 1200, 0, 0, 1600, 1200, 2.0f},
                                           SCentredCase{1601, 1201, 0, 1, 1600, 1200, 2.0f},
                                           SCentredCase{2560, 1440, 480, 120, 1600, 1200, 2.0f},
                                           SCentredCase{3840, 2160, 720, 180, 2400, 1800, 3.0f},
                                           SCentredCase{640, 480, -80, -60, 800, 600, 1.0f}));

// Drawn into the pbuffer: the picture of a centred projection lies in the middle
// with black on every side.
TEST_F(ProjectionTest, TheCentredPictureHasBlackAllAround)
{
    SetCentredProjection(1000, 700, 800, 600);  // the pbuffer's 800 x 600 is the lower left of it
    gl.Clear();
    glDisable(GL_TEXTURE_2D);
    glRecti(0, 0, 800, 600);
    glEnable(GL_TEXTURE_2D);
    const CHeadlessGL::Image::Box lit = gl.ReadScreen().LitBounds();
    // The viewport starts 100 pixels in and 50 up; the pbuffer's top row is the
    // client area's row 100.
    EXPECT_EQ(lit.left, 100);
    EXPECT_EQ(lit.right, 800);
    EXPECT_EQ(lit.top, 0);
    EXPECT_EQ(lit.bottom, 550);
    SetProjection(800, 600, 1.0f);
}

TEST_F(ProjectionTest, FractionalScalesAreNotWholePixelsAUnit)
{
    SetProjection(1200, 900, 1.5f);
    EXPECT_EQ(GetPixelsPerUnit(), 1.5f);
    EXPECT_FALSE(IsWholePixelsPerUnit());
    SetProjection(1600, 1200, 2.0f);
    EXPECT_TRUE(IsWholePixelsPerUnit());
    SetProjection(800, 600, 1.0f);
}
}  // namespace
