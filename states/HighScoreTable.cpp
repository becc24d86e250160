#include "states/HighScoreTable.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/MessageLine.h"

namespace
{
// A name that nobody can type stands in for the empty name in the file: an empty
// name would leave the entry starting with its space, and the score's digits
// would be read as the next name.
const char kEmptyNameInFile[] = "-";

bool IsSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}

// Reads the entries of a score file's text as it comes, piece by piece: a name
// is a run of characters up to white space, a score the decimal digits after the
// white space that follows (no sign, at most 32 bits), and the next name may
// begin right after the last digit. Reading stops for good at the first entry
// that is not complete; a score that reaches the end of the text still counts.
class CEntryReader
{
public:
    // Feeds the next bytes of the text, handing each complete entry to take;
    // false once reading has stopped.
    template <typename Take>
    bool Feed(const char* data, std::size_t size, Take&& take)
    {
        for (std::size_t i = 0; i < size && m_step != Step::Stopped; ++i)
        {
            const char c = data[i];
            const int code = static_cast<unsigned char>(c);
            switch (m_step)
            {
                case Step::BeforeScore:
                    if (IsSpace(code))
                        break;
                    if (!IsDigit(code))
                    {
                        m_step = Step::Stopped;
                        break;
                    }
                    m_score = static_cast<uint64_t>(code - '0');
                    m_step = Step::InScore;
                    break;
                case Step::InScore:
                    if (IsDigit(code))
                    {
                        m_score = m_score * 10 + static_cast<uint64_t>(code - '0');
                        if (m_score > std::numeric_limits<uint32_t>::max())
                            m_step = Step::Stopped;
                        break;
                    }
                    Complete(take);
                    StartName(c);
                    break;
                case Step::InName:
                    if (IsSpace(code))
                        m_step = Step::BeforeScore;
                    else
                        m_entry.name.push_back(c);
                    break;
                case Step::BeforeName:
                    StartName(c);
                    break;
                case Step::Stopped:
                    break;
            }
        }
        return m_step != Step::Stopped;
    }
    // The end of the text: a score that ran up to it completes its entry.
    template <typename Take>
    void Finish(Take&& take)
    {
        if (m_step == Step::InScore)
            Complete(take);
        m_step = Step::Stopped;
    }

private:
    enum class Step
    {
        BeforeName,
        InName,
        BeforeScore,
        InScore,
        Stopped
    };

    void StartName(char c)
    {
        if (IsSpace(static_cast<unsigned char>(c)))
        {
            m_step = Step::BeforeName;
            return;
        }
        m_entry.name.assign(1, c);
        m_step = Step::InName;
    }
    template <typename Take>
    void Complete(Take& take)
    {
        m_entry.score = static_cast<uint32_t>(m_score);
        if (m_entry.name == kEmptyNameInFile)
            m_entry.name.clear();
        take(static_cast<const HighScoreEntry&>(m_entry));
    }

    Step m_step = Step::BeforeName;
    HighScoreEntry m_entry;
    uint64_t m_score = 0;
};

// Feeds the whole of in to take, in blocks, until the text or the entries end.
template <typename Take>
void ReadEntries(std::istream& in, Take&& take)
{
    CEntryReader reader;
    std::vector<char> block(64 * 1024);
    for (;;)
    {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        const std::size_t got = static_cast<std::size_t>(in.gcount());
        if (got == 0 || !reader.Feed(block.data(), got, take))
            break;
    }
    reader.Finish(take);
}

// Whether a comes before b in the table: a higher score, or the same one earlier in the file.
struct RankedEntry
{
    HighScoreEntry entry;
    uint64_t order = 0;  // place in the file
};

bool ComesBefore(const RankedEntry& a, const RankedEntry& b)
{
    return a.entry.score > b.entry.score || (a.entry.score == b.entry.score && a.order < b.order);
}

// The first rows of the sorted table of every entry it is handed, and the last
// row: a heap of the rows kept so far with the one that would go first on top.
class CFirstRows
{
public:
    explicit CFirstRows(std::size_t rows) : m_rows(rows) {}

    void Take(const HighScoreEntry& entry)
    {
        const uint64_t order = m_count++;
        // The newest of equal scores goes last, so it becomes the last row when it
        // ties the lowest score so far.
        if (order == 0 || entry.score <= m_last.score)
            m_last = entry;
        if (m_kept.size() < m_rows)
        {
            m_kept.push_back({entry, order});
            std::push_heap(m_kept.begin(), m_kept.end(), ComesBefore);
        }
        else if (m_rows > 0 && entry.score > m_kept.front().entry.score)
        {
            // Newer than every row kept, it passes only a lower score.
            std::pop_heap(m_kept.begin(), m_kept.end(), ComesBefore);
            m_kept.back() = {entry, order};
            std::push_heap(m_kept.begin(), m_kept.end(), ComesBefore);
        }
    }

