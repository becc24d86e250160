#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/SoundMixer.h"

namespace
{
using Samples = std::vector<int16_t>;

Samples Mix(CSoundMixer& mixer, int frames)
{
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
    EXPECT_EQ(Mix(mixer, 4), (Samples{31, 42, 50, 0}));
    EXPECT_EQ(mixer.GetActiveVoices(), 0);
}

TEST(SoundMixerTest, TheSameEffectOverItselfAndTheSumClipped)
{
    CSoundMixer mixer;
    const int loud = mixer.AddEffect({30000, -30000, 5});
    mixer.Start(loud);
    mixer.Start(loud);
    EXPECT_EQ(Mix(mixer, 3), (Samples{32767, -32768, 10}));
}

TEST(SoundMixerTest, StopAllSilencesAtOnce)
{
    CSoundMixer mixer;
    const int effect = mixer.AddEffect(Samples(100, 7));
    mixer.Start(effect);
    mixer.Start(effect);
    Mix(mixer, 10);
    mixer.StopAll();
    EXPECT_EQ(Mix(mixer, 3), (Samples{0, 0, 0}));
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
    const int later = mixer.AddEffect(Samples(10, 1));
    mixer.Start(first);
    for (int i = 1; i < CSoundMixer::kMaxVoices; ++i) mixer.Start(later);
    EXPECT_EQ(Mix(mixer, 1), (Samples{1000 + CSoundMixer::kMaxVoices - 1}));
    mixer.Start(later);
    EXPECT_EQ(mixer.GetActiveVoices(), CSoundMixer::kMaxVoices);
    EXPECT_EQ(Mix(mixer, 1), (Samples{CSoundMixer::kMaxVoices}));
}
}  // namespace
