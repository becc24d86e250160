#include <ostream>
#include <string>
#include <vector>

#include "game/GameMatrix.h"
#include "game/MultiplierBar.h"
#include "game/ShapeDeal.h"
#include "game/Tetrad.h"
#include "gfx/BitmapFont.h"
#include "gfx/TextBox.h"
#include "states/HighScoreState.h"
#include "states/MenuState.h"
#include "states/PlayState.h"
#include "tests/states/ScreensTest.h"

namespace
{
class PlayStateTest : public ScreensTest
{
protected:
    CPlayState* play = nullptr;

    // The clock is set before Reset because Reset takes the current tick as the start of the fall
    // timer. Switching to the screen does not start a new game by itself, so Reset is called
    // explicitly.
    void SetUp() override
    {
        platform.now = 10000;
        play = CPlayState::Instance(&switcher);
        play->Reset();
        switcher.SwitchTo(play);
    }

    CGameMatrix& Matrix() { return play->GetMatrix(); }

    // A full bottom row: the next lock finds it, and the rows blink.
    void DropOntoAFullRow()
    {
        for (int column = 0; column < CGameMatrix::kColumns; ++column)
            Matrix().SetCell(column, CGameMatrix::kRows - 1, 1);
        // The tetrad starts at the top and each press moves it down one row or locks it, so kRows
        // presses are enough to reach the lock.
        for (int i = 0; i < CGameMatrix::kRows && !Matrix().IsRemovingLines(); ++i) Press(VK_DOWN);
        ASSERT_TRUE(Matrix().IsRemovingLines());
    }

    // Nothing is moved sideways, so the tetrads pile up where they enter until no more fit. The
    // limit of 2000 presses keeps a game that never ends from hanging the test.
    void PlayUntilGameOver()
    {
        for (int i = 0; i < 2000 && !play->IsGameOver(); ++i) Press(VK_DOWN);
        ASSERT_TRUE(play->IsGameOver());
    }

    // Copies the matrix column by column, so that two snapshots can be compared to show that no
    // cell changed in between.
    std::vector<int> Cells()
    {
        std::vector<int> cells;
        for (int column = 0; column < CGameMatrix::kColumns; ++column)
            for (int row = 0; row < CGameMatrix::kRows; ++row) cells.push_back(Matrix().GetCell(column, row));
        return cells;
    }
};

// The deal the window hands the switcher before the first game (a known one, for
// the end-to-end tests) starts every game of the play screen from its first shape.
class PlayDealTest : public ScreensTest
{
protected:
    void TearDown() override { switcher.SetNewGameDeal({}); }
};

TEST_F(PlayDealTest, TheSwitchersDealStartsEveryGame)
{
    switcher.SetNewGameDeal([] { return ParseShapeDeal("OT"); });
    CPlayState* play = CPlayState::Instance(&switcher);
    for (int game = 0; game < 2; ++game)
    {
        SCOPED_TRACE("game " + std::to_string(game));
        play->Reset();
        EXPECT_EQ(play->GetMatrix().GetCurrentTetrad()->GetColour(), 4);  // the O's yellow
        EXPECT_EQ(play->GetMatrix().GetNextTetrad()->GetColour(), 6);     // the T's cyan
    }
}

TEST_F(PlayStateTest, AddsItsFontFileBeforeMakingItsFace)
{
    // Order counts in this comparison: the face is asked for by name, so the file that provides it
    // has to be added first.
    const std::vector<std::string> expected{"add 01 Digitall.ttf", "face 01 Digitall 20"};
    EXPECT_EQ(env.fonts.calls, expected);
}

TEST_F(PlayStateTest, NewGameStartsFromNothing)
{
    EXPECT_EQ(play->GetScore(), 0u);
    EXPECT_EQ(play->GetLines(), 0);
    EXPECT_EQ(play->GetLevel(), 0);
    EXPECT_EQ(play->GetMultiplierBar().GetMultiplier(), 1);
    EXPECT_EQ(Matrix().GetFallInterval(), 1000);
    EXPECT_FALSE(play->IsGameOver());
    EXPECT_NE(Matrix().GetCurrentTetrad(), nullptr);
    EXPECT_NE(Matrix().GetNextTetrad(), nullptr);
}

TEST_F(PlayStateTest, ScoresWithTheLevelAndMultiplierFromBeforeEachRemoval)
{
    struct Step
    {
        int count;
        uint32_t score;
        // Expected totals after the removal, not changes. The score is the base for the row count
        // (40, 100, 300 or 1200) times level + 1 times the multiplier, both taken before the
        // removal updates them.
        int lines, level, multiplier, interval;
    };
    const Step steps[] = {
        {1, 40, 1, 0, 2, 1000},     // 40 x 1 x 1
        {4, 2440, 5, 0, 3, 1000},   // + 1200 x 1 x 2
        {4, 6040, 9, 0, 4, 1000},   // + 1200 x 1 x 3
        {2, 6440, 11, 1, 5, 800},   // + 100 x 1 x 4, then level 1
        {1, 6840, 12, 1, 6, 800},   // + 40 x 2 x 5
        {3, 10440, 15, 1, 7, 800},  // + 300 x 2 x 6
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.lines);
        play->OnRowsCleared(step.count);
        EXPECT_EQ(play->GetScore(), step.score);
        EXPECT_EQ(play->GetLines(), step.lines);
        EXPECT_EQ(play->GetLevel(), step.level);
        EXPECT_EQ(play->GetMultiplierBar().GetMultiplier(), step.multiplier);
        EXPECT_EQ(Matrix().GetFallInterval(), step.interval);
    }
}

