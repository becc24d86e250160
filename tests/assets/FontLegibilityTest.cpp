#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "gfx/BitmapFont.h"
#include "tests/assets/AssetPaths.h"
#include "tests/support/HeadlessGL.h"

// The play screen's digital face, drawn as the game draws it (FreeType glyphs in
// display lists, at 20 px), must tell every letter and digit from every other:
// two characters read alike when their bitmaps differ in only a few pixels.
namespace
{
const std::string kCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// A dozen pixels is a whole short stroke of 2 x 6, not a dot or a stray corner.
constexpr int kLeastDifference = 12;
// Each character is drawn alone in a cell of this size, its origin 4 px from the
// left and its baseline 22 px from the top.
constexpr int kCellWidth = 28;
constexpr int kCellHeight = 32;
constexpr int kOriginX = 4;
constexpr int kBaseline = 22;
constexpr int kPerRow = 800 / kCellWidth;

// Which pixels a glyph covers at least half, in a cell.
using Bitmap = std::vector<bool>;

// The pixels by which two glyphs differ, at the best of a few sideways shifts, so
// that one drawn a little to the side of the other still counts as alike.
int Difference(const Bitmap& a, const Bitmap& b)
{
    int least = kCellWidth * kCellHeight;
    for (int shift = -4; shift <= 4; ++shift)
    {
        int differing = 0;
        for (int y = 0; y < kCellHeight; ++y)
            for (int x = 0; x < kCellWidth; ++x)
            {
                const int bx = x + shift;
                const bool other = bx >= 0 && bx < kCellWidth && b[size_t(y * kCellWidth + bx)];
                differing += a[size_t(y * kCellWidth + x)] != other;
            }
        least = std::min(least, differing);
    }
    return least;
}

class DigitalFontLegibilityTest : public GLTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fonts.AddFontFile(RuntimeAsset("01 Digitall.ttf")));
        m_font.Create(20, "01 Digitall");
        for (size_t i = 0; i < kCharacters.size(); ++i)
        {
            const int left = int(i % kPerRow) * kCellWidth;
            const int top = int(i / kPerRow) * kCellHeight;
            m_font.DrawTextAt(std::string(1, kCharacters[i]), left + kOriginX, top + kBaseline, 1.0f, 1.0f, 1.0f);
        }
        const CHeadlessGL::Image screen = gl.ReadScreen();
        if (const char* keep = std::getenv("KOLVANE_SCREENS"))
            gl.SaveScreen(std::string(keep) + "/digital-font-characters.ppm");
        for (size_t i = 0; i < kCharacters.size(); ++i)
        {
            const int left = int(i % kPerRow) * kCellWidth;
            const int top = int(i / kPerRow) * kCellHeight;
            Bitmap& bitmap = m_bitmaps[kCharacters[i]];
            for (int y = 0; y < kCellHeight; ++y)
                for (int x = 0; x < kCellWidth; ++x) bitmap.push_back(screen.At(left + x, top + y).r >= 128);
        }
    }

    void TearDown() override { fonts.RemoveFontFile(RuntimeAsset("01 Digitall.ttf")); }

    CBitmapFont m_font;
    std::map<char, Bitmap> m_bitmaps;
};

TEST_F(DigitalFontLegibilityTest, EveryLetterAndDigitDiffersClearlyFromEveryOther)
{
    for (size_t i = 0; i < kCharacters.size(); ++i)
    {
        const char a = kCharacters[i];
        EXPECT_GT(std::count(m_bitmaps[a].begin(), m_bitmaps[a].end(), true), 20) << a << " is nearly empty";
        for (size_t j = i + 1; j < kCharacters.size(); ++j)
        {
            const char b = kCharacters[j];
            EXPECT_GE(Difference(m_bitmaps[a], m_bitmaps[b]), kLeastDifference) << a << " reads like " << b;
        }
    }
}

// The pairs that a segmented face most easily draws alike, each named.
struct SPair
{
    char a, b;
};

void PrintTo(const SPair& pair, std::ostream* out)
{
    *out << pair.a << " and " << pair.b;
}

class ConfusablePairTest : public DigitalFontLegibilityTest, public ::testing::WithParamInterface<SPair>
{
};

TEST_P(ConfusablePairTest, DiffersByAWholeStroke)
{
    EXPECT_GE(Difference(m_bitmaps[GetParam().a], m_bitmaps[GetParam().b]), kLeastDifference);
}

INSTANTIATE_TEST_SUITE_P(Pairs, ConfusablePairTest,
                         ::testing::Values(SPair{'l', 'i'}, SPair{'l', '1'}, SPair{'l', 'I'}, SPair{'i', '1'},
                                           SPair{'i', 'I'}, SPair{'1', 'I'}, SPair{'0', 'O'}, SPair{'0', 'D'},
                                           SPair{'O', 'D'}, SPair{'5', 'S'}, SPair{'8', 'B'}, SPair{'2', 'Z'},
                                           SPair{'6', 'G'}, SPair{'8', 'G'}, SPair{'U', 'V'}, SPair{'u', 'v'}),
                         [](const ::testing::TestParamInfo<SPair>& param)
                         { return std::string(1, param.param.a) + "_" + std::string(1, param.param.b); });

// Reads a text drawn in one piece back, glyph by glyph: each glyph, cut from the
// text at its advance, must be nearer its own character than any other.
class CaptionTest : public DigitalFontLegibilityTest, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(CaptionTest, ReadsBackAsWritten)
{
    const std::string& text = GetParam();
    gl.Clear();
    const int baseline = 500;
    m_font.DrawTextAt(text, kOriginX, baseline, 1.0f, 1.0f, 1.0f);
    const CHeadlessGL::Image screen = gl.ReadScreen();
    std::string read;
    int origin = kOriginX;
    for (const char c : text)
    {
        const int advance = m_font.MeasureText(std::string(1, c)).right;
        if (c == ' ' || c == ':')
        {
            read += c;
            origin += advance;
            continue;
        }
        // The glyph alone: the text's pixels within its advance, placed in a cell
        // as the single characters were.
        Bitmap glyph;
        for (int y = 0; y < kCellHeight; ++y)
            for (int x = 0; x < kCellWidth; ++x)
            {
                const int sx = origin - kOriginX + x;
                const bool inside = sx >= origin && sx < origin + advance;
                glyph.push_back(inside && screen.At(sx, baseline - kBaseline + y).r >= 128);
            }
        char nearest = '?';
        int least = kCellWidth * kCellHeight;
        for (const auto& [candidate, bitmap] : m_bitmaps)
        {
            const int d = Difference(glyph, bitmap);
            if (d < least)
            {
                least = d;
                nearest = candidate;
            }
        }
        read += nearest;
        origin += advance;
    }
    EXPECT_EQ(read, text);
}

INSTANTIATE_TEST_SUITE_P(PlayScreen, CaptionTest,
                         ::testing::Values("Multiplier: X10", "Press Enter to continue", "GAME OVER", "1234567890"),
                         [](const ::testing::TestParamInfo<std::string>& param)
                         {
                             std::string name;
                             for (const char c : param.param)
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });
}  // namespace
