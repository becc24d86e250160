#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/shared/SoundMixer.h"

namespace
{
using Samples = std::vector<int16_t>;

Samples Mix(CSoundMixer& mixer, int frames)
{
    // Filled with a value no test expects, so a frame that Mix leaves unwritten or merely adds to
    // shows up.
    Samples out(frames, 12345);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(SoundMixerTest, OverlappingEffectsAddUpAndEachEndsOnItsOwn)
{
    CSoundMixer mixer;
    const int longer = mixer.AddEffect({10, 20, 30, 40, 50});
    const int shorter = mixer.AddEffect({1, 2});
    EXPECT_EQ(Mix(mixer, 2), (Samples{0, 0}));

    mixer.Start(longer);
    EXPECT_EQ(Mix(mixer, 2), (Samples{10, 20}));
    mixer.Start(shorter);
    EXPECT_EQ(mixer.GetActiveVoices(), 2);
    // The longer effect goes on at its third sample: 30 + 1, 40 + 2, then 50 alone, then silence.
    EXPECT_EQ(Mix(mixer, 4), (Samples{31, 42, 50, 0}));
    EXPECT_EQ(mixer.GetActiveVoices(), 0);
}

TEST(SoundMixerTest, TheSameEffectAskedForTwiceInOneFrameStartsOnce)
{
    CSoundMixer mixer;
    const int effect = mixer.AddEffect(Samples(2000, 1000));
    mixer.Start(effect);
    mixer.Start(effect);
    EXPECT_EQ(Mix(mixer, 512), Samples(512, 1000));
    // Still within the frame's time after one buffer of the audio device.
    mixer.Start(effect);
    EXPECT_EQ(mixer.GetActiveVoices(), 1);
    Mix(mixer, 512);
    // Two buffers on it starts again over itself.
    mixer.Start(effect);
    // 1024 frames after its start the effect may start again: 1000 + 1000, still low enough to
    // pass unbent.
    EXPECT_EQ(Mix(mixer, 1), (Samples{2000}));
}

TEST(SoundMixerTest, StartsByAutoRepeatWaitForATenthOfASecondAndAPressNever)
{
    CSoundMixer mixer;
    const int effect = mixer.AddEffect(Samples(10, 100));
    mixer.Start(effect, true);  // a repeat with no start before it sounds
    EXPECT_EQ(mixer.GetActiveVoices(), 1);
    int started = 1;
    // A held key repeating every 23 ms of sound for one second.
    for (int buffer = 0; buffer < 43; ++buffer)
    {
        Mix(mixer, 512);
        mixer.Start(effect, true);
        // The effect's 10 samples end within each 512-frame mix, so a voice is active here only if
        // this Start was accepted, and the sum counts starts.
        started += mixer.GetActiveVoices();
    }
    // A tenth of a second is 2205 samples: four buffers give 2048, five give 2560. The 43 buffers
    // hold eight such gaps, plus the first start.
    EXPECT_EQ(started, 9);  // every fifth buffer: 116 ms apart
    // A fresh press a frame after the last start sounds at once, where a repeat does not.
    CSoundMixer pressed;
    pressed.AddEffect(Samples(10, 100));
    pressed.Start(effect);
    Mix(pressed, 1024);
    pressed.Start(effect, true);
    EXPECT_EQ(pressed.GetActiveVoices(), 0);
    pressed.Start(effect);
    EXPECT_EQ(pressed.GetActiveVoices(), 1);
}

TEST(SoundMixerTest, QuietSumsPassUnchangedAndLoudOnesBendBelowFullScale)
{
    EXPECT_EQ(CSoundMixer::Limit(0.0f), 0);
    EXPECT_EQ(CSoundMixer::Limit(-16384.0f), -16384);
    EXPECT_EQ(CSoundMixer::Limit(16384.0f), 16384);
    // No corner where the bend begins, and every step up still goes up.
    EXPECT_NEAR(CSoundMixer::Limit(16484.0f) - CSoundMixer::Limit(16384.0f), 100, 1);
    int previous = CSoundMixer::Limit(16384.0f);
    for (float sum = 16400.0f; sum < 200000.0f; sum *= 1.01f)
    {
        const int bent = CSoundMixer::Limit(sum);
        EXPECT_LT(bent, 32767);
        EXPECT_GE(bent, previous);
        EXPECT_EQ(CSoundMixer::Limit(-sum), -bent);
        previous = bent;
    }
    EXPECT_GT(previous, 31000);
    // The bend starts at half of full scale, not later: a sum just past it is
    // already quieter than itself...
    EXPECT_LT(CSoundMixer::Limit(20000.0f), 19960);
    EXPECT_GT(CSoundMixer::Limit(20000.0f), 19800);
    // ...and it bends softly, never flat as a clip is: a louder sum still comes
    // out louder, up to twice full scale.
    for (float sum = 17000.0f; sum < 65536.0f; sum *= 1.05f)
        EXPECT_GT(CSoundMixer::Limit(sum * 1.05f), CSoundMixer::Limit(sum)) << sum;

    CSoundMixer mixer;
    const int loud = mixer.AddEffect({30000, -30000, 5});
    const int other = mixer.AddEffect({30000, -30000, 5});
    mixer.Start(loud);
    mixer.Start(other);
    const Samples out = Mix(mixer, 3);
    EXPECT_LT(out[0], 32767);
    EXPECT_GT(out[0], 30000);
    EXPECT_EQ(out[1], -out[0]);
    EXPECT_EQ(out[2], 10);
}

TEST(SoundMixerTest, StopAllFadesOutOverAFewMillisecondsAndANewStartPlaysInFull)
{
    CSoundMixer mixer;
    const int effect = mixer.AddEffect(Samples(1000, 1100));
    const int next = mixer.AddEffect(Samples(1000, 1));
    mixer.Start(effect);
    Mix(mixer, 10);
    mixer.StopAll();
    mixer.Start(next);
    const Samples out = Mix(mixer, 200);
    // The fade goes down in equal steps and never outputs the full level or zero: its first sample
    // is one step below 1100, its last one step above 0. The added 1 is the new effect, which is
    // not faded.
    constexpr double kStep = 1100.0 / (CSoundMixer::kFadeSamples + 1);
    EXPECT_EQ(out[0], std::lrint(kStep * CSoundMixer::kFadeSamples + 1));
    for (int i = 1; i < CSoundMixer::kFadeSamples; ++i)
    {
        EXPECT_LT(out[i], out[i - 1]) << i;
        EXPECT_LE(out[i - 1] - out[i], 11) << i;
    }
    EXPECT_EQ(out[CSoundMixer::kFadeSamples - 1], std::lrint(kStep + 1));
    EXPECT_EQ(out[CSoundMixer::kFadeSamples], 1);
    EXPECT_EQ(mixer.GetActiveVoices(), 1);
    // The same effect again right after the stop: it sounds whole.
    mixer.Start(effect);
    EXPECT_EQ(Mix(mixer, 1), (Samples{1101}));
}

TEST(SoundMixerTest, UnknownEffectsPlayNothing)
{
    CSoundMixer mixer;
    mixer.AddEffect({5});
    mixer.Start(-1);
    mixer.Start(1);
    EXPECT_EQ(mixer.GetActiveVoices(), 0);
}

TEST(SoundMixerTest, WithEveryVoiceBusyTheOldestGivesWay)
{
    CSoundMixer mixer;
    const int first = mixer.AddEffect(Samples(10, 1000));
    std::vector<int> later;
    // Distinct effects, since the same one started repeatedly in one frame would take a single
    // voice.
    for (int i = 0; i < CSoundMixer::kMaxVoices; ++i) later.push_back(mixer.AddEffect(Samples(10, 1)));
    mixer.Start(first);
    for (int i = 1; i < CSoundMixer::kMaxVoices; ++i) mixer.Start(later[i - 1]);
    EXPECT_EQ(Mix(mixer, 1), (Samples{1000 + CSoundMixer::kMaxVoices - 1}));
    mixer.Start(later.back());
    EXPECT_EQ(mixer.GetActiveVoices(), CSoundMixer::kMaxVoices);
    // The 1000 of the first effect is gone at once, leaving a 1 from each voice.
    EXPECT_EQ(Mix(mixer, 1), (Samples{CSoundMixer::kMaxVoices}));
}
}  // namespace
