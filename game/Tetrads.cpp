/*
 * Works out whether a turn or step of a shape fits, and where its blocks are written and drawn.
 * Apart from the square's turn, a TryRotate or TryMove method asks IsFree about cells around the
 * current reference cell, and changes the state, column or row only after those tests pass.
 * LockIntoMatrix and DrawInMatrix look up the placement by that state, so a table row and the
 * tests written for it must be changed together. FitsAtSpawn and DrawCentered use the state 0
 * shape whatever the current state is.
 */
#include "game/Tetrads.h"

// Every shape spells out, for each of its rotation states, exactly the cells a move
// or turn newly covers: the cells it shares with its current placement are its own
// and need no test. Its placements, the cells it locks and draws, stand once in a
// table per shape. Offsets are (column, row) from the reference cell.

namespace
{
// The outer index is m_rotationState. At column 4, row 5, state 0 covers columns 3 to 6 of row 5,
// and state 1 covers rows 4 to 7 of column 4.
const CTetrad::CCellOffset kIPlacements[2][4] = {
    {{-1, 0}, {0, 0}, {1, 0}, {2, 0}},
    {{0, -1}, {0, 0}, {0, 1}, {0, 2}},
};
}  // namespace

CTetrad_I::CTetrad_I(CGameMatrix* matrix) : CTetrad(1, matrix) {}

// The bar turns about the reference cell, which is not its middle: upright, it reaches one row up
// and two rows down. Both states cover (0, 0), so that cell is not tested.
bool CTetrad_I::TryRotate()
{
    switch (m_rotationState)
    {
        case 0:
            if (!IsFree(0, -1) || !IsFree(0, 1) || !IsFree(0, 2))
                return false;
            m_rotationState = 1;
            return true;
        case 1:
            if (!IsFree(-1, 0) || !IsFree(1, 0) || !IsFree(2, 0))
                return false;
            m_rotationState = 0;
            return true;
    }
    // A state with no case is refused and nothing changes.
    return false;
}

// Lying, the bar needs just the cell before its left end, as its other blocks land on cells it
// already holds. Upright, it shares no cell with the next column and needs four.
bool CTetrad_I::TryMoveLeft()
{
    switch (m_rotationState)
    {
        case 0:
            if (!IsFree(-2, 0))
                return false;
            break;
        case 1:
            if (!IsFree(-1, -1) || !IsFree(-1, 0) || !IsFree(-1, 1) || !IsFree(-1, 2))
                return false;
            break;
        default:
            return false;
    }
    // The offsets tested above count from the old column, so the step comes after the tests.
    --m_column;
    return true;
}

// The lying bar ends at offset 2 on this side, so the test is at 3, while TryMoveLeft tests -2 for
// the end at -1.
bool CTetrad_I::TryMoveRight()
{
    switch (m_rotationState)
    {
        case 0:
            if (!IsFree(3, 0))
                return false;
            break;
        case 1:
            if (!IsFree(1, -1) || !IsFree(1, 0) || !IsFree(1, 1) || !IsFree(1, 2))
                return false;
            break;
        default:
            return false;
    }
    ++m_column;
    return true;
}

// The costs swap against the sideways moves: the lying bar needs four cells beneath it, the
// upright one just the cell under its foot, (0, 3).
bool CTetrad_I::TryMoveDown()
{
    switch (m_rotationState)
    {
        case 0:
            if (!IsFree(-1, 1) || !IsFree(0, 1) || !IsFree(1, 1) || !IsFree(2, 1))
                return false;
            break;
        case 1:
            if (!IsFree(0, 3))
                return false;
            break;
        default:
            return false;
    }
    // Rows count downward, so a fall adds one.
    ++m_row;
    return true;
}

void CTetrad_I::LockIntoMatrix()
{
    LockPlacement(kIPlacements[m_rotationState]);
}

// Tests the whole shape, since a new piece holds no cells yet that could be left out. At the
// starting column 4 and row 0 these are columns 3 to 6 of row 0.
bool CTetrad_I::FitsAtSpawn()
{
    return IsFree(-1, 0) && IsFree(0, 0) && IsFree(1, 0) && IsFree(2, 0);
}

