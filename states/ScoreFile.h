#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "states/HighScoreTable.h"
#include "states/SaveReport.h"

// How a read found the score file.
enum class EScoreFileRead
{
    Missing,     // no file: an empty table
    Whole,       // every byte read as entries
    Damaged,     // read up to what is not the game's writing; kept aside before the next save
    Unreadable,  // there but not readable: never saved over
    NotAFile     // a folder or the like stands at the name: never saved over
};

// The score file "HighScores.txt" and its save: games that share the file take
// its lock, read it again and add their entry to what it holds then, so that no
// save loses another's; a damaged file is copied aside before it is saved over
// ("HighScores.txt.damaged-YYYYMMDD-HHMMSS", never over an earlier copy); a file
// that cannot be read is never saved over.
class CScoreFile
{
public:
    // How long a save waits for another game's save to the same file to end.
    static constexpr unsigned kLockWaitMs = 3000;
    // The local time that names a damaged file's copy.
    using Clock = std::function<std::time_t()>;

    // The file is named relative to the working directory; clock is the system's when empty.
    explicit CScoreFile(std::string fileName = "HighScores.txt", unsigned lockWaitMs = kLockWaitMs,
                        Clock clock = nullptr);

    // The table the file holds now (see CHighScoreTable::CBuilder), empty for a
    // file that is missing or cannot be read. The first read also clears away
    // what killed saves left beside the file.
    CHighScoreTable Read();
    // How the last read, or the last save's read, found the file.
    EScoreFileRead GetLastRead() const { return m_lastRead; }
    // Adds the entry to what the file holds now, holding the file's lock: reads
    // it again, inserts the entry, keeps a damaged file aside, and saves; table
    // becomes what was saved. When the file cannot be read or the lock is not
    // had, table gets the entry inserted into what it held. A failure also goes
    // to standard error in one line.
    CSaveReport Add(CHighScoreTable& table, const HighScoreEntry& entry);
    // Replaces the file with table, holding the lock; a damaged file is kept
    // aside first, and a file that cannot be read is kept as it is.
    CSaveReport Write(const CHighScoreTable& table);
    // Removes what killed saves of the file left beside it; a save under way in
    // another game keeps its own. The game calls it at start.
    void RemoveSaveLeftovers() const;

    const std::string& GetFileName() const { return m_fileName; }

private:
    // Reads the file into table, and how it was found.
    EScoreFileRead ReadFile(CHighScoreTable& table) const;
    // The save of table over a file found as found, for a caller holding the lock.
    CSaveReport SaveLocked(const CHighScoreTable& table, EScoreFileRead found) const;
    // A copy of the file beside it under a name no file has; the problem, if any.
    ESaveProblem KeepAside(std::string& copyName) const;
    // The report, with its line written to standard error.
    CSaveReport Told(const CSaveReport& report) const;

    std::string m_fileName;
    unsigned m_lockWaitMs;
    Clock m_clock;
    EScoreFileRead m_lastRead = EScoreFileRead::Missing;
    bool m_leftoversCleared = false;
};
