/*
 * Answers font requests with fixed results: both file calls return false and a face request gives
 * null.
 */
#include "app/fonts/FreeTypeFonts.h"

CFreeTypeFonts::CFreeTypeFonts() = default;
CFreeTypeFonts::~CFreeTypeFonts() = default;

bool CFreeTypeFonts::AddFontFile(const std::string&)
{
    return false;
}

bool CFreeTypeFonts::RemoveFontFile(const std::string&)
{
    return false;
}

std::unique_ptr<IFontFace> CFreeTypeFonts::CreateFace(int, const std::string&)
{
    return nullptr;
}