void CTetrad_I::DrawInMatrix()
{
    DrawPlacement(kIPlacements[m_rotationState]);
}

void CTetrad_I::DrawCentered(const CIntRect& area)
{
    int x0 = 0;
    int y0 = 0;
    // The box is 4 by 1 blocks and its cells count from the left edge, so table columns -1 to 2
    // become 0 to 3.
    GetCenteredOrigin(area, 4, 1, x0, y0);
    DrawPreviewCell(x0, y0, 0, 0);
    DrawPreviewCell(x0, y0, 1, 0);
    DrawPreviewCell(x0, y0, 2, 0);
    DrawPreviewCell(x0, y0, 3, 0);
}

namespace
{
// A clockwise quarter turn takes (column, row) to (-row, column), so the foot goes from (1, 1) to
// (-1, 1), (-1, -1), (1, -1) and back.
const CTetrad::CCellOffset kJPlacements[4][4] = {
    {{-1, 0}, {0, 0}, {1, 0}, {1, 1}},
    {{0, -1}, {0, 0}, {0, 1}, {-1, 1}},
    {{-1, -1}, {-1, 0}, {0, 0}, {1, 0}},
    {{0, -1}, {1, -1}, {0, 0}, {0, 1}},
};
}  // namespace

// Colours follow another order than dealt values: the J is colour 2 here but value 5 in a deal.
CTetrad_J::CTetrad_J(CGameMatrix* matrix) : CTetrad(2, matrix) {}

// Steps through 0, 1, 2, 3 and back to 0. Neighbouring states share just the reference cell, so a
// turn has three new cells to test.
bool CTetrad_J::TryRotate()
{
    switch (m_rotationState)
    {
        case 0:
            if (!IsFree(0, -1) || !IsFree(-1, 1) || !IsFree(0, 1))
                return false;
            m_rotationState = 1;
            return true;
        case 1:
            if (!IsFree(-1, -1) || !IsFree(-1, 0) || !IsFree(1, 0))
                return false;
            m_rotationState = 2;
            return true;
        case 2:
            if (!IsFree(0, -1) || !IsFree(1, -1) || !IsFree(0, 1))
                return false;
            m_rotationState = 3;
            return true;
        case 3:
            if (!IsFree(-1, 0) || !IsFree(1, 0) || !IsFree(1, 1))
                return false;
            m_rotationState = 0;
            return true;
    }
    return false;
}

// A block gives a test when the cell to its left is not part of the piece. In state 0 that holds
// for (-1, 0) and (1, 1), hence (-2, 0) and (0, 1).
bool CTetrad_J::TryMoveLeft()
{
    switch (m_rotationState)
    {
        case 0:
            if (!IsFree(-2, 0) || !IsFree(0, 1))
                return false;
            break;
        case 1:
            // The foot at (-1, 1) stands in front of the block at (0, 1), so the lowest row is
            // tested one column further left than the two above.
            if (!IsFree(-1, -1) || !IsFree(-1, 0) || !IsFree(-2, 1))
                return false;
            break;
        case 2:
            if (!IsFree(-2, -1) || !IsFree(-2, 0))
                return false;
            break;
        case 3:
            if (!IsFree(-1, -1) || !IsFree(-1, 0) || !IsFree(-1, 1))
                return false;
            break;
        default:
            return false;
    }
    --m_column;
    return true;
}

bool CTetrad_J::TryMoveRight()
{
    switch (m_rotationState)
    {
        case 0:
            if (!IsFree(2, 0) || !IsFree(2, 1))
                return false;
            break;
        case 1:
            if (!IsFree(1, -1) || !IsFree(1, 0) || !IsFree(1, 1))
                return false;
            break;
        case 2:
            // The block at (-1, -1) is alone in its row, so the cell to its right is tested
            // although it lies within the piece's three columns.
            if (!IsFree(0, -1) || !IsFree(2, 0))
                return false;
            break;
        case 3:
            if (!IsFree(2, -1) || !IsFree(1, 0) || !IsFree(1, 1))
                return false;
            break;
        default:
            return false;
    }
    ++m_column;
    return true;
}