TEST_F(PlayStateTest, EachLevelShortensTheIntervalDownToZeroAtLevel27)
{
    // Each interval is four fifths of the one before, with the fraction dropped: 512 gives 409.6,
    // so 409, and the final 1 gives 0.8, so 0. The 28 values belong to levels 0 to 27.
    const int expected[] = {1000, 800, 640, 512, 409, 327, 261, 208, 166, 132, 105, 84, 67, 53,
                            42,   33,  26,  20,  16,  12,  9,   7,   5,   4,   3,   2,  1,  0};
    std::vector<int> intervals{Matrix().GetFallInterval()};
    while (play->GetLevel() < 27)
    {
        const int level = play->GetLevel();
        play->OnRowsCleared(4);
        ASSERT_LE(play->GetLevel(), level + 1);  // at most one level per removal
        // Four lines do not always complete a level, so an interval is recorded only when the
        // level changed. Otherwise the list would hold repeats.
        if (play->GetLevel() != level)
            intervals.push_back(Matrix().GetFallInterval());
    }
    EXPECT_EQ(intervals, std::vector<int>(std::begin(expected), std::end(expected)));

    // At 0 the tetrad steps in every update in which the tick moved on.
    const uint32_t last = Matrix().GetLastStepTick();
    // A step needs more elapsed time than the interval. With an interval of 0, the same tick gives
    // 0 > 0 and no step, while one tick later 1 > 0 is enough.
    play->OnUpdate(last);
    EXPECT_EQ(Matrix().GetLastStepTick(), last);
    platform.now = last + 1;
    play->OnUpdate(last + 1);
    EXPECT_EQ(Matrix().GetLastStepTick(), last + 1);
}

TEST_F(PlayStateTest, MultiplierStopsAtTen)
{
    // The multiplier starts at 1 and rises by one per removal, so nine removals bring it to 10.
    for (int i = 0; i < 9; ++i) play->OnRowsCleared(1);
    ASSERT_EQ(play->GetMultiplierBar().GetMultiplier(), 10);
    const uint32_t before = play->GetScore();
    play->OnRowsCleared(1);  // 10 lines so far: level 0 until this removal scored
    EXPECT_EQ(play->GetScore() - before, 40u * 1 * 10);
    EXPECT_EQ(play->GetLevel(), 1);
    EXPECT_EQ(play->GetMultiplierBar().GetMultiplier(), 10);
    // The bar's time at multiplier 10 is (12 - 10) * 2000 = 4000. No update has run, so all of it
    // remains.
    EXPECT_EQ(play->GetMultiplierBar().GetTotalTime(), (12 - 10) * 2000);
    EXPECT_EQ(play->GetMultiplierBar().GetRemainingTime(), (12 - 10) * 2000);
}

class FallTimerTest : public PlayStateTest, public ::testing::WithParamInterface<uint32_t>
{
};

