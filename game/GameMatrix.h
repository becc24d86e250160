#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "gfx/Sprite.h"

class CGameClock;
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
    // Makes the source of one game's shapes, from the game's first shape.
    using DealFactory = std::function<ShapeSource()>;

    // listener is borrowed and never null. The source deals every game, one after
    // another; without one the matrix deals shuffled bags of the seven shapes,
    // seeded once from the clock. The fall timer runs on clock (borrowed), or on
    // the platform's tick count without one.
    explicit CGameMatrix(CMatrixEventsListener* listener, ShapeSource source = nullptr,
                         const CGameClock* clock = nullptr);
    // The same, with each game (the first, and every one after a Reset) dealt from
    // a source newDeal makes for it, so that a known deal (ShapeDeal.h) starts
    // again with every game. An empty newDeal deals shuffled bags as above.
    CGameMatrix(CMatrixEventsListener* listener, DealFactory newDeal, const CGameClock* clock = nullptr);
    ~CGameMatrix();

    // A new game: empty cells, fresh current and next tetrads, fall interval 1000.
    // Drops a blink under way without any listener call.
    void Reset();
    // Moves the current tetrad one row down, or locks it and looks for full rows;
    // always restarts the fall timer. After game over it only restarts the timer.
    void StepDown();
    // Draws the cells and the current tetrad, or one frame of the line-removal blink.
    // Call once per frame. Needs a current GL context.
    void Draw();

    // Null while full rows blink.
    CTetrad* GetCurrentTetrad() const { return m_currentTetrad.get(); }
    // Null only after game over.
    CTetrad* GetNextTetrad() const { return m_nextTetrad.get(); }
    int GetFallInterval() const { return m_fallInterval; }
    void SetFallInterval(int ms) { m_fallInterval = ms; }
    // On the matrix's clock.
    uint32_t GetLastStepTick() const { return m_lastStepTick; }
    bool IsGameOver() const { return m_gameOver; }
    // True from the lock that fills a row until the tenth blinking Draw removes it.
    bool IsRemovingLines() const { return m_removingLines; }

    // False outside the grid; otherwise true exactly when the cell holds 0.
    bool CanOccupy(int column, int row) const;
    int GetOriginX() const { return m_originX; }
    int GetOriginY() const { return m_originY; }
    // Cell (column, row) is element column * 22 + row; 0 empty, 1 to 7 a colour.
    // Both need a position inside the grid; test it with CanOccupy's bounds first.
    int GetCell(int column, int row) const { return m_cells[CellIndex(column, row)]; }
    void SetCell(int column, int row, int colour) { m_cells[CellIndex(column, row)] = colour; }

private:
    static int CellIndex(int column, int row)
    {
        assert(column >= 0 && column < kColumns && row >= 0 && row < kRows);
        return column * kRows + row;
    }

    int m_originX = 280;
    int m_originY = 34;
    int m_cells[kColumns * kRows] = {};
    CSpriteRef m_blockSprites[7];  // colour k is drawn with element k - 1
    std::unique_ptr<CTetrad> m_currentTetrad;
    std::unique_ptr<CTetrad> m_nextTetrad;
    uint32_t m_lastStepTick = 0;
    bool m_removingLines = false;
    int m_animationFrames = 0;  // blinking Draw calls made so far, 0 to 9
    bool m_blinkShown = false;
    std::vector<int> m_fullRows;        // ascending, each once
    CMatrixEventsListener* m_listener;  // borrowed
    int m_fallInterval = 1000;
    bool m_gameOver = false;
    ShapeSource m_source;
    const CGameClock* m_clock;  // borrowed; null: the platform's tick count
    DealFactory m_newDeal;      // empty: m_source goes on from game to game

    uint32_t Now() const;
    std::unique_ptr<CTetrad> CreateRandomTetrad();
    void ClearCells();
    bool CheckForFullLines();
    // The next tetrad becomes current; a new next one comes only when it fits.
    void BringInNextTetrad();
    void RemoveFullRows();
    void DrawCells(bool hideFullRows) const;
    bool IsFullRow(int row) const;
};
