/*
 * Keeps scores sorted from highest to lowest, older entries first on a tie. The builder passes a
 * file's entries through a bounded heap, then sorts the survivors into a table. Insert and
 * Qualifies work on a finished table and share its limit of ten.
 */
#include "states/HighScoreTable.h"

#include <algorithm>
#include <utility>

namespace
{
bool HigherScore(const HighScoreEntry& a, const HighScoreEntry& b)
{
    return a.score > b.score;
}
}  // namespace

bool CHighScoreTable::CBuilder::ComesBefore(const RankedEntry& a, const RankedEntry& b)
{
    // As the heap's less-than, this puts the lowest score on top, the newest among equals: the row
    // to give up next.
    return a.entry.score > b.entry.score || (a.entry.score == b.entry.score && a.order < b.order);
}

void CHighScoreTable::CBuilder::Take(const HighScoreEntry& entry)
{
    const uint64_t order = m_count++;
    // The newest of equal scores goes last, so it becomes the last row when it
    // ties the lowest score so far.
    if (order == 0 || entry.score <= m_last.score)
        m_last = entry;
    if (m_kept.size() < kReadRows)
    {
        m_kept.push_back({entry, order});
        std::push_heap(m_kept.begin(), m_kept.end(), ComesBefore);
    }
    else if (entry.score > m_kept.front().entry.score)
    {
        // Newer than every row kept, it passes only a lower score.
        std::pop_heap(m_kept.begin(), m_kept.end(), ComesBefore);
        m_kept.back() = {entry, order};
        std::push_heap(m_kept.begin(), m_kept.end(), ComesBefore);
    }
}

CHighScoreTable CHighScoreTable::CBuilder::Build()
{
    std::sort(m_kept.begin(), m_kept.end(), ComesBefore);
    CHighScoreTable table;
    table.m_entries.reserve(m_kept.size() + 1);
    for (RankedEntry& kept : m_kept) table.m_entries.push_back(std::move(kept.entry));
    // Beyond 480 entries the last-ranked one is never among the kept rows, so it is not added
    // twice.
    if (m_count > m_kept.size())
        table.m_entries.push_back(std::move(m_last));
    m_kept.clear();
    m_count = 0;
    return table;
}

CHighScoreTable::CHighScoreTable(std::vector<HighScoreEntry> entries) : m_entries(std::move(entries))
{
    std::stable_sort(m_entries.begin(), m_entries.end(), HigherScore);
}

void CHighScoreTable::Insert(const HighScoreEntry& entry)
{
    // Appended last, the entry stays below equal scores through the stable sort.
    m_entries.push_back(entry);
    std::stable_sort(m_entries.begin(), m_entries.end(), HigherScore);
    if (m_entries.size() > kMaxEntries)
        m_entries.resize(kMaxEntries);
}

uint32_t CHighScoreTable::LowestScore() const
{
    return m_entries.empty() ? 0 : m_entries.back().score;
}

bool CHighScoreTable::Qualifies(uint32_t score) const
{
    if (score == 0)
        return false;
    // A tie with the tenth entry earns nothing: Insert would place it eleventh and cut it.
    return m_entries.size() < kMaxEntries || score > m_entries[kMaxEntries - 1].score;
}