TEST_P(FallTimerTest, StepsOnlyWhenTheIntervalHasStrictlyPassed)
{
    // SetUp has already reset the game at tick 10000, so it is reset again to start the timer at
    // the tick under test.
    platform.now = GetParam();
    play->Reset();
    ASSERT_EQ(Matrix().GetLastStepTick(), GetParam());
    const int row = Matrix().GetCurrentTetrad()->GetRow();

    // This early update matters for the start at 0xFFFFFF00. There, start + 1000 wraps to 744, and
    // a plain comparison of the current tick with that sum would step at once. Subtracting the
    // ticks as unsigned numbers gives the true elapsed time, 1.
    platform.now = GetParam() + 1;
    play->OnUpdate(platform.now);
    EXPECT_EQ(Matrix().GetCurrentTetrad()->GetRow(), row);

    platform.now = GetParam() + 1000;
    play->OnUpdate(platform.now);
    EXPECT_EQ(Matrix().GetCurrentTetrad()->GetRow(), row);
    EXPECT_EQ(Matrix().GetLastStepTick(), GetParam());

    platform.now = GetParam() + 1001;
    play->OnUpdate(platform.now);
    EXPECT_EQ(Matrix().GetCurrentTetrad()->GetRow(), row + 1);
    EXPECT_EQ(Matrix().GetLastStepTick(), GetParam() + 1001);
}

// The second start lies just before the tick count wraps round, so the moment the
// step falls due lies after the wrap.
INSTANTIATE_TEST_SUITE_P(Ticks, FallTimerTest, ::testing::Values(5000u, 0xFFFFFF00u));

TEST_F(PlayStateTest, DownRestartsTheFallTimer)
{
    platform.now = 10500;
    Press(VK_DOWN);
    EXPECT_EQ(Matrix().GetLastStepTick(), 10500u);
    const int row = Matrix().GetCurrentTetrad()->GetRow();
    // This is 1400 after the reset but only 900 after the press. Without the restart, the step
    // would have been due from 11001 on.
    platform.now = 11400;
    play->OnUpdate(platform.now);
    EXPECT_EQ(Matrix().GetCurrentTetrad()->GetRow(), row);
}

TEST_F(PlayStateTest, ArrowsMoveAndTurnTheFallingTetrad)
{
    CTetrad* tetrad = Matrix().GetCurrentTetrad();
    const int column = tetrad->GetColumn();
    Press(VK_LEFT);
    EXPECT_EQ(tetrad->GetColumn(), column - 1);
    Press(VK_RIGHT);
    Press(VK_RIGHT);
    EXPECT_EQ(tetrad->GetColumn(), column + 1);
    Press(VK_DOWN);
    EXPECT_EQ(tetrad->GetRow(), 1);
    // The test does not choose the shape, so the state before the turn is kept to tell whether Up
    // had an effect.
    const int rotation = tetrad->GetRotationState();
    Press(VK_UP);
    // The O shape does not turn; every other one does at this open place.
    if (rotation == tetrad->GetRotationState())
    {
        EXPECT_EQ(tetrad->GetColour(), 4);
    }
}

TEST_F(PlayStateTest, WhileRowsBlinkOnlyDownActsAndOnlyOnTheTimer)
{
    DropOntoAFullRow();
    const std::vector<int> cells = Cells();
    CTetrad* next = Matrix().GetNextTetrad();
    ASSERT_NE(next, nullptr);

    Press(VK_LEFT);
    Press(VK_UP);
    Press(VK_RIGHT);
    // A new tick makes the effect of Down visible: it restarts the fall timer, but moves nothing
    // and does not use up the next tetrad.
    platform.now = 12345;
    Press(VK_DOWN);
    EXPECT_EQ(Cells(), cells);
    EXPECT_EQ(Matrix().GetLastStepTick(), 12345u);
    EXPECT_EQ(Matrix().GetNextTetrad(), next);
    EXPECT_EQ(Matrix().GetCurrentTetrad(), nullptr);

    // The tenth drawn frame removes the row and scores it.
    for (int frame = 0; frame < 10; ++frame) DrawScreen();
    EXPECT_EQ(play->GetLines(), 1);
    EXPECT_EQ(play->GetScore(), 40u);
    // There is no current tetrad while rows blink. The waiting one takes over only once the row is
    // gone, as the same object.
    EXPECT_EQ(Matrix().GetCurrentTetrad(), next);
}

