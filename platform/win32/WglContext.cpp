#include "platform/win32/WglContext.h"

#include "platform/win32/SystemLibraries.h"

CWglContext::~CWglContext()
{
    Destroy();
}

bool CWglContext::Create(HWND window)
{
    // opengl32 is delay-loaded, and only ever from the system folder: without it
    // there is no context to make.
    if (!LoadSystemLibrary("opengl32.dll"))
        return false;
    m_window = window;
    m_deviceContext = GetDC(window);
    if (!m_deviceContext)
        return false;

    // Double-buffered RGBA for a window; no alpha, depth, stencil, accumulation or
    // auxiliary buffers.
    PIXELFORMATDESCRIPTOR request{};
    request.nSize = sizeof request;
    request.nVersion = 1;
    request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    request.iPixelType = PFD_TYPE_RGBA;
    request.cColorBits = 32;
    request.iLayerType = PFD_MAIN_PLANE;
    const int format = ChoosePixelFormat(m_deviceContext, &request);
    if (format == 0 || !SetPixelFormat(m_deviceContext, format, &request))
        return false;

    m_renderingContext = wglCreateContext(m_deviceContext);
    return m_renderingContext && wglMakeCurrent(m_deviceContext, m_renderingContext);
}

void CWglContext::Destroy()
{
    if (m_renderingContext)
    {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(m_renderingContext);
        m_renderingContext = nullptr;
    }
    if (m_deviceContext)
    {
        // ReleaseDC needs the window the device context came from, so m_window is cleared last.
        ReleaseDC(m_window, m_deviceContext);
        m_deviceContext = nullptr;
    }
    m_window = nullptr;
}

void CWglContext::SwapBuffers()
{
    if (m_deviceContext)
        ::SwapBuffers(m_deviceContext);
}

bool CWglContext::IsCurrent() const
{
    return m_renderingContext && wglGetCurrentContext() == m_renderingContext;
}
