#pragma once

// The one way into <windows.h> for the Windows back end. Lean, and without the
// min and max macros. The back end calls the functions by their full names: the
// W ones for every path and for text a player may see (UTF-8 inside, converted by
// WideText.h at the call), the A ones for the game's own ASCII names
// (CreateWindowExA, PeekMessageA, ...).
//
// <windows.h> declares GetTickCount and PostQuitMessage and defines WM_ and VK_
// macros of the names the game gives its own versions (platform/Platform.h,
// platform/MessageCodes.h). Files that include this header are compiled with
// KOLVANE_WINDOWS_API, which keeps the game's versions out of their way.
#ifndef KOLVANE_WINDOWS_API
#error "compile the Windows back end with KOLVANE_WINDOWS_API defined"
#endif

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
// The build gives <GL/gl.h> these two wherever OpenGL is linked; <windows.h> brings its own.
#undef APIENTRY
#undef WINGDIAPI
#include <windows.h>

#include <GL/gl.h>

// Names of the game's own that <windows.h> would turn into its A or W functions.
#undef PeekMessage