// Gives one test per column the piece covers, just under its lowest block there. In state 0 the
// foot reaches row 1, so its test is at (1, 2), one row below the others.
bool CTetrad_J::TryMoveDown()
{
    switch (m_rotationState)
    {
        case 0:
            if (!IsFree(-1, 1) || !IsFree(0, 1) || !IsFree(1, 2))
                return false;
            break;
        case 1:
            if (!IsFree(-1, 2) || !IsFree(0, 2))
                return false;
            break;
        case 2:
            if (!IsFree(-1, 1) || !IsFree(0, 1) || !IsFree(1, 1))
                return false;
            break;
        case 3:
            // The arm at (1, -1) overhangs, so (1, 0) beside the stem must be free too.
            if (!IsFree(1, 0) || !IsFree(0, 2))
                return false;
            break;
        default:
            return false;
    }
    ++m_row;
    return true;
}

void CTetrad_J::LockIntoMatrix()
{
    // DrawInMatrix reads the same table row, so the blocks are locked where they are drawn.
    LockPlacement(kJPlacements[m_rotationState]);
}

bool CTetrad_J::FitsAtSpawn()
{
    // These are the cells of row 0 of kJPlacements written out again, so the two must stay alike.
    return IsFree(-1, 0) && IsFree(0, 0) && IsFree(1, 0) && IsFree(1, 1);
}

void CTetrad_J::DrawInMatrix()
{
    DrawPlacement(kJPlacements[m_rotationState]);
}

void CTetrad_J::DrawCentered(const CIntRect& area)
{
    int x0 = 0;
    int y0 = 0;
    // Box columns are the table's plus one: the foot at (1, 1) is drawn at (2, 1).
    GetCenteredOrigin(area, 3, 2, x0, y0);
    DrawPreviewCell(x0, y0, 0, 0);
    DrawPreviewCell(x0, y0, 1, 0);
    DrawPreviewCell(x0, y0, 2, 0);
    DrawPreviewCell(x0, y0, 2, 1);
}

namespace
{
// State 0 is the J's mirrored left to right. The foot starts at (-1, 1) and the clockwise turns
// take it to (-1, -1), (1, -1) and (1, 1).
const CTetrad::CCellOffset kLPlacements[4][4] = {
    {{-1, 0}, {0, 0}, {1, 0}, {-1, 1}},
    {{-1, -1}, {0, -1}, {0, 0}, {0, 1}},
    {{1, -1}, {-1, 0}, {0, 0}, {1, 0}},
    {{0, -1}, {0, 0}, {0, 1}, {1, 1}},
};
}  // namespace

CTetrad_L::CTetrad_L(CGameMatrix* matrix) : CTetrad(3, matrix) {}

// As with the J, a state and its follower have just (0, 0) in common, which leaves three tests for
// a turn.
bool CTetrad_L::TryRotate()
{
    switch (m_rotationState)
    {
        case 0:
            if (!IsFree(-1, -1) || !IsFree(0, -1) || !IsFree(0, 1))
                return false;
            m_rotationState = 1;
            return true;
        case 1:
            if (!IsFree(1, -1) || !IsFree(-1, 0) || !IsFree(1, 0))
                return false;
            m_rotationState = 2;
            return true;
        case 2:
            if (!IsFree(0, -1) || !IsFree(0, 1) || !IsFree(1, 1))
                return false;
            m_rotationState = 3;
            return true;
        case 3:
            if (!IsFree(-1, 0) || !IsFree(1, 0) || !IsFree(-1, 1))
                return false;
            m_rotationState = 0;
            return true;
    }
    return false;
}

bool CTetrad_L::TryMoveLeft()
{
    switch (m_rotationState)
    {
        case 0:
            if (!IsFree(-2, 0) || !IsFree(-2, 1))
                return false;
            break;
        case 1:
            if (!IsFree(-2, -1) || !IsFree(-1, 0) || !IsFree(-1, 1))
                return false;
            break;
        case 2:
            // The raised block at (1, -1) has no neighbour in its row and moves in above the
            // reference cell.
            if (!IsFree(0, -1) || !IsFree(-2, 0))
                return false;
            break;
        case 3:
            if (!IsFree(-1, -1) || !IsFree(-1, 0) || !IsFree(-1, 1))
                return false;
            break;
        default:
            return false;
    }
    --m_column;
    return true;
}

