#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/shared/SoundMixer.h"
#include "platform/shared/WaveFile.h"
#include "tests/e2e/EndToEndTest.h"
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/RecordedSound.h"
#include "tests/e2e/ScreenPlayer.h"
#include "tests/e2e/XvfbServer.h"

namespace
{
namespace fs = std::filesystem;

void Pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

Samples Effect(const CGameProcess& game, const std::string& name)
{
    Samples samples;
    std::string error;
    EXPECT_TRUE(ReadWaveFile(game.WorkingFolder() + "/" + name, kSoundRate, samples, error)) << name << ": " << error;
    return samples;
}

// The sum of effects started together, as the game's mixer makes it, cut to `length`.
Samples Together(const std::vector<Samples>& effects, size_t length)
{
    Samples mix(length, 0);
    for (size_t i = 0; i < length; ++i)
    {
        int sum = 0;
        for (const Samples& e : effects) sum += i < e.size() ? e[i] : 0;
        mix[i] = CSoundMixer::Limit(static_cast<float>(sum));
    }
    return mix;
}

// From the first sounding sample on, `length` samples.
Samples FromFirstSound(const Samples& samples, size_t length)
{
    const auto first = std::find_if(samples.begin(), samples.end(), [](int16_t s) { return s != 0; });
    const size_t at = static_cast<size_t>(first - samples.begin());
    return Samples(first, samples.begin() + static_cast<long>(std::min(samples.size(), at + length)));
}

class SoundTest : public EndToEndTest
{
protected:
    // Waits until the last tenth of a second written was silent; where that ended.
    size_t WaitForSilence(const CGameProcess& game)
    {
        const size_t tenth = kSoundRate / 10;
        const auto deadline = std::chrono::steady_clock::now() + CGameProcess::kTimeout;
        while (std::chrono::steady_clock::now() < deadline)
        {
            const size_t written = SamplesWritten(game.AudioFile());
            if (written > tenth)
            {
                const Samples tail = ReadRaw(game.AudioFile(), written - tenth);
                if (std::all_of(tail.begin(), tail.end(), [](int16_t s) { return s == 0; }))
                    return written;
            }
            Pause(20);
        }
        ADD_FAILURE() << "the game never fell silent";
        return SamplesWritten(game.AudioFile());
    }

    // What was written from `since` on, once `length` samples have followed the
    // first sounding one (or after the time-out, whatever there is).
    Samples HeardSince(const CGameProcess& game, size_t since, size_t length)
    {
        Samples heard;
        const auto deadline = std::chrono::steady_clock::now() + CGameProcess::kTimeout;
        while (std::chrono::steady_clock::now() < deadline)
        {
            heard = ReadRaw(game.AudioFile(), since);
            const auto first = std::find_if(heard.begin(), heard.end(), [](int16_t s) { return s != 0; });
            if (static_cast<size_t>(heard.end() - first) >= length + 1024)
                break;
            Pause(10);
        }
        return heard;
    }
};

// A known deal played with the screen player (CScreenPlayer): two locks on the
// floor, then one that fills the bottom row. At every lock, the recorded audio
// from the moment of the key press on must be exactly the lock's effect, with
// the row's on top when the lock filled one.
TEST_F(SoundTest, EveryLockAndTheFirstFullRowAreHeardTheMomentTheyHappen)
{
    CXvfbServer x(800, 600);
    ASSERT_TRUE(x.IsRunning());
    CGameProcess game(x.Display());
    ASSERT_TRUE(game.Start({}, {kOneRowDeal}));
    const unsigned long window = game.WaitForWindow("Kolvane");
    ASSERT_NE(window, 0u) << game.StandardError();

    const Samples lock = Effect(game, "Lock.wav");
    const size_t compared = kSoundRate / 4;

    ASSERT_TRUE(game.PressKeys(window, "Return"));
    CScreenPlayer player(game, window);
    std::vector<size_t> rowsFilled;
    size_t since = 0;
    player.BeforeEachLock([&](const CScreenPlayer::Lock&) { since = WaitForSilence(game); });
    player.AfterEachLock(
        [&](const CScreenPlayer::Lock& landed)
        {
            SCOPED_TRACE("lock " + std::to_string(rowsFilled.size()));
            const size_t rows = landed.fullRows.size();
            rowsFilled.push_back(rows);
            // The press takes its time to reach the game, more of it on a loaded
            // machine; the lock's effect starts with the next buffer after the game
            // took it, so within a tenth of a second of what had been written then.
            ASSERT_TRUE(game.WaitForInputHandled()) << "the game never came back to its wait for input";
            const size_t handled = SamplesWritten(game.AudioFile());
            const Samples sinceThePress = HeardSince(game, since, compared);
            const auto first =
                std::find_if(sinceThePress.begin(), sinceThePress.end(), [](int16_t s) { return s != 0; });
            ASSERT_LE(static_cast<size_t>(first - sinceThePress.begin()), handled - since + kSoundRate / 10)
                << "heard later than a tenth of a second after the game took the press";
            const Samples heard = FromFirstSound(sinceThePress, compared);
            std::vector<Samples> expected{lock};
            if (rows > 0)
                expected.push_back(Effect(game, "Rows" + std::to_string(rows) + ".wav"));
            const Samples wanted = FromFirstSound(Together(expected, 2 * compared), compared);
            const auto [differs, _] = std::mismatch(heard.begin(), heard.end(), wanted.begin(), wanted.end());
            ASSERT_EQ(heard, wanted) << (rows == 0 ? "a lock" : "a lock filling " + std::to_string(rows) + " rows")
                                     << ", first heard otherwise at sample " << (differs - heard.begin()) << " of "
                                     << heard.size();
        });
    ASSERT_TRUE(player.Play(OneRowInThreeTetrads())) << player.Trace();
    EXPECT_EQ(rowsFilled, (std::vector<size_t>{0, 0, 1}));

    // Back to the menu, and "Exit" one up from "New game".
    ASSERT_TRUE(game.PressKeys(window, "Escape Up Return"));
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(0)) << game.StandardError();
}

