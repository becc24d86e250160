// The combo multiplier's countdown on the scripted clock, and what it draws.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "game/MultiplierBar.h"
#include "gfx/BitmapFont.h"
#include "tests/game/FixtureColours.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/ScriptedPlatform.h"

namespace
{
const CIntRect kPlayArea = {330, 450, 50, 235};

// Milliseconds a level lasts: 20000 at 2, down to 4000 at 10. Not meant for level 1, which has no
// countdown and a total time of 0.
int Budget(int multiplier)
{
    return (12 - multiplier) * 2000;
}

// RaiseMultiplier takes its start tick from platform.now, while Update is handed its tick, so a
// test has to set both on the same time line. RaiseTo must not be asked for more than 10: the
// multiplier stops there and the loop would not end.
class MultiplierBarTest : public testing::Test
{
protected:
    // Raises from 1 to multiplier at the current tick.
    void RaiseTo(int multiplier)
    {
        while (bar.GetMultiplier() < multiplier) bar.RaiseMultiplier();
    }

    CScriptedPlatform platform;
    CMultiplierBar bar{nullptr, kPlayArea};  // these tests never draw
};

TEST_F(MultiplierBarTest, ANewOrResetBarStaysAtOneWithNoTimeWhateverTheTick)
{
    // No raise has happened, so even the largest tick must not count as elapsed time or push the
    // multiplier below 1.
    for (uint32_t tick : {0u, 1u, 100000u, 0xFFFFFFFFu}) bar.Update(tick);
    EXPECT_EQ(1, bar.GetMultiplier());
    EXPECT_EQ(0, bar.GetRemainingTime());
    EXPECT_EQ(0, bar.GetTotalTime());
    EXPECT_EQ(0, bar.GetFillWidth());

    RaiseTo(5);
    bar.Reset();
    bar.Update(123456);
    EXPECT_EQ(1, bar.GetMultiplier());
    EXPECT_EQ(0, bar.GetTotalTime());
    EXPECT_EQ(0, bar.GetFillWidth());
}

TEST_F(MultiplierBarTest, RaisingFromOneStartsTheFullBudgetOfTwo)
{
    bar.RaiseMultiplier();
    EXPECT_EQ(2, bar.GetMultiplier());
    EXPECT_EQ(20000, bar.GetRemainingTime());
    EXPECT_EQ(20000, bar.GetTotalTime());
    EXPECT_EQ(126, bar.GetFillWidth());
}

TEST_F(MultiplierBarTest, AQuarterOfTheBudgetLaterThreeQuartersRemain)
{
    platform.now = 1000;
    bar.RaiseMultiplier();
    // 15000 of 20000 ms are left, and 126 x 0.75 = 94.5 is cut to 94, not rounded up.
    bar.Update(1000 + 5000);
    EXPECT_EQ(2, bar.GetMultiplier());
    EXPECT_EQ(15000, bar.GetRemainingTime());
    EXPECT_EQ(94, bar.GetFillWidth());  // trunc(0.75 x 126)
}

// elapsed is counted from an update that left 500 ms at level 3; the other two fields are what the
// bar must report afterwards.
struct SDropCase
{
    int elapsed;
    int multiplier;
    int remaining;
};

class MultiplierDropTest : public MultiplierBarTest, public testing::WithParamInterface<SDropCase>
{
};

TEST_P(MultiplierDropTest, TheLastMillisecondOfTheBudgetDecides)
{
    platform.now = 50000;
    RaiseTo(3);
    // Budget(3) is 18000, so this update falls at tick 67500 and leaves 500 ms. The drop is then
    // decided by a second update, not by one long step.
    bar.Update(50000 + Budget(3) - 500);
    ASSERT_EQ(500, bar.GetRemainingTime());

    bar.Update(50000 + Budget(3) - 500 + GetParam().elapsed);
    EXPECT_EQ(GetParam().multiplier, bar.GetMultiplier());
    EXPECT_EQ(GetParam().remaining, bar.GetRemainingTime());
    EXPECT_EQ(GetParam().multiplier == 2 ? Budget(2) : Budget(3), bar.GetTotalTime());
}

// Exactly 500 ms uses up the budget and drops a level, while 499 leaves 1 ms. At 501 the new level
// still gets its full 20000: the extra millisecond is not charged to it.
INSTANTIATE_TEST_SUITE_P(Elapsed, MultiplierDropTest,
                         testing::Values(SDropCase{500, 2, 20000}, SDropCase{499, 3, 1}, SDropCase{501, 2, 20000}));

TEST_F(MultiplierBarTest, ALongGapDropsOneStepOnly)
{
    RaiseTo(10);
    // Tick 11000 is past the 4000 of level 10 and the 6000 of level 9 together, yet one update
    // drops one level and starts that level's budget afresh.
    bar.Update(Budget(10) + Budget(9) + 1000);
    EXPECT_EQ(9, bar.GetMultiplier());
    EXPECT_EQ(Budget(9), bar.GetRemainingTime());
    EXPECT_EQ(Budget(9), bar.GetTotalTime());
}

TEST_F(MultiplierBarTest, RaisingAtTenKeepsTenWithAFreshBudget)
{
    RaiseTo(10);
    bar.Update(3000);
    ASSERT_EQ(1000, bar.GetRemainingTime());
    // The raise comes with at most 1000 ms left. It cannot lift the level past 10 but refills the
    // budget to 4000, counted from 3500, so tick 7499 leaves 1 ms.
    platform.now = 3500;
    bar.RaiseMultiplier();
    EXPECT_EQ(10, bar.GetMultiplier());
    EXPECT_EQ(4000, bar.GetRemainingTime());
    bar.Update(3500 + 3999);
    EXPECT_EQ(10, bar.GetMultiplier());
    EXPECT_EQ(1, bar.GetRemainingTime());
}

TEST_F(MultiplierBarTest, APauseFreezesTheCountdownUntilTheNextRaise)
{
    RaiseTo(4);
    bar.Update(1000);
    bar.Pause();
    // The later ticks lie far beyond the 16000 ms of level 4, so a countdown still running would
    // have dropped the level.
    for (uint32_t tick : {2000u, 50000u, 900000u}) bar.Update(tick);
    EXPECT_EQ(4, bar.GetMultiplier());
    EXPECT_EQ(Budget(4) - 1000, bar.GetRemainingTime());

    // The raise measures the fresh budget from its own tick, not from the last update.
    platform.now = 1000000;
    // Raising also ends the pause: the update 700 ms later counts again and leaves 13300 of the
    // 14000 ms of level 5.
    bar.RaiseMultiplier();
    bar.Update(1000000 + 700);
    EXPECT_EQ(5, bar.GetMultiplier());
    EXPECT_EQ(Budget(5) - 700, bar.GetRemainingTime());
}

TEST_F(MultiplierBarTest, UndisturbedTheCountdownRunsFromTenDownToOneStepByStep)
{
    platform.now = 0;
    RaiseTo(10);
    // Updates every frame; each level starts at the first update after the one above ran out.
    int expected = 10;
    // Matches platform.now at the raise, so the first level is measured from its true start.
    uint32_t levelStart = 0;
    uint32_t tick = 0;
    // The tick limit ends the loop even if the multiplier never gets down to 1.
    while (bar.GetMultiplier() > 1 && tick < 200000)
    {
        tick += 30;
        bar.Update(tick);
        if (bar.GetMultiplier() != expected)
        {
            ASSERT_EQ(expected - 1, bar.GetMultiplier()) << "at tick " << tick;
            // A drop shows only at an update, so it can come up to one 30 ms frame late. Level 10
            // runs out at 4000 and is seen to drop at tick 4020.
            EXPECT_GE(tick - levelStart, static_cast<uint32_t>(Budget(expected)));
            EXPECT_LT(tick - levelStart, static_cast<uint32_t>(Budget(expected) + 30));
            levelStart = tick;
            --expected;
        }
    }
    EXPECT_EQ(1, bar.GetMultiplier());
    EXPECT_GE(tick, 108000u);  // the budgets of 10 down to 2
    EXPECT_EQ(0, bar.GetTotalTime());
    bar.Update(tick + 100000);
    EXPECT_EQ(1, bar.GetMultiplier());
}

TEST_F(MultiplierBarTest, TheCountdownRunsOnAcrossTheWrapOfTheTickCount)
{
    platform.now = 0xFFFFF000u;
    bar.RaiseMultiplier();
    // The tick count is unsigned 32-bit, so the difference wraps correctly: 0x1000 up to the wrap
    // plus 0x800 after it is 6144 ms, leaving 13856.
    bar.Update(0x00000800u);  // 0x1800 ms later
    EXPECT_EQ(2, bar.GetMultiplier());
    EXPECT_EQ(20000 - 0x1800, bar.GetRemainingTime());
}

TEST_F(MultiplierBarTest, ATickFromBeforeTheRaiseGivesNoTimeBeyondTheBudget)
{
    platform.now = 10000;
    bar.RaiseMultiplier();
    // Read as unsigned, 9000 - 10000 is over four billion and would drop the level; read as
    // signed, it would leave 21000 ms. The bar must do neither and keep 20000.
    bar.Update(9000);
    EXPECT_EQ(2, bar.GetMultiplier());
    EXPECT_EQ(Budget(2), bar.GetRemainingTime());
    EXPECT_LE(bar.GetFillWidth(), 126);
}

// What the bar draws: the caption, the fill cut to the time left, the frame over it.
class MultiplierBarDrawTest : public GLTest
{
protected:
    MultiplierBarDrawTest() { font.Create(16, "Verdana"); }

