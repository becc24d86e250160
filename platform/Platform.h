#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The services the game relies on from the system it runs on: the tick clock,
// the message queue, the one window with its OpenGL context, the display mode,
// fonts, sound effects and the error box. Nothing here names SDL or any other OS
// library; platform/sdl/ implements it for the game on Linux, platform/win32/ on
// Windows; tests implement it with a scripted clock and queue.

// One message as the Windows message pump would deliver it (see WinApi.h).
struct PlatformMessage
{
    uint32_t message = 0;
    uint32_t wParam = 0;
    uint32_t lParam = 0;
};

// A font of one face at one pixel height: what GDI and wglUseFontBitmaps gave.
class IFontFace
{
public:
    virtual ~IFontFace() = default;

    // Width (sum of the glyphs' advances) and height (the line height) of a
    // text's bytes, in pixels.
    virtual void MeasureText(const std::string& text, int& width, int& height) = 0;

    // Fills the display lists listBase + code for codes first .. first + count - 1.
    // Each list draws its glyph at the current raster position and moves the
    // raster position on by the glyph's advance. Needs a current GL context.
    virtual bool BuildGlyphLists(uint32_t listBase, int first, int count) = 0;
};

// The font back end handed to the bitmap fonts (CBitmapFont::ShareDeviceContext).
class IFontService
{
public:
    virtual ~IFontService() = default;

    // Makes the faces in a font file available by their family names until removed.
    virtual bool AddFontFile(const std::string& fileName) = 0;
    virtual bool RemoveFontFile(const std::string& fileName) = 0;

    // A face at an em height of pixelHeight pixels. A face the system lacks gets
    // the system's substitute; null only when no font at all can be made.
    virtual std::unique_ptr<IFontFace> CreateFace(int pixelHeight, const std::string& faceName) = 0;
};

// Short sound effects, played over one another. Sound is never an error: without
// an audio output, or for an effect file that is missing or broken, the game
// goes on silent and the service says why once on standard error.
class ISoundService
{
public:
    virtual ~ISoundService() = default;

    // Opens the audio output; nothing before this call touches an audio device.
    // False (said once) when there is none; the service then stays silent.
    virtual bool Open() = 0;

    // Reads a 16-bit PCM WAV file, named relative to the working directory, into
    // memory. The effect's number for PlayEffect, or -1 (said once) when the file
    // is missing or broken.
    virtual int LoadEffect(const std::string& fileName) = 0;

    // Starts an effect at once, over whatever is playing, and returns without
    // waiting. Does nothing for -1, an unknown number or a closed output.
    // An effect started again within a frame of its last start is not started
    // again.
    virtual void PlayEffect(int effect) = 0;
    // The same for an effect started by a key's or a controller's auto-repeat:
    // it starts only when its last start was about 100 ms ago or more, so a
    // held key ticks instead of buzzing.
    virtual void PlayRepeatedEffect(int effect) = 0;

    // Fades every effect that is playing out within a few milliseconds.
    virtual void StopAll() = 0;
};

class IPlatform
{
public:
    virtual ~IPlatform() = default;

    // Milliseconds since some fixed moment, unsigned 32-bit, wrapping.
    virtual uint32_t GetTickCount() = 0;

    // Sleeps until a message may be waiting or timeoutMs has passed.
    // Returns false on time-out (WAIT_TIMEOUT), true otherwise.
    virtual bool WaitForMessages(uint32_t timeoutMs) = 0;

    // Takes the next message off the queue, translated into the Windows
    // vocabulary (WM_CHAR after its WM_KEYDOWN). False when the queue is empty.
    virtual bool PeekMessage(PlatformMessage& message) = 0;

    // Queues WM_QUIT; the pump hands it out after what is already queued.
    virtual void PostQuitMessage(int exitCode) = 0;

    // Full screen: checks that the display can give exactly width x height and
    // makes the window created next use that mode. False when it cannot.
    virtual bool ChangeDisplayMode(int width, int height) = 0;
    virtual void RestoreDisplayMode() = 0;
    virtual void ShowCursor(bool show) = 0;

    // The main window: a client area of width x height at the screen's top-left,
    // resizable when windowed. False when no window can be created (also when no
    // display can be opened).
    virtual bool CreateMainWindow(const std::string& caption, int width, int height, bool fullscreen) = 0;
    // A double-buffered, 8-8-8 compatibility-profile context made current on the window.
    virtual bool CreateRenderingContext() = 0;
    virtual void ShowMainWindow() = 0;
    virtual void SwapBuffers() = 0;
    virtual void DestroyRenderingContext() = 0;
    virtual void DestroyMainWindow() = 0;
    // True while a GL context made by this platform is current.
    virtual bool IsRenderingContextCurrent() = 0;

    // The font back end; valid for the platform's whole life.
    virtual IFontService& Fonts() = 0;

    // The sound back end; valid for the platform's whole life.
    virtual ISoundService& Sound() = 0;

    // Shows a modal box with a warning icon and an OK button (and writes the
    // text to standard error, where no box can appear). A main window still up
    // is taken down first, its display mode restored and the cursor shown.
    virtual void ShowErrorBox(const std::string& caption, const std::string& text) = 0;
};

// The platform in use. The entry point (or a test) installs one before anything
// else runs; it stays installed until uninstalled with null.
void InstallPlatform(IPlatform* platform);
IPlatform& Platform();
// Whether a platform is installed: objects destroyed at process exit ask this
// before they ask the platform anything.
bool IsPlatformInstalled();

// Makes the platform of the system the game is built for (SDL on Linux, the
// Windows API on Windows), installed until it is destroyed. Each back end
// defines it; only the program links one.
std::unique_ptr<IPlatform> CreateSystemPlatform();

// The text of the process's command line after the program name: on Windows the
// system's own text (quotes and tabs as typed), elsewhere argv[1] .. argv[argc - 1]
// joined with single spaces. Defined by each back end.
std::string SystemCommandLine(int argc, const char* const* argv);

// Shorthands for the calls the game makes most, named as on Windows. The Windows
// back end sees <windows.h>, which declares the real ones.
#ifndef KOLVANE_WINDOWS_API
inline uint32_t GetTickCount() { return Platform().GetTickCount(); }
inline void PostQuitMessage(int exitCode) { Platform().PostQuitMessage(exitCode); }
#endif