    // The rows kept in table order, then the last row when it is not among them.
    std::vector<HighScoreEntry> Rows()
    {
        std::sort(m_kept.begin(), m_kept.end(), ComesBefore);
        std::vector<HighScoreEntry> rows;
        rows.reserve(m_kept.size() + 1);
        for (RankedEntry& kept : m_kept) rows.push_back(std::move(kept.entry));
        if (m_count > m_kept.size())
            rows.push_back(std::move(m_last));
        return rows;
    }

private:
    std::size_t m_rows;
    std::vector<RankedEntry> m_kept;
    HighScoreEntry m_last;
    uint64_t m_count = 0;
};
}  // namespace

CHighScoreTable::CHighScoreTable(std::string fileName, unsigned lockWaitMs)
    : m_fileName(std::move(fileName)), m_lockWaitMs(lockWaitMs)
{
}

void CHighScoreTable::ReadTable()
{
    if (!m_leftoversCleared)
    {
        RemoveSaveLeftovers();
        m_leftoversCleared = true;
    }
    m_unreadable = !ReadFile(m_entries);
}

bool CHighScoreTable::ReadFile(std::vector<HighScoreEntry>& entries) const
{
    entries.clear();
    // The name is UTF-8, which Windows takes through the wide calls.
    std::ifstream file(std::filesystem::u8path(m_fileName), std::ios::binary);
    if (!file)
    {
        // No file is an empty table; a file that is there but cannot be read is
        // kept from being saved over.
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(std::filesystem::u8path(m_fileName), error);
        return status.type() == std::filesystem::file_type::not_found;
    }
    CFirstRows rows(kReadRows);
    ReadEntries(file, [&rows](const HighScoreEntry& entry) { rows.Take(entry); });
    entries = rows.Rows();
    return !file.bad();
}

bool CHighScoreTable::AddEntry(const std::string& name, uint32_t score)
{
    const CSaveLock lock(m_fileName, m_lockWaitMs);
    if (lock.TimedOut())
    {
        Insert(name, score);
        WriteMessageLine("kolvane: could not save the high scores to " + m_fileName +
                         ": another game kept the file locked");
        return false;
    }
    // What the file holds now: another game may have saved since the last read.
    std::vector<HighScoreEntry> current;
    if (ReadFile(current))
    {
        m_entries = std::move(current);
        m_unreadable = false;
    }
    else
    {
        m_unreadable = true;
    }
    Insert(name, score);
    return WriteLocked();
}

bool CHighScoreTable::WriteTable() const
{
    const CSaveLock lock(m_fileName, m_lockWaitMs);
    if (lock.TimedOut())
    {
        WriteMessageLine("kolvane: could not save the high scores to " + m_fileName +
                         ": another game kept the file locked");
        return false;
    }
    return WriteLocked();
}

bool CHighScoreTable::WriteLocked() const
{
    if (m_unreadable)
    {
        WriteMessageLine("kolvane: could not save the high scores to " + m_fileName +
                         ": the file there could not be read, so it is kept as it is");
        return false;
    }
    if (WriteFileAtomically(m_fileName, FormatEntries(m_entries)))
        return true;
    WriteMessageLine("kolvane: could not save the high scores to " + m_fileName);
    return false;
}

void CHighScoreTable::RemoveSaveLeftovers() const
{
    ::RemoveSaveLeftovers(m_fileName);
}

uint32_t CHighScoreTable::LowestScore() const
{
    return m_entries.empty() ? 0 : m_entries.back().score;
}

bool CHighScoreTable::Qualifies(uint32_t score) const
{
    if (score == 0)
        return false;
    return m_entries.size() < kMaxEntries || score > m_entries[kMaxEntries - 1].score;
}

std::vector<HighScoreEntry> CHighScoreTable::ParseEntries(std::istream& in)
{
    std::vector<HighScoreEntry> entries;
    ReadEntries(in, [&entries](const HighScoreEntry& entry) { entries.push_back(entry); });
    return entries;
}

std::string CHighScoreTable::FormatEntries(const std::vector<HighScoreEntry>& entries)
{
    std::string text;
    for (const HighScoreEntry& entry : entries)
    {
        // A name from the file may begin with a digit; written straight after the
        // score before it, its digits would become part of that score.
        if (!text.empty() && IsDigit(static_cast<unsigned char>(entry.name.empty() ? ' ' : entry.name[0])))
            text += ' ';
        text += entry.name.empty() ? kEmptyNameInFile : entry.name;
        text += ' ';
        text += std::to_string(entry.score);
    }
    return text;
}

void CHighScoreTable::Insert(const std::string& name, uint32_t score)
{
    m_entries.push_back({name, score});
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const HighScoreEntry& a, const HighScoreEntry& b) { return a.score > b.score; });
    if (m_entries.size() > kMaxEntries)
        m_entries.resize(kMaxEntries);
}
