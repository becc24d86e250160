#pragma once

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/GameProcess.h"

// A player for end-to-end tests of a game on a known deal (KOLVANE_DEAL, in
// builds with the test hooks): for each tetrad the test gives the keys that turn
// and move it from where it comes in and the cells where it comes to rest; the
// player reads the matrix off screenshots to see each step happen, drops the
// tetrad to rest with real key presses and locks it.
//
//     CGameProcess game(x.Display());
//     game.Start({}, {kOneRowDeal});
//     ...                                            // "New game" chosen
//     CScreenPlayer player(game, window);
//     player.BeforeEachLock([&](const CScreenPlayer::Lock& lock) { ... });
//     ASSERT_TRUE(player.Play(OneRowInThreeTetrads())) << player.Trace();
//
// It waits for each step to show before the next (a loaded machine draws a key's
// effect late) and reads the blocks at rest afresh for every tetrad, so a step
// shown late costs it time, not its view of the matrix. The number of Down
// presses comes from the screen, as the fall timer may have moved the tetrad on
// its own. The last press that locks a tetrad is its own, made once the tetrad is
// seen resting, so a test can look at what the lock did from that press on.
class CScreenPlayer
{
public:
    // The matrix on the screen: 10 x 22 cells of 24 pixels from (280, 34). A
    // block's face is bright in at least one channel, an empty cell near black.
    static constexpr int kColumns = 10, kRows = 22, kCellSize = 24, kLeft = 280, kTop = 34;
    // How long a step may take to show before the play is given up.
    static constexpr std::chrono::seconds kTimeout{20};

    using Cell = std::pair<int, int>;  // column, row; row 0 at the top
    using Cells = std::set<Cell>;

    // One tetrad of the deal: the keys that turn and move it where it comes in
    // (xdotool key names, space-separated), and the cells it comes to rest on.
    struct Placement
    {
        std::string keys;
        Cells landing;
    };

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

    // Waits for the next tetrad, presses its keys, drops it onto its landing
    // cells and locks it; false when it did not go there or the player lost sight
    // of it (or the game is over), with what went wrong in Trace().
    bool Place(const Placement& placement);
    // Places each in turn; false at the first that fails.
    bool Play(const std::vector<Placement>& placements);

    // Rows the player's locks have filled so far.
    int Cleared() const { return m_cleared; }
    // The blocks at rest as the player last saw them, less the rows since filled.
    const Cells& AtRest() const { return m_atRest; }
    const std::string& Trace() const { return m_trace; }

private:
    // Reads the falling tetrad until `wanted` holds for it and two reads agree, or
    // the time-out passes; the last read either way (empty when no tetrad showed).
    Cells WaitForFalling(const std::function<bool(const Cells&)>& wanted);
    // Waits for a new tetrad and takes the blocks at rest from the same screen.
    bool WaitForNewTetrad();
    void Press(const std::string& key, int times = 1);
    bool Fits(const Cells& piece) const;
    int DropDistance(const Cells& piece) const;

    CGameProcess& m_game;
    unsigned long m_window;
    Cells m_atRest;
    Cells m_falling;
    int m_cleared = 0;
    LockHook m_beforeLock;
    LockHook m_afterLock;
    std::string m_trace;
};

// The deal the end-to-end tests play (for CGameProcess::Start's environment):
// I, I, O, over and over.
inline const char kOneRowDeal[] = "KOLVANE_DEAL=IIO";
// Its first three tetrads laid along the bottom of an empty matrix: the two I's
// across columns 0 to 3 and 4 to 7, the O in columns 8 and 9, which fills row 21.
std::vector<CScreenPlayer::Placement> OneRowInThreeTetrads();
