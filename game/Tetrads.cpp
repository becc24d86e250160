#include "game/Tetrads.h"

// Every shape spells out, for each of its rotation states, exactly the cells a move
// or turn newly covers: the cells it shares with its current placement are its own
// and need no test. Offsets are (column, row) from the reference cell.

CTetrad_I::CTetrad_I(CGameMatrix* matrix) : CTetrad(1, matrix) {}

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
    return false;
}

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
    --m_column;
    return true;
}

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
    ++m_row;
    return true;
}

void CTetrad_I::LockIntoMatrix()
{
    switch (m_rotationState)
    {
        case 0:
            LockCell(-1, 0);
            LockCell(0, 0);
            LockCell(1, 0);
            LockCell(2, 0);
            break;
        case 1:
            LockCell(0, -1);
            LockCell(0, 0);
            LockCell(0, 1);
            LockCell(0, 2);
            break;
    }
}

bool CTetrad_I::FitsAtSpawn()
{
    return IsFree(-1, 0) && IsFree(0, 0) && IsFree(1, 0) && IsFree(2, 0);
}

void CTetrad_I::DrawInMatrix()
{
    switch (m_rotationState)
    {
        case 0:
            DrawCell(-1, 0);
            DrawCell(0, 0);
            DrawCell(1, 0);
            DrawCell(2, 0);
            break;
        case 1:
            DrawCell(0, -1);
            DrawCell(0, 0);
            DrawCell(0, 1);
            DrawCell(0, 2);
            break;
    }
}

void CTetrad_I::DrawCentered(const CIntRect& area)
{
    int x0 = 0;
    int y0 = 0;
    GetCenteredOrigin(area, 4, 1, x0, y0);
    DrawPreviewCell(x0, y0, 0, 0);
    DrawPreviewCell(x0, y0, 1, 0);
    DrawPreviewCell(x0, y0, 2, 0);
    DrawPreviewCell(x0, y0, 3, 0);
}

CTetrad_J::CTetrad_J(CGameMatrix* matrix) : CTetrad(2, matrix) {}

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

bool CTetrad_J::TryMoveLeft()
{
    switch (m_rotationState)
    {
        case 0:
            if (!IsFree(-2, 0) || !IsFree(0, 1))
                return false;
            break;
        case 1:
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
    switch (m_rotationState)
    {
        case 0:
            LockCell(-1, 0);
            LockCell(0, 0);
            LockCell(1, 0);
            LockCell(1, 1);
            break;
        case 1:
            LockCell(0, -1);
            LockCell(0, 0);
            LockCell(0, 1);
            LockCell(-1, 1);
            break;
        case 2:
            LockCell(-1, -1);
            LockCell(-1, 0);
            LockCell(0, 0);
            LockCell(1, 0);
            break;
        case 3:
            LockCell(0, -1);
            LockCell(1, -1);
            LockCell(0, 0);
            LockCell(0, 1);
            break;
    }
}

bool CTetrad_J::FitsAtSpawn()
{
    return IsFree(-1, 0) && IsFree(0, 0) && IsFree(1, 0) && IsFree(1, 1);
}

void CTetrad_J::DrawInMatrix()
{
    switch (m_rotationState)
    {
        case 0:
            DrawCell(-1, 0);
            DrawCell(0, 0);
            DrawCell(1, 0);
            DrawCell(1, 1);
            break;
        case 1:
            DrawCell(0, -1);
            DrawCell(0, 0);
            DrawCell(0, 1);
            DrawCell(-1, 1);
            break;
        case 2:
            DrawCell(-1, -1);
            DrawCell(-1, 0);
            DrawCell(0, 0);
            DrawCell(1, 0);
            break;
        case 3:
            DrawCell(0, -1);
            DrawCell(1, -1);
            DrawCell(0, 0);
            DrawCell(0, 1);
            break;
    }
}

void CTetrad_J::DrawCentered(const CIntRect& area)
{
    int x0 = 0;
    int y0 = 0;
    GetCenteredOrigin(area, 3, 2, x0, y0);
    DrawPreviewCell(x0, y0, 0, 0);
    DrawPreviewCell(x0, y0, 1, 0);
    DrawPreviewCell(x0, y0, 2, 0);
    DrawPreviewCell(x0, y0, 2, 1);
}

CTetrad_L::CTetrad_L(CGameMatrix* matrix) : CTetrad(3, matrix) {}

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
    switch (m_rotationState)
    {
        case 0:
            LockCell(-1, 0);
            LockCell(0, 0);
            LockCell(1, 0);
            LockCell(-1, 1);
            break;
        case 1:
            LockCell(-1, -1);
            LockCell(0, -1);
            LockCell(0, 0);
            LockCell(0, 1);
            break;
        case 2:
            LockCell(1, -1);
            LockCell(-1, 0);
            LockCell(0, 0);
            LockCell(1, 0);
            break;
        case 3:
            LockCell(0, -1);
            LockCell(0, 0);
            LockCell(0, 1);
            LockCell(1, 1);
            break;
    }
}

