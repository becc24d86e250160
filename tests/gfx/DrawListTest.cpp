// Frames are kept as lists of drawings: the same draws make equal lists, and any
// one thing drawn differently makes them differ. The lists alone, without the
// levels above them.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "gfx/DrawList.h"

namespace
{
// Stand-ins for a texture and the glyph lists of two fonts: the list only compares
// their addresses.
CGLTexture* const kTexture = reinterpret_cast<CGLTexture*>(0x1000);
// Must differ from kTexture, or the texture case would change nothing. Neither address may be
// followed, so lists holding them can be compared but not replayed.
CGLTexture* const kOtherTexture = reinterpret_cast<CGLTexture*>(0x2000);
const CGlyphLists* const kFont = reinterpret_cast<const CGlyphLists*>(0x3000);
const CGlyphLists* const kOtherFont = reinterpret_cast<const CGlyphLists*>(0x4000);

// What a frame draws, with every value the test can change one at a time.
struct SFrameValues
{
    CGLTexture* texture = kTexture;
    int quadX = 100, quadY = 50;
    // The order is top, bottom, left, right: rows 0 to 24 and columns 24 to 48 of the texture.
    CIntRect texels{0, 24, 24, 48};
    bool opaque = true;
    bool nearest = true;
    const CGlyphLists* font = kFont;
    std::string text = "Score 1200";
    int textX = 620, textY = 190;
    // The green case moves 0.588 to 0.589. Both round to the byte 150, so the lists must compare
    // colours more finely than the screen can show them.
    float textColour[3] = {1.0f, 0.588f, 0.039f};
    // A second text right after the first gives the split case somewhere to move a byte to.
    std::string secondText = "Lines";
    // The window's whole area. Cases that push an edge to -1 or 801 would light the same pixels in
    // an 800 by 600 window, yet must count as a change: commands are compared, not their result.
    CIntRect fill{0, 600, 0, 800};
    float fillColour[4] = {0.0f, 0.0f, 0.0f, 0.5f};
};

// Records one frame in a fixed order: quad, two texts, fill. Since the order and the constants
// never vary, two lists made here can differ only through the values passed in.
void Record(CDrawList& list, const SFrameValues& v)
{
    // Drops what an earlier recording left, so a list used again holds this frame alone.
    list.Clear();
    list.Add(SDrawCommand::Quad(v.texture, v.quadX, v.quadY, v.texels, v.opaque, v.nearest));
    list.AddText(v.font, v.text, v.textX, v.textY, v.textColour[0], v.textColour[1], v.textColour[2]);
    // Shares the font with the first text, so the font case alters both; its place and colour are
    // fixed, so only its characters can vary.
    list.AddText(v.font, v.secondText, 620, 260, 1.0f, 1.0f, 1.0f);
    list.Add(SDrawCommand::Fill(v.fill, v.fillColour[0], v.fillColour[1], v.fillColour[2], v.fillColour[3]));
}

// One row of the table below: a name, and an edit made to a fresh set of default values.
struct SChangeCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    std::function<void(SFrameValues&)> change;
};

// GoogleTest finds this by argument lookup and prints the name; otherwise it would dump the bytes
// of the struct.
void PrintTo(const SChangeCase& c, std::ostream* out)
{
    *out << c.name;
}

class DrawListChangeTest : public ::testing::TestWithParam<SChangeCase>
{
};

TEST_P(DrawListChangeTest, AnyOneThingDrawnDifferentlyMakesTheListsDiffer)
{
    SFrameValues values;
    CDrawList shown, same, changed;
    Record(shown, values);
    Record(same, values);
    // Checked before the change: a comparison that called all lists different would pass
    // everything below.
    EXPECT_TRUE(shown == same);
    // Edits the very strings that the first two lists were recorded from. The text cases therefore
    // also need a list to keep its own characters, not a pointer to the caller's.
    GetParam().change(values);
    Record(changed, values);
    EXPECT_TRUE(shown != changed);
    // Both operators are asked, so that they cannot disagree.
    EXPECT_FALSE(shown == changed);
}

