/*
 * Checks the grid's edges, its cell storage and its screen origin through CanOccupy, SetCell and
 * GetCell. Each test gets a fresh matrix whose shape source deals only kShapeO.
 */
#include <gtest/gtest.h>

#include "game/GameMatrix.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/ScriptedPlatform.h"

namespace
{
class MatrixCellsTest : public testing::Test
{
protected:
    CScriptedPlatform platform;
    CQuietListener listener;
    // Declared after the listener whose address it takes, so the listener is built first and
    // destroyed last.
    CGameMatrix matrix{&listener, ScriptedShapes({kShapeO})};
};

// Positions outside the grid, including those whose element number column * 22 + row
// would land on a real cell (22 is the top of column 1, -1 before the array).
class OutsideTheGridTest : public MatrixCellsTest, public testing::WithParamInterface<SCell>
{
};

TEST_P(OutsideTheGridTest, IsNeverFree)
{
    EXPECT_FALSE(matrix.CanOccupy(GetParam().column, GetParam().row));
}

// By element number, (3, 22) would alias (4, 0) at 88 and (1, -1) would alias (0, 21) at 21, while
// (10, 0) gives 220, one past the last cell. Each coordinate therefore needs its own range check.
INSTANTIATE_TEST_SUITE_P(Walls, OutsideTheGridTest,
                         testing::Values(SCell{-1, 5}, SCell{10, 5}, SCell{3, -1}, SCell{3, 22}, SCell{0, 22},
                                         SCell{1, -1}, SCell{-1, 21}, SCell{9, 22}, SCell{10, 0}, SCell{-1, 0}));

TEST_F(MatrixCellsTest, AnEmptyCellIsFreeAndAnyColourFillsIt)
{
    EXPECT_TRUE(matrix.CanOccupy(0, 0));
    EXPECT_TRUE(matrix.CanOccupy(9, 21));
    for (int colour = 1; colour <= 7; ++colour)
    {
        matrix.SetCell(2, 7, colour);
        EXPECT_FALSE(matrix.CanOccupy(2, 7)) << "colour " << colour;
    }
    matrix.SetCell(2, 7, 0);
    EXPECT_TRUE(matrix.CanOccupy(2, 7));
}

TEST_F(MatrixCellsTest, AColumnsBottomCellAndTheNextColumnsTopCellAreApart)
{
    // These two cells are neighbours in element order, 21 and 22, so an index off by one would
    // show up here.
    matrix.SetCell(0, 21, 3);
    EXPECT_FALSE(matrix.CanOccupy(0, 21));
    EXPECT_TRUE(matrix.CanOccupy(1, 0));
    EXPECT_EQ(0, matrix.GetCell(1, 0));
    matrix.SetCell(1, 0, 5);
    EXPECT_EQ(3, matrix.GetCell(0, 21));
    EXPECT_EQ(5, matrix.GetCell(1, 0));
}

TEST_F(MatrixCellsTest, TheOriginIsWhereTheTetradsPlaceTheirBlocks)
{
    EXPECT_EQ(280, matrix.GetOriginX());
    EXPECT_EQ(34, matrix.GetOriginY());
}
}  // namespace
