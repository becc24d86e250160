#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"

struct FT_LibraryRec_;
struct _FcConfig;

// The font back end on fontconfig (face names, added font files) and FreeType
// (antialiased glyph images). Uses no SDL, so the game and
// the tests share it. Faces it made stay usable after it is gone.
class CFreeTypeFonts : public IFontService
{
public:
    CFreeTypeFonts();
    ~CFreeTypeFonts() override;

    CFreeTypeFonts(const CFreeTypeFonts&) = delete;
    CFreeTypeFonts& operator=(const CFreeTypeFonts&) = delete;

    // Adding a file twice needs two removals, as with the system's font resources.
    bool AddFontFile(const std::string& fileName) override;
    bool RemoveFontFile(const std::string& fileName) override;
    std::unique_ptr<IFontFace> CreateFace(int pixelHeight, const std::string& faceName) override;

    // The family name fontconfig gives for faceName: its own when the system or an
    // added file has it, else the substitute's. Empty when there is no font at all.
    std::string ResolveFamily(const std::string& faceName);

private:
    // The font file and face index fontconfig picks for faceName; false when none.
    bool Resolve(const std::string& faceName, int pixelHeight, std::string& file, int& index, std::string& family);

    std::shared_ptr<FT_LibraryRec_> m_library;
    _FcConfig* m_config = nullptr;     // owned
    std::vector<std::string> m_added;  // absolute paths, once per addition
};