struct SilentCase
{
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    const char* removedFile;  // from the working folder, or null
    const char* said;         // the one line on standard error, or null for none
    bool audioOpened;
};

void PrintTo(const SilentCase& c, std::ostream* out)
{
    *out << c.name;
}

class SilentGameTest : public SoundTest, public ::testing::WithParamInterface<SilentCase>
{
};

// The menu's moves and choice are heard unless the game was made silent; either
// way it runs and exits as usual.
TEST_P(SilentGameTest, RunsAndSaysOnceWhyItIsSilent)
{
    const SilentCase& param = GetParam();
    CXvfbServer x(800, 600);
    ASSERT_TRUE(x.IsRunning());
    CGameProcess game(x.Display());
    if (param.removedFile)
        fs::remove(fs::path(game.WorkingFolder()) / param.removedFile);
    ASSERT_TRUE(game.Start(param.arguments, param.environment));
    const unsigned long window = game.WaitForWindow("Kolvane");
    ASSERT_NE(window, 0u) << game.StandardError();

    // Down to "High scores", Up to "New game", Up round to "Exit".
    ASSERT_TRUE(game.PressKeys(window, "Down Up Up"));
    // A game with sound is heard before "Exit" is chosen; one without shows that
    // it opened no device once it has exited, after the moves.
    const auto sounded = [&game]
    {
        const Samples heard = ReadRaw(game.AudioFile(), 0);
        return std::any_of(heard.begin(), heard.end(), [](int16_t s) { return s != 0; });
    };
    const auto deadline = std::chrono::steady_clock::now() + CGameProcess::kTimeout;
    while (param.audioOpened && !sounded() && std::chrono::steady_clock::now() < deadline) Pause(20);
    ASSERT_TRUE(game.PressKeys(window, "Return"));
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(0)) << game.StandardError();
    EXPECT_EQ(fs::exists(game.AudioFile()), param.audioOpened);
    EXPECT_EQ(sounded(), param.audioOpened) << "whether the menu moves were heard";

    // The game's own lines on standard error (SDL's disk driver adds its own).
    std::vector<std::string> ours;
    const std::string said = game.StandardError();
    for (size_t at = said.find("kolvane: "); at != std::string::npos; at = said.find("kolvane: ", at + 1))
        ours.push_back(said.substr(at, said.find('\n', at) - at));
    if (param.said)
    {
        ASSERT_EQ(ours.size(), 1u) << said;
        EXPECT_NE(ours[0].find(param.said), std::string::npos) << said;
    }
    else
    {
        EXPECT_TRUE(ours.empty()) << said;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, SilentGameTest,
    ::testing::Values(SilentCase{"NoSoundOption", {"-NoSound"}, {}, nullptr, nullptr, false},
                      SilentCase{"NoAudioDevice", {}, {"SDL_AUDIODRIVER=no-such-driver"}, nullptr, "no sound (", false},
                      SilentCase{"MissingEffect", {}, {}, "Lock.wav", "no sound effect from Lock.wav", true}),
    [](const ::testing::TestParamInfo<SilentCase>& test) { return test.param.name; });
}  // namespace