bool CTetrad_L::FitsAtSpawn()
{
    return IsFree(-1, 0) && IsFree(0, 0) && IsFree(1, 0) && IsFree(-1, 1);
}

void CTetrad_L::DrawInMatrix()
{
    switch (m_rotationState)
    {
        case 0:
            DrawCell(-1, 0);
            DrawCell(0, 0);
            DrawCell(1, 0);
            DrawCell(-1, 1);
            break;
        case 1:
            DrawCell(-1, -1);
            DrawCell(0, -1);
            DrawCell(0, 0);
            DrawCell(0, 1);
            break;
        case 2:
            DrawCell(1, -1);
            DrawCell(-1, 0);
            DrawCell(0, 0);
            DrawCell(1, 0);
            break;
        case 3:
            DrawCell(0, -1);
            DrawCell(0, 0);
            DrawCell(0, 1);
            DrawCell(1, 1);
            break;
    }
}

void CTetrad_L::DrawCentered(const CIntRect& area)
{
    int x0 = 0;
    int y0 = 0;
    GetCenteredOrigin(area, 3, 2, x0, y0);
    DrawPreviewCell(x0, y0, 0, 0);
    DrawPreviewCell(x0, y0, 1, 0);
    DrawPreviewCell(x0, y0, 2, 0);
    DrawPreviewCell(x0, y0, 0, 1);
}

CTetrad_O::CTetrad_O(CGameMatrix* matrix) : CTetrad(4, matrix) {}

bool CTetrad_O::TryRotate()
{
    // The square looks the same every way round.
    return true;
}

bool CTetrad_O::TryMoveLeft()
{
    if (!IsFree(-1, 0) || !IsFree(-1, 1))
        return false;
    --m_column;
    return true;
}

bool CTetrad_O::TryMoveRight()
{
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
    LockCell(0, 0);
    LockCell(1, 0);
    LockCell(0, 1);
    LockCell(1, 1);
}

bool CTetrad_O::FitsAtSpawn()
{
    return IsFree(0, 0) && IsFree(1, 0) && IsFree(0, 1) && IsFree(1, 1);
}

void CTetrad_O::DrawInMatrix()
{
    DrawCell(0, 0);
    DrawCell(1, 0);
    DrawCell(0, 1);
    DrawCell(1, 1);
}

void CTetrad_O::DrawCentered(const CIntRect& area)
{
    int x0 = 0;
    int y0 = 0;
    GetCenteredOrigin(area, 2, 2, x0, y0);
    DrawPreviewCell(x0, y0, 0, 0);
    DrawPreviewCell(x0, y0, 1, 0);
    DrawPreviewCell(x0, y0, 0, 1);
    DrawPreviewCell(x0, y0, 1, 1);
}

CTetrad_S::CTetrad_S(CGameMatrix* matrix) : CTetrad(5, matrix) {}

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
            if (!IsFree(-1, 0) || !IsFree(-2, 1))
                return false;
            break;
        case 1:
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
    switch (m_rotationState)
    {
        case 0:
            LockCell(0, 0);
            LockCell(1, 0);
            LockCell(-1, 1);
            LockCell(0, 1);
            break;
        case 1:
            LockCell(0, -1);
            LockCell(0, 0);
            LockCell(1, 0);
            LockCell(1, 1);
            break;
    }
}

bool CTetrad_S::FitsAtSpawn()
{
    return IsFree(0, 0) && IsFree(1, 0) && IsFree(-1, 1) && IsFree(0, 1);
}

