#include "tests/game/GameTestSupport.h"

#include <algorithm>

std::ostream& operator<<(std::ostream& out, const SCell& cell)
{
    return out << "(" << cell.column << ", " << cell.row << ")";
}

CGameMatrix::ShapeSource ScriptedShapes(std::vector<int> values)
{
    auto next = std::make_shared<size_t>(0);
    return [values, next]()
    {
        const int value = values[*next % values.size()];
        ++*next;
        return value;
    };
}

void CRecordingListener::Record(const std::string& event)
{
    events.push_back(event);
    SSnapshot snapshot;
    if (matrix)
    {
        snapshot.gameOver = matrix->IsGameOver();
        snapshot.hasCurrent = matrix->GetCurrentTetrad() != nullptr;
        snapshot.hasNext = matrix->GetNextTetrad() != nullptr;
        std::vector<int> cells;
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
