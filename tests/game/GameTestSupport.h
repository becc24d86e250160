#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/GameMatrix.h"
#include "game/MatrixEventsListener.h"
#include "tests/support/HeadlessGL.h"

// Source values of the shapes, as the matrix maps them.
enum ShapeValue : int
{
    kShapeI = 0,
    kShapeO = 1,
    kShapeS = 2,
    kShapeZ = 3,
    kShapeT = 4,
    kShapeJ = 5,
    kShapeL = 6,
};

struct SCell
{
    int column;
    int row;
    bool operator==(const SCell& other) const { return column == other.column && row == other.row; }
};
std::ostream& operator<<(std::ostream& out, const SCell& cell);
using Cells = std::vector<SCell>;

// Deals the given values in turn, starting over at the end.
CGameMatrix::ShapeSource ScriptedShapes(std::vector<int> values);

// Takes the events and does nothing with them, for tests that only need a matrix.
class CQuietListener : public CMatrixEventsListener
{
public:
    void OnFullRowFound() override {}
    void OnRowsCleared(int) override {}
    void OnSpawnBlocked() override {}
};

// Writes down every event, and what the matrix looked like at the moment of it.
class CRecordingListener : public CMatrixEventsListener
{
public:
    CGameMatrix* matrix = nullptr;  // set once the matrix exists
    std::vector<std::string> events;

    struct SSnapshot
    {
        bool gameOver = false;
        bool hasCurrent = false;
        bool hasNext = false;
    };
    std::vector<SSnapshot> snapshots;  // one per event
    std::vector<std::vector<int>> cellsAtEvent;

    void OnFullRowFound() override { Record("FullRow"); }
    void OnRowsCleared(int count) override { Record("RowsCleared " + std::to_string(count)); }
    void OnSpawnBlocked() override { Record("SpawnBlocked"); }

private:
    void Record(const std::string& event);
};

// Every cell that holds colour, column by column.
Cells OccupiedCells(const CGameMatrix& matrix, int colour);
// Cells (column, row) that hold colour, for a matrix a test laid out.
void FillCells(CGameMatrix& matrix, const Cells& cells, int colour);
// Fills row with colour except in the columns listed.
void FillRowExcept(CGameMatrix& matrix, int row, const std::vector<int>& gaps, int colour);
bool IsEmpty(const CGameMatrix& matrix);

// Checks on a read-back screen, with the fixture pictures loaded.
namespace screen
{
// Pixels of exactly the colour of block colour (1 to 7) anywhere on the screen.
int CountBlockPixels(const CHeadlessGL::Image& image, int colour);
// True when the 24 x 24 block of colour lies with its top-left at each point given
// and nowhere else on the screen.
testing::AssertionResult BlocksAt(const CHeadlessGL::Image& image, int colour, const std::vector<SCell>& topLefts);
// Whether a block of colour fills the matrix cell (column, row).
bool CellShows(const CHeadlessGL::Image& image, int column, int row, int colour);
}  // namespace screen
