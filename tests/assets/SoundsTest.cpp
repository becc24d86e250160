/*
 * Loads every sound effect the game can play, from its runtime copy, and holds the files to limits
 * of format, length, level and loudness. Hear reads one effect through its raw header and
 * ReadWaveFile, and HearAll gathers them in effect order, which MixTogether relies on when it
 * starts them by index. Loudness is not computed here: RunSoundScript runs the Python script and
 * the tests parse its printed numbers. The remaining tests feed the samples through a CSoundMixer
 * and compare the mix with the recordings, or compare how long two effects stay loud.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/shared/SoundMixer.h"
#include "platform/shared/WaveFile.h"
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

// Reads a little-endian number of up to four bytes, going from the last byte down so that the
// first ends up lowest: 44 AC 00 00 gives 0xAC44, or 44100. The caller must make sure that at +
// size lies within the string.
uint32_t Field(const std::string& bytes, size_t at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// Uses EXPECT rather than ASSERT throughout, since an ASSERT cannot return from a function that
// yields a value. A bad file therefore marks the running test as failed, and the caller still gets
// whatever was read, possibly no samples.
SHeard Hear(ESoundEffect effect)
{
    SHeard heard;
    heard.name = GetSoundEffectFile(effect);
    const std::string file = RuntimeAsset(heard.name);
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Written as the script writes them: plain PCM, mono, 16-bit, at the mixer's rate.
    EXPECT_GE(bytes.size(), 44u) << file;
    // A missing file reads as no bytes and stops here too; going on would make substr throw and
    // Field read past the end.
    if (bytes.size() < 44)
        return heard;
    // The fixed offsets below hold only when the format chunk directly follows the 12-byte RIFF
    // header, so this is checked first.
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
        // Must stop the test here, as front() and back() are undefined on an empty vector.
        ASSERT_FALSE(heard.samples.empty());
        EXPECT_LE(heard.seconds, heard.name == "GameOver.wav" ? 2.0 : 0.4);
        // No click where it starts or stops, and headroom for effects that overlap.
        EXPECT_LE(std::abs(heard.samples.front()), 64);
        EXPECT_LE(std::abs(heard.samples.back()), 64);
        for (int16_t s : heard.samples) ASSERT_LT(std::abs(static_cast<int>(s)), 32000);
    }
}

// What the sound script prints when run with these arguments by Debian's python3
// (its numpy); empty when it cannot run.
std::string RunSoundScript(const std::string& arguments)
{
    // Error output is folded into the result so that a Python traceback shows up in the failure
    // message.
    const std::string command = "/usr/bin/python3 '" + SourceAsset("make_sounds.py") + "' " + arguments + " 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[4096];
        for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
        // The exit status is known only once the pipe has been read to its end and closed. If
        // popen itself fails, nothing is reported here; the empty text then fails the callers' own
        // checks.
        if (pclose(pipe) != 0)
            ADD_FAILURE() << command << " failed:\n" << output;
    }
    return output;
}

TEST(SoundsTest, TheLoudnessWeightingIsTheOneTheRecommendationListsAt48kHz)
{
    // Designed by the script from the analogue stages, at the rate the
    // recommendation gives its numbers for.
    std::istringstream lines(RunSoundScript("--k-weighting 48000"));
    // One row for each filter stage: three numerator coefficients, then two denominator ones,
    // whose leading 1 is left out. The script must print its ten numbers in this order.
    const double published[2][5] = {
        {1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585},
        {1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621}};
    for (const auto& stage : published)
        for (double coefficient : stage)
        {
            double designed = 0;
            ASSERT_TRUE(lines >> designed);
            EXPECT_NEAR(designed, coefficient, 1e-12);
        }
}

TEST(SoundsTest, EveryEffectSitsAtItsLoudnessWithTheLockHeardOnSmallSpeakers)
{
    std::string files;
    for (int i = 0; i < kSoundEffectCount; ++i)
        files += " '" + RuntimeAsset(GetSoundEffectFile(static_cast<ESoundEffect>(i))) + "'";
    std::istringstream lines(RunSoundScript("--measure" + files));
    int measured = 0;
    double common = 0;
    std::vector<std::pair<std::string, double>> targets;
    for (std::string name; lines >> name;)
    {
        double lufs = 0, target = 0, peak = 0, low = 0, high = 0;
        // Each line is a name without blanks or folder, then five numbers. The peak is a fraction
        // of full scale, hence the factor of 32768 when it is compared with the knee in sample
        // units.
        ASSERT_TRUE(lines >> lufs >> target >> peak >> low >> high) << name;
        SCOPED_TRACE(name + ": " + std::to_string(lufs) + " LUFS for " + std::to_string(target));
        ++measured;
        // Kept for after the loop, because the common target is known only once the MenuMove.wav
        // line has been read, wherever it comes.
        targets.emplace_back(name, target);
        if (name == "MenuMove.wav")
            common = target;
        EXPECT_NEAR(lufs, target, 1.5);
        // Lone effects stay below the mixer's bend.
        EXPECT_LE(peak * 32768, CSoundMixer::kKnee + 1);
        if (name == "Lock.wav")
        {
            // The thud still carries it, and a knock above it reaches small speakers.
            EXPECT_GE(low, 0.25);
            EXPECT_GE(high, 0.35);
        }
    }
    // Catches a script that printed nothing or skipped a file, which the loop alone would let
    // pass.
    EXPECT_EQ(measured, kSoundEffectCount);
    // One loudness for all but the move's click, which plays at every step of a
    // held key and sits softer (as assets/README.md says).
    for (const auto& [name, target] : targets)
        if (name == "TetradMove.wav")
            EXPECT_LT(target, common - 1.5);
        else
            EXPECT_EQ(target, common) << name;
}

// What the mixer plays of the effects started together on one sample, to the
// end of the longest.
std::vector<int16_t> MixTogether(const std::vector<SHeard>& all, const std::vector<size_t>& started)
{
    CSoundMixer mixer;
    size_t length = 0;
    // Adds all effects, not just those started, so that an effect's number in the mixer equals its
    // index in the list. The mixer is new for each call, so nothing rings over from an earlier
    // mix.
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

// Returns int because a sample of -32768 has the magnitude 32768, which int16_t cannot hold. No
// samples give 0.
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
    // With a < b < c each combination is mixed once and no effect is paired with itself: four
    // effects would give 6 pairs and 4 triples.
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
        // Sums of squares, kept as double because two full-scale samples squared already overflow
        // an int. A tenth of a decibel allows the energy to differ by about 2.3 %.
        double heard = 0, recorded = 0;
        for (size_t s = 0; s < alone.size(); ++s)
        {
            heard += static_cast<double>(alone[s]) * alone[s];
            recorded += static_cast<double>(all[i].samples[s]) * all[i].samples[s];
            // Up to the knee the mixer must pass samples through unchanged; louder ones may be
            // bent and are held only by the energy comparison after the loop.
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
        // Index of the last sample above about 9 % of full scale, so a long quiet tail does not
        // count as ringing. Indices compare directly as times because Hear checks that the files
        // share one rate.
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
