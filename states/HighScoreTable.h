#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "states/ScoreFileFormat.h"

// The best scores with their players' names, highest first; among equal scores
// the older entry stays above. At most ten entries once one has been added; a
// table read from a longer file holds more until then.
class CHighScoreTable
{
public:
    static constexpr std::size_t kMaxEntries = 10;
    // The rows a read keeps of a longer file: more than any screen shows, a row
    // every 35 pixels from y = 135 down to 16384, OpenGL's tallest viewport.
    static constexpr std::size_t kReadRows = 480;

    // Builds the table of a file's entries handed over in file order: the first
    // kReadRows rows of the sorted table, and the last row after them when the
    // file holds more (what the screen shows and the lowest score), in time and
    // memory that do not grow with the file.
    class CBuilder
    {
    public:
        void Take(const HighScoreEntry& entry);
        CHighScoreTable Build();

    private:
        struct RankedEntry
        {
            HighScoreEntry entry;
            uint64_t order = 0;  // place in the file
        };
        static bool ComesBefore(const RankedEntry& a, const RankedEntry& b);

        std::vector<RankedEntry> m_kept;  // a heap with the row that would go first on top
        HighScoreEntry m_last;
        uint64_t m_count = 0;
    };

    CHighScoreTable() = default;
    // The entries sorted into the table's order, equal scores keeping theirs.
    explicit CHighScoreTable(std::vector<HighScoreEntry> entries);

    // Puts the entry below every entry with an equal or greater score and cuts
    // the table to kMaxEntries.
    void Insert(const HighScoreEntry& entry);
    // The last entry's score, or 0 for an empty table.
    uint32_t LowestScore() const;
    // Whether a game that ended with score earns a place: above 0, and either a
    // place is free among the ten or it beats the tenth entry (a longer table
    // read from a file keeps only ten once the entry is added).
    bool Qualifies(uint32_t score) const;

    const std::vector<HighScoreEntry>& GetEntries() const { return m_entries; }

private:
    std::vector<HighScoreEntry> m_entries;
};
