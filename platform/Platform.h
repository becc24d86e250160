#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/PlatformHooks.h"

// The services the game relies on from the system it runs on: the tick clock,
// the message queue, the one window with its OpenGL context, the display mode,
// fonts, sound effects and the error box. Nothing here names SDL or any other OS
// library; platform/sdl/ implements it for the game on Linux, platform/win32/ on
// Windows; tests implement it with a scripted clock and queue.

// One message as the Windows message pump would deliver it (see MessageCodes.h).
struct PlatformMessage
{
    uint32_t message = 0;
    uint32_t wParam = 0;
    uint32_t lParam = 0;
};

// One rasterised glyph: antialiased coverage, one byte a pixel, placed against
// the glyph's origin on the baseline. A blank glyph (the space) has only an advance.
struct SGlyphImage
{
    int advance = 0;  // pixels to the next glyph's origin
    int left = 0;     // from the origin to the bitmap's left edge
    int top = 0;      // from the baseline up to the bitmap's top row
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> coverage;  // width x rows, 0 to 255, top row first
};

// A font of one face at one pixel height, as the system rasterises it. The
// drawing is gfx/'s: the face only hands over glyph images and metrics.
class IFontFace
{
public:
    virtual ~IFontFace() = default;

    // Width (sum of the glyphs' advances) and height (the line height) of a
    // text's bytes, in pixels.
    virtual void MeasureText(const std::string& text, int& width, int& height) = 0;

    // The images of the character codes first .. first + count - 1 (read as
    // Windows-1252), in that order; empty when the codes do not lie in 0 .. 255.
    virtual std::vector<SGlyphImage> GetGlyphImages(int first, int count) = 0;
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

    // The main window, resizable when windowed. Windowed, its client area is width
    // x height of the desktop's logical units, at the screen's top-left: at a
    // desktop scale of 2, 2 * width x 2 * height pixels. In the display mode set
    // by ChangeDisplayMode it is width x height pixels. False when no window can
    // be created (also when no display can be opened).
    virtual bool CreateMainWindow(const std::string& caption, int width, int height, bool fullscreen) = 0;
    // How many pixels make one logical unit of the desktop where the window is now
    // (1 at 100 %, 1.5 at 150 %, 2 at 200 %); 1 before there is a window. It may
    // change while the game runs (another monitor, another setting): a WM_SIZE
    // with the client size in pixels then follows, as it does on every change of
    // the window's size.
    virtual double GetDisplayScale() = 0;
    // Full screen on the desktop's own mode, without a mode switch: the window
    // made borderless over its whole monitor and the cursor hidden (true), or put
    // back where it was, as large as it was, with the cursor (false). A WM_SIZE
    // follows. Does nothing in a display mode set by ChangeDisplayMode.
    virtual void SetDesktopFullscreen(bool fullscreen) = 0;
    // Whether the window was last made full screen by SetDesktopFullscreen.
    virtual bool IsDesktopFullscreen() = 0;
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

    // The high-score file (UTF-8): "HighScores.txt" in the working folder, unless
    // the system keeps it elsewhere for this player (on Windows, when the game's
    // folder cannot take it). The same for the platform's whole life.
    virtual std::string GetScoreFileName() { return "HighScores.txt"; }

    // Shows a modal box with a warning icon and an OK button, and only that:
    // ShowFatalError says the text on standard error and takes the window down first.
    virtual void ShowErrorBox(const std::string& caption, const std::string& text) = 0;
};

// The platform in use. The entry point (or a test) installs one before anything
// else runs; it stays installed until uninstalled with null.
void InstallPlatform(IPlatform* platform);
IPlatform& Platform();
// Whether a platform is installed: objects destroyed at process exit ask this
// before they ask the platform anything.
bool IsPlatformInstalled();

// Takes the main window down, the one way the game does it: in full screen the
// display mode comes back and the cursor is shown first, then the rendering
// context and the window go. Each step does nothing where there is nothing to undo.
void CloseMainWindow(IPlatform& platform, bool fullscreen);

// A fatal error: its text on standard error first (without a display no box can
// appear, and the box waits for the user), then whatever is left of a main window
// taken down, so that the desktop's mode and cursor are back, then the box.
void ShowFatalError(IPlatform& platform, const std::string& caption, const std::string& text);

// Makes the platform of the system the game is built for (SDL on Linux, the
// Windows API on Windows), installed until it is destroyed, with the devices the
// test hooks ask for (none in the shipped program). Each back end defines it;
// only the program links one.
std::unique_ptr<IPlatform> CreateSystemPlatform(const SPlatformHooks& hooks = {});

// The text of the process's command line after the program name: on Windows the
// system's own text (quotes and tabs as typed), elsewhere argv[1] .. argv[argc - 1]
// joined with single spaces. Defined by each back end.
std::string SystemCommandLine(int argc, const char* const* argv);

// Shorthands for the calls the game makes most, named as on Windows. The Windows
// back end sees <windows.h>, which declares the real ones.
#ifndef KOLVANE_WINDOWS_API
inline uint32_t GetTickCount()
{
    return Platform().GetTickCount();
}
inline void PostQuitMessage(int exitCode)
{
    Platform().PostQuitMessage(exitCode);
}
#endif