void CTetrad_S::DrawInMatrix()
{
    switch (m_rotationState)
    {
        case 0:
            DrawCell(0, 0);
            DrawCell(1, 0);
            DrawCell(-1, 1);
            DrawCell(0, 1);
            break;
        case 1:
            DrawCell(0, -1);
            DrawCell(0, 0);
            DrawCell(1, 0);
            DrawCell(1, 1);
            break;
    }
}

void CTetrad_S::DrawCentered(const CIntRect& area)
{
    int x0 = 0;
    int y0 = 0;
    GetCenteredOrigin(area, 3, 2, x0, y0);
    DrawPreviewCell(x0, y0, 1, 0);
    DrawPreviewCell(x0, y0, 2, 0);
    DrawPreviewCell(x0, y0, 0, 1);
    DrawPreviewCell(x0, y0, 1, 1);
}

CTetrad_T::CTetrad_T(CGameMatrix* matrix) : CTetrad(6, matrix) {}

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
            if (!IsFree(-1, 1) || !IsFree(1, 1) || !IsFree(0, 2))
                return false;
            break;
        case 1:
            if (!IsFree(-1, 1) || !IsFree(0, 2))
                return false;
            break;
        case 2:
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
    switch (m_rotationState)
    {
        case 0:
            LockCell(-1, 0);
            LockCell(0, 0);
            LockCell(1, 0);
            LockCell(0, 1);
            break;
        case 1:
            LockCell(0, -1);
            LockCell(-1, 0);
            LockCell(0, 0);
            LockCell(0, 1);
            break;
        case 2:
            LockCell(0, -1);
            LockCell(-1, 0);
            LockCell(0, 0);
            LockCell(1, 0);
            break;
        case 3:
            LockCell(0, -1);
            LockCell(0, 0);
            LockCell(1, 0);
            LockCell(0, 1);
            break;
    }
}

bool CTetrad_T::FitsAtSpawn()
{
    return IsFree(-1, 0) && IsFree(0, 0) && IsFree(1, 0) && IsFree(0, 1);
}

void CTetrad_T::DrawInMatrix()
{
    switch (m_rotationState)
    {
        case 0:
            DrawCell(-1, 0);
            DrawCell(0, 0);
            DrawCell(1, 0);
            DrawCell(0, 1);
            break;
        case 1:
            DrawCell(0, -1);
            DrawCell(-1, 0);
            DrawCell(0, 0);
            DrawCell(0, 1);
            break;
        case 2:
            DrawCell(0, -1);
            DrawCell(-1, 0);
            DrawCell(0, 0);
            DrawCell(1, 0);
            break;
        case 3:
            DrawCell(0, -1);
            DrawCell(0, 0);
            DrawCell(1, 0);
            DrawCell(0, 1);
            break;
    }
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

CTetrad_Z::CTetrad_Z(CGameMatrix* matrix) : CTetrad(7, matrix) {}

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
    switch (m_rotationState)
    {
        case 0:
            LockCell(-1, 0);
            LockCell(0, 0);
            LockCell(0, 1);
            LockCell(1, 1);
            break;
        case 1:
            LockCell(0, -1);
            LockCell(-1, 0);
            LockCell(0, 0);
            LockCell(-1, 1);
            break;
    }
}

bool CTetrad_Z::FitsAtSpawn()
{
    return IsFree(-1, 0) && IsFree(0, 0) && IsFree(0, 1) && IsFree(1, 1);
}

void CTetrad_Z::DrawInMatrix()
{
    switch (m_rotationState)
    {
        case 0:
            DrawCell(-1, 0);
            DrawCell(0, 0);
            DrawCell(0, 1);
            DrawCell(1, 1);
            break;
        case 1:
            DrawCell(0, -1);
            DrawCell(-1, 0);
            DrawCell(0, 0);
            DrawCell(-1, 1);
            break;
    }
}

void CTetrad_Z::DrawCentered(const CIntRect& area)
{
    int x0 = 0;
    int y0 = 0;
    GetCenteredOrigin(area, 3, 2, x0, y0);
    DrawPreviewCell(x0, y0, 0, 0);
    DrawPreviewCell(x0, y0, 1, 0);
    DrawPreviewCell(x0, y0, 1, 1);
    DrawPreviewCell(x0, y0, 2, 1);
}
