#include "tests/e2e/ScreenPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

// A shape that looks the same a quarter turn on (the square) shows no turn.
bool LooksTheSameTurned(const Cells& outline)
{
    Cells turned;
    for (const auto& [column, row] : outline) turned.insert({-row, column});
    return Outline(turned) == outline;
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

Cells CScreenPlayer::WaitForFalling(const std::function<bool(const Cells&)>& wanted, milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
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
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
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

// Rows filled count most, then few holes, a low and even surface.
double CScreenPlayer::Worth(const Cells& landed) const
{
    Cells cells = m_atRest;
    cells.insert(landed.begin(), landed.end());
    std::array<int, kColumns> height{};
    int holes = 0;
    for (int column = 0; column < kColumns; ++column)
    {
        bool roof = false;
        for (int row = 0; row < kRows; ++row)
        {
            if (cells.count({column, row}))
            {
                if (!roof)
                    height[static_cast<size_t>(column)] = kRows - row;
                roof = true;
            }
            else if (roof)
                ++holes;
        }
    }
    int total = 0, bumps = 0;
    for (size_t column = 0; column < height.size(); ++column)
    {
        total += height[column];
        if (column > 0)
            bumps += std::abs(height[column] - height[column - 1]);
    }
    return 100.0 * static_cast<double>(FullRows(cells).size()) - 0.51 * total - 3.6 * holes - 0.18 * bumps;
}

bool CScreenPlayer::PlaceTetrad()
{
    if (!WaitForNewTetrad())
        return false;
    Cells piece = m_falling;

    // Two rows down first, where every turn has room.
    const int spawnTop = TopRow(piece);
    Press("Down", 2);
    piece =
        WaitForFalling([&](const Cells& p) { return IsTetrad(p) && TopRow(p) >= spawnTop + 2; }, milliseconds(3000));
    if (!IsTetrad(piece))
    {
        m_trace += "the tetrad went out of sight on its way down\n";
        return false;
    }

    // Its states, as the screen shows them; turning on from the last brings back the first.
    std::vector<Cells> states{Outline(piece)};
    size_t state = 0;
    if (!LooksTheSameTurned(states[0]))
    {
        for (int turn = 0; turn < 4; ++turn)
        {
            const Cells before = Outline(piece);
            Press("Up");
            const Cells turned =
                WaitForFalling([&](const Cells& p) { return IsTetrad(p) && Outline(p) != before; }, milliseconds(1500));
            if (!IsTetrad(turned) || Outline(turned) == before)
            {
                // No room to turn, or the turn never showed: it is placed as it is now.
                m_trace += "a turn did not show\n";
                if (IsTetrad(turned))
                    piece = turned;
                states = {Outline(piece)};
                state = 0;
                break;
            }
            piece = turned;
            const auto known = std::find(states.begin(), states.end(), Outline(piece));
            state = static_cast<size_t>(known - states.begin());
            if (known != states.end())
                break;
            states.push_back(Outline(piece));
        }
    }

    // The best place over every state and column, reached at the height it is at now.
    size_t bestState = state;
    int bestColumn = LeftColumn(piece);
    double best = -1e9;
    for (size_t s = 0; s < states.size(); ++s)
        for (int column = 0; column < kColumns; ++column)
        {
            const Cells moved = Shifted(states[s], column, TopRow(piece));
            if (!Fits(moved))
                continue;
            const double worth = Worth(Shifted(moved, 0, DropDistance(moved)));
            if (worth > best)
            {
                best = worth;
                bestState = s;
                bestColumn = column;
            }
        }

    for (size_t turns = (bestState + states.size() - state) % states.size(); turns > 0; --turns)
    {
        const Cells wanted = states[(state + 1) % states.size()];
        Press("Up");
        const Cells turned =
            WaitForFalling([&](const Cells& p) { return IsTetrad(p) && Outline(p) == wanted; }, milliseconds(1500));
        if (!IsTetrad(turned))
        {
            m_trace += "the tetrad went out of sight while turning\n";
            return false;
        }
        piece = turned;
        if (Outline(piece) != wanted)
        {
            m_trace += "a turn did not go as before\n";
            break;
        }
        state = (state + 1) % states.size();
    }

    const int shift = bestColumn - LeftColumn(piece);
    Press(shift < 0 ? "Left" : "Right", std::abs(shift));
    const Cells shape = Outline(piece);
    piece = WaitForFalling([&](const Cells& p)
                           { return IsTetrad(p) && Outline(p) == shape && LeftColumn(p) == bestColumn; },
                           milliseconds(2000));
    if (!IsTetrad(piece))
    {
        m_trace += "the tetrad went out of sight while moving\n";
        return false;
    }
    if (LeftColumn(piece) != bestColumn)
        m_trace += "a tetrad did not go where it was sent; it is dropped from where it is\n";

    // Down to rest. One step first: it restarts the fall timer, so that the timer
    // cannot step in between the count of the steps left and their presses.
    for (int round = 0; round < 4 && DropDistance(piece) > 0; ++round)
    {
        const int top = TopRow(piece);
        const int steps = round == 0 ? 1 : DropDistance(piece);
        Press("Down", steps);
        const Cells lower = WaitForFalling(
            [&](const Cells& p) { return IsTetrad(p) && (TopRow(p) >= top + steps || DropDistance(p) == 0); },
            milliseconds(2000));
        if (!IsTetrad(lower))
        {
            m_trace += "the tetrad went out of sight on its way down (locked early?)\n";
            return false;
        }
        piece = lower;
    }
    if (DropDistance(piece) > 0)
    {
        m_trace += "the tetrad never came to rest\n";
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

bool CScreenPlayer::PlayUntilCleared(int rows, int tetrads)
{
    for (int placed = 0; placed < tetrads && m_cleared < rows; ++placed)
        if (!PlaceTetrad())
            return false;
    if (m_cleared < rows)
        m_trace += std::to_string(m_cleared) + " rows filled after " + std::to_string(tetrads) + " tetrads\n";
    return m_cleared >= rows;
}
