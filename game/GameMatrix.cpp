/*
 * Holds the board of settled blocks and moves the game from one tetrad to the next. StepDown
 * lowers the current tetrad and, when it can't move, locks it into the cells. With no full row the
 * next tetrad enters at once; otherwise there is no current tetrad while Draw blinks the rows,
 * removes them and brings in the next. Draw therefore advances the game as well as showing it, and
 * the listener hears of full rows, cleared rows and a blocked spawn.
 */
#include "game/GameMatrix.h"

#include <algorithm>
#include <cassert>
#include <ctime>

#include "game/GameClock.h"
#include "game/MatrixEventsListener.h"
#include "game/ShapeBag.h"
#include "game/Tetrads.h"
#include "platform/Platform.h"

namespace
{
constexpr int kBlinkFrames = 10;
constexpr int kFirstFallInterval = 1000;
}  // namespace

CGameMatrix::CGameMatrix(CMatrixEventsListener* listener, ShapeSource source, const CGameClock* clock)
    : m_listener(listener), m_source(std::move(source)), m_clock(clock)
{
    assert(listener != nullptr);
    // An empty source means shuffled shapes, seeded from the time in seconds.
    if (!m_source)
        m_source = CShapeBag(static_cast<uint32_t>(std::time(nullptr)));
    // One tetrad covers at most four rows, so no more can fill at once.
    m_fullRows.reserve(4);
    for (int colour = 1; colour <= 7; ++colour)
        m_blockSprites[colour - 1] = CreateSprite("Block.PNG", CTetrad::GetBlockRegion(colour));
    ClearCells();
    // The order matters: the source's first value is the falling tetrad, its second the one to
    // follow.
    m_currentTetrad = CreateRandomTetrad();
    m_nextTetrad = CreateRandomTetrad();
    m_lastStepTick = Now();
}

// An empty factory passes an empty source on, which selects the shuffled bag. The factory is moved
// into its member only after the other constructor has used it.
CGameMatrix::CGameMatrix(CMatrixEventsListener* listener, DealFactory newDeal, const CGameClock* clock)
    : CGameMatrix(listener, newDeal ? newDeal() : ShapeSource(), clock)
{
    m_newDeal = std::move(newDeal);
}

CGameMatrix::~CGameMatrix() = default;

uint32_t CGameMatrix::Now() const
{
    return m_clock ? m_clock->Now() : GetTickCount();
}

bool CGameMatrix::CanOccupy(int column, int row) const
{
    // Tested before the cell is read; places above the top row count as blocked too.
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows)
        return false;
    return GetCell(column, row) == 0;
}

void CGameMatrix::Reset()
{
    ClearCells();
    m_currentTetrad.reset();
    m_nextTetrad.reset();
    // A known deal starts again with every game, so that a test knows each game's shapes.
    if (m_newDeal)
    {
        // Replaced before the tetrads are made, as they draw from it. Without a factory the old
        // source simply runs on.
        m_source = m_newDeal();
        assert(m_source && "a deal factory makes a source for every game");
    }
    m_currentTetrad = CreateRandomTetrad();
    m_nextTetrad = CreateRandomTetrad();
    m_lastStepTick = Now();
    m_blinkShown = false;
    // A reset may come in the middle of a blink; rows left in the list would be removed with the
    // next clear.
    m_removingLines = false;
    m_animationFrames = 0;
    m_fullRows.clear();
    m_gameOver = false;
    m_fallInterval = kFirstFallInterval;
}

void CGameMatrix::StepDown()
{
    // After game over there is no next tetrad to follow a lock, so the tetrad that
    // did not fit stays where it is.
    if (m_currentTetrad && !m_gameOver && !m_currentTetrad->TryMoveDown())
    {
        m_currentTetrad->LockIntoMatrix();
        m_currentTetrad.reset();
        // With full rows found, the next tetrad waits for Draw to finish the blink.
        if (!CheckForFullLines())
            BringInNextTetrad();
    }
    // Restarted on every call, even when nothing could move.
    m_lastStepTick = Now();
}

