#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/MessageCodes.h"
#include "platform/Platform.h"

// Sound that records what the game asks of it. Opening succeeds unless told
// otherwise; an effect loads unless its file is named in `missing`.
class CScriptedSound : public ISoundService
{
public:
    bool openable = true;
    bool opened = false;
    std::vector<std::string> missing;
    std::vector<std::string> loaded;  // by effect number
    std::vector<std::string> played;  // file names ("repeat: " before one started by an auto-repeat), and "stop all"
    std::function<void()> onOpen;     // called as the output is opened, when set

    bool Open() override
    {
        if (onOpen)
            onOpen();
        opened = openable;
        return opened;
    }
    int LoadEffect(const std::string& fileName) override;
    void PlayEffect(int effect) override;
    void PlayRepeatedEffect(int effect) override;
    void StopAll() override { played.push_back("stop all"); }
};

// A platform whose clock and message queue the test drives. Waiting never sleeps:
// a wait either hands out the next scripted arrival or moves the clock on by the
// whole time-out. Window calls are recorded and succeed unless told otherwise.
class CScriptedPlatform : public IPlatform
{
public:
    CScriptedPlatform();            // installs itself
    ~CScriptedPlatform() override;  // uninstalls itself

    // The clock.
    uint32_t now = 0;
    void Advance(uint32_t ms) { now += ms; }

    // Messages waiting in the queue right now.
    std::deque<PlatformMessage> queue;
    void Post(uint32_t message, uint32_t wParam = 0, uint32_t lParam = 0)
    {
        queue.push_back({message, wParam, lParam});
    }

    // Messages that arrive later: at tick `at`, a wait in progress wakes and the
    // message joins the queue; one whose tick has passed (it came while a frame
    // ran) is in the queue at the next wait or peek.
    struct Arrival
    {
        uint32_t at;
        PlatformMessage message;
    };
    std::deque<Arrival> arrivals;
    void PostAt(uint32_t at, uint32_t message, uint32_t wParam = 0, uint32_t lParam = 0)
    {
        arrivals.push_back({at, {message, wParam, lParam}});
    }

    // Called at every GetTickCount, so a test can make time pass inside a frame.
    std::function<void()> onTick;

    // Window behaviour and a record of the calls.
    bool displayModeAvailable = true;
    bool windowCreatable = true;
    bool contextCreatable = true;
    bool contextCurrent = false;
    double displayScale = 1.0;       // what GetDisplayScale says
    bool desktopFullscreen = false;  // set by SetDesktopFullscreen, which is recorded
    std::vector<std::string> calls;
    std::vector<uint32_t> waits;  // every time-out asked for
    int swaps = 0;
    int quitCode = -1;
    std::string errorCaption, errorText;

    // Fonts: a test that draws text hands in a real font back end.
    IFontService* fonts = nullptr;
    CScriptedSound sound;

    uint32_t GetTickCount() override;
    bool WaitForMessages(uint32_t timeoutMs) override;
    bool PeekMessage(PlatformMessage& message) override;
    void PostQuitMessage(int exitCode) override;
    bool ChangeDisplayMode(int width, int height) override;
    void RestoreDisplayMode() override;
    void ShowCursor(bool show) override;
    bool CreateMainWindow(const std::string& caption, int width, int height, bool fullscreen) override;
    double GetDisplayScale() override { return displayScale; }
    void SetDesktopFullscreen(bool fullscreen) override;
    bool IsDesktopFullscreen() override { return desktopFullscreen; }
    bool CreateRenderingContext() override;
    void ShowMainWindow() override;
    void SwapBuffers() override;
    void DestroyRenderingContext() override;
    void DestroyMainWindow() override;
    bool IsRenderingContextCurrent() override { return contextCurrent; }
    IFontService& Fonts() override;
    ISoundService& Sound() override { return sound; }
    void ShowErrorBox(const std::string& caption, const std::string& text) override;

private:
    void DeliverArrivals();
};
