#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/SoundMixer.h"
#include "platform/WaveFile.h"
#include "states/SoundEffects.h"
#include "tests/assets/AssetPaths.h"

namespace
{
struct SHeard
{
    std::string name;
    std::vector<int16_t> samples;
    double seconds = 0;
    double rmsDb = 0;  // over the samples above 1 % of the peak
};

uint32_t Field(const std::string& bytes, size_t at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

SHeard Hear(ESoundEffect effect)
{
    SHeard heard;
    heard.name = GetSoundEffectFile(effect);
    const std::string file = RuntimeAsset(heard.name);
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Written as the script writes them: plain PCM, mono, 16-bit, at the mixer's rate.
    EXPECT_GE(bytes.size(), 44u) << file;
    if (bytes.size() < 44)
        return heard;
    EXPECT_EQ(bytes.substr(12, 4), "fmt ") << file;
    EXPECT_EQ(Field(bytes, 20, 2), 1u) << file;
    EXPECT_EQ(Field(bytes, 22, 2), 1u) << file;
    EXPECT_EQ(Field(bytes, 24, 4), static_cast<uint32_t>(kSoundRate)) << file;
    EXPECT_EQ(Field(bytes, 34, 2), 16u) << file;

    std::string error;
    EXPECT_TRUE(ReadWaveFile(file, kSoundRate, heard.samples, error)) << file << ": " << error;
    heard.seconds = static_cast<double>(heard.samples.size()) / kSoundRate;
    int peak = 0;
    for (int16_t s : heard.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    double sum = 0;
    size_t sounding = 0;
    for (int16_t s : heard.samples)
        if (std::abs(static_cast<int>(s)) > peak / 100)
        {
            sum += static_cast<double>(s) * s;
            ++sounding;
        }
    heard.rmsDb = sounding ? 10 * std::log10(sum / static_cast<double>(sounding) / (32768.0 * 32768.0)) : -200;
    return heard;
}

std::vector<SHeard> HearAll()
{
    std::vector<SHeard> all;
    for (int i = 0; i < kSoundEffectCount; ++i) all.push_back(Hear(static_cast<ESoundEffect>(i)));
    return all;
}

TEST(SoundsTest, EveryEffectLiesBesideTheProgramShortAndUnclipped)
{
    for (const SHeard& heard : HearAll())
    {
        SCOPED_TRACE(heard.name);
        ASSERT_FALSE(heard.samples.empty());
        EXPECT_LE(heard.seconds, heard.name == "GameOver.wav" ? 2.0 : 0.4);
        // No click where it starts or stops, and headroom for effects that overlap.
        EXPECT_LE(std::abs(heard.samples.front()), 64);
        EXPECT_LE(std::abs(heard.samples.back()), 64);
        for (int16_t s : heard.samples) ASSERT_LT(std::abs(static_cast<int>(s)), 32000);
    }
}

TEST(SoundsTest, AllEffectsShareOneLoudness)
{
    const std::vector<SHeard> all = HearAll();
    const auto [quietest, loudest] =
        std::minmax_element(all.begin(), all.end(), [](const SHeard& a, const SHeard& b) { return a.rmsDb < b.rmsDb; });
    EXPECT_LT(loudest->rmsDb - quietest->rmsDb, 1.0) << quietest->name << " " << quietest->rmsDb << " dB, "
                                                      << loudest->name << " " << loudest->rmsDb << " dB";
}

// What the mixer plays of the effects started together on one sample, to the
// end of the longest.
std::vector<int16_t> MixTogether(const std::vector<SHeard>& all, const std::vector<size_t>& started)
{
    CSoundMixer mixer;
    size_t length = 0;
    for (const SHeard& heard : all) mixer.AddEffect(heard.samples);
    for (size_t i : started)
    {
        mixer.Start(static_cast<int>(i));
        length = std::max(length, all[i].samples.size());
    }
    std::vector<int16_t> out(length);
    mixer.Mix(out.data(), static_cast<int>(length));
    return out;
}

int Peak(const std::vector<int16_t>& samples)
{
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST(SoundsTest, AnyTwoOrThreeEffectsStartedTogetherPeakBelowFullScale)
{
    const std::vector<SHeard> all = HearAll();
    int loudest = 0;
    for (size_t a = 0; a < all.size(); ++a)
        for (size_t b = a + 1; b < all.size(); ++b)
        {
            const int pair = Peak(MixTogether(all, {a, b}));
            EXPECT_LT(pair, 32767) << all[a].name << " + " << all[b].name;
            loudest = std::max(loudest, pair);
            for (size_t c = b + 1; c < all.size(); ++c)
            {
                const int triple = Peak(MixTogether(all, {a, b, c}));
                EXPECT_LT(triple, 32767) << all[a].name << " + " << all[b].name << " + " << all[c].name;
                loudest = std::max(loudest, triple);
            }
        }
    EXPECT_LE(loudest, static_cast<int>(CSoundMixer::kCeiling));
}

TEST(SoundsTest, AnEffectAloneSoundsAsRecorded)
{
    const std::vector<SHeard> all = HearAll();
    for (size_t i = 0; i < all.size(); ++i)
    {
        SCOPED_TRACE(all[i].name);
        const std::vector<int16_t> alone = MixTogether(all, {i});
        ASSERT_EQ(alone.size(), all[i].samples.size());
        double heard = 0, recorded = 0;
        for (size_t s = 0; s < alone.size(); ++s)
        {
            heard += static_cast<double>(alone[s]) * alone[s];
            recorded += static_cast<double>(all[i].samples[s]) * all[i].samples[s];
            if (std::abs(all[i].samples[s]) <= CSoundMixer::kKnee)
            {
                ASSERT_EQ(alone[s], all[i].samples[s]) << "at " << s;
            }
        }
        // Within a tenth of a decibel.
        EXPECT_NEAR(10 * std::log10(heard / recorded), 0.0, 0.1);
    }
}

TEST(SoundsTest, FourRowsRingLongerThanOneTwoOrThree)
{
    // Four rows at once stand out: the fullest chord, held the longest among the rows.
    const SHeard four = Hear(ESoundEffect::Rows4);
    for (ESoundEffect fewer : {ESoundEffect::Rows1, ESoundEffect::Rows2, ESoundEffect::Rows3})
    {
        const SHeard heard = Hear(fewer);
        size_t lastLoud = 0, fourLastLoud = 0;
        for (size_t i = 0; i < heard.samples.size(); ++i)
            if (std::abs(heard.samples[i]) > 3000)
                lastLoud = i;
        for (size_t i = 0; i < four.samples.size(); ++i)
            if (std::abs(four.samples[i]) > 3000)
                fourLastLoud = i;
        EXPECT_GT(fourLastLoud, lastLoud) << heard.name;
    }
}
}  // namespace
