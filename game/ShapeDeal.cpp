/*
 * Turns a text into a function that yields shape values: digits seed a shuffled bag, letters
 * become a list that repeats without end, and other text gives an empty function.
 */
#include "game/ShapeDeal.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "game/ShapeBag.h"

namespace
{
// The letters in the order of the values they stand for.
constexpr char kShapeLetters[] = "IOSZTJL";
}  // namespace

std::function<int()> ParseShapeDeal(const std::string& text)
{
    if (text.empty())
        return {};
    if (text.find_first_not_of("0123456789") == std::string::npos)
    {
        uint64_t seed = 0;
        for (const char c : text)
        {
            seed = seed * 10 + static_cast<uint64_t>(c - '0');
            // Tested after each digit, so the 64-bit value cannot overflow however long the text
            // is: 4294967295 passes, 4294967296 is refused.
            if (seed > std::numeric_limits<uint32_t>::max())
                return {};
        }
        return CShapeBag(static_cast<uint32_t>(seed));
    }
    auto values = std::make_shared<std::vector<int>>();
    for (const char c : text)
    {
        const std::string::size_type value = std::string(kShapeLetters).find(c);
        if (value == std::string::npos)
            return {};
        values->push_back(static_cast<int>(value));
    }
    // With "IO" the calls give 0, 1, 0, 1. Copies share the values but keep separate positions.
    return [values, next = std::size_t{0}]() mutable
    {
        const int value = (*values)[next];
        next = (next + 1) % values->size();
        return value;
    };
}
