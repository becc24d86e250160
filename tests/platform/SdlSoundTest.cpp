#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/SdlSound.h"
#include "platform/shared/WaveFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitUntil.h"

namespace
{
namespace fs = std::filesystem;
using Samples = std::vector<int16_t>;

void Put(std::string& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}

// A mono 16-bit WAV file at the mixer's rate.
void WriteWave(const fs::path& file, const Samples& samples)
{
    std::string bytes = "RIFF";
    Put(bytes, static_cast<uint32_t>(36 + 2 * samples.size()), 4);
    bytes += "WAVEfmt ";
    Put(bytes, 16, 4);
    Put(bytes, 1, 2);
    Put(bytes, 1, 2);
    Put(bytes, kSoundRate, 4);
    Put(bytes, 2 * kSoundRate, 4);
    Put(bytes, 2, 2);
    Put(bytes, 16, 2);
    bytes += "data";
    Put(bytes, static_cast<uint32_t>(2 * samples.size()), 4);
    for (int16_t s : samples) Put(bytes, static_cast<uint16_t>(s), 2);
    std::ofstream(file, std::ios::binary) << bytes;
}

Samples Ramp(int length, int16_t start, int16_t step)
{
    Samples samples;
    for (int i = 0; i < length; ++i) samples.push_back(static_cast<int16_t>(start + step * i));
    return samples;
}

// The service on SDL's "disk" driver, which writes what the device plays into a
// file, many times faster than real time. Each test works in a folder of its own.
class SdlSoundTest : public ::testing::Test
{
protected:
    SdlSoundTest()
    {
        output = folder / "played.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);  // ms per buffer of 512 frames
    }
    int Load(const Samples& samples, const std::string& name = "effect.wav")
    {
        WriteWave(folder / name, samples);
        return sound.LoadEffect((folder / name).string());
    }

    // What the device has written so far.
    Samples Played() const
    {
        std::ifstream in(output, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Samples samples(bytes.size() / 2);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] =
                static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) | static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
        return samples;
    }

    // Waits for the device to write at least `count` samples more than `since`
    // (it runs on SDL's audio thread), and returns all it wrote.
    Samples PlayedBeyond(size_t since, size_t count) const
    {
        WaitUntil([&] { return fs::file_size(output) / 2 >= since + count; }, std::chrono::seconds(20));
        return Played();
    }

    // The samples from the first sounding one on, after `since`.
    static Samples FromFirstSound(const Samples& played, size_t since, size_t length)
    {
        size_t i = since;
        while (i < played.size() && played[i] == 0) ++i;
        return Samples(played.begin() + static_cast<long>(std::min(i, played.size())),
                       played.begin() + static_cast<long>(std::min(i + length, played.size())));
    }

    CTempFolder temp{CTempFolder::kStayPut, "kolvane-sound"};
    const fs::path folder = temp.Path();
    fs::path output;
    CSdlSound sound;
};

TEST_F(SdlSoundTest, WritesNothingUntilAnEffectPlaysAndThenExactlyTheEffect)
{
    // Below the level where the mixer starts to bend loud sums.
    const Samples effect = Ramp(3000, 1, 5);
    const int number = Load(effect);
    ASSERT_GE(number, 0);
    ASSERT_TRUE(sound.Open());

    const Samples before = PlayedBeyond(0, 2048);
    EXPECT_EQ(std::count(before.begin(), before.end(), 0), static_cast<long>(before.size()));

    sound.PlayEffect(number);
    const Samples played = PlayedBeyond(before.size(), effect.size() + 4096);
    EXPECT_EQ(FromFirstSound(played, before.size(), effect.size()), effect);
    // And silence after it.
    const size_t end = static_cast<size_t>(std::find_if(played.begin() + static_cast<long>(before.size()), played.end(),
                                                        [](int16_t s) { return s != 0; }) -
                                           played.begin()) +
                       effect.size();
    EXPECT_EQ(std::count(played.begin() + static_cast<long>(end), played.end(), 0),
              static_cast<long>(played.size() - end));
}

TEST_F(SdlSoundTest, EffectsStartedTogetherAreHeardTogether)
{
    ASSERT_TRUE(sound.Open());
    const Samples low = Samples(2000, 100);
    const Samples high = Samples(1000, 1000);
    const int a = Load(low, "low.wav");
    const int b = Load(high, "high.wav");
    const size_t since = PlayedBeyond(0, 1024).size();

    sound.PlayEffect(a);
    sound.PlayEffect(b);
    const Samples heard = FromFirstSound(PlayedBeyond(since, 2000 + 4096), since, 2000);
    // The audio thread may mix a buffer between the two calls, so the high one
    // may start a little later; all of it still sounds over the low one.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 1100), 1000);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 100), 1000);
}

