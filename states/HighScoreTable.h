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
// one after the other with nothing between them ("Ann 1200Bob 800"), but for one
// space before a name that begins with a digit ("Ann 1200 5x 800").
class CHighScoreTable
{
public:
    static constexpr std::size_t kMaxEntries = 10;
    // The rows a read keeps of a longer file: more than any screen shows, a row
    // every 35 pixels from y = 135 down to 16384, OpenGL's tallest viewport.
    static constexpr std::size_t kReadRows = 480;
    // How long a save waits for another game's save to the same file to end.
    static constexpr unsigned kLockWaitMs = 3000;

    // The file is named (in UTF-8) relative to the working directory, or in full.
    explicit CHighScoreTable(std::string fileName = "HighScores.txt", unsigned lockWaitMs = kLockWaitMs);

    // Empties the table and reads the file, keeping every complete entry up to the
    // first one that is not, then sorts. Of a file longer than kReadRows entries
    // only the first kReadRows rows of the sorted table are kept, and the last
    // row after them: what the screen shows and the lowest score, in time and
    // memory that do not grow with the file. A missing file gives an empty table;
    // so does a file that is there but cannot be read, which is then never saved
    // over. The first read also clears away what killed saves left beside it.
    void ReadTable();
    // Adds the entry to what the file holds now, which another game sharing it
    // may have saved to since this table was read: holding the file's lock, it
    // reads the file again, inserts the entry below every entry with an equal or
    // greater score, cuts the table to ten entries and saves that, which the
    // table then holds. Whether the save succeeded. When it fails (another game
    // keeps the lock longer than the wait, or the file cannot be read or
    // written), one line goes to standard error and the table holds the entry
    // inserted into what it held before.
    bool AddEntry(const std::string& name, uint32_t score);
    // Replaces the file with the whole table, holding the file's lock; on failure
    // the old file stays as it was (a line goes to standard error) and the result
    // is false. Fails at once when the last read found a file it could not read.
    bool WriteTable() const;
    // Removes what killed saves of the file left beside it (the game does this at
    // start); a save under way in another game keeps its own.
    void RemoveSaveLeftovers() const;
    // The last entry's score, or 0 for an empty table.
    uint32_t LowestScore() const;
    // Whether a game that ended with score earns a place: above 0, and either a
    // place is free among the ten or it beats the tenth entry (a longer table
    // read from a file keeps only ten once the entry is added).
    bool Qualifies(uint32_t score) const;

    const std::vector<HighScoreEntry>& GetEntries() const { return m_entries; }

    // The entries found in the text of a score file, in file order.
    static std::vector<HighScoreEntry> ParseEntries(std::istream& in);
    // The file text of the given entries.
    static std::string FormatEntries(const std::vector<HighScoreEntry>& entries);

private:
    // The rows of the file as ReadTable keeps them into entries; false when the
    // file is there but cannot be read (entries then holds what was read of it).
    bool ReadFile(std::vector<HighScoreEntry>& entries) const;
    // Puts the entry below every entry with an equal or greater score and cuts to ten.
    void Insert(const std::string& name, uint32_t score);
    // WriteTable's work, for a caller that holds the lock.
    bool WriteLocked() const;

    std::string m_fileName;
    unsigned m_lockWaitMs;
    std::vector<HighScoreEntry> m_entries;
    bool m_unreadable = false;        // the last read found a file it could not read
    bool m_leftoversCleared = false;  // the first read cleared the leftovers of killed saves
};
