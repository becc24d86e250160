/*
 * Supplies the matrix tests with a scripted shape sequence, a listener that logs events, helpers
 * that lay out and read cells, and checks on read-back screens. The cell helpers go through
 * GetCell and SetCell and take 0 as an empty cell. The screen checks compare exact RGB values with
 * kBlockColours, so a blended or scaled block does not match.
 */
#include "tests/game/GameTestSupport.h"

#include <algorithm>

#include "tests/game/FixtureColours.h"

std::ostream& operator<<(std::ostream& out, const SCell& cell)
{
    return out << "(" << cell.column << ", " << cell.row << ")";
}

CGameMatrix::ShapeSource ScriptedShapes(std::vector<int> values)
{
    // The position lives behind a shared_ptr, so copies of the returned callable advance one
    // common sequence instead of each starting over.
    auto next = std::make_shared<size_t>(0);
    return [values, next]()
    {
        // values must not be empty, because the index is taken modulo its size. With {0, 1} the
        // calls give 0, 1, 0.
        const int value = values[*next % values.size()];
        ++*next;
        return value;
    };
}

void CRecordingListener::Record(const std::string& event)
{
    events.push_back(event);
    SSnapshot snapshot;
    // An event that comes before matrix is set records an all-false snapshot and adds nothing to
    // cellsAtEvent, so from then on the indices of cellsAtEvent fall behind those of events.
    if (matrix)
    {
        snapshot.gameOver = matrix->IsGameOver();
        snapshot.hasCurrent = matrix->GetCurrentTetrad() != nullptr;
        snapshot.hasNext = matrix->GetNextTetrad() != nullptr;
        std::vector<int> cells;
        // Cells are stored column after column, so (column, row) is found at column * kRows + row.
        for (int column = 0; column < CGameMatrix::kColumns; ++column)
            for (int row = 0; row < CGameMatrix::kRows; ++row) cells.push_back(matrix->GetCell(column, row));
        cellsAtEvent.push_back(cells);
    }
    snapshots.push_back(snapshot);
}

Cells OccupiedCells(const CGameMatrix& matrix, int colour)
{
    Cells cells;
    for (int column = 0; column < CGameMatrix::kColumns; ++column)
        for (int row = 0; row < CGameMatrix::kRows; ++row)
            if (matrix.GetCell(column, row) == colour)
                cells.push_back({column, row});
    return cells;
}

void FillCells(CGameMatrix& matrix, const Cells& cells, int colour)
{
    for (const SCell& cell : cells) matrix.SetCell(cell.column, cell.row, colour);
}

void FillRowExcept(CGameMatrix& matrix, int row, const std::vector<int>& gaps, int colour)
{
    for (int column = 0; column < CGameMatrix::kColumns; ++column)
        if (std::find(gaps.begin(), gaps.end(), column) == gaps.end())
            matrix.SetCell(column, row, colour);
}

bool IsEmpty(const CGameMatrix& matrix)
{
    for (int column = 0; column < CGameMatrix::kColumns; ++column)
        for (int row = 0; row < CGameMatrix::kRows; ++row)
            if (matrix.GetCell(column, row) != 0)
                return false;
    return true;
}

namespace screen
{
namespace
{
constexpr int kBlockSize = 24;

bool IsBlockColour(const CHeadlessGL::Rgb& pixel, int colour)
{
    // colour must be 1 to 7; 0, the empty cell, would index before the array.
    const SFixtureRgb& expected = kBlockColours[colour - 1];
    return pixel.r == expected.r && pixel.g == expected.g && pixel.b == expected.b;
}
}  // namespace

int CountBlockPixels(const CHeadlessGL::Image& image, int colour)
{
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (IsBlockColour(image.At(x, y), colour))
                ++count;
    return count;
}

testing::AssertionResult BlocksAt(const CHeadlessGL::Image& image, int colour, const std::vector<SCell>& topLefts)
{
    int visible = 0;
    for (const SCell& corner : topLefts)
    {
        int inside = 0;
        for (int y = corner.row; y < corner.row + kBlockSize; ++y)
        {
            for (int x = corner.column; x < corner.column + kBlockSize; ++x)
            {
                // A block may hang over the screen's edge: its hidden pixels are skipped and not
                // expected in the total either.
                if (x < 0 || y < 0 || x >= image.width || y >= image.height)
                    continue;
                if (!IsBlockColour(image.At(x, y), colour))
                    return testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") of the block at " << corner << " is " << image.At(x, y);
                ++inside;
            }
        }
        visible += inside;
    }
    // Each block has matched by now, so a larger total means stray pixels elsewhere. Two whole
    // blocks expect 2 x 576 = 1152; overlapping corners would count shared pixels twice and fail.
    const int total = CountBlockPixels(image, colour);
    if (total != visible)
        return testing::AssertionFailure()
               << total << " pixels of colour " << colour << " on the screen, " << visible << " expected";
    return testing::AssertionSuccess();
}

bool CellShows(const CHeadlessGL::Image& image, int column, int row, int colour)
{
    const int x = 280 + kBlockSize * column;
    const int y = 34 + kBlockSize * row;
    // Two opposite corners and the middle stand for the whole block. Cell (2, 3) starts at (328,
    // 106) and ends at (351, 129).
    return IsBlockColour(image.At(x, y), colour) && IsBlockColour(image.At(x + 23, y + 23), colour) &&
           IsBlockColour(image.At(x + 12, y + 12), colour);
}
}  // namespace screen
