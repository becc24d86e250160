/*
 * Effects are append-only sample arrays, and voices are indices into them with a read position,
 * which Mix advances one block at a time.
 */
#include "platform/SoundMixer.h"

#include <algorithm>
#include <utility>

CSoundMixer::CSoundMixer()
{
    m_voices.reserve(kMaxVoices);
}

int CSoundMixer::AddEffect(std::vector<int16_t> samples)
{
    m_effects.push_back(std::move(samples));
    return static_cast<int>(m_effects.size()) - 1;
}

void CSoundMixer::Start(int effect)
{
    if (effect < 0 || effect >= GetEffectCount() || m_effects[effect].empty())
        return;
    // Evicting before the push keeps the size within the reserved capacity, so no reallocation
    // occurs.
    if (m_voices.size() == kMaxVoices)
        m_voices.erase(m_voices.begin());
    m_voices.push_back({effect, 0});
}

void CSoundMixer::StopAll()
{
    m_voices.clear();
}

void CSoundMixer::Mix(int16_t* out, int frames)
{
    const size_t count = frames > 0 ? static_cast<size_t>(frames) : 0;
    for (size_t i = 0; i < count; ++i)
    {
        // 32 bits hold the worst case: 16 voices at -32768 sum to -524288.
        int32_t sum = 0;
        for (const Voice& voice : m_voices)
        {
            const std::vector<int16_t>& samples = m_effects[voice.effect];
            if (voice.position + i < samples.size())
                sum += samples[voice.position + i];
        }
        out[i] = static_cast<int16_t>(std::clamp<int32_t>(sum, INT16_MIN, INT16_MAX));
    }
    for (Voice& voice : m_voices) voice.position += count;
    // A 100-sample effect mixed in 64-frame blocks reaches position 128 and goes; remove_if keeps
    // the rest oldest first, as Start's eviction needs.
    m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(),
                                  [this](const Voice& v) { return v.position >= m_effects[v.effect].size(); }),
                   m_voices.end());
}
