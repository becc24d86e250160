/*
 * Holds what the shapes share: the block sprite, the reference cell and the step from offsets to
 * grid cells or pixels. IsFree, LockPlacement and DrawPlacement add m_column and m_row to the
 * offsets a shape hands them, so a piece moves by changing those two alone. The preview reads
 * neither: it works from the box origin that GetCenteredOrigin gives.
 */
#include "game/Tetrad.h"

#include <cassert>

#include "game/GameMatrix.h"

namespace
{
// Regions of the seven blocks in "Block.PNG", colour 1 first.
const CIntRect kBlockRegions[7] = {
    {0, 24, 0, 24},   {0, 24, 24, 48}, {0, 24, 48, 72},  {0, 24, 72, 96},
    {0, 24, 96, 120}, {24, 48, 0, 24}, {24, 48, 24, 48},
};
}  // namespace

const CIntRect& CTetrad::GetBlockRegion(int colour)
{
    assert(colour >= 1 && colour <= 7);
    // Colours count from 1 and the table from 0, so colour 6 reads entry 5.
    return kBlockRegions[colour - 1];
}

CTetrad::CTetrad(int colour, CGameMatrix* matrix) : m_matrix(matrix), m_colour(colour)
{
    assert(matrix != nullptr);
    m_blockSprite = CreateSprite("Block.PNG", GetBlockRegion(colour));
}

bool CTetrad::IsFree(int columnOffset, int rowOffset) const
{
    return m_matrix->CanOccupy(m_column + columnOffset, m_row + rowOffset);
}

void CTetrad::LockPlacement(const CCellOffset (&cells)[4])
{
    for (const CCellOffset& cell : cells)
    {
        const int column = m_column + cell.column;
        const int row = m_row + cell.row;
        // A block above the grid has a negative row: offset -1 at row 0 gives -1. It is left out
        // and the other blocks are still written.
        if (column >= 0 && column < CGameMatrix::kColumns && row >= 0 && row < CGameMatrix::kRows)
            m_matrix->SetCell(column, row, m_colour);
    }
}

void CTetrad::DrawPlacement(const CCellOffset (&cells)[4]) const
{
    for (const CCellOffset& cell : cells)
        m_blockSprite->DrawAt(m_matrix->GetOriginX() + CGameMatrix::kCellSize * (m_column + cell.column),
                              m_matrix->GetOriginY() + CGameMatrix::kCellSize * (m_row + cell.row));
}

void CTetrad::GetCenteredOrigin(const CIntRect& area, int width, int height, int& x0, int& y0)
{
    // C++ division truncates toward zero, so an area smaller than the box gives the
    // small negative offsets the preview has always had.
    x0 = area.left + (area.right - area.left - CGameMatrix::kCellSize * width) / 2;
    y0 = area.top + (area.bottom - area.top - CGameMatrix::kCellSize * height) / 2;
}

void CTetrad::DrawPreviewCell(int x0, int y0, int i, int j) const
{
    m_blockSprite->DrawAt(x0 + CGameMatrix::kCellSize * i, y0 + CGameMatrix::kCellSize * j);
}