void CGameMatrix::Draw()
{
    if (!m_removingLines)
    {
        DrawCells(false);
        if (!m_gameOver && m_currentTetrad)
            m_currentTetrad->DrawInMatrix();
        return;
    }

    // The first draw of a blink hides the full rows, the second shows them, and so on; the tenth
    // shows them and then removes them.
    DrawCells(!m_blinkShown);
    m_blinkShown = !m_blinkShown;
    ++m_animationFrames;
    if (m_animationFrames < kBlinkFrames)
        return;

    RemoveFullRows();
    m_removingLines = false;
    m_blinkShown = false;
    m_animationFrames = 0;
    // Comes after the removal, so the spawn test sees the rows already moved down.
    BringInNextTetrad();
}

std::unique_ptr<CTetrad> CGameMatrix::CreateRandomTetrad()
{
    const int value = m_source();
    switch (value)
    {
        case 0:
            return std::make_unique<CTetrad_I>(this);
        case 1:
            return std::make_unique<CTetrad_O>(this);
        case 2:
            return std::make_unique<CTetrad_S>(this);
        case 3:
            return std::make_unique<CTetrad_Z>(this);
        case 4:
            return std::make_unique<CTetrad_T>(this);
        case 5:
            return std::make_unique<CTetrad_J>(this);
        case 6:
            return std::make_unique<CTetrad_L>(this);
    }
    // Where asserts are compiled out, a bad value gives an I.
    assert(!"the shape source gave a value outside 0 to 6");
    return std::make_unique<CTetrad_I>(this);
}

void CGameMatrix::ClearCells()
{
    std::fill(std::begin(m_cells), std::end(m_cells), 0);
}

bool CGameMatrix::IsFullRow(int row) const
{
    for (int column = 0; column < kColumns; ++column)
    {
        if (GetCell(column, row) == 0)
            return false;
    }
    return true;
}

// Collects the full rows from top to bottom, the order RemoveFullRows relies on, and tells the
// listener once for each.
bool CGameMatrix::CheckForFullLines()
{
    bool found = false;
    for (int row = 0; row < kRows; ++row)
    {
        if (!IsFullRow(row))
            continue;
        m_fullRows.push_back(row);
        m_removingLines = true;
        m_listener->OnFullRowFound();
        found = true;
    }
    return found;
}

void CGameMatrix::BringInNextTetrad()
{
    // The move leaves m_nextTetrad null, and it stays so if the spawn is blocked. The blocked
    // tetrad remains current but Draw leaves it out.
    m_currentTetrad = std::move(m_nextTetrad);
    if (!m_currentTetrad->FitsAtSpawn())
    {
        m_gameOver = true;
        m_listener->OnSpawnBlocked();
        return;
    }
    m_nextTetrad = CreateRandomTetrad();
}

void CGameMatrix::RemoveFullRows()
{
    // Top row first: the full rows still to go lie lower down and keep their numbers.
    for (const int fullRow : m_fullRows)
    {
        for (int column = 0; column < kColumns; ++column)
        {
            // Runs upwards so that each cell is read before it is overwritten. With rows 5 and 7
            // full, removing 5 shifts rows 0 to 4 down by one and leaves 7 in place for its turn.
            for (int row = fullRow; row > 0; --row) SetCell(column, row, GetCell(column, row - 1));
            SetCell(column, 0, 0);
        }
    }
    // The count must be passed on before the list is emptied.
    m_listener->OnRowsCleared(static_cast<int>(m_fullRows.size()));
    m_fullRows.clear();
}

void CGameMatrix::DrawCells(bool hideFullRows) const
{
    for (int row = 0; row < kRows; ++row)
    {
        if (hideFullRows && std::find(m_fullRows.begin(), m_fullRows.end(), row) != m_fullRows.end())
            continue;
        for (int column = 0; column < kColumns; ++column)
        {
            const int colour = GetCell(column, row);
            // Colours 1 to 7 use sprites 0 to 6; 0 is an empty cell and has none.
            if (colour != 0)
                m_blockSprites[colour - 1]->DrawAt(m_originX + kCellSize * column, m_originY + kCellSize * row);
        }
    }
}
