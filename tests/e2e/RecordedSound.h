#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What a game started with SDL's disk audio driver has played: the raw file of
// 16-bit little-endian mono samples it writes as it goes.
using Samples = std::vector<int16_t>;

// How many samples the file holds so far (0 while it is not there).
size_t SamplesWritten(const std::string& file);
// The samples from `from` on.
Samples ReadRaw(const std::string& file, size_t from = 0);
// Waits until the file holds `count` samples more than `since`; false when the
// time-out passed first.
bool WaitForSamples(const std::string& file, size_t since, size_t count,
                    std::chrono::seconds timeout = std::chrono::seconds(30));
