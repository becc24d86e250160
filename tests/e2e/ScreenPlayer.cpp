#include "tests/e2e/ScreenPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <thread>

namespace
{
using Cells = CScreenPlayer::Cells;
using std::chrono::milliseconds;

constexpr int kColumns = CScreenPlayer::kColumns;
constexpr int kRows = CScreenPlayer::kRows;
// New tetrads come in the top rows, and the blocks at rest stay below them in the
// short games the tests play.
constexpr int kTopRows = 4;

void Pause(int ms)
{
    std::this_thread::sleep_for(milliseconds(ms));
}

bool IsTetrad(const Cells& cells)
{
    return cells.size() == 4;
}

Cells Shifted(const Cells& cells, int columns, int rows)
{
    Cells out;
    for (const auto& [column, row] : cells) out.insert({column + columns, row + rows});
    return out;
}

int LeftColumn(const Cells& cells)
{
    int left = kColumns;
    for (const auto& cell : cells) left = std::min(left, cell.first);
    return left;
}

int TopRow(const Cells& cells)
{
    int top = kRows;
    for (const auto& cell : cells) top = std::min(top, cell.second);
    return top;
}

// The shape without its place: its cells from the top-left corner of its box.
Cells Outline(const Cells& cells)
{
    return Shifted(cells, -LeftColumn(cells), -TopRow(cells));
}

std::vector<int> FullRows(const Cells& cells)
{
    std::vector<int> rows;
    for (int row = 0; row < kRows; ++row)
    {
        int n = 0;
        for (int column = 0; column < kColumns; ++column) n += cells.count({column, row}) ? 1 : 0;
        if (n == kColumns)
            rows.push_back(row);
    }
    return rows;
}

// The blocks once full rows have gone and those above have fallen onto them.
Cells WithoutRows(const Cells& cells, const std::vector<int>& rows)
{
    Cells out;
    for (const auto& [column, row] : cells)
    {
        if (std::find(rows.begin(), rows.end(), row) != rows.end())
            continue;
        const auto below = std::count_if(rows.begin(), rows.end(), [row = row](int full) { return full > row; });
        out.insert({column, row + static_cast<int>(below)});
    }
    return out;
}

// The four cells seen beyond those at rest, when all of those show too; otherwise none.
Cells TetradBeyond(const Cells& seen, const Cells& atRest)
{
    if (!std::includes(seen.begin(), seen.end(), atRest.begin(), atRest.end()))
        return {};
    Cells beyond;
    std::set_difference(seen.begin(), seen.end(), atRest.begin(), atRest.end(), std::inserter(beyond, beyond.end()));
    return IsTetrad(beyond) ? beyond : Cells();
}

std::string Describe(const Cells& cells)
{
    std::string text;
    for (const auto& [column, row] : cells) text += " (" + std::to_string(column) + "," + std::to_string(row) + ")";
    return text.empty() ? " none" : text;
}
}  // namespace

Cells CScreenPlayer::ReadMatrix(const CGameProcess::Screenshot& shot)
{
    Cells cells;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
        {
            const CGameProcess::Rgb p =
                shot.At(kLeft + kCellSize * column + kCellSize / 2, kTop + kCellSize * row + kCellSize / 2);
            if (std::max({p.r, p.g, p.b}) > 90)
                cells.insert({column, row});
        }
    return cells;
}

Cells CScreenPlayer::ReadFalling(const CGameProcess::Screenshot& shot, const Cells& atRest)
{
    return TetradBeyond(ReadMatrix(shot), atRest);
}

CScreenPlayer::CScreenPlayer(CGameProcess& game, unsigned long window) : m_game(game), m_window(window) {}

void CScreenPlayer::Press(const std::string& key, int times)
{
    std::string keys;
    for (int i = 0; i < times; ++i) keys += " " + key;
    if (!keys.empty())
        m_game.PressKeys(m_window, keys);
}

Cells CScreenPlayer::WaitForFalling(const std::function<bool(const Cells&)>& wanted)
{
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    Cells previous = ReadFalling(m_game.TakeScreenshot(), m_atRest);
    for (;;)
    {
        Pause(60);
        const Cells now = ReadFalling(m_game.TakeScreenshot(), m_atRest);
        if (now == previous && wanted(now))
            return now;
        if (std::chrono::steady_clock::now() > deadline)
            return now;
        previous = now;
    }
}