bool CTetrad_L::TryMoveRight()
{
    switch (m_rotationState)
    {
        case 0:
            // The foot moves from (-1, 1) to under the reference cell, so (0, 1) is needed as well
            // as the cell ahead of the bar.
            if (!IsFree(2, 0) || !IsFree(0, 1))
                return false;
            break;
        case 1:
            if (!IsFree(1, -1) || !IsFree(1, 0) || !IsFree(1, 1))
                return false;
            break;
        case 2:
            if (!IsFree(2, -1) || !IsFree(2, 0))
                return false;
            break;
        case 3:
            if (!IsFree(1, -1) || !IsFree(1, 0) || !IsFree(2, 1))
                return false;
            break;
        default:
            return false;
    }
    ++m_column;
    return true;
}

bool CTetrad_L::TryMoveDown()
{
    switch (m_rotationState)
    {
        case 0:
            if (!IsFree(0, 1) || !IsFree(1, 1) || !IsFree(-1, 2))
                return false;
            break;
        case 1:
            // The block at (-1, -1) hangs beside the stem and drops to (-1, 0), two rows above the
            // stem's own test.
            if (!IsFree(-1, 0) || !IsFree(0, 2))
                return false;
            break;
        case 2:
            if (!IsFree(-1, 1) || !IsFree(0, 1) || !IsFree(1, 1))
                return false;
            break;
        case 3:
            if (!IsFree(0, 2) || !IsFree(1, 2))
                return false;
            break;
        default:
            return false;
    }
    ++m_row;
    return true;
}

void CTetrad_L::LockIntoMatrix()
{
    LockPlacement(kLPlacements[m_rotationState]);
}

bool CTetrad_L::FitsAtSpawn()
{
    return IsFree(-1, 0) && IsFree(0, 0) && IsFree(1, 0) && IsFree(-1, 1);
}

void CTetrad_L::DrawInMatrix()
{
    DrawPlacement(kLPlacements[m_rotationState]);
}

void CTetrad_L::DrawCentered(const CIntRect& area)
{
    int x0 = 0;
    int y0 = 0;
    // With the column raised by one, the foot at (-1, 1) takes the box's lower left cell.
    GetCenteredOrigin(area, 3, 2, x0, y0);
    DrawPreviewCell(x0, y0, 0, 0);
    DrawPreviewCell(x0, y0, 1, 0);
    DrawPreviewCell(x0, y0, 2, 0);
    DrawPreviewCell(x0, y0, 0, 1);
}