    bool IsFill(const CHeadlessGL::Rgb& pixel) const
    {
        return pixel.r == kFillColour.r && pixel.g == kFillColour.g && pixel.b == kFillColour.b;
    }
    bool IsFrame(const CHeadlessGL::Rgb& pixel) const
    {
        return pixel.r == kBarFrameColour.r && pixel.g == kBarFrameColour.g && pixel.b == kBarFrameColour.b;
    }
    // Fill pixels on the bar's middle row.
    int FillPixelsAcross(const CHeadlessGL::Image& image) const
    {
        // Row 417 lies between the frame's top line at 405 and its bottom line at 428, so only the
        // side lines can cover fill here.
        int count = 0;
        for (int x = 0; x < image.width; ++x)
            if (IsFill(image.At(x, 417)))
                ++count;
        return count;
    }

    // Declared before the bar, which keeps its address; the constructor body creates the font
    // before any test draws.
    CBitmapFont font;
    std::unique_ptr<CMultiplierBar> bar = std::make_unique<CMultiplierBar>(&font, kPlayArea);
};

TEST_F(MultiplierBarDrawTest, TheCaptionIsTheTextFollowedByTheNumberInOrange)
{
    bar->RaiseMultiplier();
    bar->RaiseMultiplier();
    bar->Draw();
    const CHeadlessGL::Image drawn = gl.ReadScreen();

    // The bar's picture is already read back, so the screen can be reused to draw the reference
    // caption.
    gl.Clear();
    font.DrawTextAt("Multiplier: X3", 75, 390, 1.0f, 0.588f, 0.039f);
    const CHeadlessGL::Image expected = gl.ReadScreen();
    // Counts lit pixels, since two blank screens would also compare equal. The rows scanned stop
    // at 400, above the bar.
    int caption = 0;
    for (int y = 340; y < 400; ++y)
    {
        for (int x = 0; x < 400; ++x)
        {
            ASSERT_EQ(expected.At(x, y), drawn.At(x, y)) << "at (" << x << ", " << y << ")";
            if (drawn.At(x, y) != CHeadlessGL::Rgb{})
                ++caption;
        }
    }
    EXPECT_GT(caption, 50);
}

TEST_F(MultiplierBarDrawTest, AFullBudgetFillsTheWholeBarUnderItsFrame)
{
    bar->RaiseMultiplier();
    bar->Draw();
    const CHeadlessGL::Image image = gl.ReadScreen();
    // The frame is drawn over the fill at x 85 and 210; the fill shows between.
    EXPECT_TRUE(IsFrame(image.At(85, 417)));
    EXPECT_TRUE(IsFrame(image.At(210, 417)));
    EXPECT_TRUE(IsFrame(image.At(150, 405)));
    EXPECT_TRUE(IsFrame(image.At(150, 428)));
    EXPECT_TRUE(IsFill(image.At(86, 406)));
    EXPECT_TRUE(IsFill(image.At(209, 427)));
    // The fill is 126 wide, x 85 to 210, and the frame covers one column at each end.
    EXPECT_EQ(124, FillPixelsAcross(image));
    EXPECT_EQ(CHeadlessGL::Rgb{}, image.At(211, 417));
    EXPECT_EQ(CHeadlessGL::Rgb{}, image.At(150, 429));
}

TEST_F(MultiplierBarDrawTest, TheFillIsCutToTheTimeLeft)
{
    platform.now = 0;
    bar->RaiseMultiplier();
    bar->Update(5000);
    ASSERT_EQ(94, bar->GetFillWidth());
    bar->Draw();
    const CHeadlessGL::Image image = gl.ReadScreen();
    // 94 pixels from x 85, the first of them under the frame.
    EXPECT_EQ(93, FillPixelsAcross(image));
    // The fill spans x 85 to 178, so 178 is its last column and 179 must be blank.
    EXPECT_TRUE(IsFill(image.At(85 + 93, 417)));
    EXPECT_EQ(CHeadlessGL::Rgb{}, image.At(85 + 94, 417));
}

TEST_F(MultiplierBarDrawTest, AtOneThereIsNoFill)
{
    bar->Draw();
    const CHeadlessGL::Image image = gl.ReadScreen();
    // Only the fill goes at level 1; the empty frame is still drawn.
    EXPECT_EQ(0, FillPixelsAcross(image));
    EXPECT_TRUE(IsFrame(image.At(85, 417)));
}
}  // namespace
