#include "states/TextFit.h"

#include <algorithm>
#include <cstddef>

#include "gfx/BitmapFont.h"

namespace
{
int WidthOf(const CBitmapFont& font, const std::string& text)
{
    const CIntRect size = font.MeasureText(text);
    return size.right - size.left;
}

// The most characters, taken from one end, whose width is at most width; the
// width grows with every character, so halving the range finds it.
template <class TPart>
std::string Fit(const CBitmapFont& font, const std::string& text, int width, TPart part)
{
    // Every glyph the game draws moves on by a pixel at least, so more than
    // width characters never fit and no more are measured, however long the text.
    std::size_t over = std::min(text.size(), static_cast<std::size_t>(std::max(width, 0)) + 1);
    if (WidthOf(font, part(over)) <= width)
        return part(over);
    std::size_t fits = 0;
    while (over - fits > 1)
    {
        const std::size_t middle = fits + (over - fits) / 2;
        if (WidthOf(font, part(middle)) <= width)
            fits = middle;
        else
            over = middle;
    }
    return part(fits);
}
}  // namespace

std::string FitTextStart(const CBitmapFont& font, const std::string& text, int width)
{
    return Fit(font, text, width, [&text](std::size_t count) { return text.substr(0, count); });
}

std::string FitTextEnd(const CBitmapFont& font, const std::string& text, int width)
{
    return Fit(font, text, width, [&text](std::size_t count) { return text.substr(text.size() - count); });
}