namespace
{
// One row is enough: m_rotationState starts at 0 and this shape's TryRotate leaves it there.
const CTetrad::CCellOffset kOPlacements[1][4] = {
    {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
};
}  // namespace

CTetrad_O::CTetrad_O(CGameMatrix* matrix) : CTetrad(4, matrix) {}

// Reports success even when the square is hemmed in, since no new cell is covered.
bool CTetrad_O::TryRotate()
{
    // The square looks the same every way round.
    return true;
}

bool CTetrad_O::TryMoveLeft()
{
    // With one state there is no switch; the two blocks of the left side each need the cell beyond
    // them.
    if (!IsFree(-1, 0) || !IsFree(-1, 1))
        return false;
    --m_column;
    return true;
}

bool CTetrad_O::TryMoveRight()
{
    // The right side is at offset 1, so the tests are at 2; the reference cell is on the left, not
    // in the middle.
    if (!IsFree(2, 0) || !IsFree(2, 1))
        return false;
    ++m_column;
    return true;
}

bool CTetrad_O::TryMoveDown()
{
    if (!IsFree(0, 2) || !IsFree(1, 2))
        return false;
    ++m_row;
    return true;
}

void CTetrad_O::LockIntoMatrix()
{
    LockPlacement(kOPlacements[m_rotationState]);
}

bool CTetrad_O::FitsAtSpawn()
{
    return IsFree(0, 0) && IsFree(1, 0) && IsFree(0, 1) && IsFree(1, 1);
}

void CTetrad_O::DrawInMatrix()
{
    DrawPlacement(kOPlacements[m_rotationState]);
}

void CTetrad_O::DrawCentered(const CIntRect& area)
{
    int x0 = 0;
    int y0 = 0;
    // The table already starts at column 0, so box cells and table offsets are equal here.
    GetCenteredOrigin(area, 2, 2, x0, y0);
    DrawPreviewCell(x0, y0, 0, 0);
    DrawPreviewCell(x0, y0, 1, 0);
    DrawPreviewCell(x0, y0, 0, 1);
    DrawPreviewCell(x0, y0, 1, 1);
}

namespace
{
// State 1 is state 0 turned a quarter anticlockwise, (column, row) going to (row, -column): (-1,
// 1) becomes (1, 1). The next turn goes back the other way.
const CTetrad::CCellOffset kSPlacements[2][4] = {
    {{0, 0}, {1, 0}, {-1, 1}, {0, 1}},
    {{0, -1}, {0, 0}, {1, 0}, {1, 1}},
};
}  // namespace

CTetrad_S::CTetrad_S(CGameMatrix* matrix) : CTetrad(5, matrix) {}

// Both states hold (0, 0) and (1, 0), so two new cells are left to test whichever way it turns.
bool CTetrad_S::TryRotate()
{
    switch (m_rotationState)
    {
        case 0:
            if (!IsFree(0, -1) || !IsFree(1, 1))
                return false;
            m_rotationState = 1;
            return true;
        case 1:
            if (!IsFree(-1, 1) || !IsFree(0, 1))
                return false;
            m_rotationState = 0;
            return true;
    }
    return false;
}

bool CTetrad_S::TryMoveLeft()
{
    switch (m_rotationState)
    {
        case 0:
            // The rows are staggered, so the lower one is tested a column further left than the
            // upper.
            if (!IsFree(-1, 0) || !IsFree(-2, 1))
                return false;
            break;
        case 1:
            // The lowest block, (1, 1), moves to (0, 1), under the reference cell.
            if (!IsFree(-1, -1) || !IsFree(-1, 0) || !IsFree(0, 1))
                return false;
            break;
        default:
            return false;
    }
    --m_column;
    return true;
}

bool CTetrad_S::TryMoveRight()
{
    switch (m_rotationState)
    {
        case 0:
            if (!IsFree(2, 0) || !IsFree(1, 1))
                return false;
            break;
        case 1:
            if (!IsFree(1, -1) || !IsFree(2, 0) || !IsFree(2, 1))
                return false;
            break;
        default:
            return false;
    }
    ++m_column;
    return true;
}

bool CTetrad_S::TryMoveDown()
{
    switch (m_rotationState)
    {
        case 0:
            // The upper right block overhangs and needs (1, 1), a row higher than the tests under
            // the lower pair.
            if (!IsFree(1, 1) || !IsFree(-1, 2) || !IsFree(0, 2))
                return false;
            break;
        case 1:
            if (!IsFree(0, 1) || !IsFree(1, 2))
                return false;
            break;
        default:
            return false;
    }
    ++m_row;
    return true;
}

void CTetrad_S::LockIntoMatrix()
{
    LockPlacement(kSPlacements[m_rotationState]);
}

bool CTetrad_S::FitsAtSpawn()
{
    return IsFree(0, 0) && IsFree(1, 0) && IsFree(-1, 1) && IsFree(0, 1);
}

void CTetrad_S::DrawInMatrix()
{
    DrawPlacement(kSPlacements[m_rotationState]);
}

void CTetrad_S::DrawCentered(const CIntRect& area)
{
    int x0 = 0;
    int y0 = 0;
    // Table column 0 is the middle of the three box columns, so the upper pair starts at box
    // column 1 and the lower pair at 0.
    GetCenteredOrigin(area, 3, 2, x0, y0);
    DrawPreviewCell(x0, y0, 1, 0);
    DrawPreviewCell(x0, y0, 2, 0);
    DrawPreviewCell(x0, y0, 0, 1);
    DrawPreviewCell(x0, y0, 1, 1);
}

namespace
{
// The stem points down, left, up and right in states 0 to 3, around a centre at (0, 0).
const CTetrad::CCellOffset kTPlacements[4][4] = {
    {{-1, 0}, {0, 0}, {1, 0}, {0, 1}},
    {{0, -1}, {-1, 0}, {0, 0}, {0, 1}},
    {{0, -1}, {-1, 0}, {0, 0}, {1, 0}},
    {{0, -1}, {0, 0}, {1, 0}, {0, 1}},
};
}  // namespace

CTetrad_T::CTetrad_T(CGameMatrix* matrix) : CTetrad(6, matrix) {}

// A state leaves one of the reference cell's four neighbours empty, and the turn fills that gap
// and opens the next. So one test is enough: state 0 lacks (0, -1), and state 1 takes it and gives
// up (1, 0).
bool CTetrad_T::TryRotate()
{
    switch (m_rotationState)
    {
        case 0:
            if (!IsFree(0, -1))
                return false;
            m_rotationState = 1;
            return true;
        case 1:
            if (!IsFree(1, 0))
                return false;
            m_rotationState = 2;
            return true;
        case 2:
            if (!IsFree(0, 1))
                return false;
            m_rotationState = 3;
            return true;
        case 3:
            if (!IsFree(-1, 0))
                return false;
            m_rotationState = 0;
            return true;
    }
    return false;
}

bool CTetrad_T::TryMoveLeft()
{
    switch (m_rotationState)
    {
        case 0:
            if (!IsFree(-2, 0) || !IsFree(-1, 1))
                return false;
            break;
        case 1:
            // The stem leads, so the middle row is tested at -2 and the rows above and below at
            // -1.
            if (!IsFree(-1, -1) || !IsFree(-2, 0) || !IsFree(-1, 1))
                return false;
            break;
        case 2:
            if (!IsFree(-1, -1) || !IsFree(-2, 0))
                return false;
            break;
        case 3:
            if (!IsFree(-1, -1) || !IsFree(-1, 0) || !IsFree(-1, 1))
                return false;
            break;
        default:
            return false;
    }
    --m_column;
    return true;
}

// Mirrors TryMoveLeft with states 1 and 3 changing roles: here state 3 has the stem in front and
// tests (2, 0).
bool CTetrad_T::TryMoveRight()
{
    switch (m_rotationState)
    {
        case 0:
            if (!IsFree(2, 0) || !IsFree(1, 1))
                return false;
            break;
        case 1:
            if (!IsFree(1, -1) || !IsFree(1, 0) || !IsFree(1, 1))
                return false;
            break;
        case 2:
            if (!IsFree(1, -1) || !IsFree(2, 0))
                return false;
            break;
        case 3:
            if (!IsFree(1, -1) || !IsFree(2, 0) || !IsFree(1, 1))
                return false;
            break;
        default:
            return false;
    }
    ++m_column;
    return true;
}

bool CTetrad_T::TryMoveDown()
{
    switch (m_rotationState)
    {
        case 0:
            // The arms end a row above the stem, so their tests are at row 1 and the stem's is at
            // row 2.
            if (!IsFree(-1, 1) || !IsFree(1, 1) || !IsFree(0, 2))
                return false;
            break;
        case 1:
            if (!IsFree(-1, 1) || !IsFree(0, 2))
                return false;
            break;
        case 2:
            // The stem points up and the underside is flat, so the three tests lie in one row.
            if (!IsFree(-1, 1) || !IsFree(0, 1) || !IsFree(1, 1))
                return false;
            break;
        case 3:
            if (!IsFree(1, 1) || !IsFree(0, 2))
                return false;
            break;
        default:
            return false;
    }
    ++m_row;
    return true;
}

void CTetrad_T::LockIntoMatrix()
{
    LockPlacement(kTPlacements[m_rotationState]);
}

bool CTetrad_T::FitsAtSpawn()
{
    // At column 4, row 0 this asks for columns 3 to 5 of row 0 and column 4 of row 1.
    return IsFree(-1, 0) && IsFree(0, 0) && IsFree(1, 0) && IsFree(0, 1);
}

void CTetrad_T::DrawInMatrix()
{
    DrawPlacement(kTPlacements[m_rotationState]);
}

void CTetrad_T::DrawCentered(const CIntRect& area)
{
    int x0 = 0;
    int y0 = 0;
    GetCenteredOrigin(area, 3, 2, x0, y0);
    DrawPreviewCell(x0, y0, 0, 0);
    DrawPreviewCell(x0, y0, 1, 0);
    DrawPreviewCell(x0, y0, 2, 0);
    DrawPreviewCell(x0, y0, 1, 1);
}

namespace
{
// State 1 is state 0 turned a quarter clockwise, the opposite way to the S: (1, 1) goes to (-1,
// 1).
const CTetrad::CCellOffset kZPlacements[2][4] = {
    {{-1, 0}, {0, 0}, {0, 1}, {1, 1}},
    {{0, -1}, {-1, 0}, {0, 0}, {-1, 1}},
};
}  // namespace

CTetrad_Z::CTetrad_Z(CGameMatrix* matrix) : CTetrad(7, matrix) {}

// The states have (-1, 0) and (0, 0) in common, so a turn tests the two remaining cells of the
// state it leads to.
bool CTetrad_Z::TryRotate()
{
    switch (m_rotationState)
    {
        case 0:
            if (!IsFree(0, -1) || !IsFree(-1, 1))
                return false;
            m_rotationState = 1;
            return true;
        case 1:
            if (!IsFree(0, 1) || !IsFree(1, 1))
                return false;
            m_rotationState = 0;
            return true;
    }
    return false;
}

bool CTetrad_Z::TryMoveLeft()
{
    switch (m_rotationState)
    {
        case 0:
            if (!IsFree(-2, 0) || !IsFree(-1, 1))
                return false;
            break;
        case 1:
            // The upper block is at column 0 and the two below it begin at -1, hence one test at
            // -1 and two at -2.
            if (!IsFree(-1, -1) || !IsFree(-2, 0) || !IsFree(-2, 1))
                return false;
            break;
        default:
            return false;
    }
    --m_column;
    return true;
}

bool CTetrad_Z::TryMoveRight()
{
    switch (m_rotationState)
    {
        case 0:
            // The upper row ends at (0, 0) and the lower at (1, 1), so the lower is tested a
            // column further right.
            if (!IsFree(1, 0) || !IsFree(2, 1))
                return false;
            break;
        case 1:
            if (!IsFree(1, -1) || !IsFree(1, 0) || !IsFree(0, 1))
                return false;
            break;
        default:
            return false;
    }
    ++m_column;
    return true;
}

bool CTetrad_Z::TryMoveDown()
{
    switch (m_rotationState)
    {
        case 0:
            if (!IsFree(-1, 1) || !IsFree(0, 2) || !IsFree(1, 2))
                return false;
            break;
        case 1:
            // Column 0 ends at the reference cell and column -1 a row lower, so the tests are at
            // rows 1 and 2.
            if (!IsFree(0, 1) || !IsFree(-1, 2))
                return false;
            break;
        default:
            return false;
    }
    ++m_row;
    return true;
}

void CTetrad_Z::LockIntoMatrix()
{
    LockPlacement(kZPlacements[m_rotationState]);
}

bool CTetrad_Z::FitsAtSpawn()
{
    return IsFree(-1, 0) && IsFree(0, 0) && IsFree(0, 1) && IsFree(1, 1);
}

void CTetrad_Z::DrawInMatrix()
{
    DrawPlacement(kZPlacements[m_rotationState]);
}

void CTetrad_Z::DrawCentered(const CIntRect& area)
{
    int x0 = 0;
    int y0 = 0;
    // The upper pair fills box columns 0 and 1, the lower pair 1 and 2, which is the table with
    // one added to the column.
    GetCenteredOrigin(area, 3, 2, x0, y0);
    DrawPreviewCell(x0, y0, 0, 0);
    DrawPreviewCell(x0, y0, 1, 0);
    DrawPreviewCell(x0, y0, 1, 1);
    DrawPreviewCell(x0, y0, 2, 1);
}
