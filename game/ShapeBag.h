#pragma once

#include <array>
#include <cstdint>
#include <random>

// The matrix's source of new shapes: every run of seven values dealt is a
// shuffle of 0 to 6, so no shape waits longer than twelve tetrads.
class CShapeBag
{
public:
    explicit CShapeBag(uint32_t seed);

    // The next value, 0 to 6.
    int operator()();

private:
    std::mt19937 m_generator;
    std::array<int, 7> m_values = {0, 1, 2, 3, 4, 5, 6};
    int m_dealt = 7;  // how many of m_values have been dealt; 7 = time for a new shuffle
};
