#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The sample rate of the game's effects and of the mixer that plays them.
constexpr int kSoundRate = 22050;

// Decodes the bytes of a RIFF WAVE file of 16-bit PCM, mono or stereo, at any
// rate, into mono 16-bit samples at `rate` (the channels averaged, the rate
// changed by linear interpolation). False, with the reason in `error`, for any
// other format, a damaged file or one without samples; `samples` is then empty.
bool DecodeWave(const std::vector<uint8_t>& bytes, int rate, std::vector<int16_t>& samples, std::string& error);

// The same for a file, named (in UTF-8) relative to the working directory.
bool ReadWaveFile(const std::string& fileName, int rate, std::vector<int16_t>& samples, std::string& error);

// A sound back end's reading of an effect file at kSoundRate: false, said once on
// standard error with the reason, when the file is missing or broken.
bool ReadEffectFile(const std::string& fileName, std::vector<int16_t>& samples);