bool CScreenPlayer::WaitForNewTetrad()
{
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    std::optional<std::pair<Cells, Cells>> previous;  // at rest, falling
    while (std::chrono::steady_clock::now() < deadline)
    {
        const Cells seen = ReadMatrix(m_game.TakeScreenshot());
        std::optional<std::pair<Cells, Cells>> now;
        // Afresh: everything below the top rows is at rest.
        Cells top, below;
        for (const auto& cell : seen) (cell.second < kTopRows ? top : below).insert(cell);
        if (IsTetrad(top))
            now = std::pair{below, top};
        else if (const Cells beyond = TetradBeyond(seen, m_atRest); !beyond.empty())
        {
            // Lower already (or the blocks reach the top rows): beyond what is known at rest.
            now = std::pair{m_atRest, beyond};
        }
        if (now && now == previous)
        {
            if (now->first != m_atRest)
                m_trace += "the blocks at rest were not where they were thought to be:" + Describe(m_atRest) +
                           " against" + Describe(now->first) + "\n";
            m_atRest = now->first;
            m_falling = now->second;
            return true;
        }
        previous = now;
        Pause(60);
    }
    m_trace += "no new tetrad came (the game is over, or out of sight)\n";
    return false;
}

bool CScreenPlayer::Fits(const Cells& piece) const
{
    for (const auto& [column, row] : piece)
        if (column < 0 || column >= kColumns || row < 0 || row >= kRows || m_atRest.count({column, row}))
            return false;
    return true;
}

int CScreenPlayer::DropDistance(const Cells& piece) const
{
    int rows = 0;
    while (Fits(Shifted(piece, 0, rows + 1))) ++rows;
    return rows;
}

bool CScreenPlayer::Place(const Placement& placement)
{
    if (!WaitForNewTetrad())
        return false;

    // Turned and moved above its landing cells, at whatever height the fall has reached.
    const Cells shape = Outline(placement.landing);
    const int column = LeftColumn(placement.landing);
    Press(placement.keys);
    Cells piece =
        WaitForFalling([&](const Cells& p) { return IsTetrad(p) && Outline(p) == shape && LeftColumn(p) == column; });
    if (!IsTetrad(piece) || Outline(piece) != shape || LeftColumn(piece) != column)
    {
        m_trace += "after \"" + placement.keys + "\" the tetrad showed at" + Describe(piece) + ", not above" +
                   Describe(placement.landing) + "\n";
        return false;
    }

    // Down to rest. One step first: it restarts the fall timer, so that the timer
    // cannot step in between the count of the steps left and their presses.
    for (int round = 0; round < 4 && DropDistance(piece) > 0; ++round)
    {
        const int top = TopRow(piece);
        const int steps = round == 0 ? 1 : DropDistance(piece);
        Press("Down", steps);
        const Cells lower = WaitForFalling(
            [&](const Cells& p) { return IsTetrad(p) && (TopRow(p) >= top + steps || DropDistance(p) == 0); });
        if (!IsTetrad(lower))
        {
            m_trace += "the tetrad went out of sight on its way down (locked early?)\n";
            return false;
        }
        piece = lower;
    }
    if (piece != placement.landing)
    {
        m_trace += "the tetrad came to rest at" + Describe(piece) + ", not at" + Describe(placement.landing) + "\n";
        return false;
    }

    // Resting: the next press locks it.
    Cells after = m_atRest;
    after.insert(piece.begin(), piece.end());
    const Lock lock{piece, FullRows(after)};
    if (m_beforeLock)
        m_beforeLock(lock);
    Press("Down");
    if (m_afterLock)
        m_afterLock(lock);
    m_atRest = WithoutRows(after, lock.fullRows);
    m_cleared += static_cast<int>(lock.fullRows.size());
    m_falling.clear();
    if (::testing::Test::HasFatalFailure())
    {
        m_trace += "the test stopped the play at a lock\n";
        return false;
    }
    return true;
}

bool CScreenPlayer::Play(const std::vector<Placement>& placements)
{
    for (size_t i = 0; i < placements.size(); ++i)
        if (!Place(placements[i]))
        {
            m_trace += "tetrad " + std::to_string(i) + " of the deal was not placed\n";
            return false;
        }
    return true;
}

std::vector<CScreenPlayer::Placement> OneRowInThreeTetrads()
{
    // The I comes in across columns 3 to 6, the O in columns 4 and 5, both in row 0.
    return {{"Left Left Left", {{0, 21}, {1, 21}, {2, 21}, {3, 21}}},
            {"Right", {{4, 21}, {5, 21}, {6, 21}, {7, 21}}},
            {"Right Right Right Right", {{8, 20}, {9, 20}, {8, 21}, {9, 21}}}};
}
