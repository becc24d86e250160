#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gfx/BitmapFont.h"
#include "states/HighScoreState.h"
#include "states/TextFit.h"
#include "tests/states/ScreensTest.h"

namespace
{
// The two ends a text is cut from: the start shown in the table's rows, and the
// end shown while a name is typed.
struct FitSide
{
    const char* name;
    std::function<std::string(const CBitmapFont&, const std::string&, int)> fit;
    std::function<std::string(const std::string&, std::size_t)> part;  // the first or last n characters
};

void PrintTo(const FitSide& side, std::ostream* out)
{
    *out << side.name;
}

class TextFitTest : public ::testing::TestWithParam<FitSide>
{
protected:
    CScreensEnvironment& env = CScreensEnvironment::Get();
    CBitmapFont font;

    void SetUp() override { font.Create(20, "Verdana"); }
    int Width(const std::string& text) const
    {
        const CIntRect size = font.MeasureText(text);
        return size.right - size.left;
    }
};

TEST_P(TextFitTest, KeepsEveryCharacterThatFitsToTheLastPixel)
{
    // Wide and narrow letters side by side, so that no two lengths measure the same.
    const std::string text = "Wil1 Kolvane mW";
    for (std::size_t n = 1; n <= text.size(); ++n)
    {
        const std::string part = GetParam().part(text, n);
        // Exactly as wide as the room: it fits whole; a pixel less: one character goes.
        EXPECT_EQ(GetParam().fit(font, text, Width(part)), part) << n;
        EXPECT_EQ(GetParam().fit(font, text, Width(part) - 1), GetParam().part(text, n - 1)) << n;
    }
    EXPECT_EQ(GetParam().fit(font, text, Width(text) + 50), text);
    EXPECT_EQ(GetParam().fit(font, text, 0), "");
    EXPECT_EQ(GetParam().fit(font, text, -5), "");
    EXPECT_EQ(GetParam().fit(font, "", 100), "");
}

INSTANTIATE_TEST_SUITE_P(
    Sides, TextFitTest,
    ::testing::Values(FitSide{"Start", FitTextStart,
                              [](const std::string& text, std::size_t n) { return text.substr(0, n); }},
                      FitSide{"End", FitTextEnd,
                              [](const std::string& text, std::size_t n) { return text.substr(text.size() - n); }}),
    [](const ::testing::TestParamInfo<FitSide>& side) { return std::string(side.param.name); });

// The same on the high-score screen: the rows' names before their scores, and
// the name being typed in its field.
class HighScoreTextFitTest : public ScreensTest
{
protected:
    CHighScoreState* scores = nullptr;

    void SetUp() override { scores = CHighScoreState::Instance(&switcher); }
    void EnterWith(uint32_t pendingScore, const std::string& file)
    {
        CTempFolder::WriteFile("HighScores.txt", file);
        scores->SetPendingScore(pendingScore);
        switcher.SwitchTo(scores);
    }
    // The columns that hold white in rows [top, bottom).
    static std::vector<bool> WhiteColumns(const CHeadlessGL::Image& image, int top, int bottom)
    {
        std::vector<bool> white(static_cast<std::size_t>(image.width), false);
        for (int x = 0; x < image.width; ++x)
            for (int y = top; y < bottom; ++y)
                white[static_cast<std::size_t>(x)] = white[x] || image.At(x, y) == kWhite;
        return white;
    }
    // The field's pixels with `typed` typed into it, in place of what was there.
    std::vector<CHeadlessGL::Rgb> FieldWith(const std::string& typed)
    {
        if (switcher.Active() != scores)
            EnterWith(5, "Ann 2");
        while (!scores->GetName().empty()) Press(VK_BACK);
        for (char c : typed) Type(static_cast<unsigned char>(c));
        const CHeadlessGL::Image image = DrawScreen();
        std::vector<CHeadlessGL::Rgb> field;
        for (int y = 520; y < 570; ++y)
            for (int x = 230; x < 580; ++x) field.push_back(image.At(x, y));
        return field;
    }
};

TEST_F(HighScoreTextFitTest, ANameOfNarrowLettersStopsAGapShortOfItsScore)
{
    // Where the score begins, right-aligned as it is, seen beside a short name.
    EnterWith(0, "A 4294967295");
    const std::vector<bool> shortRow = WhiteColumns(DrawScreen(), 135, 165);
    int scoreLeft = 200;
    while (scoreLeft < 690 && !shortRow[static_cast<std::size_t>(scoreLeft)]) ++scoreLeft;
    ASSERT_LT(scoreLeft, 690);

    // Narrow letters are cut close to the end of the room the name has.
    EnterWith(0, std::string(80, 'l') + " 4294967295");
    const std::vector<bool> row = WhiteColumns(DrawScreen(), 135, 165);
    int nameRight = scoreLeft - 1;
    while (nameRight > 110 && !row[static_cast<std::size_t>(nameRight)]) --nameRight;
    // The row keeps 12 pixels between the name's room and the score; the glyphs'
    // own margins only add to that, and the last letter that did not fit leaves
    // less than its width more.
    const int gap = scoreLeft - nameRight - 1;
    EXPECT_GE(gap, 12) << "name ends at " << nameRight << ", score starts at " << scoreLeft;
    EXPECT_LE(gap, 22) << "name ends at " << nameRight << ", score starts at " << scoreLeft;
}

TEST_F(HighScoreTextFitTest, ALongNameBeingTypedShowsItsEndAsTypedAlone)
{
    // Letters all different: only the name's own end, typed alone, looks the same.
    const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    const std::vector<CHeadlessGL::Rgb> shown = FieldWith(name);
    std::size_t length = 1;
    while (length < name.size() && FieldWith(name.substr(name.size() - length)) != shown) ++length;
    EXPECT_LT(length, name.size()) << "no end of the name shows as it does";
    EXPECT_GT(length, 15u) << "the field shows less of the name than fits";
}
}  // namespace
