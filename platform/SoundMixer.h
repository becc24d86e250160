#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The effects in memory and the voices that play them, mixed into one mono
// 16-bit stream. Not locked: a back end whose audio runs on another thread holds
// its own lock around every call. Starting a voice never allocates, so that lock
// is held only for moments.
class CSoundMixer
{
public:
    static constexpr int kMaxVoices = 16;

    CSoundMixer();

    // Keeps an effect's samples; returns its number (0, 1, ...).
    int AddEffect(std::vector<int16_t> samples);
    // Starts the effect from its beginning beside whatever plays; unknown numbers
    // do nothing. With every voice busy, the voice that started first gives way.
    void Start(int effect);
    // Ends every voice.
    void StopAll();
    // Writes the next `frames` samples of the sum of all voices into out,
    // clipped to 16 bits (silence when nothing plays); voices that reach their
    // effect's end stop.
    void Mix(int16_t* out, int frames);

    int GetActiveVoices() const { return static_cast<int>(m_voices.size()); }
    int GetEffectCount() const { return static_cast<int>(m_effects.size()); }

private:
    struct Voice
    {
        int effect;
        std::size_t position;
    };

    std::vector<std::vector<int16_t>> m_effects;
    std::vector<Voice> m_voices;  // oldest first; capacity kMaxVoices
};
