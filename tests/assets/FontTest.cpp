#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "tests/assets/AssetPaths.h"

namespace
{
const char* const kFamily = "01 Digitall";

class DigitalFontTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(FT_Init_FreeType(&m_library), 0);
        ASSERT_EQ(FT_New_Face(m_library, m_file.c_str(), 0, &m_face), 0) << m_file;
    }

    void TearDown() override
    {
        if (m_face)
            FT_Done_Face(m_face);
        FT_Done_FreeType(m_library);
    }

    // The advance of a text at the current size, in whole pixels as the game adds them.
    int Advance(const std::string& text)
    {
        int width = 0;
        for (char c : text)
        {
            EXPECT_EQ(FT_Load_Char(m_face, FT_ULong(c), FT_LOAD_DEFAULT), 0);
            width += int(m_face->glyph->advance.x >> 6);
        }
        return width;
    }

    // The Windows (Unicode) entries of the name table, by name id.
    std::map<FT_UShort, std::string> WindowsNames()
    {
        std::map<FT_UShort, std::string> names;
        for (FT_UInt i = 0; i < FT_Get_Sfnt_Name_Count(m_face); ++i)
        {
            FT_SfntName name;
            EXPECT_EQ(FT_Get_Sfnt_Name(m_face, i, &name), 0);
            if (name.platform_id != TT_PLATFORM_MICROSOFT || name.encoding_id != TT_MS_ID_UNICODE_CS)
                continue;
            std::string text;  // UTF-16 big-endian, ASCII only here
            for (FT_UInt k = 1; k < name.string_len; k += 2) text += char(name.string[k]);
            names[name.name_id] = text;
        }
        return names;
    }

    const std::string m_file = RuntimeAsset("01 Digitall.ttf");
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
};

TEST_F(DigitalFontTest, CarriesTheFamilyNameEverywhereANameIsLookedUp)
{
    EXPECT_STREQ(m_face->family_name, kFamily);
    std::set<FT_UShort> found;
    for (FT_UInt i = 0; i < FT_Get_Sfnt_Name_Count(m_face); ++i)
    {
        FT_SfntName name;
        ASSERT_EQ(FT_Get_Sfnt_Name(m_face, i, &name), 0);
        if (name.platform_id != TT_PLATFORM_MICROSOFT || name.encoding_id != TT_MS_ID_UNICODE_CS)
            continue;
        std::string text;  // UTF-16 big-endian, ASCII only here
        for (FT_UInt k = 1; k < name.string_len; k += 2) text += char(name.string[k]);
        if (name.name_id == TT_NAME_ID_FONT_FAMILY || name.name_id == TT_NAME_ID_FULL_NAME ||
            name.name_id == TT_NAME_ID_TYPOGRAPHIC_FAMILY)
        {
            EXPECT_EQ(text, kFamily) << "name " << name.name_id;
            found.insert(name.name_id);
        }
    }
    EXPECT_EQ(found.size(), 3u);

    // The play screen adds the file to the fonts and asks for the face by family.
    FcConfig* config = FcConfigCreate();
    ASSERT_TRUE(FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(m_file.c_str())));
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFamily));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    ASSERT_NE(match, nullptr);
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    ASSERT_EQ(FcPatternGetString(match, FC_FAMILY, 0, &family), FcResultMatch);
    ASSERT_EQ(FcPatternGetString(match, FC_FILE, 0, &file), FcResultMatch);
    EXPECT_STREQ(reinterpret_cast<const char*>(family), kFamily);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file)), m_file);
    FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
}

// Words separated by single blanks, whatever the line breaks were.
std::string Words(const std::string& text)
{
    std::istringstream in(text);
    std::string word, words;
    while (in >> word) words += (words.empty() ? "" : " ") + word;
    return words;
}

TEST_F(DigitalFontTest, CarriesTheGamesLicenceInItsNameTable)
{
    std::ifstream file(KOLVANE_ASSETS_SOURCE_DIR "/../LICENSE");
    ASSERT_TRUE(file) << "no LICENSE beside the sources";
    const std::string licence = Words(std::string(std::istreambuf_iterator<char>(file), {}));
    const std::size_t permission = licence.find("Permission is hereby granted");
    ASSERT_NE(permission, std::string::npos);
    ASSERT_NE(licence.find("Copyright (c) 2026 The Kolvane developers"), std::string::npos);

    std::map<FT_UShort, std::string> names = WindowsNames();
    EXPECT_EQ(names[TT_NAME_ID_COPYRIGHT], "Copyright (c) 2026 The Kolvane developers");
    const std::string description = Words(names[TT_NAME_ID_LICENSE]);
    EXPECT_NE(description.find("SPDX-License-Identifier: MIT."), std::string::npos) << description;
    // The whole permission notice and disclaimer, word for word as LICENSE has them.
    EXPECT_NE(description.find(licence.substr(permission)), std::string::npos) << description;
}

TEST_F(DigitalFontTest, DrawsEveryPrintableCharacter)
{
    for (FT_ULong c = 32; c < 127; ++c)
    {
        const FT_UInt index = FT_Get_Char_Index(m_face, c);
        ASSERT_NE(index, 0u) << "no glyph for " << char(c);
        ASSERT_EQ(FT_Load_Glyph(m_face, index, FT_LOAD_NO_SCALE), 0);
        EXPECT_GT(m_face->glyph->advance.x, 0) << char(c);
        if (c != ' ')
        {
            EXPECT_GT(m_face->glyph->outline.n_contours, 0) << "empty glyph for " << char(c);
        }
    }
}

TEST_F(DigitalFontTest, FitsThePlayScreenAtTwentyPixels)
{
    ASSERT_EQ(FT_Set_Pixel_Sizes(m_face, 0, 20), 0);
    const FT_Size_Metrics& m = m_face->size->metrics;
    // A 26 px line, 20 above the baseline, and capitals 16 px high: a text box
    // sets the baseline 8 px below its middle (half the line less 5), so the
    // capitals stand centred in the box.
    EXPECT_EQ(m.ascender >> 6, 20);
    EXPECT_EQ(m.descender >> 6, -6);
    EXPECT_EQ(m.height >> 6, 26);

    ASSERT_EQ(FT_Load_Char(m_face, 'E', FT_LOAD_RENDER), 0);
    EXPECT_EQ(m_face->glyph->bitmap.rows, 16u);
    EXPECT_EQ(m_face->glyph->bitmap_top, 16);

    // Counters keep their width while the digits change.
    const int digit = Advance("0");
    for (char c = '1'; c <= '9'; ++c) EXPECT_EQ(Advance(std::string(1, c)), digit) << c;
    // Ten digits of score fit the 110 px counter.
    EXPECT_LE(10 * digit, 110);
    // The multiplier caption starts at x 75 and stays in its panel (up to x 235);
    // the game-over line starts at x 285 and stays over the well (up to x 520).
    EXPECT_LE(75 + Advance("Multiplier: X10"), 225);
    EXPECT_LE(285 + Advance("Press Enter to continue"), 520);
}
}  // namespace
