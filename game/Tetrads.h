#pragma once

#include "game/Tetrad.h"

// The seven shapes. Each takes the matrix it falls in and fixes its colour.

class CTetrad_I : public CTetrad
{
public:
    explicit CTetrad_I(CGameMatrix* matrix);
    bool TryRotate() override;
    bool TryMoveLeft() override;
    bool TryMoveRight() override;
    bool TryMoveDown() override;
    void LockIntoMatrix() override;
    bool FitsAtSpawn() override;
    void DrawInMatrix() override;
    void DrawCentered(const CIntRect& area) override;
};

// ... CTetrad_J, CTetrad_L, CTetrad_O, CTetrad_S, CTetrad_T, CTetrad_Z likewise.
