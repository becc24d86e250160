/*
 * Turns a WAV file into mono samples at the wanted rate. ReadEffectFile calls ReadWaveFile with
 * the game's rate and reports a failure; ReadWaveFile loads the bytes and leaves the rest to
 * DecodeWave. That walks the chunks, checks the format, averages the channels and then resamples.
 * The reason for a failure travels back through the error string.
 */
#include "platform/shared/WaveFile.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/MessageLine.h"

namespace
{
// Builds the value from the highest byte down, so neither the machine's byte order nor the
// alignment of p matters.
uint32_t ReadLE(const uint8_t* p, int bytes)
{
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

bool Fail(std::string& error, const char* why)
{
    error = why;
    return false;
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
}  // namespace

bool DecodeWave(const std::vector<uint8_t>& bytes, int rate, std::vector<int16_t>& samples, std::string& error)
{
    samples.clear();
    // The first 12 bytes are RIFF, a four-byte size, which is not looked at, and WAVE.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return Fail(error, "not a WAV file");

    bool haveFormat = false;
    uint32_t channels = 0, fileRate = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    // Chunks follow one another, each padded to an even length; unknown ones are skipped.
    size_t at = 12;
    // Room for a whole chunk header is checked first, so the subtraction for the available bytes
    // cannot wrap. The first data chunk ends the walk.
    while (at + 8 <= bytes.size() && !data)
    {
        const uint8_t* chunk = bytes.data() + at;
        const size_t size = ReadLE(chunk + 4, 4);
        const size_t available = bytes.size() - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            if (size < 16 || size > available)
                return Fail(error, "its format chunk is damaged");
            const uint32_t format = ReadLE(chunk + 8, 2);
            channels = ReadLE(chunk + 10, 2);
            fileRate = ReadLE(chunk + 12, 4);
            const uint32_t blockAlign = ReadLE(chunk + 20, 2);
            const uint32_t bits = ReadLE(chunk + 22, 2);
            // The extensible format keeps its real format code in the first two bytes of the
            // sub-format, 24 bytes into the chunk's body; a size of at least 26 keeps that read
            // inside the chunk.
            const bool pcm = format == kFormatPcm ||
                             (format == kFormatExtensible && size >= 26 && ReadLE(chunk + 8 + 24, 2) == kFormatPcm);
            if (!pcm || bits != 16 || (channels != 1 && channels != 2) || blockAlign != 2 * channels)
                return Fail(error, "it is not 16-bit PCM in one or two channels");
            // Also keeps zero out of the division by fileRate below.
            if (fileRate < 1000 || fileRate > 192000)
                return Fail(error, "its sample rate is out of range");
            haveFormat = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0)
        {
            if (!haveFormat)
                return Fail(error, "its sound data comes before its format");
            if (size > available)
                return Fail(error, "the file ends inside its sound data");
            data = chunk + 8;
            dataSize = size;
        }
        // A body of 5 bytes moves on by 14: 8 of header, 5 of body and 1 of padding.
        at += 8 + size + (size & 1);
    }
    if (!haveFormat)
        return Fail(error, "it has no format chunk");
    if (!data)
        return Fail(error, "it has no sound data");

    // The division drops an incomplete frame at the end. The format check has made channels 1 or
    // 2, so the divisor is not zero.
    const size_t frames = dataSize / (2 * channels);
    if (frames == 0)
        return Fail(error, "it holds no samples");
    std::vector<int32_t> mono(frames);
    for (size_t i = 0; i < frames; ++i)
    {
        int32_t sum = 0;
        for (uint32_t c = 0; c < channels; ++c) sum += static_cast<int16_t>(ReadLE(data + 2 * (i * channels + c), 2));
        mono[i] = sum / static_cast<int32_t>(channels);
    }

    // The product is taken in 64 bits: 44100 frames at 44100 Hz become 22050 samples at 22050 Hz.
    // A very short sound can come to 0, and the next line still gives it one sample.
    const size_t length = static_cast<size_t>(static_cast<uint64_t>(frames) * static_cast<uint64_t>(rate) / fileRate);
    samples.resize(length == 0 ? 1 : length);
    for (size_t i = 0; i < samples.size(); ++i)
    {
        // Position of output sample i in the file's samples, as a whole and a fraction.
        const uint64_t scaled = static_cast<uint64_t>(i) * fileRate;
        // From 11025 Hz to 22050 Hz, output sample 3 has scaled 33075: whole is 1 and the
        // remainder 11025 makes the fraction 0.5, halfway between file samples 1 and 2.
        const size_t whole = static_cast<size_t>(scaled / static_cast<uint64_t>(rate));
        const double fraction = static_cast<double>(scaled % static_cast<uint64_t>(rate)) / rate;
        // Past the last frame both neighbours become that frame, so the end holds its level
        // instead of reading beyond mono.
        const int32_t a = mono[whole < frames ? whole : frames - 1];
        const int32_t b = mono[whole + 1 < frames ? whole + 1 : frames - 1];
        samples[i] = static_cast<int16_t>(a + (b - a) * fraction);
    }
    return true;
}

bool ReadWaveFile(const std::string& fileName, int rate, std::vector<int16_t>& samples, std::string& error)
{
    samples.clear();
    // UTF-8, which Windows takes through the wide calls.
    std::ifstream in(std::filesystem::u8path(fileName), std::ios::binary);
    if (!in)
        return Fail(error, "cannot open the file");
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return Fail(error, "cannot read the file");
    return DecodeWave(bytes, rate, samples, error);
}

bool ReadEffectFile(const std::string& fileName, std::vector<int16_t>& samples)
{
    std::string error;
    if (ReadWaveFile(fileName, kSoundRate, samples, error))
        return true;
    WriteMessageLine("kolvane: no sound effect from " + fileName + ": " + error);
    return false;
}
