#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/shared/WaveFile.h"
#include "tests/e2e/EndToEndTest.h"
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/RecordedSound.h"
#include "tests/e2e/XvfbServer.h"

namespace
{

// Where a sound starts after at least a millisecond of silence.
std::vector<size_t> Onsets(const Samples& samples, size_t from, size_t to)
{
    std::vector<size_t> onsets;
    size_t silent = 0;
    for (size_t i = from; i < to && i < samples.size(); ++i)
    {
        if (samples[i] != 0 && silent >= kSoundRate / 1000)
            onsets.push_back(i);
        silent = samples[i] == 0 ? silent + 1 : 0;
    }
    return onsets;
}

using HeldKeySoundTest = EndToEndTest;

// Down held through two seconds of sound: the key repeats every 40 ms or so, the
// tetrads drop and lock one after another, and what is heard ticks.
TEST_F(HeldKeySoundTest, AHeldDownTicksAndNeverClips)
{
    CXvfbServer x(800, 600);
    ASSERT_TRUE(x.IsRunning());
    CGameProcess game(x.Display());
    ASSERT_TRUE(game.Start());
    const unsigned long window = game.WaitForWindow("Kolvane");
    ASSERT_TRUE(StartPlaying(game, window));
    ASSERT_TRUE(WaitForSamples(game.AudioFile(), SamplesWritten(game.AudioFile()), kSoundRate / 2));

    const size_t pressed = SamplesWritten(game.AudioFile());
    ASSERT_TRUE(game.KeyDown(window, "Down"));
    ASSERT_TRUE(WaitForSamples(game.AudioFile(), pressed, 2 * kSoundRate));
    ASSERT_TRUE(game.KeyUp(window, "Down"));
    const size_t released = SamplesWritten(game.AudioFile());

    ASSERT_TRUE(WaitForSamples(game.AudioFile(), released, kSoundRate / 2));
    const Samples heard = ReadRaw(game.AudioFile());

    const std::vector<size_t> onsets = Onsets(heard, pressed, released);
    const double seconds = static_cast<double>(released - pressed) / kSoundRate;
    // The click of a step down starts a tenth of a second after the last at the
    // soonest; only a lock or a cleared row, another effect, may start sooner
    // after it. A click at every repeat would come every 40 ms.
    ASSERT_GE(onsets.size(), 8u) << "ticks in " << seconds << " s";
    size_t soon = 0;
    for (size_t i = 1; i < onsets.size(); ++i) soon += onsets[i] - onsets[i - 1] < kSoundRate * 9 / 100;
    EXPECT_LE(soon * 4, onsets.size()) << soon << " of " << onsets.size() << " sounds came within 90 ms of the last";
    for (size_t i = pressed; i < heard.size(); ++i) ASSERT_LT(std::abs(heard[i]), 32767) << "clipped at " << i;
}
}  // namespace
