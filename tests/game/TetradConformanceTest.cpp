// Every shape against its rotation tables: the cells of each state, and for each
// state and move the exact cells that may refuse it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/GameMatrix.h"
#include "game/Tetrad.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/ScriptedPlatform.h"

namespace
{
// The values index both kMoveNames and SStateTable::tested, so a new or reordered move has to be
// changed there and in each row of the tables.
enum Move
{
    kRotate,
    kLeft,
    kRight,
    kDown,
};
const char* const kMoveNames[] = {"Rotate", "Left", "Right", "Down"};

// One rotation state: its cells, then the cells each move newly covers, all as
// (column, row) offsets from the reference cell.
struct SStateTable
{
    // Includes the reference cell {0, 0} in each state. A lock is expected to write these cells
    // and no others.
    Cells cells;
    // Each list is the placement after the move minus the cells covered before it. T in state 0
    // moving left goes from {-1, 0}, {0, 0}, {1, 0}, {0, 1} to {-2, 0}, {-1, 0}, {0, 0}, {-1, 1};
    // two of these were covered already, which leaves {-2, 0} and {-1, 1}.
    Cells tested[4];  // by Move
};

struct SShapeTable
{
    const char* name;
    // Passed to ScriptedShapes so that the matrix deals this shape. It is separate from colour,
    // the value a lock leaves in the cells.
    int sourceValue;
    int colour;
    // Indexed by GetRotationState. The size is the length of the cycle, and a turn from the last
    // state leads back to index 0.
    std::vector<SStateTable> states;
    // Written out in full, so it has to stay equal to states[0].cells moved by (4, 0): for J, {1,
    // 1} becomes {5, 1}.
    Cells spawnCells;  // absolute, at column 4, row 0
};

// The table is built on the first call and kept until the program ends, which keeps the pointers
// held by the test parameters valid.
const std::vector<SShapeTable>& Shapes()
{
    static const std::vector<SShapeTable> shapes = {
        {"I",
         kShapeI,
         1,
         {
             // Each state: its cells, then the cells tested by a turn, a move left, right and down.
             {{{-1, 0}, {0, 0}, {1, 0}, {2, 0}},
              {{{0, -1}, {0, 1}, {0, 2}}, {{-2, 0}}, {{3, 0}}, {{-1, 1}, {0, 1}, {1, 1}, {2, 1}}}},
             {{{0, -1}, {0, 0}, {0, 1}, {0, 2}},
              {{{-1, 0}, {1, 0}, {2, 0}},
               {{-1, -1}, {-1, 0}, {-1, 1}, {-1, 2}},
               {{1, -1}, {1, 0}, {1, 1}, {1, 2}},
               {{0, 3}}}},
         },
         {{3, 0}, {4, 0}, {5, 0}, {6, 0}}},
        {"J",
         kShapeJ,
         2,
         {
             {{{-1, 0}, {0, 0}, {1, 0}, {1, 1}},
              {{{0, -1}, {-1, 1}, {0, 1}}, {{-2, 0}, {0, 1}}, {{2, 0}, {2, 1}}, {{-1, 1}, {0, 1}, {1, 2}}}},
             {{{0, -1}, {0, 0}, {0, 1}, {-1, 1}},
              {{{-1, -1}, {-1, 0}, {1, 0}},
               {{-1, -1}, {-1, 0}, {-2, 1}},
               {{1, -1}, {1, 0}, {1, 1}},
               {{-1, 2}, {0, 2}}}},
             {{{-1, -1}, {-1, 0}, {0, 0}, {1, 0}},
              {{{0, -1}, {1, -1}, {0, 1}}, {{-2, -1}, {-2, 0}}, {{0, -1}, {2, 0}}, {{-1, 1}, {0, 1}, {1, 1}}}},
             {{{0, -1}, {1, -1}, {0, 0}, {0, 1}},
              {{{-1, 0}, {1, 0}, {1, 1}}, {{-1, -1}, {-1, 0}, {-1, 1}}, {{2, -1}, {1, 0}, {1, 1}}, {{1, 0}, {0, 2}}}},
         },
         {{3, 0}, {4, 0}, {5, 0}, {5, 1}}},
        {"L",
         kShapeL,
         3,
         {
             {{{-1, 0}, {0, 0}, {1, 0}, {-1, 1}},
              {{{-1, -1}, {0, -1}, {0, 1}}, {{-2, 0}, {-2, 1}}, {{2, 0}, {0, 1}}, {{0, 1}, {1, 1}, {-1, 2}}}},
             {{{-1, -1}, {0, -1}, {0, 0}, {0, 1}},
              {{{1, -1}, {-1, 0}, {1, 0}}, {{-2, -1}, {-1, 0}, {-1, 1}}, {{1, -1}, {1, 0}, {1, 1}}, {{-1, 0}, {0, 2}}}},
             {{{1, -1}, {-1, 0}, {0, 0}, {1, 0}},
              {{{0, -1}, {0, 1}, {1, 1}}, {{0, -1}, {-2, 0}}, {{2, -1}, {2, 0}}, {{-1, 1}, {0, 1}, {1, 1}}}},
             {{{0, -1}, {0, 0}, {0, 1}, {1, 1}},
              {{{-1, 0}, {1, 0}, {-1, 1}}, {{-1, -1}, {-1, 0}, {-1, 1}}, {{1, -1}, {1, 0}, {2, 1}}, {{0, 2}, {1, 2}}}},
         },
         {{3, 0}, {4, 0}, {5, 0}, {3, 1}}},
        {"O",
         kShapeO,
         4,
         {
             {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {{}, {{-1, 0}, {-1, 1}}, {{2, 0}, {2, 1}}, {{0, 2}, {1, 2}}}},
         },
         {{4, 0}, {5, 0}, {4, 1}, {5, 1}}},
        {"S",
         kShapeS,
         5,
         {
             {{{0, 0}, {1, 0}, {-1, 1}, {0, 1}},
              {{{0, -1}, {1, 1}}, {{-1, 0}, {-2, 1}}, {{2, 0}, {1, 1}}, {{1, 1}, {-1, 2}, {0, 2}}}},
             {{{0, -1}, {0, 0}, {1, 0}, {1, 1}},
              {{{-1, 1}, {0, 1}}, {{-1, -1}, {-1, 0}, {0, 1}}, {{1, -1}, {2, 0}, {2, 1}}, {{0, 1}, {1, 2}}}},
         },
         {{4, 0}, {5, 0}, {3, 1}, {4, 1}}},
        {"T",
         kShapeT,
         6,
         {
             {{{-1, 0}, {0, 0}, {1, 0}, {0, 1}},
              {{{0, -1}}, {{-2, 0}, {-1, 1}}, {{2, 0}, {1, 1}}, {{-1, 1}, {1, 1}, {0, 2}}}},
             {{{0, -1}, {-1, 0}, {0, 0}, {0, 1}},
              {{{1, 0}}, {{-1, -1}, {-2, 0}, {-1, 1}}, {{1, -1}, {1, 0}, {1, 1}}, {{-1, 1}, {0, 2}}}},
             {{{0, -1}, {-1, 0}, {0, 0}, {1, 0}},
              {{{0, 1}}, {{-1, -1}, {-2, 0}}, {{1, -1}, {2, 0}}, {{-1, 1}, {0, 1}, {1, 1}}}},
             {{{0, -1}, {0, 0}, {1, 0}, {0, 1}},
              {{{-1, 0}}, {{-1, -1}, {-1, 0}, {-1, 1}}, {{1, -1}, {2, 0}, {1, 1}}, {{1, 1}, {0, 2}}}},
         },
         {{3, 0}, {4, 0}, {5, 0}, {4, 1}}},
        {"Z",
         kShapeZ,
         7,
         {
             {{{-1, 0}, {0, 0}, {0, 1}, {1, 1}},
              {{{0, -1}, {-1, 1}}, {{-2, 0}, {-1, 1}}, {{1, 0}, {2, 1}}, {{-1, 1}, {0, 2}, {1, 2}}}},
             {{{0, -1}, {-1, 0}, {0, 0}, {-1, 1}},
              {{{0, 1}, {1, 1}}, {{-1, -1}, {-2, 0}, {-2, 1}}, {{1, -1}, {1, 0}, {0, 1}}, {{0, 1}, {-1, 2}}}},
         },
         {{3, 0}, {4, 0}, {4, 1}, {5, 1}}},
    };
    return shapes;
}

constexpr int kObstacle = 7;  // any colour; a shape's own cells are told apart by position
constexpr int kHomeColumn = 4;
// Around (4, 10) the offsets in the tables, -2 to 3 across and -1 to 3 down, reach columns 2 to 7
// and rows 9 to 13.
constexpr int kHomeRow = 10;  // far from every wall, so every listed cell lies inside

// An offset {-1, 1} at (4, 10) gives {3, 11}. Nothing is clipped, so the result can lie outside
// the grid; Inside tells.
Cells Absolute(const Cells& offsets, int column, int row)
{
    Cells cells;
    for (const SCell& offset : offsets) cells.push_back({column + offset.column, row + offset.row});
    return cells;
}

bool Contains(const Cells& cells, const SCell& cell)
{
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

bool Inside(const SCell& cell)
{
    return cell.column >= 0 && cell.column < CGameMatrix::kColumns && cell.row >= 0 && cell.row < CGameMatrix::kRows;
}

// Orders by column, then by row. Vectors compare element by element, so lists that come from
// different sources have to be brought into one order first.
Cells Sorted(Cells cells)
{
    std::sort(cells.begin(), cells.end(),
              [](const SCell& a, const SCell& b)
              { return a.column != b.column ? a.column < b.column : a.row < b.row; });
    return cells;
}

// A matrix that deals only the one shape, with the current tetrad to work on.
class CShapeBench
{
public:
    explicit CShapeBench(const SShapeTable& shape) : m_matrix(&m_listener, ScriptedShapes({shape.sourceValue})) {}

    CGameMatrix& Matrix() { return m_matrix; }
    CTetrad& Tetrad() { return *m_matrix.GetCurrentTetrad(); }

    // Brings the current tetrad, on an empty matrix, to (column, row) in state.
    // Turns happen one row down from the spawn place, where every state fits.
    void Place(int column, int row, int state)
    {
        CTetrad& tetrad = Tetrad();
        if (state != 0)
        {
            // In the spawn row the first turn of each shape but O would need a cell in row -1 and
            // be refused. Because of this step a turned tetrad cannot be placed in row 0: nothing
            // below moves it up again.
            tetrad.TryMoveDown();
            for (int turn = 0; turn < state; ++turn) tetrad.TryRotate();
        }
        // The moves happen in the loop conditions. Each loop ends on arrival or at the first
        // refusal, so a target that cannot be reached fails the checks below instead of looping
        // forever.
        while (tetrad.GetColumn() > column && tetrad.TryMoveLeft())
        {
        }
        while (tetrad.GetColumn() < column && tetrad.TryMoveRight())
        {
        }
        while (tetrad.GetRow() < row && tetrad.TryMoveDown())
        {
        }
        // A failed ASSERT leaves only this function, so callers wrap Place in
        // ASSERT_NO_FATAL_FAILURE; otherwise a test would go on with the tetrad in the wrong
        // place.
        ASSERT_EQ(column, tetrad.GetColumn());
        ASSERT_EQ(row, tetrad.GetRow());
        ASSERT_EQ(state, tetrad.GetRotationState());
    }

    // The cells the tetrad covers, read from what its lock writes.
    Cells LockedCells()
    {
        // Obstacles of the tetrad's own colour have to be left out of the result. This matters for
        // Z, whose colour 7 is also kObstacle.
        Cells before = OccupiedCells(m_matrix, Tetrad().GetColour());
        // The lock writes into the matrix for good, so tests check column, row and state before
        // they ask for the locked cells.
        Tetrad().LockIntoMatrix();
        Cells locked;
        for (const SCell& cell : OccupiedCells(m_matrix, Tetrad().GetColour()))
            if (!Contains(before, cell))
                locked.push_back(cell);
        return locked;
    }

private:
    CScriptedPlatform m_platform;
    // Declared before the matrix, which is given its address: members are destroyed in reverse
    // order, so the listener outlives the matrix.
    CQuietListener m_listener;
    CGameMatrix m_matrix;
};

bool Apply(CTetrad& tetrad, Move move)
{
    switch (move)
    {
        case kRotate:
            return tetrad.TryRotate();
        case kLeft:
            return tetrad.TryMoveLeft();
        case kRight:
            return tetrad.TryMoveRight();
        case kDown:
            return tetrad.TryMoveDown();
    }
    return false;
}

struct SMoveCase
{
    const SShapeTable* shape;
    int state;
    Move move;
};

// GoogleTest finds this overload through the namespace of SMoveCase and uses it to show the
// parameter in its messages.
void PrintTo(const SMoveCase& moveCase, std::ostream* out)
{
    *out << moveCase.shape->name << " state " << moveCase.state << " " << kMoveNames[moveCase.move];
}

// Gives 76 cases: 19 states over the seven shapes, times four moves. The shape is bound by
// reference because &shape must point at the table entry, not at a loop copy.
std::vector<SMoveCase> AllMoveCases()
{
    std::vector<SMoveCase> cases;
    for (const SShapeTable& shape : Shapes())
        for (int state = 0; state < static_cast<int>(shape.states.size()); ++state)
            for (Move move : {kRotate, kLeft, kRight, kDown}) cases.push_back({&shape, state, move});
    return cases;
}

// GoogleTest needs unique names made of letters, digits and underscores. Shape, state and move
// together give that, as in J_state2_Left.
std::string MoveCaseName(const testing::TestParamInfo<SMoveCase>& info)
{
    return std::string(info.param.shape->name) + "_state" + std::to_string(info.param.state) + "_" +
           kMoveNames[info.param.move];
}

class TetradMoveTest : public testing::TestWithParam<SMoveCase>
{
protected:
    const SShapeTable& Shape() const { return *GetParam().shape; }
    const SStateTable& State() const { return Shape().states[GetParam().state]; }
    const Cells& Tested() const { return State().tested[GetParam().move]; }
    // Only a turn changes the state, and it wraps at the end of the cycle: J goes from 3 to 0, O
    // from 0 to (0 + 1) % 1 = 0.
    int NextState() const
    {
        const int states = static_cast<int>(Shape().states.size());
        return GetParam().move == kRotate ? (GetParam().state + 1) % states : GetParam().state;
    }
};

// One block stands on one listed cell at a time, so a cell the tetrad forgets to test cannot hide
// behind another. For O's turn the list is empty and the loop does not run.
TEST_P(TetradMoveTest, EachListedCellAloneRefusesAndChangesNothing)
{
    for (const SCell& offset : Tested())
    {
        SCOPED_TRACE(testing::Message() << "block at offset " << offset);
        // A new bench for each cell, since the earlier obstacle and the locked tetrad would still
        // be in the old matrix.
        CShapeBench bench(Shape());
        ASSERT_NO_FATAL_FAILURE(bench.Place(kHomeColumn, kHomeRow, GetParam().state));
        bench.Matrix().SetCell(kHomeColumn + offset.column, kHomeRow + offset.row, kObstacle);

        EXPECT_FALSE(Apply(bench.Tetrad(), GetParam().move));
        EXPECT_EQ(kHomeColumn, bench.Tetrad().GetColumn());
        EXPECT_EQ(kHomeRow, bench.Tetrad().GetRow());
        EXPECT_EQ(GetParam().state, bench.Tetrad().GetRotationState());
        EXPECT_EQ(Sorted(Absolute(State().cells, kHomeColumn, kHomeRow)), Sorted(bench.LockedCells()));
    }
}

TEST_P(TetradMoveTest, EachListedCellOutsideTheGridRefuses)
{
    // Against each wall, the floor and the top, wherever the tetrad itself still fits.
    for (const SCell& offset : Tested())
    {
        const SCell references[] = {{-1 - offset.column, kHomeRow},
                                    {CGameMatrix::kColumns - offset.column, kHomeRow},
                                    {kHomeColumn, -1 - offset.row},
                                    {kHomeColumn, CGameMatrix::kRows - offset.row}};
        for (const SCell& reference : references)
        {
            const Cells current = Absolute(State().cells, reference.column, reference.row);
            // Where the tetrad itself would stick out it cannot be placed. This also keeps turned
            // states out of row 0, which Place cannot reach for them, as each of them has a cell
            // at row offset -1.
            if (!std::all_of(current.begin(), current.end(), Inside))
                continue;
            SCOPED_TRACE(testing::Message() << "offset " << offset << " outside at reference " << reference);
            CShapeBench bench(Shape());
            ASSERT_NO_FATAL_FAILURE(bench.Place(reference.column, reference.row, GetParam().state));

            EXPECT_FALSE(Apply(bench.Tetrad(), GetParam().move));
            EXPECT_EQ(reference.column, bench.Tetrad().GetColumn());
            EXPECT_EQ(reference.row, bench.Tetrad().GetRow());
            EXPECT_EQ(GetParam().state, bench.Tetrad().GetRotationState());
        }
    }
}

// The counterpart of the single block test: with all other cells filled, testing one cell too many
// would refuse the move. When T turns from state 0, (4, 9) is the only free cell besides its own.
TEST_P(TetradMoveTest, BlocksOnEveryOtherCellDoNotRefuseAndTheMoveCoversTheNewPlacement)
{
    CShapeBench bench(Shape());
    ASSERT_NO_FATAL_FAILURE(bench.Place(kHomeColumn, kHomeRow, GetParam().state));
    const Cells current = Absolute(State().cells, kHomeColumn, kHomeRow);
    const Cells tested = Absolute(Tested(), kHomeColumn, kHomeRow);
    for (int column = 0; column < CGameMatrix::kColumns; ++column)
        for (int row = 0; row < CGameMatrix::kRows; ++row)
            if (!Contains(current, {column, row}) && !Contains(tested, {column, row}))
                bench.Matrix().SetCell(column, row, kObstacle);

    EXPECT_TRUE(Apply(bench.Tetrad(), GetParam().move));

    // A turn keeps the reference cell where it is; a move left ends in column 3, a move right in
    // column 5 and a fall in row 11.
    const int column = kHomeColumn + (GetParam().move == kLeft ? -1 : GetParam().move == kRight ? 1 : 0);
    const int row = kHomeRow + (GetParam().move == kDown ? 1 : 0);
    EXPECT_EQ(column, bench.Tetrad().GetColumn());
    EXPECT_EQ(row, bench.Tetrad().GetRow());
    EXPECT_EQ(NextState(), bench.Tetrad().GetRotationState());
    EXPECT_EQ(Sorted(Absolute(Shape().states[NextState()].cells, column, row)), Sorted(bench.LockedCells()));
}

INSTANTIATE_TEST_SUITE_P(AllShapes, TetradMoveTest, testing::ValuesIn(AllMoveCases()), MoveCaseName);

void PrintTo(const SShapeTable* shape, std::ostream* out)
{
    *out << shape->name;
}

std::string ShapeName(const testing::TestParamInfo<const SShapeTable*>& info)
{
    return info.param->name;
}

std::vector<const SShapeTable*> AllShapes()
{
    std::vector<const SShapeTable*> shapes;
    for (const SShapeTable& shape : Shapes()) shapes.push_back(&shape);
    return shapes;
}

class TetradShapeTest : public testing::TestWithParam<const SShapeTable*>
{
protected:
    const SShapeTable& Shape() const { return *GetParam(); }
    int StateCount() const { return static_cast<int>(Shape().states.size()); }
};

TEST_P(TetradShapeTest, ANewTetradStandsAtTheSpawnPlaceInItsColour)
{
    CShapeBench bench(Shape());
    EXPECT_EQ(4, bench.Tetrad().GetColumn());
    EXPECT_EQ(0, bench.Tetrad().GetRow());
    EXPECT_EQ(0, bench.Tetrad().GetRotationState());
    EXPECT_EQ(Shape().colour, bench.Tetrad().GetColour());
    EXPECT_EQ(Sorted(Shape().spawnCells), Sorted(bench.LockedCells()));
}

TEST_P(TetradShapeTest, LockWritesExactlyTheCellsOfEachState)
{
    for (int state = 0; state < StateCount(); ++state)
    {
        SCOPED_TRACE(testing::Message() << "state " << state);
        CShapeBench bench(Shape());
        ASSERT_NO_FATAL_FAILURE(bench.Place(kHomeColumn, kHomeRow, state));
        // Locks directly and then reads every cell that is not 0, so a cell written in a wrong
        // colour is noticed as well.
        bench.Tetrad().LockIntoMatrix();
        Cells written;
        for (int column = 0; column < CGameMatrix::kColumns; ++column)
            for (int row = 0; row < CGameMatrix::kRows; ++row)
                if (bench.Matrix().GetCell(column, row) != 0)
                    written.push_back({column, row});
        // The scan ran column by column with rows ascending, which is already the order Sorted
        // gives, so written needs no sorting.
        EXPECT_EQ(Sorted(Absolute(Shape().states[state].cells, kHomeColumn, kHomeRow)), written);
        for (const SCell& cell : written) EXPECT_EQ(Shape().colour, bench.Matrix().GetCell(cell.column, cell.row));
    }
}

TEST_P(TetradShapeTest, TurnsComeBackAfterAFullCycle)
{
    CShapeBench bench(Shape());
    ASSERT_NO_FATAL_FAILURE(bench.Place(kHomeColumn, kHomeRow, 0));
    // Two turns for I, S and Z, four for J, L and T; the square's one turn changes nothing.
    for (int turn = 0; turn < StateCount(); ++turn) ASSERT_TRUE(bench.Tetrad().TryRotate());
    EXPECT_EQ(0, bench.Tetrad().GetRotationState());
    EXPECT_EQ(kHomeColumn, bench.Tetrad().GetColumn());
    EXPECT_EQ(kHomeRow, bench.Tetrad().GetRow());
    EXPECT_EQ(Sorted(Absolute(Shape().states[0].cells, kHomeColumn, kHomeRow)), Sorted(bench.LockedCells()));
}

// The first turn of each shape but O covers offset {0, -1}, which is row -1 at the spawn place and
// row 0 after one fall.
TEST_P(TetradShapeTest, OnlyTheSquareTurnsAtTheSpawnRowAndEveryShapeOneRowLower)
{
    CShapeBench bench(Shape());
    EXPECT_EQ(Shape().sourceValue == kShapeO, bench.Tetrad().TryRotate());
    EXPECT_EQ(0, bench.Tetrad().GetRotationState());
    ASSERT_TRUE(bench.Tetrad().TryMoveDown());
    EXPECT_TRUE(bench.Tetrad().TryRotate());
    // 1 % StateCount() is 0 for O, whose only state is 0, and 1 for the others.
    EXPECT_EQ(1 % StateCount(), bench.Tetrad().GetRotationState());
}

// Checks both directions: a block on any single spawn cell refuses, and blocks on all cells but
// these do not. The empty matrix comes first as the plain case.
TEST_P(TetradShapeTest, FitsAtSpawnLooksAtExactlyTheSpawnCells)
{
    {
        CShapeBench bench(Shape());
        EXPECT_TRUE(bench.Tetrad().FitsAtSpawn());
    }
    for (const SCell& cell : Shape().spawnCells)
    {
        SCOPED_TRACE(testing::Message() << "block at " << cell);
        CShapeBench bench(Shape());
        bench.Matrix().SetCell(cell.column, cell.row, kObstacle);
        EXPECT_FALSE(bench.Tetrad().FitsAtSpawn());
    }
    CShapeBench bench(Shape());
    for (int column = 0; column < CGameMatrix::kColumns; ++column)
        for (int row = 0; row < CGameMatrix::kRows; ++row)
            if (!Contains(Shape().spawnCells, {column, row}))
                bench.Matrix().SetCell(column, row, kObstacle);
    EXPECT_TRUE(bench.Tetrad().FitsAtSpawn());
}

// The tetrad stands at (4, 10) in its last state, yet blocks around that place refuse. So
// FitsAtSpawn tests the cells of state 0 at the tetrad's current column and row, not at column 4,
// row 0.
TEST_P(TetradShapeTest, FitsAtSpawnTestsTheFirstStateWhateverTheCurrentOne)
{
    CShapeBench bench(Shape());
    ASSERT_NO_FATAL_FAILURE(bench.Place(kHomeColumn, kHomeRow, StateCount() - 1));
    EXPECT_TRUE(bench.Tetrad().FitsAtSpawn());
    for (const SCell& cell : Absolute(Shape().states[0].cells, kHomeColumn, kHomeRow))
    {
        const int before = bench.Matrix().GetCell(cell.column, cell.row);
        bench.Matrix().SetCell(cell.column, cell.row, kObstacle);
        EXPECT_FALSE(bench.Tetrad().FitsAtSpawn()) << "block at " << cell;
        // Puts the old value back so that the next round again has a single block.
        bench.Matrix().SetCell(cell.column, cell.row, before);
    }
}

INSTANTIATE_TEST_SUITE_P(AllShapes, TetradShapeTest, testing::ValuesIn(AllShapes()), ShapeName);

// The long bar: a vertical I needs a column on its left and two on its right to
// lie down, a horizontal one a row above and two below to stand up.
class VerticalITurnTest : public testing::TestWithParam<int>
{
};

// Lying down covers columns column - 1 to column + 2. With ten columns, 0 to 9, this leaves 1 to
// 7: column 0 would need -1 and column 8 would need 10.
TEST_P(VerticalITurnTest, TurnsOnlyInColumnsOneToSeven)
{
    const int column = GetParam();
    CShapeBench bench(Shapes()[0]);
    ASSERT_NO_FATAL_FAILURE(bench.Place(4, 1, 1));
    while (bench.Tetrad().GetColumn() > column && bench.Tetrad().TryMoveLeft())
    {
    }
    while (bench.Tetrad().GetColumn() < column && bench.Tetrad().TryMoveRight())
    {
    }
    ASSERT_EQ(column, bench.Tetrad().GetColumn());
    EXPECT_EQ(column >= 1 && column <= 7, bench.Tetrad().TryRotate());
}

INSTANTIATE_TEST_SUITE_P(Columns, VerticalITurnTest, testing::Range(0, CGameMatrix::kColumns));

class HorizontalITurnTest : public testing::TestWithParam<int>
{
};

// Standing up covers rows row - 1 to row + 2. With 22 rows, 0 to 21, row 0 would need -1 and row
// 20 would need 22.
TEST_P(HorizontalITurnTest, TurnsOnlyInRowsOneToNineteen)
{
    const int row = GetParam();
    CShapeBench bench(Shapes()[0]);
    ASSERT_NO_FATAL_FAILURE(bench.Place(4, row, 0));
    EXPECT_EQ(row >= 1 && row <= 19, bench.Tetrad().TryRotate());
}

INSTANTIATE_TEST_SUITE_P(Rows, HorizontalITurnTest, testing::Range(0, CGameMatrix::kRows));

TEST(TetradITest, AVerticalBarWithItsFootOnTheFloorCannotFall)
{
    CShapeBench bench(Shapes()[0]);
    // The foot of the vertical bar is two rows below the reference cell: 19 + 2 = 21, the last
    // row.
    ASSERT_NO_FATAL_FAILURE(bench.Place(4, 19, 1));
    EXPECT_FALSE(bench.Tetrad().TryMoveDown());
    EXPECT_EQ(19, bench.Tetrad().GetRow());
}

// The horizontal bar lies in the reference row alone, so from row 0 it falls 21 times and stops in
// row 21.
TEST(TetradITest, FallsToTheFloorRowAndNoFurther)
{
    CShapeBench bench(Shapes()[0]);
    int falls = 0;
    while (bench.Tetrad().TryMoveDown()) ++falls;
    EXPECT_EQ(21, falls);
    EXPECT_EQ(21, bench.Tetrad().GetRow());
}
}  // namespace
