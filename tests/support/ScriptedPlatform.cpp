/*
 * Runs a test's clock, messages, window and sound from plain data. Scripted messages wait in
 * `arrivals` until the clock reaches their tick, then move to `queue`, which PeekMessage empties
 * from the front. In these functions the clock moves only inside a wait. Window and display calls
 * append a line to `calls`, so a test can compare their order, while buffer swaps are only
 * counted. The sound half numbers effects by their place in `loaded`.
 */
#include "tests/support/ScriptedPlatform.h"

#include <algorithm>
#include <stdexcept>

CScriptedPlatform::CScriptedPlatform()
{
    InstallPlatform(this);
}

CScriptedPlatform::~CScriptedPlatform()
{
    InstallPlatform(nullptr);
}

uint32_t CScriptedPlatform::GetTickCount()
{
    // The hook runs before the clock is read: if it advances `now` from 100 by 5, this same call
    // returns 105.
    if (onTick)
        onTick();
    return now;
}

// The signed difference survives the tick count's wrap: with `now` at 0xFFFFFFFE, an arrival at 5
// is 7 ms ahead, not long past. Only the front is examined, so arrivals must be scripted in tick
// order.
void CScriptedPlatform::DeliverArrivals()
{
    // Everything due by now has arrived, also what came while a frame ran.
    while (!arrivals.empty() && static_cast<int32_t>(arrivals.front().at - now) <= 0)
    {
        queue.push_back(arrivals.front().message);
        arrivals.pop_front();
    }
}

bool CScriptedPlatform::WaitForMessages(uint32_t timeoutMs)
{
    waits.push_back(timeoutMs);
    DeliverArrivals();
    if (!queue.empty())
        return true;
    // With `now` at 100 and an arrival at 130, a time-out of 50 moves the clock to 130 and returns
    // true. A time-out of exactly 30 also ends at 130 but returns false, and the next wait or peek
    // delivers the message.
    if (!arrivals.empty() && static_cast<uint32_t>(arrivals.front().at - now) < timeoutMs)
    {
        now = arrivals.front().at;
        DeliverArrivals();
        return true;
    }
    now += timeoutMs;
    return false;
}

bool CScriptedPlatform::PeekMessage(PlatformMessage& message)
{
    DeliverArrivals();
    if (queue.empty())
        return false;
    message = queue.front();
    queue.pop_front();
    return true;
}

void CScriptedPlatform::PostQuitMessage(int exitCode)
{
    quitCode = exitCode;
    // Joins the end of the queue, so messages already there are peeked before the quit.
    Post(WM_QUIT, static_cast<uint32_t>(exitCode));
}

bool CScriptedPlatform::ChangeDisplayMode(int width, int height)
{
    calls.push_back("ChangeDisplayMode " + std::to_string(width) + "x" + std::to_string(height));
    return displayModeAvailable;
}

void CScriptedPlatform::RestoreDisplayMode()
{
    calls.push_back("RestoreDisplayMode");
}

void CScriptedPlatform::ShowCursor(bool show)
{
    calls.push_back(show ? "ShowCursor" : "HideCursor");
}

bool CScriptedPlatform::CreateMainWindow(const std::string& caption, int width, int height, bool fullscreen)
{
    calls.push_back("CreateMainWindow " + caption + " " + std::to_string(width) + "x" + std::to_string(height) +
                    (fullscreen ? " fullscreen" : " windowed"));
    return windowCreatable;
}

void CScriptedPlatform::SetDesktopFullscreen(bool fullscreen)
{
    calls.push_back(fullscreen ? "SetDesktopFullscreen on" : "SetDesktopFullscreen off");
    desktopFullscreen = fullscreen;
}

bool CScriptedPlatform::CreateRenderingContext()
{
    calls.push_back("CreateRenderingContext");
    // A refused context leaves `contextCurrent` as it was.
    if (contextCreatable)
        contextCurrent = true;
    return contextCreatable;
}

void CScriptedPlatform::ShowMainWindow()
{
    calls.push_back("ShowMainWindow");
}

void CScriptedPlatform::SwapBuffers()
{
    ++swaps;
}

void CScriptedPlatform::DestroyRenderingContext()
{
    calls.push_back("DestroyRenderingContext");
    contextCurrent = false;
}

void CScriptedPlatform::DestroyMainWindow()
{
    calls.push_back("DestroyMainWindow");
}

IFontService& CScriptedPlatform::Fonts()
{
    if (!fonts)
        throw std::logic_error("this test gave the scripted platform no font back end");
    return *fonts;
}

void CScriptedPlatform::ShowErrorBox(const std::string& caption, const std::string& text)
{
    calls.push_back("ShowErrorBox");
    errorCaption = caption;
    errorText = text;
}

int CScriptedSound::LoadEffect(const std::string& fileName)
{
    if (std::find(missing.begin(), missing.end(), fileName) != missing.end())
        return -1;
    loaded.push_back(fileName);
    // A failed load takes no number, and loading one file twice gives two numbers.
    return static_cast<int>(loaded.size()) - 1;
}

void CScriptedSound::PlayEffect(int effect)
{
    // The -1 of a failed load may be passed here; it records nothing.
    if (effect >= 0 && effect < static_cast<int>(loaded.size()))
        played.push_back(loaded[effect]);
}

void CScriptedSound::PlayRepeatedEffect(int effect)
{
    if (effect >= 0 && effect < static_cast<int>(loaded.size()))
        played.push_back("repeat: " + loaded[effect]);
}
