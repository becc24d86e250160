#pragma once

#include "platform/win32/IncludeWindows.h"

// The window's device context with a double-buffered RGBA pixel format and an
// OpenGL rendering context on it, made current on the calling thread.
class CWglContext
{
public:
    CWglContext() = default;
    // Destroy, if the owner did not.
    ~CWglContext();

    CWglContext(const CWglContext&) = delete;
    CWglContext& operator=(const CWglContext&) = delete;

    // Device context, pixel format, rendering context, made current. False at the
    // first step that fails; what was made stays until Destroy.
    bool Create(HWND window);
    // Releases the context (no longer current), then the device context.
    void Destroy();

    void SwapBuffers();
    bool IsCurrent() const;

private:
    HWND m_window = nullptr;  // borrowed
    HDC m_deviceContext = nullptr;
    HGLRC m_renderingContext = nullptr;
};