TEST_F(PlayStateTest, BlinkWaitsWhileTheMenuIsShown)
{
    DropOntoAFullRow();
    for (int frame = 0; frame < 4; ++frame) DrawScreen();
    Press(VK_ESCAPE);
    ASSERT_EQ(Active(), CMenuState::Instance(&switcher));
    // These frames belong to the menu and must not count. The 4 frames before and the 5 after make
    // 9, so the rows still blink and the tenth removes them.
    for (int frame = 0; frame < 20; ++frame) Frame();
    switcher.SwitchTo(play);
    for (int frame = 0; frame < 5; ++frame) DrawScreen();
    EXPECT_TRUE(Matrix().IsRemovingLines());
    DrawScreen();
    EXPECT_FALSE(Matrix().IsRemovingLines());
    EXPECT_EQ(play->GetLines(), 1);
}

// How a running game is left for the menu, and what that leaves of it.
struct LeaveCase
{
    const char* name;
    bool byFocusLoss;  // else Escape
    int selected;      // the menu's item on coming back
    bool frozen;       // the game's clock stood still meanwhile
};

void PrintTo(const LeaveCase& c, std::ostream* out)
{
    *out << c.name;
}

class LeaveTest : public PlayStateTest, public ::testing::WithParamInterface<LeaveCase>
{
};

TEST_P(LeaveTest, OnlyAFocusLossStopsTheFallTimerAndTheBarWhileAway)
{
    const LeaveCase& c = GetParam();
    CMenuState* menu = CMenuState::Instance(&switcher);
    switcher.SwitchTo(menu);
    Press(VK_RETURN);  // "New game", at 10000
    ASSERT_EQ(Active(), play);
    play->OnRowsCleared(1);  // multiplier 2, its budget running from 10000
    platform.now = 13000;
    Frame();  // steps: the interval had passed
    platform.now = 13400;
    Frame();
    const CTetrad* tetrad = Matrix().GetCurrentTetrad();
    const int row = tetrad->GetRow();
    const std::vector<int> cells = Cells();
    const uint32_t lastStep = Matrix().GetLastStepTick();
    const int remaining = play->GetMultiplierBar().GetRemainingTime();
    ASSERT_EQ(remaining, 20000 - 3400);

    platform.now = 13500;  // leaves 100 ms after the last frame
    if (c.byFocusLoss)
        Active()->OnFocusLost();
    else
        Press(VK_ESCAPE);
    ASSERT_EQ(Active(), menu);
    EXPECT_EQ(menu->GetSelectedItem(), c.selected);

    // Ten minutes away, the menu on screen.
    for (int i = 0; i < 3; ++i)
    {
        platform.now += 200000;
        Frame();
    }
    if (menu->GetSelectedItem() != CMenuState::ResumeGame)
        Press(VK_DOWN);
    Press(VK_RETURN);
    ASSERT_EQ(Active(), play);
    Frame();

    ASSERT_EQ(Matrix().GetCurrentTetrad(), tetrad);
    EXPECT_EQ(Cells(), cells);
    if (!c.frozen)
    {
        // The timers went on against the tick count: the step falls due at once
        // and the multiplier's budget has run out.
        EXPECT_EQ(tetrad->GetRow(), row + 1);
        EXPECT_EQ(play->GetMultiplierBar().GetMultiplier(), 1);
        return;
    }
    // As it stood: the 100 ms before the focus went count, the time away does not.
    EXPECT_EQ(tetrad->GetRow(), row);
    EXPECT_EQ(Matrix().GetLastStepTick(), lastStep);
    EXPECT_EQ(play->GetMultiplierBar().GetMultiplier(), 2);
    EXPECT_EQ(play->GetMultiplierBar().GetRemainingTime(), remaining - 100);
    // The next step comes when it was due, 1000 ms after the last one of the game's time.
    const uint32_t resumedAt = platform.now;
    platform.now = resumedAt + 500;
    Frame();
    EXPECT_EQ(tetrad->GetRow(), row);
    platform.now = resumedAt + 501;
    Frame();
    EXPECT_EQ(tetrad->GetRow(), row + 1);
    EXPECT_EQ(play->GetMultiplierBar().GetRemainingTime(), remaining - 100 - 501);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveTest,
                         ::testing::Values(LeaveCase{"FocusLoss", true, CMenuState::ResumeGame, true},
                                           LeaveCase{"Escape", false, CMenuState::NewGame, false}),
                         [](const ::testing::TestParamInfo<LeaveCase>& test) { return test.param.name; });

