/*
 * Gives drawing tests a real OpenGL context without a window and reads back what was drawn. The
 * constructor opens a display, picks a config, makes a pbuffer and a context, and sets the drawing
 * state; the later calls work on whichever context is current. OpenGL counts rows from the bottom
 * while tests count from the top, so the reading functions flip y. GLTest joins the context to the
 * fonts and the platform for a fixture's lifetime.
 */
#include "tests/support/HeadlessGL.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <cstdio>
#include <stdexcept>

#include "gfx/BitmapFont.h"

// Kept out of the header so that files including it need no EGL headers.
struct CHeadlessGL::Egl
{
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
};

namespace
{
// Prefers 8-8-8 without alpha, then takes 8-8-8 with any alpha, and throws when neither exists.
EGLConfig ChooseExactRgb888(EGLDisplay display)
{
    // EGL treats the colour sizes as minimums, so deeper configs match too and the exact sizes
    // must be checked below.
    const EGLint wanted[] = {EGL_SURFACE_TYPE,
                             EGL_PBUFFER_BIT,
                             EGL_RENDERABLE_TYPE,
                             EGL_OPENGL_BIT,
                             EGL_RED_SIZE,
                             8,
                             EGL_GREEN_SIZE,
                             8,
                             EGL_BLUE_SIZE,
                             8,
                             EGL_NONE};
    EGLint count = 0;
    // With a null array the call only reports how many configs match, which sizes the vector for
    // the second call.
    if (!eglChooseConfig(display, wanted, nullptr, 0, &count) || count == 0)
        throw std::runtime_error("no EGL config for OpenGL pbuffers");
    std::vector<EGLConfig> configs(static_cast<size_t>(count));
    eglChooseConfig(display, wanted, configs.data(), count, &count);
    // Deeper configs come first; the game's window is exactly 8-8-8.
    for (EGLConfig config : configs)
    {
        EGLint red = 0, green = 0, blue = 0, alpha = 0;
        eglGetConfigAttrib(display, config, EGL_RED_SIZE, &red);
        eglGetConfigAttrib(display, config, EGL_GREEN_SIZE, &green);
        eglGetConfigAttrib(display, config, EGL_BLUE_SIZE, &blue);
        eglGetConfigAttrib(display, config, EGL_ALPHA_SIZE, &alpha);
        if (red == 8 && green == 8 && blue == 8 && alpha == 0)
            return config;
    }
    for (EGLConfig config : configs)
    {
        EGLint red = 0, green = 0, blue = 0;
        eglGetConfigAttrib(display, config, EGL_RED_SIZE, &red);
        eglGetConfigAttrib(display, config, EGL_GREEN_SIZE, &green);
        eglGetConfigAttrib(display, config, EGL_BLUE_SIZE, &blue);
        if (red == 8 && green == 8 && blue == 8)
            return config;
    }
    throw std::runtime_error("no 8-8-8 EGL config");
}
}  // namespace

CHeadlessGL::CHeadlessGL(int surfaceWidth, int surfaceHeight) : m_egl(std::make_unique<Egl>())
{
    // An extension function has to be looked up at run time.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay)
        throw std::runtime_error("EGL has no eglGetPlatformDisplayEXT");
    m_egl->display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (m_egl->display == EGL_NO_DISPLAY || !eglInitialize(m_egl->display, nullptr, nullptr))
        throw std::runtime_error("cannot open Mesa's surfaceless EGL display");
    if (!eglBindAPI(EGL_OPENGL_API))
        throw std::runtime_error("EGL cannot bind OpenGL");
    EGLConfig config = ChooseExactRgb888(m_egl->display);

    const EGLint surfaceAttributes[] = {EGL_WIDTH, surfaceWidth, EGL_HEIGHT, surfaceHeight, EGL_NONE};
    m_egl->surface = eglCreatePbufferSurface(m_egl->display, config, surfaceAttributes);
    if (m_egl->surface == EGL_NO_SURFACE)
        throw std::runtime_error("cannot create an EGL pbuffer");
    // The fixed-function calls below, such as glMatrixMode and glOrtho, exist only in the
    // compatibility profile.
    const EGLint contextAttributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                        EGL_NONE};
    m_egl->context = eglCreateContext(m_egl->display, config, EGL_NO_CONTEXT, contextAttributes);
    if (m_egl->context == EGL_NO_CONTEXT)
        throw std::runtime_error("cannot create an OpenGL compatibility context");
    if (!eglMakeCurrent(m_egl->display, m_egl->surface, m_egl->surface, m_egl->context))
        throw std::runtime_error("cannot make the OpenGL context current");

    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_FLAT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    // The viewport keeps this size even on a larger surface, so one drawing unit stays one pixel.
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Passing kHeight as the bottom and 0 as the top makes y grow downwards: y = 0 is the top edge
    // of the viewport, y = 600 the bottom.
    glOrtho(0.0, kWidth, kHeight, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(1.0f, 1.0f, 1.0f);
    Clear();
}