TEST_F(SdlSoundTest, StopAllFadesEveryEffectOutWithinAFewMilliseconds)
{
    ASSERT_TRUE(sound.Open());
    const int number = Load(Samples(kSoundRate * 30, 5000));  // half a minute
    sound.PlayEffect(number);
    // Sounding first: the device may have written a while of silence before the effect came.
    Samples sounding = PlayedBeyond(0, 4096);
    for (int buffer = 0; buffer < 100 && std::count(sounding.begin(), sounding.end(), 5000) == 0; ++buffer)
        sounding = PlayedBeyond(sounding.size(), 512);
    ASSERT_GT(std::count(sounding.begin(), sounding.end(), 5000), 0);
    sound.StopAll();
    // Counted from where the file stood once StopAll was back: the audio thread
    // goes on writing while this one waits for the processor, so any point taken
    // before the call may be any number of buffers behind.
    const size_t since = Played().size();
    const Samples played = PlayedBeyond(since, 8192);
    // Of half a minute, at most the buffers already mixed when StopAll came still
    // sound: one in the mixer, and those on their way to the file, which is
    // written through a buffer of 4096 bytes (up to four of 512 samples).
    EXPECT_EQ(played.back(), 0);
    EXPECT_LE(std::count(played.begin() + static_cast<long>(since), played.end(), 5000), 5 * 512);
    // And it ends on a ramp of a few milliseconds, not on a step to silence.
    const auto last = std::find(played.rbegin(), played.rend(), 5000).base();
    ASSERT_NE(last, played.begin());
    const auto silent = std::find(last, played.end(), 0);
    EXPECT_GE(silent - last, CSoundMixer::kFadeSamples - 1);
    EXPECT_LE(silent - last, kSoundRate / 100);
    for (auto s = last - 1; s + 1 != silent; ++s) EXPECT_LE(s[0] - s[1], 5000 / 50) << "at " << (s - last);
}

TEST_F(SdlSoundTest, AnEffectStartedByAutoRepeatsTicksAtMostEveryTenthOfASecond)
{
    ASSERT_TRUE(sound.Open());
    const int number = Load(Samples(200, 300));
    const size_t since = PlayedBeyond(0, 1024).size();
    // Where the effect starts sounding in what was played after `since`.
    const auto onsetsIn = [since](const Samples& played)
    {
        std::vector<size_t> onsets;
        for (size_t i = since; i < played.size(); ++i)
            if (played[i] == 300 && (i == 0 || played[i - 1] == 0))
                onsets.push_back(i);
        return onsets;
    };
    // A held key: repeats asked for as fast as this thread can, until the sound
    // holds the press and three repeats, however a loaded machine spaces the asks.
    sound.PlayEffect(number);
    std::vector<size_t> onsets;
    WaitUntil(
        [&]
        {
            sound.PlayRepeatedEffect(number);
            onsets = onsetsIn(Played());
            return onsets.size() >= 4;
        },
        std::chrono::seconds(20), std::chrono::milliseconds(0));
    ASSERT_GE(onsets.size(), 4u) << "the press and three repeats";
    for (size_t i = 1; i < onsets.size(); ++i)
        EXPECT_GE(onsets[i] - onsets[i - 1], static_cast<size_t>(kSoundRate / 10)) << "between ticks " << i;

    // A fresh press sounds once the last start is a frame's time behind, however
    // recent the last repeat that asked.
    sound.PlayRepeatedEffect(number);
    const size_t before = PlayedBeyond(Played().size(), 2 * CSoundMixer::kSameFrameSamples).size();
    sound.PlayEffect(number);
    const Samples after = PlayedBeyond(before, 4096);
    EXPECT_GT(std::count(after.begin() + static_cast<long>(before), after.end(), 300), 0);
}

TEST_F(SdlSoundTest, MissingAndBrokenFilesAreSaidOnceAndPlayNothing)
{
    std::ofstream(folder / "broken.wav") << "RIFF----WAVEnothing here";
    ::testing::internal::CaptureStderr();
    const int missing = sound.LoadEffect((folder / "Lock.wav").string());
    const int broken = sound.LoadEffect((folder / "broken.wav").string());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(missing, -1);
    EXPECT_EQ(broken, -1);
    EXPECT_NE(said.find("Lock.wav: cannot open the file"), std::string::npos) << said;
    EXPECT_NE(said.find("broken.wav: "), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;

    ASSERT_TRUE(sound.Open());
    const size_t since = PlayedBeyond(0, 1024).size();
    sound.PlayEffect(missing);
    sound.PlayEffect(broken);
    const Samples played = PlayedBeyond(since, 4096);
    EXPECT_EQ(std::count(played.begin(), played.end(), 0), static_cast<long>(played.size()));
}

TEST_F(SdlSoundTest, WithoutAnOutputTheServiceSaysSoOnceAndStaysSilent)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const int number = Load(Samples(100, 100));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(sound.Open());
    EXPECT_FALSE(sound.Open());
    sound.PlayEffect(number);
    sound.StopAll();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("kolvane: no sound (", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(SdlSoundTest, NothingTouchesTheDeviceBeforeOpen)
{
    const int number = Load(Samples(100, 100));
    EXPECT_GE(number, 0);
    sound.PlayEffect(number);
    sound.StopAll();
    EXPECT_FALSE(fs::exists(output));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}
}  // namespace