// Each case starts from the defaults and edits one field, except the split case, which edits both
// texts. A field added to a drawing command needs a case here, or a comparison that skips it goes
// unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Fields, DrawListChangeTest,
    ::testing::Values(SChangeCase{"QuadTexture", [](SFrameValues& v) { v.texture = kOtherTexture; }},
                      SChangeCase{"QuadX", [](SFrameValues& v) { v.quadX += 1; }},
                      SChangeCase{"QuadY", [](SFrameValues& v) { v.quadY -= 1; }},
                      SChangeCase{"QuadTexelsTop", [](SFrameValues& v) { v.texels.top += 1; }},
                      SChangeCase{"QuadTexelsBottom", [](SFrameValues& v) { v.texels.bottom += 1; }},
                      SChangeCase{"QuadTexelsLeft", [](SFrameValues& v) { v.texels.left -= 1; }},
                      SChangeCase{"QuadTexelsRight", [](SFrameValues& v) { v.texels.right -= 12; }},
                      SChangeCase{"QuadBlending", [](SFrameValues& v) { v.opaque = false; }},
                      SChangeCase{"QuadSampling", [](SFrameValues& v) { v.nearest = false; }},
                      SChangeCase{"TextFont", [](SFrameValues& v) { v.font = kOtherFont; }},
                      SChangeCase{"TextOneCharacter", [](SFrameValues& v) { v.text = "Score 1201"; }},
                      SChangeCase{"TextLonger", [](SFrameValues& v) { v.text = "Score 12000"; }},
                      SChangeCase{"TextEmpty", [](SFrameValues& v) { v.text.clear(); }},
                      // The bytes move from one text to the next: the same bytes in all, split apart elsewhere.
                      SChangeCase{"TextSplitElsewhere",
                                  [](SFrameValues& v)
                                  {
                                      // Joined, both versions read "Score 1200Lines", 15 bytes,
                                      // but they split as 9 and 6 instead of 10 and 5. Comparing
                                      // the characters alone would miss it; the length or start of
                                      // each text must count too.
                                      v.text = "Score 120";
                                      v.secondText = "0Lines";
                                  }},
                      SChangeCase{"TextX", [](SFrameValues& v) { v.textX += 1; }},
                      SChangeCase{"TextY", [](SFrameValues& v) { v.textY += 1; }},
                      SChangeCase{"TextRed", [](SFrameValues& v) { v.textColour[0] = 0.99f; }},
                      SChangeCase{"TextGreen", [](SFrameValues& v) { v.textColour[1] = 0.589f; }},
                      SChangeCase{"TextBlue", [](SFrameValues& v) { v.textColour[2] = 0.0f; }},
                      SChangeCase{"FillTop", [](SFrameValues& v) { v.fill.top = 1; }},
                      SChangeCase{"FillBottom", [](SFrameValues& v) { v.fill.bottom = 599; }},
                      SChangeCase{"FillLeft", [](SFrameValues& v) { v.fill.left = -1; }},
                      SChangeCase{"FillRight", [](SFrameValues& v) { v.fill.right = 801; }},
                      SChangeCase{"FillRed", [](SFrameValues& v) { v.fillColour[0] = 0.1f; }},
                      SChangeCase{"FillGreen", [](SFrameValues& v) { v.fillColour[1] = 0.1f; }},
                      SChangeCase{"FillBlue", [](SFrameValues& v) { v.fillColour[2] = 0.1f; }},
                      SChangeCase{"FillAlpha", [](SFrameValues& v) { v.fillColour[3] = 0.51f; }}),
    [](const ::testing::TestParamInfo<SChangeCase>& param) { return param.param.name; });

TEST(DrawListTest, ListsDifferInTheNumberAndOrderOfTheirDrawings)
{
    const SFrameValues values;
    CDrawList shown, longer, reordered, empty, alsoEmpty;
    Record(shown, values);
    Record(longer, values);
    // The added fill is fully transparent, but it still counts as a drawing. The shorter list is a
    // prefix of the longer one, so comparing only the drawings they share would call them equal.
    longer.Add(SDrawCommand::Fill({0, 1, 0, 1}, 0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(shown != longer);

    const CIntRect part{0, 24, 24, 48};
    // The same two quads at the same place in opposite orders: the later one covers the earlier,
    // so the order decides what is seen.
    reordered.Add(SDrawCommand::Quad(kTexture, 10, 10, part, true, true));
    reordered.Add(SDrawCommand::Quad(kOtherTexture, 10, 10, part, true, true));
    CDrawList inOrder;
    inOrder.Add(SDrawCommand::Quad(kOtherTexture, 10, 10, part, true, true));
    inOrder.Add(SDrawCommand::Quad(kTexture, 10, 10, part, true, true));
    EXPECT_TRUE(reordered != inOrder);

    EXPECT_TRUE(empty == alsoEmpty);
    EXPECT_TRUE(empty != shown);
    shown.Clear();
    // A cleared list equals one never used, so nothing left from its old drawings or texts may
    // enter the comparison.
    EXPECT_TRUE(shown == empty);
}
}  // namespace
