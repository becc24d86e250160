#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/freetype/FreeTypeFonts.h"
#include "platform/sdl/EventTranslation.h"
#include "platform/sdl/SdlControllers.h"
#include "platform/sdl/SdlSound.h"
#include "platform/shared/MessageQueue.h"

// The platform on SDL2: its tick clock, its event queue translated into Windows
// messages, one window with an OpenGL context, the display mode for full screen,
// the FreeType font back end, sound effects on SDL's audio, SDL's message box, and
// game controllers (their buttons reach the game as keys). Installs itself on
// construction and uninstalls itself on destruction.
class CSdlPlatform : public IPlatform
{
public:
    // With the devices hooks asks for (the test hooks'); none by default.
    explicit CSdlPlatform(const SPlatformHooks& hooks = {});
    // Drops whatever window and context are left, then shuts SDL down.
    ~CSdlPlatform() override;

    CSdlPlatform(const CSdlPlatform&) = delete;
    CSdlPlatform& operator=(const CSdlPlatform&) = delete;

    uint32_t GetTickCount() override;
    bool WaitForMessages(uint32_t timeoutMs) override;
    bool PeekMessage(PlatformMessage& message) override;
    void PostQuitMessage(int exitCode) override;
    bool ChangeDisplayMode(int width, int height) override;
    void RestoreDisplayMode() override;
    void ShowCursor(bool show) override;
    bool CreateMainWindow(const std::string& caption, int width, int height, bool fullscreen) override;
    double GetDisplayScale() override;
    void SetDesktopFullscreen(bool fullscreen) override;
    bool IsDesktopFullscreen() override { return m_desktopFullscreen; }
    bool CreateRenderingContext() override;
    void ShowMainWindow() override;
    void SwapBuffers() override;
    void DestroyRenderingContext() override;
    void DestroyMainWindow() override;
    bool IsRenderingContextCurrent() override;
    IFontService& Fonts() override;
    ISoundService& Sound() override;
    void OpenControllers() override;
    void ShowErrorBox(const std::string& caption, const std::string& text) override;

private:
    // Starts SDL's video (and event) subsystem once. Refuses SDL's invisible
    // drivers unless SDL_VIDEODRIVER asked for them: without a display the game
    // must fail, not run where nobody can see it.
    bool InitVideo();
    // Moves SDL's pending events, translated, to the end of the message queue:
    // all of them, or (untilOne) only until one gave the game a message, so that
    // what comes after it stays behind a WM_QUIT it may bring.
    enum class EPump
    {
        kAll,
        kUntilOne
    };
    void PumpEvents(EPump pump);
    // A hidden OpenGL window at the screen's top-left, resizable or full screen
    // (modeFlag); null when SDL cannot make one.
    SDL_Window* MakeWindow(const std::string& caption, int width, int height, uint32_t modeFlag);
    // Translates one event after the controllers have seen it. A new window
    // size, or another display under the window, gives WM_SIZE with the size in
    // pixels (SDL reports the window's size in logical units where the desktop
    // scales, as on Wayland).
    void TranslateEvent(const SDL_Event& event, std::vector<PlatformMessage>& out);
    // WM_SIZE with the drawable's size.
    PlatformMessage PixelSizeMessage() const;

    bool m_videoReady = false;
    bool m_noDisplay = false;  // the video found no display to open
    CMessageQueue m_queue;
    CSdlEventTranslator m_translator;
    CSdlControllers m_controllers;
    bool m_fullscreenModeSet = false;
    SDL_DisplayMode m_fullscreenMode{};
    SDL_Window* m_window = nullptr;
    // Pixels a window unit of SDL's stands for beyond what the drawable's size
    // says: the X11 desktop's scale, 1 where SDL scales itself (Wayland).
    double m_desktopScale = 1.0;
    bool m_desktopFullscreen = false;
    SDL_GLContext m_context = nullptr;
    std::unique_ptr<CFreeTypeFonts> m_fonts;
    std::unique_ptr<CSdlSound> m_sound;
};
