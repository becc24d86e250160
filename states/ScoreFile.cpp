/*
 * Reads the score file into a table and saves a table back while several games may share the file.
 * Add and Write follow one path: take the lock, read the file again, then hand the table and how
 * the file was found to SaveLocked, which refuses or writes, after copying a damaged file aside.
 * Every outcome of a save leaves through Told, which puts its line, if it has one, on standard
 * error. Read itself takes no lock.
 */
#include "states/ScoreFile.h"

#include <filesystem>
#include <fstream>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/MessageLine.h"

namespace
{
ESaveProblem ProblemOf(EFileWrite result)
{
    switch (result)
    {
        case EFileWrite::Written:
            return ESaveProblem::None;
        case EFileWrite::FolderReadOnly:
            return ESaveProblem::FolderReadOnly;
        case EFileWrite::FileReadOnly:
            return ESaveProblem::FileReadOnly;
        case EFileWrite::FileIsFolder:
            return ESaveProblem::FileIsFolder;
        case EFileWrite::NoFolder:
            return ESaveProblem::NoFolder;
        case EFileWrite::NameTaken:
        case EFileWrite::Failed:
            break;
    }
    return ESaveProblem::NotWritten;
}

std::string TimeStamp(std::time_t when)
{
    // A time that localtime cannot convert leaves the text empty, and the copy's name then ends at
    // "damaged-".
    char text[32] = {};
    if (const std::tm* local = std::localtime(&when))
        std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", local);
    return text;
}
}  // namespace

CScoreFile::CScoreFile(std::string fileName, unsigned lockWaitMs, Clock clock)
    : m_fileName(std::move(fileName)), m_lockWaitMs(lockWaitMs), m_clock(std::move(clock))
{
    if (!m_clock)
        m_clock = [] { return std::time(nullptr); };
}

CHighScoreTable CScoreFile::Read()
{
    if (!m_leftoversCleared)
    {
        RemoveSaveLeftovers();
        m_leftoversCleared = true;
    }
    CHighScoreTable table;
    m_lastRead = ReadFile(table);
    return table;
}

EScoreFileRead CScoreFile::ReadFile(CHighScoreTable& table) const
{
    table = CHighScoreTable();
    const std::filesystem::path path = std::filesystem::u8path(m_fileName);
    std::error_code error;
    // With an error code given, status does not throw; a query that fails for another reason than
    // a missing file ends as Unreadable below, not as Missing.
    const std::filesystem::file_type type = std::filesystem::status(path, error).type();
    if (type == std::filesystem::file_type::not_found)
        return EScoreFileRead::Missing;
    // A folder opens for reading on some systems; it is no score file.
    if (type == std::filesystem::file_type::directory)
        return EScoreFileRead::NotAFile;
    // Nor is a pipe or a device, whose read may never end.
    if (type != std::filesystem::file_type::regular)
        return EScoreFileRead::Unreadable;
    // A file that is there but cannot be read is kept from being saved over.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return EScoreFileRead::Unreadable;
    CHighScoreTable::CBuilder rows;
    const bool whole = CScoreFileFormat::Read(file, [&rows](const HighScoreEntry& entry) { rows.Take(entry); });
    table = rows.Build();
    // Asked before whole is used: a read error cuts the text short, and a cut that falls after a
    // complete entry would pass for Whole and let the file be saved over.
    if (file.bad())
        return EScoreFileRead::Unreadable;
    return whole ? EScoreFileRead::Whole : EScoreFileRead::Damaged;
}

CSaveReport CScoreFile::Add(CHighScoreTable& table, const HighScoreEntry& entry)
{
    const CSaveLock lock(m_fileName, m_lockWaitMs);
    if (lock.TimedOut())
    {
        table.Insert(entry);
        return Told(CSaveReport(ESaveProblem::Locked));
    }
    // What the file holds now: another game may have saved since the last read.
    CHighScoreTable current;
    m_lastRead = ReadFile(current);
    // A missing or damaged file also replaces the caller's table: with no file there, five rows in
    // memory give way to an empty table and only the new entry is saved.
    if (m_lastRead != EScoreFileRead::Unreadable && m_lastRead != EScoreFileRead::NotAFile)
        table = std::move(current);
    table.Insert(entry);
    return SaveLocked(table, m_lastRead);
}

CSaveReport CScoreFile::Write(const CHighScoreTable& table)
{
    const CSaveLock lock(m_fileName, m_lockWaitMs);
    if (lock.TimedOut())
        return Told(CSaveReport(ESaveProblem::Locked));
    CHighScoreTable current;
    m_lastRead = ReadFile(current);
    return SaveLocked(table, m_lastRead);
}

CSaveReport CScoreFile::SaveLocked(const CHighScoreTable& table, EScoreFileRead found) const
{
    if (found == EScoreFileRead::Unreadable)
        return Told(CSaveReport(ESaveProblem::Unreadable));
    if (found == EScoreFileRead::NotAFile)
        return Told(CSaveReport(ESaveProblem::FileIsFolder));
    std::string copy;
    if (found == EScoreFileRead::Damaged)
    {
        // When the copy fails the save ends here, since going on would write over the damaged file
        // with no copy of it kept.
        const ESaveProblem kept = KeepAside(copy);
        if (kept != ESaveProblem::None)
            return Told(CSaveReport(kept));
    }
    // The padding of a file written in place is white space, which reads as nothing.
    const EFileWrite written = WriteFileAtomically(m_fileName, CScoreFileFormat::Format(table.GetEntries()), ' ');
    return Told(CSaveReport(ProblemOf(written), copy));
}

ESaveProblem CScoreFile::KeepAside(std::string& copyName) const
{
    const std::string stem = m_fileName + ".damaged-" + TimeStamp(m_clock());
    // The plain stem is tried first, then "-2" up to "-100", so copies made in the same second
    // differ. Only a taken name moves on to the next; any other result ends the search.
    for (int n = 1; n <= 100; ++n)
    {
        copyName = n == 1 ? stem : stem + "-" + std::to_string(n);
        const EFileWrite copied = CopyToNewFile(m_fileName, copyName);
        if (copied != EFileWrite::NameTaken)
        {
            if (copied != EFileWrite::Written)
                copyName.clear();
            return ProblemOf(copied);
        }
    }
    copyName.clear();
    return ESaveProblem::NotWritten;
}

CSaveReport CScoreFile::Told(const CSaveReport& report) const
{
    const std::string line = report.MessageLine(m_fileName);
    if (!line.empty())
        WriteMessageLine(line);
    return report;
}

// The leading :: picks the free function; without it the name would find this method, which takes
// no argument.
void CScoreFile::RemoveSaveLeftovers() const
{
    ::RemoveSaveLeftovers(m_fileName);
}
