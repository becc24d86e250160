#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes a PNG file of width x height pixels, top row first, with channels
// (3: RGB, 4: RGBA) bytes a pixel. False when the file cannot be written.
bool WritePngFile(const std::string& fileName, int width, int height, int channels, const std::vector<uint8_t>& bytes);
