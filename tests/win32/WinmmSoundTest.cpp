// The sound's answers to a device that refuses a buffer: the same one line as
// for a missing device, then silence. The waveOut calls are stand-ins that
// refuse where a test says.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/MessageLine.h"
#include "platform/win32/WinmmSound.h"

namespace
{
MMRESULT g_prepareAnswer = MMSYSERR_NOERROR;
MMRESULT g_writeAnswer = MMSYSERR_NOERROR;
int g_writes = 0;
bool g_closed = false;
// Guards g_lines, as the sound's feeder can report a line while the test is polling Lines().
std::mutex g_linesLock;
std::vector<std::string> g_lines;

void KeepLine(const std::string& line)
{
    std::lock_guard<std::mutex> hold(g_linesLock);
    g_lines.push_back(line);
}

// Returns a copy, so the caller compares it without holding the lock.
std::vector<std::string> Lines()
{
    std::lock_guard<std::mutex> hold(g_linesLock);
    return g_lines;
}

MMRESULT WINAPI Open(LPHWAVEOUT device, UINT, LPCWAVEFORMATEX, DWORD_PTR, DWORD_PTR, DWORD)
{
    *device = reinterpret_cast<HWAVEOUT>(1);
    return MMSYSERR_NOERROR;
}
// The prepared flag is set on success alone, so a refused header stays unprepared.
MMRESULT WINAPI PrepareHeader(HWAVEOUT, LPWAVEHDR header, UINT)
{
    if (g_prepareAnswer == MMSYSERR_NOERROR)
        header->dwFlags |= WHDR_PREPARED;
    return g_prepareAnswer;
}
// Counts refused calls too, and never marks a buffer as done.
MMRESULT WINAPI Write(HWAVEOUT, LPWAVEHDR, UINT)
{
    ++g_writes;
    return g_writeAnswer;
}
MMRESULT WINAPI Reset(HWAVEOUT)
{
    return MMSYSERR_NOERROR;
}
MMRESULT WINAPI UnprepareHeader(HWAVEOUT, LPWAVEHDR header, UINT)
{
    header->dwFlags &= ~static_cast<DWORD>(WHDR_PREPARED);
    return MMSYSERR_NOERROR;
}
MMRESULT WINAPI Close(HWAVEOUT)
{
    g_closed = true;
    return MMSYSERR_NOERROR;
}

class WinmmSoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_prepareAnswer = g_writeAnswer = MMSYSERR_NOERROR;
        g_writes = 0;
        g_closed = false;
        g_lines.clear();
        SetMessageLineSink(&KeepLine);
        m_calls.open = &Open;
        m_calls.prepareHeader = &PrepareHeader;
        m_calls.write = &Write;
        m_calls.reset = &Reset;
        m_calls.unprepareHeader = &UnprepareHeader;
        m_calls.close = &Close;
    }
    // Takes KeepLine off again, so lines from later tests do not land in g_lines.
    void TearDown() override { SetMessageLineSink(nullptr); }

    SWaveOutCalls m_calls;
};

TEST_F(WinmmSoundTest, ABufferThatCannotBePreparedMeansNoSoundSaidOnce)
{
    // MMSYSERR_NOMEM is 7, the number expected in the line below.
    g_prepareAnswer = MMSYSERR_NOMEM;
    {
        CWinmmSound sound(m_calls);
        EXPECT_FALSE(sound.Open());
        EXPECT_FALSE(sound.IsOpen());
        // The second call must fail without another message: Lines() is expected to hold a single
        // line.
        EXPECT_FALSE(sound.Open()) << "tried once";
        EXPECT_TRUE(g_closed) << "the device opened is closed again";
    }
    EXPECT_EQ(g_writes, 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "kolvane: no sound (waveOutPrepareHeader failed with error 7); the game plays silent"}));
}

TEST_F(WinmmSoundTest, ARefusedWriteMeansNoSoundSaidOnceAndNoMoreWrites)
{
    // Preparing still succeeds here, so Open returns true and the refusal, error 6, turns up
    // later.
    g_writeAnswer = MMSYSERR_NODRIVER;
    {
        CWinmmSound sound(m_calls);
        ASSERT_TRUE(sound.Open());
        // The feeder writes the first buffer at once, and stops at its refusal.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Stops at the first line; the 30 second limit turns a missing line into a failed check
        // instead of a hang.
        while (Lines().empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Comes after the refusal, so a g_writes still at 1 shows that the effect caused no new
        // write.
        sound.PlayEffect(0);
    }
    EXPECT_EQ(g_writes, 1);
    EXPECT_TRUE(g_closed);
    EXPECT_EQ(
        Lines(),
        (std::vector<std::string>{"kolvane: no sound (waveOutWrite failed with error 6); the game plays silent"}));
}
}  // namespace
