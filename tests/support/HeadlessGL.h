#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/freetype/FreeTypeFonts.h"
#include "tests/support/ScriptedPlatform.h"

// A real OpenGL compatibility context without a display: EGL on Mesa's surfaceless
// platform, an exact 8-8-8 pbuffer of 800 x 600 (or larger, for tests of a client
// area of more pixels; the 800 x 600 read below is then its lower-left corner,
// where a viewport at 0, 0 starts), llvmpipe (the tests run with
// LIBGL_ALWAYS_SOFTWARE=1, so pixels are the same on every machine).
//
// The constructor makes the context current and sets the game's standing state
// and projection: GL_TEXTURE_2D on, flat shading, clear colour black, alpha
// blending (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) on, viewport 800 x 600, glOrtho with
// the origin at the top-left and y down, modelview current, buffer cleared.
// Throws std::runtime_error when no context can be made.
class CHeadlessGL
{
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    struct Rgb
    {
        uint8_t r = 0, g = 0, b = 0;
        bool operator==(const Rgb& other) const { return r == other.r && g == other.g && b == other.b; }
        bool operator!=(const Rgb& other) const { return !(*this == other); }
    };

    // The whole screen read back as RGB: a row-major image, row 0 at the top.
    struct Image
    {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgb;  // width x height x 3
        Rgb At(int x, int y) const;
        // Number of pixels in [left, right) x [top, bottom) that are not black.
        int CountLit(int left, int top, int right, int bottom) const;
        // Smallest rectangle holding every non-black pixel; all zero when none.
        struct Box
        {
            int left = 0, top = 0, right = 0, bottom = 0;
        };
        Box LitBounds() const;
    };

    explicit CHeadlessGL(int surfaceWidth = kWidth, int surfaceHeight = kHeight);
    ~CHeadlessGL();

    CHeadlessGL(const CHeadlessGL&) = delete;
    CHeadlessGL& operator=(const CHeadlessGL&) = delete;

    // Makes the context current again, or releases it: GL calls then do nothing
    // (GLVND's no-op dispatch), which lets a test see what the game's own code
    // does without the driver's work mixed in.
    void SetCurrent(bool current);

    // Clears the colour buffer to black.
    void Clear();
    // glFinish, then the pixel at screen point (x, y), y down from the top edge.
    Rgb Pixel(int x, int y);
    // glFinish, then the whole screen.
    Image ReadScreen();
    // glFinish, then a client area of width x height pixels with its viewport at
    // 0, 0 (the surface's lower-left corner), row 0 at the top.
    Image ReadClientArea(int width, int height);
    // Writes the screen to a binary PPM file (for looking at while writing tests).
    void SaveScreen(const std::string& fileName);

private:
    struct Egl;
    std::unique_ptr<Egl> m_egl;
};

std::ostream& operator<<(std::ostream& out, const CHeadlessGL::Rgb& rgb);

// A gtest fixture for tests that draw: a headless context (gl), a scripted platform
// (platform) installed with contextCurrent = true and a real FreeType font back end
// (fonts), which is also handed to the bitmap fonts with
// CBitmapFont::ShareDeviceContext. Everything a test makes in its body is
// destroyed while the context is still current.
class GLTest : public ::testing::Test
{
protected:
    GLTest();
    ~GLTest() override;

    CHeadlessGL gl;
    CFreeTypeFonts fonts;
    CScriptedPlatform platform;
};
