/*
 * Measures and reads a raw sound file while it is still growing; positions are in samples of two
 * bytes, so a count from SamplesWritten serves as `from` or `since`.
 */
#include "tests/e2e/RecordedSound.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/support/WaitUntil.h"

size_t SamplesWritten(const std::string& file)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    // Rounds down, so a half-written sample does not count: 5 bytes give 2.
    return error ? 0 : static_cast<size_t>(size / 2);
}

Samples ReadRaw(const std::string& file, size_t from)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Samples samples;
    // A `from` at or past the end yields no samples.
    for (size_t i = 2 * from; i + 1 < bytes.size(); i += 2)
        samples.push_back(
            static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8));
    return samples;
}

bool WaitForSamples(const std::string& file, size_t since, size_t count, std::chrono::seconds timeout)
{
    return WaitUntil([&] { return SamplesWritten(file) >= since + count; }, timeout, std::chrono::milliseconds(10));
}
