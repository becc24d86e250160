#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "gfx/Sprite.h"

class CMatrixEventsListener;
class CTetrad;

// The playing field: 10 columns x 22 rows of cells at (280, 34) on the screen,
// the falling tetrad and the next one, line removal and game over.
class CGameMatrix
{
public:
    static constexpr int kColumns = 10;
    static constexpr int kRows = 22;
    static constexpr int kCellSize = 24;

    // Where new tetrads come from: each call gives a value 0 to 6, mapped to a shape
    // (0 I, 1 O, 2 S, 3 Z, 4 T, 5 J, 6 L).
    using ShapeSource = std::function<int()>;

    // listener is borrowed and never null. Without a source the matrix deals
    // shuffled bags of the seven shapes, seeded once from the clock.
    explicit CGameMatrix(CMatrixEventsListener* listener, ShapeSource source = nullptr);
    ~CGameMatrix();

    void Reset();
    void StepDown();
    // Draws the cells and the current tetrad, or one frame of the line-removal blink.
    // Call once per frame. Needs a current GL context.
    void Draw();

    CTetrad* GetCurrentTetrad() const;
    CTetrad* GetNextTetrad() const;
    int GetFallInterval() const { return m_fallInterval; }
    void SetFallInterval(int ms) { m_fallInterval = ms; }
    uint32_t GetLastStepTick() const { return m_lastStepTick; }
    bool IsGameOver() const { return m_gameOver; }

    // False outside the grid; otherwise true exactly when the cell holds 0.
    bool CanOccupy(int column, int row) const;
    int GetOriginX() const { return m_originX; }
    int GetOriginY() const { return m_originY; }
    // Cell (column, row) is element column * 22 + row; 0 empty, 1 to 7 a colour.
    int GetCell(int column, int row) const { return m_cells[column * kRows + row]; }
    void SetCell(int column, int row, int colour) { m_cells[column * kRows + row] = colour; }

private:
    int m_originX = 280;
    int m_originY = 34;
    int m_cells[kColumns * kRows] = {};
    // ... the rest as the game issue builds it.
    int m_fallInterval = 1000;
    uint32_t m_lastStepTick = 0;
    bool m_gameOver = false;
};