TEST_F(PlayStateTest, ANewGameAfterAFocusLossRunsOnTheTickCountAgain)
{
    switcher.SwitchTo(CMenuState::Instance(&switcher));
    Press(VK_RETURN);  // "New game"
    platform.now = 12000;
    Active()->OnFocusLost();
    ASSERT_TRUE(play->IsPaused());
    platform.now = 50000;
    Press(VK_UP);  // from "Resume game" to "New game"
    Press(VK_RETURN);
    ASSERT_EQ(Active(), play);
    EXPECT_FALSE(play->IsPaused());
    EXPECT_EQ(Matrix().GetLastStepTick(), 50000u);
    // Left by Escape, the new game comes back on "New game".
    Press(VK_ESCAPE);
    EXPECT_EQ(CMenuState::Instance(&switcher)->GetSelectedItem(), CMenuState::NewGame);
}

TEST_F(PlayStateTest, AfterGameOverOnlyEnterAndEscapeAct)
{
    // Gives the finished game a known score. The drops that follow complete no row, so exactly
    // these 40 points are expected to reach the high-score screen.
    play->OnRowsCleared(1);
    PlayUntilGameOver();
    EXPECT_EQ(Matrix().GetNextTetrad(), nullptr);
    const std::vector<int> cells = Cells();
    const uint32_t last = Matrix().GetLastStepTick();
    const int remaining = play->GetMultiplierBar().GetRemainingTime();

    for (uint32_t key : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_SPACE}) Press(key);
    // Far beyond the 1000 interval, so a running game would take a step in this update and move
    // the last step tick.
    platform.now += 5000;
    play->OnUpdate(platform.now);
    EXPECT_EQ(Cells(), cells);
    EXPECT_EQ(Matrix().GetLastStepTick(), last);
    EXPECT_EQ(play->GetMultiplierBar().GetRemainingTime(), remaining);
    EXPECT_EQ(Active(), play);

    Press(VK_RETURN);
    CHighScoreState* highScores = CHighScoreState::Instance(&switcher);
    EXPECT_EQ(Active(), highScores);
    EXPECT_EQ(highScores->GetPendingScore(), 40u);
}

TEST_F(PlayStateTest, EnterDoesNothingWhileTheGameRuns)
{
    Press(VK_RETURN);
    EXPECT_EQ(Active(), play);
}

TEST_F(PlayStateTest, EscapeGoesToTheMenuWhetherOrNotTheGameIsOver)
{
    Press(VK_ESCAPE);
    EXPECT_EQ(Active(), CMenuState::Instance(&switcher));
    switcher.SwitchTo(play);
    PlayUntilGameOver();
    Press(VK_ESCAPE);
    EXPECT_EQ(Active(), CMenuState::Instance(&switcher));
}

TEST_F(PlayStateTest, DrawsTheBoardAndOrangeNumbers)
{
    const auto image = DrawScreen();
    EXPECT_EQ(image.At(5, 5), kPlayBackground);
    // The falling tetrad in rows 0 and 1 of the matrix, the preview at the left.
    EXPECT_GT(Count(image, kPlayBackground, 280 + 24 * 3, 34, 280 + 24 * 7, 34 + 48), 0);
    // The matrix starts at (280, 34) with cells of 24 pixels, so columns 3 to 6 of two rows
    // measure 96 by 48. Some background and some tetrad must both be found there.
    EXPECT_LT(Count(image, kPlayBackground, 280 + 24 * 3, 34, 280 + 24 * 7, 34 + 48), 96 * 48);
    EXPECT_LT(Count(image, kPlayBackground, 80, 165, 225, 220), 145 * 55);
    // "0" three times, orange, centred in each box.
    const CHeadlessGL::Rgb orange{255, 150, 10};
    for (int top : {145, 320, 500})
    {
        SCOPED_TRACE(top);
        EXPECT_GT(Count(image, orange, 650, top, 700, top + 65), 5);
        // The boxes start at x = 620 and end at 730. A centred digit lies around 675, so the first
        // 30 columns must hold no orange.
        EXPECT_EQ(Count(image, orange, 620, top, 650, top + 65), 0);
    }
}

