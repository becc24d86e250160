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

void SkipSpace(std::istream& in)
{
    while (IsSpace(in.peek())) in.get();
}

// A run of characters up to white space or the end of the text; false when there is none.
bool ReadName(std::istream& in, std::string& name)
{
    SkipSpace(in);
    name.clear();
    for (int c = in.peek(); c != std::char_traits<char>::eof() && !IsSpace(c); c = in.peek())
        name.push_back(static_cast<char>(in.get()));
    return !name.empty();
}

// Decimal digits without a sign; false when there are none or they pass 32 bits.
bool ReadScore(std::istream& in, uint32_t& score)
{
    SkipSpace(in);
    if (!IsDigit(in.peek()))
        return false;
    uint64_t value = 0;
    while (IsDigit(in.peek()))
    {
        value = value * 10 + static_cast<uint64_t>(in.get() - '0');
        if (value > std::numeric_limits<uint32_t>::max())
            return false;
    }
    score = static_cast<uint32_t>(value);
    return true;
}
}  // namespace

CHighScoreTable::CHighScoreTable(std::string fileName) : m_fileName(std::move(fileName)) {}

void CHighScoreTable::ReadTable()
{
    m_entries.clear();
    m_unreadable = false;
    std::ifstream file(m_fileName, std::ios::binary);
    if (!file)
    {
        // No file is an empty table; a file that is there but cannot be read is
        // kept from being saved over.
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(m_fileName, error);
        m_unreadable = status.type() != std::filesystem::file_type::not_found;
        return;
    }
    m_entries = ParseEntries(file);
    m_unreadable = file.bad();
    Sort();
}

bool CHighScoreTable::AddEntry(const std::string& name, uint32_t score)
{
    m_entries.push_back({name, score});
    Sort();
    if (m_entries.size() > kMaxEntries)
        m_entries.resize(kMaxEntries);
    return WriteTable();
}

bool CHighScoreTable::WriteTable() const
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
    HighScoreEntry entry;
    while (ReadName(in, entry.name) && ReadScore(in, entry.score))
    {
        if (entry.name == kEmptyNameInFile)
            entry.name.clear();
        entries.push_back(entry);
    }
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

void CHighScoreTable::Sort()
{
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const HighScoreEntry& a, const HighScoreEntry& b) { return a.score > b.score; });
}
