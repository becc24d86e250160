#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

struct HighScoreEntry
{
    std::string name;
    uint32_t score = 0;
};

inline bool operator==(const HighScoreEntry& a, const HighScoreEntry& b)
{
    return a.name == b.name && a.score == b.score;
}

// The best scores with their players' names, highest first; among equal scores
// the older entry stays above. Kept in a file of entries "name score" written
// one after the other with nothing between them ("Ann 1200Bob 800").
class CHighScoreTable
{
public:
    static constexpr std::size_t kMaxEntries = 10;

    // The file is named relative to the working directory.
    explicit CHighScoreTable(std::string fileName = "HighScores.txt");

    // Empties the table and reads the file, keeping every complete entry up to the
    // first one that is not, then sorts. A missing file gives an empty table.
    void ReadTable();
    // Inserts the entry below every entry with an equal or greater score, cuts the
    // table to ten entries and saves it; whether the save succeeded.
    bool AddEntry(const std::string& name, uint32_t score);
    // Replaces the file with the whole table; on failure the old file stays as it
    // was (a line goes to standard error) and the result is false.
    bool WriteTable() const;
    // The last entry's score, or 0 for an empty table.
    uint32_t LowestScore() const;

    const std::vector<HighScoreEntry>& GetEntries() const { return m_entries; }

    // The entries found in the text of a score file, in file order.
    static std::vector<HighScoreEntry> ParseEntries(std::istream& in);
    // The file text of the given entries.
    static std::string FormatEntries(const std::vector<HighScoreEntry>& entries);

private:
    void Sort();

    std::string m_fileName;
    std::vector<HighScoreEntry> m_entries;
};
