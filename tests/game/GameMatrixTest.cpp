// The matrix through a game: locks, full rows, the blink, spawning, game over and
// Reset, drawn into a real context with the fixture blocks.

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "game/GameMatrix.h"
#include "game/ShapeBag.h"
#include "game/ShapeDeal.h"
#include "game/Tetrad.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/HeadlessGL.h"

namespace
{
using Events = std::vector<std::string>;

// Colours the tests lay into the cells; the falling shapes have their own.
constexpr int kGreen = 2;    // the J's block
// Cells hold 1 to 7 for a block and 0 for empty. A laid-out cell looks just like a locked one of
// the same colour, so a test that must tell them apart lays out colours its dealt shapes do not
// have.
constexpr int kBlue = 3;     // the L's
constexpr int kYellow = 4;   // the O's
constexpr int kMagenta = 5;  // the S's
constexpr int kCyan = 6;     // the T's
constexpr int kOrange = 7;   // the Z's
constexpr int kRed = 1;      // the I's

class GameMatrixTest : public GLTest
{
protected:
    void Build(std::vector<int> shapes)
    {
        // The shapes are dealt in turn and start over at the end, so a list of one shape deals
        // that shape for ever. The listener can be given its matrix only after the constructor has
        // returned.
        matrix = std::make_unique<CGameMatrix>(&listener, ScriptedShapes(std::move(shapes)));
        listener.matrix = matrix.get();
    }

    // Each call is one Draw, so during the blink it also uses up one of the ten frames. Tests that
    // count frames must count these calls too.
    CHeadlessGL::Image DrawFrame()
    {
        gl.Clear();
        matrix->Draw();
        return gl.ReadScreen();
    }

    // Steps until the current tetrad locks; returns the number of steps.
    int DropCurrent()
    {
        // Kept only to compare addresses, never to read through, because the tetrad may be gone
        // after the lock. The pointer changes to the next tetrad, or to null when the lock fills a
        // row and the blink begins.
        const CTetrad* falling = matrix->GetCurrentTetrad();
        // The longest fall is that of a flat I: from row 0 it makes 21 moves to row 21 and locks
        // on step 22. The limit of 23 steps therefore ends the loop only when something is stuck.
        for (int steps = 1; steps <= CGameMatrix::kRows + 1; ++steps)
        {
            matrix->StepDown();
            if (matrix->GetCurrentTetrad() != falling)
                return steps;
        }
        ADD_FAILURE() << "the tetrad never locked";
        return 0;
    }

    // Rows 20 and 21 full but for columns 4 and 5, where the O will land, with
    // markers above them in columns the O does not pass through.
    void LayOutTwoRowsForTheSquare()
    {
        FillRowExcept(*matrix, 20, {4, 5}, kGreen);
        FillRowExcept(*matrix, 21, {4, 5}, kGreen);
        // The markers show how far the cells above the full rows fall. With two rows removed they
        // go from (0, 0) to (0, 2), from (3, 10) to (3, 12) and from (9, 19) to (9, 21).
        matrix->SetCell(0, 0, kBlue);
        matrix->SetCell(3, 10, kOrange);
        matrix->SetCell(9, 19, kMagenta);
    }

