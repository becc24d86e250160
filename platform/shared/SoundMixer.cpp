/*
 * Mixes the playing voices into blocks of 16-bit samples. Start adds a voice at position 0, and
 * Mix moves each voice on and drops it at its end. Mix also advances the per-effect clocks that
 * Start checks, so time passes here only as samples are mixed.
 */
#include "platform/shared/SoundMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

CSoundMixer::CSoundMixer()
{
    // Start makes room before it adds a voice, so this capacity is never outgrown.
    m_voices.reserve(kMaxVoices);
}

int CSoundMixer::AddEffect(std::vector<int16_t> samples)
{
    m_effects.push_back(std::move(samples));
    // As if last started long ago, so that the first start is not held back.
    m_sinceStart.push_back(kLongAgo);
    return static_cast<int>(m_effects.size()) - 1;
}

void CSoundMixer::Start(int effect, bool byRepeat)
{
    if (effect < 0 || effect >= GetEffectCount() || m_effects[effect].empty())
        return;
    // Two starts on the same sample would add the effect to itself at twice its
    // level; a held key's repeats, one a frame, would buzz.
    if (m_sinceStart[effect] < (byRepeat ? kRepeatSamples : kSameFrameSamples))
        return;
    // Voices are kept in the order they started, so the front one is the oldest.
    if (m_voices.size() == kMaxVoices)
        m_voices.erase(m_voices.begin());
    m_voices.push_back({effect, 0, -1});
    m_sinceStart[effect] = 0;
}

void CSoundMixer::StopAll()
{
    // A voice already fading keeps its count; a second stop does not lengthen the fade.
    for (Voice& voice : m_voices)
        if (voice.fadeLeft < 0)
            voice.fadeLeft = kFadeSamples;
    std::fill(m_sinceStart.begin(), m_sinceStart.end(), kLongAgo);
}

int16_t CSoundMixer::Limit(float sum)
{
    const float size = std::fabs(sum);
    if (size <= kKnee)
        return static_cast<int16_t>(std::lrint(sum));
    // The tangent of the bend's start is the line's, so the curve has no corner.
    const float room = kCeiling - kKnee;
    // A sum of 32768 is 16384 over the knee, with room for 15400: tanh(1.064) is about 0.787,
    // which gives roughly 28500.
    const float bent = kKnee + room * std::tanh((size - kKnee) / room);
    return static_cast<int16_t>(std::lrint(sum < 0 ? -bent : bent));
}

void CSoundMixer::Mix(int16_t* out, int frames)
{
    const int total = std::max(frames, 0);
    for (int done = 0; done < total;)
    {
        const int count = std::min(total - done, kChunk);
        float sum[kChunk] = {};
        for (Voice& voice : m_voices)
        {
            const std::vector<int16_t>& samples = m_effects[voice.effect];
            for (int i = 0; i < count && voice.position < samples.size(); ++i, ++voice.position)
            {
                float sample = samples[voice.position];
                if (voice.fadeLeft >= 0)
                {
                    if (voice.fadeLeft == 0)
                    {
                        voice.position = samples.size();
                        break;
                    }
                    // Runs from 110/111 down to 1/111, so the step to silence is small.
                    sample *= static_cast<float>(voice.fadeLeft) / (kFadeSamples + 1);
                    --voice.fadeLeft;
                }
                sum[i] += sample;
            }
            // A fade that ran out on the chunk's last sample ends here, so the voice is erased
            // below.
            if (voice.fadeLeft == 0)
                voice.position = samples.size();
        }
        for (int i = 0; i < count; ++i) out[done + i] = Limit(sum[i]);
        m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(),
                                      [this](const Voice& v) { return v.position >= m_effects[v.effect].size(); }),
                       m_voices.end());
        done += count;
    }
    // The cap keeps a clock from wrapping round to a small value, which would block a start.
    for (std::size_t& since : m_sinceStart) since = std::min(since + static_cast<std::size_t>(total), kLongAgo);
}
