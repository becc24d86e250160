#pragma once

#include <cstdint>
#include <memory>

#include "game/GameClock.h"
#include "game/MatrixEventsListener.h"
#include "gfx/Sprite.h"
#include "states/GameState.h"
#include "states/SingleInstance.h"

class CBitmapFont;
class CGameMatrix;
class CMultiplierBar;
class CTextBox;

// The screen on which a game is played: the matrix, the score, lines and level,
// the preview of the next tetrad, the multiplier bar and, once the game is over,
// a darkened overlay. Entering and leaving it change nothing in the game, but for
// a game paused by a focus loss, which goes on when it is entered again.
class CPlayState : public CGameState, public CMatrixEventsListener
{
public:
    // The one play state, built on the first call with that call's switcher.
    // Throws CException when a picture or the font cannot be made.
    static CPlayState* Instance(CStateSwitcher* switcher) { return SingleInstance<CPlayState>(switcher); }
    ~CPlayState() override;

    // Starts a new game: score, lines and level 0, a fresh matrix, multiplier 1.
    void Reset();
    // True from the moment a new tetrad had no room until the next Reset.
    bool IsGameOver() const { return m_gameOver; }
    // True while the game stands paused: it was sent to the menu by a focus loss
    // and has not been entered again since.
    bool IsPaused() const { return m_clock.IsPaused(); }

    // Enter after game over hands the score to the high-score screen; Escape goes
    // to the menu at any time; the arrows turn, move and drop the falling tetrad.
    void OnKeyDown(uint32_t key) override;
    // A game still running stops its clock (the fall timer and the multiplier
    // bar stand still) and goes to the menu, to be resumed from it; nothing after
    // game over.
    void OnFocusLost() override;
    // A paused game's clock runs on from where it stopped.
    void OnEnter() override;
    // Steps the tetrad down once the fall interval has passed strictly, and counts
    // down the multiplier bar; nothing after game over.
    void OnUpdate(uint32_t tick) override;
    // Background, matrix, numbers, preview, multiplier bar and the game-over
    // overlay. Needs a current GL context.
    void OnDraw() override;

    void OnFullRowFound() override;
    // Scores the removed rows with the level and multiplier they were made at,
    // then raises the level every ten lines and the multiplier.
    void OnRowsCleared(int count) override;
    void OnSpawnBlocked() override;

    uint32_t GetScore() const { return m_score; }
    int GetLines() const { return m_lines; }
    int GetLevel() const { return m_level; }
    CGameMatrix& GetMatrix() const { return *m_matrix; }
    const CMultiplierBar& GetMultiplierBar() const { return *m_multiplierBar; }

private:
    friend CPlayState* SingleInstance<CPlayState>(CStateSwitcher*);
    explicit CPlayState(CStateSwitcher* switcher);

    void DrawGameOverOverlay() const;
    // Steps the falling tetrad down and plays what came of it: the lock, with the
    // rows it filled; a move only when the player asked for it.
    void StepDown(bool byPlayer);

    CGameClock m_clock;  // the matrix's and the bar's
    std::unique_ptr<CGameMatrix> m_matrix;
    std::unique_ptr<CBitmapFont> m_font;
    std::unique_ptr<CMultiplierBar> m_multiplierBar;
    std::unique_ptr<CTextBox> m_scoreBox;
    std::unique_ptr<CTextBox> m_levelBox;
    std::unique_ptr<CTextBox> m_linesBox;
    int m_lines = 0;
    int m_level = 0;
    uint32_t m_score = 0;  // wraps modulo 2^32
    bool m_gameOver = false;
    bool m_stepping = false;  // inside StepDown, whose own sounds come first
    int m_rowsFound = 0;      // full rows reported by the step under way
    CSpriteRef m_background;
};
