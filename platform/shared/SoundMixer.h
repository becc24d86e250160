#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The effects in memory and the voices that play them, mixed into one mono
// 16-bit stream. Not locked: a back end whose audio runs on another thread holds
// its own lock around every call. Starting a voice never allocates, so that lock
// is held only for moments.
//
// The sum never clips: up to half of full scale it passes unchanged, above that
// it bends gently towards kCeiling, which it never reaches. The effects peak
// below half of full scale, so one alone plays exactly as recorded.
class CSoundMixer
{
public:
    static constexpr int kMaxVoices = 16;
    // Where the sum starts to bend, and the level it never reaches (16-bit units).
    static constexpr float kKnee = 16384.0f;
    static constexpr float kCeiling = 31784.0f;  // 0.97 of full scale
    // A stopped voice fades out over this many samples (5 ms at 22050 Hz).
    static constexpr int kFadeSamples = 110;
    // An effect started again within one frame of the game (30 ms) of its last
    // start is not started again; one started by a key's auto-repeat waits for
    // 100 ms. Counted in samples mixed.
    static constexpr std::size_t kSameFrameSamples = 661;
    static constexpr std::size_t kRepeatSamples = 2205;

    CSoundMixer();

    // Keeps an effect's samples; returns its number (0, 1, ...).
    int AddEffect(std::vector<int16_t> samples);
    // Starts the effect from its beginning beside whatever plays, unless it was
    // started less than kSameFrameSamples ago (or kRepeatSamples for a start by
    // an auto-repeat); unknown numbers do nothing. With every voice busy, the
    // voice that started first gives way.
    void Start(int effect, bool byRepeat = false);
    // Fades every voice out over kFadeSamples; what starts afterwards plays in full.
    void StopAll();
    // Writes the next `frames` samples of the sum of all voices into out, bent
    // below full scale (silence when nothing plays); voices that reach their
    // effect's end, or the end of their fade, stop.
    void Mix(int16_t* out, int frames);

    int GetActiveVoices() const { return static_cast<int>(m_voices.size()); }
    int GetEffectCount() const { return static_cast<int>(m_effects.size()); }

    // The mixer's curve for a sum of samples.
    static int16_t Limit(float sum);

private:
    struct Voice
    {
        int effect;
        std::size_t position;
        int fadeLeft;  // samples left of its fade; -1 while not fading
    };

    static constexpr int kChunk = 256;
    static constexpr std::size_t kLongAgo = SIZE_MAX / 2;

    std::vector<std::vector<int16_t>> m_effects;
    std::vector<std::size_t> m_sinceStart;  // samples mixed since each effect's last start
    std::vector<Voice> m_voices;            // oldest first; capacity kMaxVoices
};