CHeadlessGL::~CHeadlessGL()
{
    // Released first, because EGL puts off destroying a context or surface that is still current.
    eglMakeCurrent(m_egl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(m_egl->display, m_egl->context);
    eglDestroySurface(m_egl->display, m_egl->surface);
    // The display stays initialised: terminating it unloads Mesa's driver, whose
    // own leftovers would then be reported as leaks of an unknown module.
}

void CHeadlessGL::SetCurrent(bool current)
{
    if (current)
        eglMakeCurrent(m_egl->display, m_egl->surface, m_egl->surface, m_egl->context);
    else
        eglMakeCurrent(m_egl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

void CHeadlessGL::Clear()
{
    glClear(GL_COLOR_BUFFER_BIT);
}

CHeadlessGL::Rgb CHeadlessGL::Pixel(int x, int y)
{
    glFinish();
    uint8_t rgb[3] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Screen row 0 is OpenGL row 599, and screen row 599 is row 0.
    glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

CHeadlessGL::Image CHeadlessGL::ReadScreen()
{
    return ReadClientArea(kWidth, kHeight);
}

CHeadlessGL::Image CHeadlessGL::ReadClientArea(int width, int height)
{
    glFinish();
    Image image;
    image.width = width;
    image.height = height;
    std::vector<uint8_t> bottomUp(size_t(width) * height * 3);
    // Packs rows without padding. With the default alignment of 4, a width of 801 would take 2404
    // bytes a row instead of 2403, and the rows would no longer match the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgb.resize(bottomUp.size());
    const size_t row = size_t(width) * 3;
    // Copies rows in reverse: at height 600, row 0 of the image comes from row 599 of the buffer.
    for (int y = 0; y < height; ++y)
        std::copy_n(&bottomUp[size_t(height - 1 - y) * row], row, &image.rgb[size_t(y) * row]);
    return image;
}

void CHeadlessGL::SaveScreen(const std::string& fileName)
{
    const Image image = ReadScreen();
    std::FILE* file = std::fopen(fileName.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write " + fileName);
    // P6 wants RGB bytes with the top row first, which is how Image holds them, so the pixels are
    // written unchanged.
    std::fprintf(file, "P6\n%d %d\n255\n", image.width, image.height);
    std::fwrite(image.rgb.data(), 1, image.rgb.size(), file);
    std::fclose(file);
}

CHeadlessGL::Rgb CHeadlessGL::Image::At(int x, int y) const
{
    // There is no range check, so x and y must lie inside the image. In an 800-wide image, (2, 1)
    // starts at byte (800 + 2) * 3 = 2406.
    const size_t at = (size_t(y) * width + x) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

// A pixel is lit when any channel differs from zero, so even (1, 0, 0) counts. An empty range
// gives 0.
int CHeadlessGL::Image::CountLit(int left, int top, int right, int bottom) const
{
    int lit = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (At(x, y) != Rgb{})
                ++lit;
    return lit;
}

CHeadlessGL::Image::Box CHeadlessGL::Image::LitBounds() const
{
    Box box;
    bool any = false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            if (At(x, y) == Rgb{})
                continue;
            if (!any)
            {
                // The first lit pixel starts the box; growing it from the default zeros would pin
                // left and top at 0. Right and bottom are exclusive: a lone pixel at (5, 7) gives
                // {5, 7, 6, 8}.
                box = {x, y, x + 1, y + 1};
                any = true;
            }
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x + 1);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y + 1);
        }
    return box;
}

std::ostream& operator<<(std::ostream& out, const CHeadlessGL::Rgb& rgb)
{
    // Without the casts the uint8_t channels would print as characters.
    return out << "rgb(" << int(rgb.r) << ", " << int(rgb.g) << ", " << int(rgb.b) << ")";
}

// The members are built before this body runs, gl first, so the context is already current here.
GLTest::GLTest()
{
    platform.contextCurrent = true;
    platform.fonts = &fonts;
    CBitmapFont::ShareDeviceContext(&fonts);
}

GLTest::~GLTest()
{
    // Runs before the members are destroyed, so the bitmap fonts drop their pointer while the
    // object still exists. The platform, the fonts and the context then go in that order.
    CBitmapFont::ShareDeviceContext(nullptr);
}
