#pragma once

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/GameProcess.h"

// A player for end-to-end tests that knows nothing of the shapes and looks at the
// screen: it reads the matrix off screenshots, turns the falling tetrad through
// its states to see them, puts it where the rows come out fullest and flattest,
// and drops it with real key presses, until rows are cleared.
//
//     CScreenPlayer player(game, window);            // a game under way
//     player.BeforeEachLock([&](const CScreenPlayer::Lock& lock) { ... });
//     ASSERT_TRUE(player.PlayUntilCleared(1)) << player.Trace();
//
// It waits for each move to show before the next (a loaded machine draws a key's
// effect late) and reads the blocks at rest afresh for every tetrad, so a move
// shown late costs it time, not its view of the matrix. The last press that locks
// a tetrad is its own, made once the tetrad is seen resting, so a test can look at
// what the lock did from that press on.
class CScreenPlayer
{
public:
    // The matrix on the screen: 10 x 22 cells of 24 pixels from (280, 34). A
    // block's face is bright in at least one channel, an empty cell near black.
    static constexpr int kColumns = 10, kRows = 22, kCellSize = 24, kLeft = 280, kTop = 34;

    using Cell = std::pair<int, int>;  // column, row; row 0 at the top
    using Cells = std::set<Cell>;

    // A lock the player is about to make or has just made: where the tetrad rests
    // and the rows it fills (top to bottom; none for most locks).
    struct Lock
    {
        Cells landed;
        std::vector<int> fullRows;
    };
    using LockHook = std::function<void(const Lock&)>;

    // Every cell of the matrix that shows a block.
    static Cells ReadMatrix(const CGameProcess::Screenshot& shot);
    // The falling tetrad: the four cells shown beyond the blocks at rest, when
    // every block at rest shows too; otherwise none.
    static Cells ReadFalling(const CGameProcess::Screenshot& shot, const Cells& atRest);

    CScreenPlayer(CGameProcess& game, unsigned long window);

    // Called with the tetrad resting, just before the press that locks it, and just
    // after that press. A fatal failure in either ends the play.
    void BeforeEachLock(LockHook hook) { m_beforeLock = std::move(hook); }
    void AfterEachLock(LockHook hook) { m_afterLock = std::move(hook); }

    // Waits for the next tetrad, places and locks it; false when it lost sight of
    // the game (or the game is over), with what went wrong in Trace().
    bool PlaceTetrad();
    // Places tetrads until their locks have filled `rows` rows; false when that
    // did not happen within `tetrads` tetrads or PlaceTetrad failed.
    bool PlayUntilCleared(int rows, int tetrads = 60);

    // Rows the player's locks have filled so far.
    int Cleared() const { return m_cleared; }
    // The blocks at rest as the player last saw them, less the rows since filled.
    const Cells& AtRest() const { return m_atRest; }
    const std::string& Trace() const { return m_trace; }

private:
    // Reads the falling tetrad until `wanted` holds for it and two reads agree, or
    // the time-out passes; the last read either way (empty when no tetrad showed).
    Cells WaitForFalling(const std::function<bool(const Cells&)>& wanted, std::chrono::milliseconds timeout);
    // Waits for a new tetrad and takes the blocks at rest from the same screen.
    bool WaitForNewTetrad();
    void Press(const std::string& key, int times = 1);
    bool Fits(const Cells& piece) const;
    int DropDistance(const Cells& piece) const;
    // How good the matrix is with `landed` at rest too.
    double Worth(const Cells& landed) const;

    CGameProcess& m_game;
    unsigned long m_window;
    Cells m_atRest;
    Cells m_falling;
    int m_cleared = 0;
    std::string m_trace;
    LockHook m_beforeLock;
    LockHook m_afterLock;
};