    // Declared before the matrix, which holds a pointer to it: members are destroyed in reverse
    // order, so the listener outlives the matrix.
    CRecordingListener listener;
    std::unique_ptr<CGameMatrix> matrix;
};

TEST_F(GameMatrixTest, ConstructionDealsTheCurrentTetradFirstAndStartsTheFallTimer)
{
    // The clock must be set before Build, since the constructor takes the tick from which the
    // first fall is timed.
    platform.now = 5000;
    Build({kShapeT, kShapeZ});
    ASSERT_NE(nullptr, matrix->GetCurrentTetrad());
    ASSERT_NE(nullptr, matrix->GetNextTetrad());
    EXPECT_EQ(6, matrix->GetCurrentTetrad()->GetColour());
    EXPECT_EQ(7, matrix->GetNextTetrad()->GetColour());
    EXPECT_EQ(5000u, matrix->GetLastStepTick());
    EXPECT_EQ(1000, matrix->GetFallInterval());
    EXPECT_FALSE(matrix->IsGameOver());
    EXPECT_TRUE(IsEmpty(*matrix));
}

TEST_F(GameMatrixTest, EachSourceValueDealsItsShape)
{
    // Indexed by source value, not by colour: value 3, the Z, gives colour 7.
    const int colourOfValue[7] = {1, 4, 5, 7, 6, 2, 3};  // I O S Z T J L
    for (int value = 0; value < 7; ++value)
    {
        Build({value});
        EXPECT_EQ(colourOfValue[value], matrix->GetCurrentTetrad()->GetColour()) << "value " << value;
    }
}

TEST_F(GameMatrixTest, LockedCellsAreDrawnWithTheBlockOfTheirColour)
{
    Build({kShapeO});
    // The cell at index colour - 1 gets that colour. Two opposite corners of the matrix are among
    // them, so an offset at either edge would show.
    const std::vector<SCell> cells = {{0, 0}, {9, 21}, {2, 5}, {7, 12}, {1, 20}, {8, 3}, {5, 17}};
    for (int colour = 1; colour <= 7; ++colour)
        matrix->SetCell(cells[colour - 1].column, cells[colour - 1].row, colour);
    matrix->SetCell(4, 0, 0);  // keep the square's own colour apart from the laid-out one
    const CHeadlessGL::Image image = DrawFrame();
    for (int colour = 1; colour <= 7; ++colour)
    {
        const SCell cell = cells[colour - 1];
        // These SCells carry pixels, not columns and rows: the matrix starts at (280, 34) and a
        // cell is 24 wide and high. Colour 3 at cell (2, 5) is expected at (328, 154).
        std::vector<SCell> expected = {{280 + 24 * cell.column, 34 + 24 * cell.row}};
        if (colour == kYellow)  // the falling square at its spawn place
            expected.insert(expected.end(), {{376, 34}, {400, 34}, {376, 58}, {400, 58}});
        EXPECT_TRUE(screen::BlocksAt(image, colour, expected)) << "colour " << colour;
    }
}

TEST_F(GameMatrixTest, ALockThatFillsNoRowBringsTheNextTetradInWithNoEvent)
{
    Build({kShapeI, kShapeO, kShapeT});
    CTetrad* next = matrix->GetNextTetrad();
    platform.now = 777;
    EXPECT_EQ(22, DropCurrent());

    // The next tetrad itself moves up to be the current one; it is the same object, not a new one
    // of the same shape.
    EXPECT_EQ(next, matrix->GetCurrentTetrad());
    ASSERT_NE(nullptr, matrix->GetNextTetrad());
    EXPECT_EQ(6, matrix->GetNextTetrad()->GetColour());
    EXPECT_EQ(Events{}, listener.events);
    EXPECT_EQ((Cells{{3, 21}, {4, 21}, {5, 21}, {6, 21}}), OccupiedCells(*matrix, kRed));
    EXPECT_EQ(777u, matrix->GetLastStepTick());

    const CHeadlessGL::Image image = DrawFrame();
    EXPECT_TRUE(screen::BlocksAt(image, kRed, {{352, 538}, {376, 538}, {400, 538}, {424, 538}}));
    EXPECT_TRUE(screen::BlocksAt(image, kYellow, {{376, 34}, {400, 34}, {376, 58}, {400, 58}}));
}

TEST_F(GameMatrixTest, TwoFullRowsBlinkHiddenFirstForTenDrawsThenCollapse)
{
    Build({kShapeO, kShapeI});
    LayOutTwoRowsForTheSquare();
    // The square starts in rows 0 and 1, so 20 steps bring it to rows 20 and 21. It now closes
    // both gaps, but no event may come yet: rows are checked at the lock, which takes one more
    // step.
    for (int step = 0; step < 20; ++step) matrix->StepDown();
    ASSERT_EQ(Events{}, listener.events);

    matrix->StepDown();
    EXPECT_EQ((Events{"FullRow", "FullRow"}), listener.events);
    EXPECT_FALSE(listener.snapshots[0].hasCurrent);
    EXPECT_EQ(nullptr, matrix->GetCurrentTetrad());
    EXPECT_TRUE(matrix->IsRemovingLines());

    for (int frame = 1; frame <= 10; ++frame)
    {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        const CHeadlessGL::Image image = DrawFrame();
        // The blink starts with the rows hidden, so odd frames hide them and even frames show
        // them. Cells outside the full rows stay visible throughout.
        const bool shown = frame % 2 == 0;
        EXPECT_EQ(shown, screen::CellShows(image, 0, 21, kGreen));
        EXPECT_EQ(shown, screen::CellShows(image, 4, 20, kYellow));
        EXPECT_TRUE(screen::CellShows(image, 0, 0, kBlue));
        EXPECT_TRUE(screen::CellShows(image, 9, 19, kMagenta));
        EXPECT_EQ(0, screen::CountBlockPixels(image, kRed)) << "no tetrad is drawn during the blink";
        // The tenth Draw still paints the rows in their old place and collapses them afterwards.
        // Its image passes the checks above, while the event list has already grown by the time it
        // returns.
        if (frame < 10)
        {
            EXPECT_EQ(2u, listener.events.size());
        }
    }

    EXPECT_EQ((Events{"FullRow", "FullRow", "RowsCleared 2"}), listener.events);
    EXPECT_FALSE(listener.snapshots[2].hasCurrent) << "rows are cleared before the next tetrad comes in";
    // The recorded cells lie column by column with 22 rows each, so column * 22 + row finds a
    // cell; this is (0, 2), where the marker from (0, 0) has landed.
    EXPECT_EQ(kBlue, listener.cellsAtEvent[2][0 * 22 + 2]) << "the cells have moved by the time of the event";
    EXPECT_EQ((Cells{{0, 2}}), OccupiedCells(*matrix, kBlue));
    EXPECT_EQ((Cells{{3, 12}}), OccupiedCells(*matrix, kOrange));
    EXPECT_EQ((Cells{{9, 21}}), OccupiedCells(*matrix, kMagenta));
    EXPECT_EQ(Cells{}, OccupiedCells(*matrix, kGreen));
    EXPECT_EQ(Cells{}, OccupiedCells(*matrix, kYellow));
    EXPECT_FALSE(matrix->IsRemovingLines());
    ASSERT_NE(nullptr, matrix->GetCurrentTetrad());
    EXPECT_EQ(kRed, matrix->GetCurrentTetrad()->GetColour());
    EXPECT_NE(nullptr, matrix->GetNextTetrad());

    const CHeadlessGL::Image after = DrawFrame();
    EXPECT_TRUE(screen::BlocksAt(after, kRed, {{352, 34}, {376, 34}, {400, 34}, {424, 34}}));
    EXPECT_TRUE(screen::CellShows(after, 0, 2, kBlue));
    EXPECT_TRUE(screen::CellShows(after, 9, 21, kMagenta));
}

TEST_F(GameMatrixTest, FullRowsApartKeepThePartlyFilledRowBetweenThem)
{
    Build({kShapeI, kShapeO});
    // Column 0 open from the top; rows 19 and 21 lack only it, rows 18 and 20 also column 5.
    FillRowExcept(*matrix, 18, {0, 5}, kGreen);
    // Rows 19 and 21 are completed by the bar in column 0. Rows 18 and 20 stay open at column 5
    // even then, so a full row lies above and below a row that must survive.
    FillRowExcept(*matrix, 19, {0}, kBlue);
    FillRowExcept(*matrix, 20, {0, 5}, kYellow);
    FillRowExcept(*matrix, 21, {0}, kMagenta);
    matrix->SetCell(9, 17, kCyan);
    matrix->SetCell(9, 0, kOrange);

    CTetrad& bar = *matrix->GetCurrentTetrad();
    matrix->StepDown();
    ASSERT_TRUE(bar.TryRotate());
    // The upright bar stands in column 4, and four moves take it to the open column 0. There it
    // falls to rows 18 to 21 and puts one block into each of them.
    for (int move = 0; move < 4; ++move) ASSERT_TRUE(bar.TryMoveLeft());
    DropCurrent();
    EXPECT_EQ((Events{"FullRow", "FullRow"}), listener.events);
    for (int frame = 0; frame < 10; ++frame) matrix->Draw();

    EXPECT_EQ((Events{"FullRow", "FullRow", "RowsCleared 2"}), listener.events);
    // Old row 20 (with the bar's block in column 0) now lies in row 21, old row 18 in 20.
    EXPECT_EQ(kRed, matrix->GetCell(0, 21));
    EXPECT_EQ(kYellow, matrix->GetCell(1, 21));
    EXPECT_EQ(0, matrix->GetCell(5, 21));
    EXPECT_EQ(kRed, matrix->GetCell(0, 20));
    EXPECT_EQ(kGreen, matrix->GetCell(1, 20));
    EXPECT_EQ(0, matrix->GetCell(5, 20));
    // A cell falls by the number of removed rows below it: old row 20 by one, old row 18 by two,
    // and the markers from row 17 to 19 and from row 0 to 2.
    EXPECT_EQ((Cells{{9, 19}}), OccupiedCells(*matrix, kCyan));
    EXPECT_EQ((Cells{{9, 2}}), OccupiedCells(*matrix, kOrange));
    EXPECT_EQ(Cells{}, OccupiedCells(*matrix, kBlue));
    EXPECT_EQ(Cells{}, OccupiedCells(*matrix, kMagenta));
    // Two rows were removed, so two empty ones must have come in at the top.
    for (int column = 0; column < CGameMatrix::kColumns; ++column)
    {
        EXPECT_EQ(0, matrix->GetCell(column, 0));
        EXPECT_EQ(0, matrix->GetCell(column, 1));
    }
}

// A row that lacks only its first or only its last cell is not full: the square
// completes row 21 and leaves row 20, one cell short, to fall into its place.
class OneCellShortTest : public GameMatrixTest, public testing::WithParamInterface<int>
{
};

TEST_P(OneCellShortTest, ARowMissingOneEdgeCellStays)
{
    const int gap = GetParam();
    Build({kShapeO, kShapeI});
    FillRowExcept(*matrix, 21, {4, 5}, kGreen);
    // Once the square has landed in columns 4 and 5, the gap is the only empty cell of row 20. A
    // check that skipped the first or last column would take this row for full.
    FillRowExcept(*matrix, 20, {4, 5, gap}, kBlue);
    DropCurrent();
    EXPECT_EQ((Events{"FullRow"}), listener.events);
    for (int frame = 0; frame < 10; ++frame) matrix->Draw();

    EXPECT_EQ((Events{"FullRow", "RowsCleared 1"}), listener.events);
    for (int column = 0; column < CGameMatrix::kColumns; ++column)
    {
        // Row 21 now holds what was row 20: the gap, the upper half of the square and the blue
        // cells.
        const int expected = column == gap ? 0 : column == 4 || column == 5 ? kYellow : kBlue;
        EXPECT_EQ(expected, matrix->GetCell(column, 21)) << "column " << column;
    }
}

// The function supplies readable test names, so a failure names FirstColumn or LastColumn instead
// of an index.
INSTANTIATE_TEST_SUITE_P(Edges, OneCellShortTest, testing::Values(0, CGameMatrix::kColumns - 1),
                         [](const testing::TestParamInfo<int>& param)
                         { return param.param == 0 ? "FirstColumn" : "LastColumn"; });

TEST_F(GameMatrixTest, AFullTopRowIsRemovedLikeAnyOther)
{
    Build({kShapeI, kShapeI});
    FillRowExcept(*matrix, 0, {3, 4, 5, 6}, kGreen);
    FillCells(*matrix, {{3, 1}, {4, 1}, {5, 1}, {6, 1}}, kBlue);

    matrix->StepDown();
    EXPECT_EQ((Events{"FullRow"}), listener.events);
    for (int frame = 0; frame < 10; ++frame) matrix->Draw();

    EXPECT_EQ((Events{"FullRow", "RowsCleared 1"}), listener.events);
    for (int column = 0; column < CGameMatrix::kColumns; ++column) EXPECT_EQ(0, matrix->GetCell(column, 0));
    EXPECT_EQ((Cells{{3, 1}, {4, 1}, {5, 1}, {6, 1}}), OccupiedCells(*matrix, kBlue));
    EXPECT_FALSE(matrix->IsGameOver());
    EXPECT_NE(nullptr, matrix->GetCurrentTetrad());
}

TEST_F(GameMatrixTest, TheBlinkAdvancesOnlyWithDrawCalls)
{
    Build({kShapeO, kShapeI});
    LayOutTwoRowsForTheSquare();
    DropCurrent();
    // Three of the ten frames are used up here, so the next Draw must be the fourth, however much
    // time passes in between.
    for (int frame = 1; frame <= 3; ++frame) matrix->Draw();

    // Time passes and the player presses down while another screen is shown.
    platform.Advance(60000);
    for (int step = 0; step < 5; ++step) matrix->StepDown();
    // A step during the blink still restarts the fall timer, though there is no tetrad to move and
    // the blink does not advance.
    EXPECT_EQ(platform.now, matrix->GetLastStepTick());
    EXPECT_EQ(2u, listener.events.size());
    EXPECT_EQ(nullptr, matrix->GetCurrentTetrad());
    EXPECT_EQ(kGreen, matrix->GetCell(0, 21));

    const CHeadlessGL::Image fourth = DrawFrame();
    EXPECT_TRUE(screen::CellShows(fourth, 0, 21, kGreen)) << "the fourth frame shows the rows";
    // Frames 5 to 9 must bring no event; the single Draw after the check is the tenth, which
    // clears the rows.
    for (int frame = 5; frame <= 9; ++frame) matrix->Draw();
    EXPECT_EQ(2u, listener.events.size());
    matrix->Draw();
    EXPECT_EQ((Events{"FullRow", "FullRow", "RowsCleared 2"}), listener.events);
}

TEST_F(GameMatrixTest, ABlockedSpawnEndsTheGameWithOneEventAndDrawsOnlyTheCells)
{
    Build({kShapeI, kShapeO, kShapeL});
    FillCells(*matrix, {{3, 1}, {4, 1}, {5, 1}, {6, 1}}, kBlue);

    matrix->StepDown();
    EXPECT_EQ((Events{"SpawnBlocked"}), listener.events);
    // The listener must already see the finished state when the event arrives: the game is over
    // and there is no next tetrad.
    EXPECT_TRUE(listener.snapshots[0].gameOver);
    EXPECT_FALSE(listener.snapshots[0].hasNext);
    EXPECT_TRUE(matrix->IsGameOver());
    EXPECT_EQ(nullptr, matrix->GetNextTetrad());
    // The square that did not fit stays on as the current tetrad, so a current tetrad alone does
    // not mean that the game is running. Draw leaves it out, as the yellow count of 0 below shows.
    ASSERT_NE(nullptr, matrix->GetCurrentTetrad());
    EXPECT_EQ(kYellow, matrix->GetCurrentTetrad()->GetColour());

    // The screen may go on stepping; the square that did not fit must stay put.
    for (int step = 0; step < 30; ++step) matrix->StepDown();
    EXPECT_EQ((Events{"SpawnBlocked"}), listener.events);
    EXPECT_EQ(0, matrix->GetCurrentTetrad()->GetRow());
    EXPECT_EQ((Cells{{3, 0}, {4, 0}, {5, 0}, {6, 0}}), OccupiedCells(*matrix, kRed));

    const CHeadlessGL::Image image = DrawFrame();
    EXPECT_TRUE(screen::BlocksAt(image, kRed, {{352, 34}, {376, 34}, {400, 34}, {424, 34}}));
    EXPECT_EQ(0, screen::CountBlockPixels(image, kYellow));
}

TEST_F(GameMatrixTest, ASpawnBlockedAfterTheBlinkComesAfterTheRowsAreCleared)
{
    Build({kShapeO, kShapeL});
    FillRowExcept(*matrix, 21, {4, 5}, kGreen);
    matrix->SetCell(3, 0, kBlue);  // falls to (3, 1), one of the L's spawn cells
    DropCurrent();
    // The lock reports only the full row. Whether the next tetrad fits is decided after the blink,
    // because the collapse moves the cells it would meet.
    EXPECT_EQ((Events{"FullRow"}), listener.events);
    for (int frame = 0; frame < 10; ++frame) matrix->Draw();

    EXPECT_EQ((Events{"FullRow", "RowsCleared 1", "SpawnBlocked"}), listener.events);
    EXPECT_TRUE(matrix->IsGameOver());
    EXPECT_FALSE(matrix->IsRemovingLines());
    EXPECT_EQ(nullptr, matrix->GetNextTetrad());
    EXPECT_EQ(kBlue, matrix->GetCell(3, 1));
}

TEST_F(GameMatrixTest, ResetAfterGameOverStartsAFreshGame)
{
    Build({kShapeI, kShapeO, kShapeT, kShapeJ});
    FillCells(*matrix, {{3, 1}, {4, 1}, {5, 1}, {6, 1}}, kBlue);
    matrix->StepDown();
    ASSERT_TRUE(matrix->IsGameOver());
    // Changed from 1000 so that the check after Reset can tell a restored interval from one that
    // was never touched.
    matrix->SetFallInterval(300);
    platform.now = 9000;

    matrix->Reset();
    EXPECT_TRUE(IsEmpty(*matrix));
    EXPECT_FALSE(matrix->IsGameOver());
    ASSERT_NE(nullptr, matrix->GetCurrentTetrad());
    ASSERT_NE(nullptr, matrix->GetNextTetrad());
    EXPECT_EQ(6, matrix->GetCurrentTetrad()->GetColour());
    EXPECT_EQ(2, matrix->GetNextTetrad()->GetColour());
    EXPECT_EQ(1000, matrix->GetFallInterval());
    EXPECT_EQ(9000u, matrix->GetLastStepTick());
    // Reset itself reports nothing; the one event is still that of the old game.
    EXPECT_EQ((Events{"SpawnBlocked"}), listener.events);

    const CHeadlessGL::Image image = DrawFrame();
    EXPECT_TRUE(screen::BlocksAt(image, kCyan, {{352, 34}, {376, 34}, {400, 34}, {376, 58}}));
}

TEST_F(GameMatrixTest, ResetDuringTheBlinkDropsItWithoutAnEvent)
{
    Build({kShapeO, kShapeI});
    LayOutTwoRowsForTheSquare();
    DropCurrent();
    for (int frame = 0; frame < 3; ++frame) matrix->Draw();

    matrix->Reset();
    EXPECT_FALSE(matrix->IsRemovingLines());
    EXPECT_TRUE(IsEmpty(*matrix));
    ASSERT_NE(nullptr, matrix->GetCurrentTetrad());
    // Seven frames were left of the blink when Reset came. Twelve draws go well past that, so a
    // blink that had survived would have sent its RowsCleared event by now.
    for (int frame = 0; frame < 12; ++frame) matrix->Draw();
    EXPECT_EQ((Events{"FullRow", "FullRow"}), listener.events);

    // The game goes on normally: the new tetrad falls.
    matrix->StepDown();
    EXPECT_EQ(1, matrix->GetCurrentTetrad()->GetRow());
}

TEST_F(GameMatrixTest, WithoutASourceEveryRunOfSevenTetradsHoldsEachShapeOnce)
{
    // Made directly because Build would pass a source. Seven games show two tetrads each, 14 in
    // all or two whole bags, and the first bag ends between the two tetrads of the fourth game.
    // The bags must therefore go on across Reset.
    matrix = std::make_unique<CGameMatrix>(&listener);
    std::vector<int> colours;
    for (int game = 0; game < 7; ++game)
    {
        if (game > 0)
            matrix->Reset();
        colours.push_back(matrix->GetCurrentTetrad()->GetColour());
        colours.push_back(matrix->GetNextTetrad()->GetColour());
    }
    for (size_t run = 0; run < colours.size(); run += 7)
    {
        std::vector<int> bag(colours.begin() + run, colours.begin() + run + 7);
        std::sort(bag.begin(), bag.end());
        EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7}), bag) << "run starting at tetrad " << run;
    }
}

