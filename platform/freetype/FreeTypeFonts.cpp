/*
 * Finds a font file for a face name with fontconfig and opens it with FreeType. Resolve is the
 * shared step: CreateFace uses the file and index it finds, ResolveFamily only the family name.
 * Added files live in the private configuration and also in m_added, and the two must change
 * together because removal rebuilds the first from the second. If either library fails to start,
 * the calls that need it report failure.
 */
#include "platform/freetype/FreeTypeFonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>

#include "platform/freetype/FreeTypeFace.h"

namespace
{
// Gives adding and removing the same spelling to compare: "fonts/../a.ttf" and "a.ttf" come out
// equal. Symbolic links are not resolved, and if the absolute path cannot be had the name is used
// as given.
std::string AbsolutePath(const std::string& fileName)
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(fileName, error);
    return error ? fileName : path.lexically_normal().string();
}

// The pointer is valid only while text lives and is unchanged.
const FcChar8* FcText(const std::string& text)
{
    return reinterpret_cast<const FcChar8*>(text.c_str());
}
}  // namespace

CFreeTypeFonts::CFreeTypeFonts()
{
    // When this fails m_library stays empty: CreateFace then returns null, but names can still be
    // resolved.
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0)
        m_library.reset(library, FT_Done_FreeType);
    // A configuration of our own: the added files go with this back end.
    m_config = FcInitLoadConfigAndFonts();
}

CFreeTypeFonts::~CFreeTypeFonts()
{
    // The FreeType library is not tied to this: each face holds its own share of it, and the last
    // holder frees it.
    if (m_config)
        FcConfigDestroy(m_config);
}

bool CFreeTypeFonts::AddFontFile(const std::string& fileName)
{
    const std::string path = AbsolutePath(fileName);
    if (!m_config || !FcConfigAppFontAddFile(m_config, FcText(path)))
        return false;
    m_added.push_back(path);
    return true;
}

bool CFreeTypeFonts::RemoveFontFile(const std::string& fileName)
{
    // Finds one entry only, so a file added twice stays in the list once and is added again below.
    // A match also proves that m_config is not null, since AddFontFile records nothing without it.
    auto found = std::find(m_added.begin(), m_added.end(), AbsolutePath(fileName));
    if (found == m_added.end())
        return false;
    m_added.erase(found);
    // fontconfig forgets application fonts only all at once.
    FcConfigAppFontClear(m_config);
    for (const std::string& path : m_added) FcConfigAppFontAddFile(m_config, FcText(path));
    return true;
}

bool CFreeTypeFonts::Resolve(const std::string& faceName, int pixelHeight, std::string& file, int& index,
                             std::string& family)
{
    if (!m_config)
        return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, FcText(faceName));
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixelHeight);
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // FcFontMatch expects both substitutions to have been made: the configuration's rules first,
    // then defaults for whatever is still unset.
    FcConfigSubstitute(m_config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(m_config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return false;
    FcChar8* matchedFile = nullptr;
    FcChar8* matchedFamily = nullptr;
    // The strings fetched from match belong to it, so they are copied into the results before it
    // is destroyed. Without a file the results are left untouched.
    const bool found = FcPatternGetString(match, FC_FILE, 0, &matchedFile) == FcResultMatch;
    if (found)
    {
        file = reinterpret_cast<const char*>(matchedFile);
        // Stays 0, the first face in the file, when the match names no index.
        index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        family.clear();
        if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch)
            family = reinterpret_cast<const char*>(matchedFamily);
    }
    FcPatternDestroy(match);
    return found;
}

std::string CFreeTypeFonts::ResolveFamily(const std::string& faceName)
{
    std::string file, family;
    int index = 0;
    return Resolve(faceName, 20, file, index, family) ? family : std::string();
}

std::unique_ptr<IFontFace> CFreeTypeFonts::CreateFace(int pixelHeight, const std::string& faceName)
{
    std::string file, family;
    int index = 0;
    if (!m_library || !Resolve(faceName, pixelHeight, file, index, family))
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(m_library.get(), file.c_str(), index, &face) != 0)
        return nullptr;
    // Create takes over the face even when it returns null, so it must not be released here as
    // well.
    return CFreeTypeFace::Create(m_library, face, pixelHeight);
}
