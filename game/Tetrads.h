#pragma once

#include "game/Tetrad.h"

// The seven shapes. Each takes the matrix it falls in and fixes its colour.

// Colour 1; two states, four across and four down.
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

// Colour 2; four states, each a quarter turn clockwise of the one before.
class CTetrad_J : public CTetrad
{
public:
    explicit CTetrad_J(CGameMatrix* matrix);
    bool TryRotate() override;
    bool TryMoveLeft() override;
    bool TryMoveRight() override;
    bool TryMoveDown() override;
    void LockIntoMatrix() override;
    bool FitsAtSpawn() override;
    void DrawInMatrix() override;
    void DrawCentered(const CIntRect& area) override;
};

// Colour 3; four states, each a quarter turn clockwise of the one before.
class CTetrad_L : public CTetrad
{
public:
    explicit CTetrad_L(CGameMatrix* matrix);
    bool TryRotate() override;
    bool TryMoveLeft() override;
    bool TryMoveRight() override;
    bool TryMoveDown() override;
    void LockIntoMatrix() override;
    bool FitsAtSpawn() override;
    void DrawInMatrix() override;
    void DrawCentered(const CIntRect& area) override;
};

// Colour 4; one state, the reference cell top-left; its turn always succeeds and changes nothing.
class CTetrad_O : public CTetrad
{
public:
    explicit CTetrad_O(CGameMatrix* matrix);
    bool TryRotate() override;
    bool TryMoveLeft() override;
    bool TryMoveRight() override;
    bool TryMoveDown() override;
    void LockIntoMatrix() override;
    bool FitsAtSpawn() override;
    void DrawInMatrix() override;
    void DrawCentered(const CIntRect& area) override;
};

// Colour 5; two states.
class CTetrad_S : public CTetrad
{
public:
    explicit CTetrad_S(CGameMatrix* matrix);
    bool TryRotate() override;
    bool TryMoveLeft() override;
    bool TryMoveRight() override;
    bool TryMoveDown() override;
    void LockIntoMatrix() override;
    bool FitsAtSpawn() override;
    void DrawInMatrix() override;
    void DrawCentered(const CIntRect& area) override;
};

// Colour 6; four states, each a quarter turn clockwise of the one before.
class CTetrad_T : public CTetrad
{
public:
    explicit CTetrad_T(CGameMatrix* matrix);
    bool TryRotate() override;
    bool TryMoveLeft() override;
    bool TryMoveRight() override;
    bool TryMoveDown() override;
    void LockIntoMatrix() override;
    bool FitsAtSpawn() override;
    void DrawInMatrix() override;
    void DrawCentered(const CIntRect& area) override;
};

// Colour 7; two states.
class CTetrad_Z : public CTetrad
{
public:
    explicit CTetrad_Z(CGameMatrix* matrix);
    bool TryRotate() override;
    bool TryMoveLeft() override;
    bool TryMoveRight() override;
    bool TryMoveDown() override;
    void LockIntoMatrix() override;
    bool FitsAtSpawn() override;
    void DrawInMatrix() override;
    void DrawCentered(const CIntRect& area) override;
};
