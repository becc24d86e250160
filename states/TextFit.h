#pragma once

#include <string>

class CBitmapFont;

// The longest start of text that measures at most width pixels in font: the
// whole text when it fits, whole characters only.
std::string FitTextStart(const CBitmapFont& font, const std::string& text, int width);

// The same from the other end: the longest end of text that fits.
std::string FitTextEnd(const CBitmapFont& font, const std::string& text, int width);
