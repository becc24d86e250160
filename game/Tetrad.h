#pragma once

#include "gfx/Sprite.h"
#include "platform/IntRect.h"

class CGameMatrix;

// A falling piece: four blocks of one colour bound to one matrix. Each of the
// seven shapes writes out its own cell tests. Moves and turns test only the cells
// the new placement newly covers and change nothing when refused; no wall kicks.
class CTetrad
{
public:
    virtual ~CTetrad() = default;

    CTetrad(const CTetrad&) = delete;
    CTetrad& operator=(const CTetrad&) = delete;

    virtual bool TryRotate() = 0;
    virtual bool TryMoveLeft() = 0;
    virtual bool TryMoveRight() = 0;
    virtual bool TryMoveDown() = 0;
    // Writes the colour into the four cells of the current placement.
    virtual void LockIntoMatrix() = 0;
    // True when the rotation-state-0 cells at the reference cell are all free.
    virtual bool FitsAtSpawn() = 0;
    // Draws the blocks at their place in the matrix. Needs a current GL context.
    virtual void DrawInMatrix() = 0;
    // Draws the rotation-state-0 shape centred in area (the preview).
    virtual void DrawCentered(const CIntRect& area) = 0;

    int GetColumn() const { return m_column; }
    int GetRow() const { return m_row; }
    int GetRotationState() const { return m_rotationState; }
    int GetColour() const { return m_colour; }

    // One cell of a placement, as (column, row) offsets from the reference cell.
    struct CCellOffset
    {
        int column;
        int row;
    };

    // The region of colour's block (1 to 7) in "Block.PNG"; the matrix draws locked cells with the same blocks.
    static const CIntRect& GetBlockRegion(int colour);

protected:
    // Starts at column 4, row 0, rotation state 0; cuts the colour's block from "Block.PNG".
    CTetrad(int colour, CGameMatrix* matrix);

    // The cell test, at an offset from the reference cell.
    bool IsFree(int columnOffset, int rowOffset) const;
    // Writes the colour into the four cells of a placement; skips cells outside the grid.
    void LockPlacement(const CCellOffset (&cells)[4]);
    // Draws the four blocks of a placement on the matrix's screen place.
    void DrawPlacement(const CCellOffset (&cells)[4]) const;
    // The top-left of a box of width x height blocks centred in area, truncated toward zero.
    static void GetCenteredOrigin(const CIntRect& area, int width, int height, int& x0, int& y0);
    // Draws one preview block (i, j) of the box whose top-left is (x0, y0).
    void DrawPreviewCell(int x0, int y0, int i, int j) const;

    CGameMatrix* m_matrix;  // not owned
    int m_column = 4;
    int m_row = 0;
    int m_rotationState = 0;
    CSpriteRef m_blockSprite;
    int m_colour;
};