TEST_F(PlayStateTest, EachBoxShowsItsOwnNumber)
{
    // Three removals of four lines: score, lines and level all differ, so a box
    // showing another box's number cannot pass.
    for (int removal = 0; removal < 3; ++removal) play->OnRowsCleared(4);
    // All three removals score at level 0, since only 8 lines precede the third: 1200 x (1 + 2 +
    // 3) = 7200. The twelfth line then brings level 1.
    ASSERT_EQ(play->GetScore(), 7200u);
    ASSERT_EQ(play->GetLines(), 12);
    ASSERT_EQ(play->GetLevel(), 1);
    const auto image = DrawScreen();

    // Each box against the same text drawn alone, in the same font, box and colour.
    // (The font file is the one this test's folder holds: each test runs in a
    // process of its own, which builds the play screen here.)
    CBitmapFont font;
    font.Create(20, "01 Digitall");
    const CHeadlessGL::Rgb orange{255, 150, 10};
    const struct
    {
        // The values are in the order top, bottom, left, right: {145, 210, 620, 730} covers rows
        // 145 to 209 and columns 620 to 729.
        CIntRect rect;
        std::string text;
    } boxes[] = {{{145, 210, 620, 730}, "7200"}, {{320, 385, 620, 730}, "12"}, {{500, 565, 620, 730}, "1"}};
    for (const auto& expected : boxes)
    {
        SCOPED_TRACE(expected.text);
        CTextBox box(&font, expected.rect);
        box.SetAlignment(AlignCenter);
        // Scaled by 255 these are 255, 149.94 and 9.945, which round to the orange compared below.
        box.SetTextColor(1.0f, 0.588f, 0.039f);
        box.SetText(expected.text);
        // Removes the previous text, so that each box is read back alone. The game's picture was
        // already copied into image.
        gl.Clear();
        box.Draw();
        const auto alone = gl.ReadScreen();
        const CIntRect& r = expected.rect;
        // Without this check, two boxes that both show no text would count as equal.
        ASSERT_GT(Count(alone, orange, r.left, r.top, r.right, r.bottom), 5);
        // Counts pixels that are orange in just one of the pictures. Other colours are not
        // compared, because the backgrounds behind the text may differ.
        int differing = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                differing += (image.At(x, y) == orange) != (alone.At(x, y) == orange);
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(PlayStateTest, GameOverDarkensTheScreenUnderTwoWhiteLines)
{
    auto image = DrawScreen();
    EXPECT_EQ(Count(image, kWhite, 0, 0, 800, 600), 0);

    PlayUntilGameOver();
    image = DrawScreen();
    EXPECT_EQ(image.At(5, 5), (CHeadlessGL::Rgb{25, 25, 25}));
    EXPECT_EQ(image.At(795, 595), (CHeadlessGL::Rgb{25, 25, 25}));
    // The texts stand on their baselines: "GAME OVER" at (340, 200), the other at (285, 300).
    EXPECT_GT(Count(image, kWhite, 340, 180, 520, 201), 30);
    // Row 200 is the baseline of "GAME OVER", whose capitals do not reach below it, so the rows
    // from 201 to the second line stay free of white.
    EXPECT_EQ(Count(image, kWhite, 0, 201, 800, 280), 0);
    EXPECT_GT(Count(image, kWhite, 285, 280, 560, 301), 30);
    EXPECT_EQ(Count(image, kWhite, 0, 0, 335, 275), 0);
    // Starts a few rows below the baseline at 300, which leaves room for letters that reach under
    // it.
    EXPECT_EQ(Count(image, kWhite, 0, 306, 800, 600), 0);

    // The overlay is drawn every frame and leaves the sprites untinted.
    image = DrawScreen();
    // The same value as in the frame before shows that the darkening does not build up from frame
    // to frame.
    EXPECT_EQ(image.At(5, 5), (CHeadlessGL::Rgb{25, 25, 25}));
}
}  // namespace