TEST_F(GameMatrixTest, WithoutASourceTheBagIsSeededFromTheCalendarClock)
{
    // A game started a second later deals another sequence (see the bag's tests);
    // one seeded with anything fixed would deal the same one every time.
    std::time_t seed = 0;
    // The seed is known only if the clock showed the same second before and after the
    // construction. If the second changed in between, the matrix is built again.
    do
    {
        seed = std::time(nullptr);
        matrix = std::make_unique<CGameMatrix>(&listener);
    } while (std::time(nullptr) != seed);

    const int colourOfValue[7] = {1, 4, 5, 7, 6, 2, 3};  // I O S Z T J L
    CShapeBag bag(static_cast<uint32_t>(seed));
    for (int game = 0; game < 7; ++game)
    {
        if (game > 0)
            matrix->Reset();
        // The order of the two calls matters: the matrix deals the current tetrad before the next
        // one, so the bag has to be asked in that order too.
        EXPECT_EQ(colourOfValue[bag()], matrix->GetCurrentTetrad()->GetColour()) << "game " << game;
        EXPECT_EQ(colourOfValue[bag()], matrix->GetNextTetrad()->GetColour()) << "game " << game;
    }
}

// A deal made afresh for each game starts every game, the first of the matrix
// and each after a Reset, from its first shape.
class NewGameDealTest : public GameMatrixTest
{
protected:
    void BuildDealing(const std::string& text)
    {
        // The lambda keeps its own copy of text because the matrix calls it again for later games,
        // after this function has returned. The type is spelled out to pass a maker of deals, not
        // a source of shapes.
        matrix =
            std::make_unique<CGameMatrix>(&listener, CGameMatrix::DealFactory([text] { return ParseShapeDeal(text); }));
        listener.matrix = matrix.get();
    }

