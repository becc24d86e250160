#pragma once

#include <memory>
#include <string>

#include "app/Platform.h"

// The font back end on fontconfig (face names, added font files) and FreeType
// (antialiased glyphs drawn through display lists). Uses no SDL, so the game and
// the tests share it.
class CFreeTypeFonts : public IFontService
{
public:
    CFreeTypeFonts();
    ~CFreeTypeFonts() override;

    bool AddFontFile(const std::string& fileName) override;
    bool RemoveFontFile(const std::string& fileName) override;
    std::unique_ptr<IFontFace> CreateFace(int pixelHeight, const std::string& faceName) override;
};