    // Gives two colours per game, the current tetrad's and then the next one's, without dropping
    // anything. A deal made afresh repeats the same pair in each game, while one that goes on
    // keeps yielding new tetrads.
    std::vector<int> ColoursOverGames(int games)
    {
        std::vector<int> colours;
        for (int game = 0; game < games; ++game)
        {
            if (game > 0)
                matrix->Reset();
            colours.push_back(matrix->GetCurrentTetrad()->GetColour());
            colours.push_back(matrix->GetNextTetrad()->GetColour());
        }
        return colours;
    }
};

TEST_F(NewGameDealTest, ASequenceOfLettersIsDealtOverAndOverFromItsStartInEveryGame)
{
    BuildDealing("IOS");
    for (int game = 0; game < 3; ++game)
    {
        SCOPED_TRACE("game " + std::to_string(game));
        if (game > 0)
            matrix->Reset();
        std::vector<int> colours{matrix->GetCurrentTetrad()->GetColour()};
        // Five dealt in all, so that a deal going on from where it stood would
        // start the next game with the S.
        for (int lock = 0; lock < 3; ++lock)
        {
            // Read before the drop, which turns this tetrad into the current one. The list thus
            // holds the first four of the deal: I, O, S and, starting over, I.
            colours.push_back(matrix->GetNextTetrad()->GetColour());
            DropCurrent();
        }
        EXPECT_EQ(colours, (std::vector<int>{kRed, kYellow, kMagenta, kRed}));
    }
}

TEST_F(NewGameDealTest, ASeedDealsThatSeedsBagsFromTheStartInEveryGame)
{
    BuildDealing("1766374000");
    const int colourOfValue[7] = {1, 4, 5, 7, 6, 2, 3};  // I O S Z T J L
    // A bag with the same seed as the text serves as the model. Its first two shapes must open
    // each of the three games.
    CShapeBag bag(1766374000u);
    const int first = colourOfValue[bag()];
    const int second = colourOfValue[bag()];
    EXPECT_EQ(ColoursOverGames(3), (std::vector<int>{first, second, first, second, first, second}));
}

// The game as shipped: no deal asked for, so shuffled bags that go on from game
// to game.
TEST_F(NewGameDealTest, NoDealLeavesTheShuffledBags)
{
    // An empty factory must act as if none had been given, not be called.
    matrix = std::make_unique<CGameMatrix>(&listener, CGameMatrix::DealFactory());
    std::vector<int> bag = ColoursOverGames(7);
    // Of the 14 colours only the first seven are kept, one whole bag. They reach into the fourth
    // game, so bags started afresh by each Reset could repeat a shape here.
    bag.resize(7);
    std::sort(bag.begin(), bag.end());
    EXPECT_EQ(bag, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}
}  // namespace
