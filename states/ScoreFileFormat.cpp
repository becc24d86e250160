#include "states/ScoreFileFormat.h"

#include <limits>

namespace
{
// A name that nobody can type stands in for the empty name in the file: an empty
// name would leave the entry starting with its space, and the score's digits
// would be read as the next name.
const char kEmptyNameInFile[] = "-";
// What a byte that no name can hold becomes.
constexpr char kUnholdable = '?';

bool IsSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}

// Not the control codes, which are no text, nor white space, which ends a name.
// Bytes from 128 up are letters of some code page and stay.
bool IsHoldable(int c)
{
    return c > 32 && c != 127;
}

bool HasDigit(const std::string& name)
{
    for (const char c : name)
        if (IsDigit(static_cast<unsigned char>(c)))
            return true;
    return false;
}
}  // namespace

bool CScoreFileFormat::CReader::Feed(const char* data, std::size_t size, const Take& take)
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
                    Stop();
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
                        Stop();
                    break;
                }
                Complete(take);
                StartName(c);
                m_nameAfterScore = m_step == Step::InName;
                break;
            case Step::InName:
                if (IsSpace(code))
                    EndName();
                else
                    AppendToName(c);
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

void CScoreFileFormat::CReader::Finish(const Take& take)
{
    if (m_step == Step::InScore)
        Complete(take);
    else if (m_step != Step::BeforeName)
        m_damaged = true;  // a name without its score
    m_step = Step::Stopped;
}

void CScoreFileFormat::CReader::StartName(char c)
{
    m_nameAfterScore = false;
    if (IsSpace(static_cast<unsigned char>(c)))
    {
        m_step = Step::BeforeName;
        return;
    }
    m_entry.name.clear();
    m_nameHasDigit = false;
    m_step = Step::InName;
    AppendToName(c);
}

void CScoreFileFormat::CReader::AppendToName(char c)
{
    const int code = static_cast<unsigned char>(c);
    m_nameHasDigit = m_nameHasDigit || IsDigit(code);
    if (m_entry.name.size() >= kMaxNameBytes)
    {
        m_damaged = true;
        return;
    }
    if (!IsHoldable(code))
    {
        m_damaged = true;
        c = kUnholdable;
    }
    m_entry.name.push_back(c);
}

void CScoreFileFormat::CReader::EndName()
{
    // The game writes a space before a name with a digit in it, so such a name
    // right after a score's digits means a damaged score ("Bob 4x0Carol").
    if (m_nameAfterScore && m_nameHasDigit)
        m_damaged = true;
    m_step = Step::BeforeScore;
}

void CScoreFileFormat::CReader::Complete(const Take& take)
{
    m_entry.score = static_cast<uint32_t>(m_score);
    if (m_entry.name == kEmptyNameInFile)
        m_entry.name.clear();
    take(m_entry);
}

void CScoreFileFormat::CReader::Stop()
{
    m_damaged = true;
    m_step = Step::Stopped;
}

bool CScoreFileFormat::Read(std::istream& in, const Take& take)
{
    CReader reader;
    std::vector<char> block(64 * 1024);
    for (;;)
    {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        const std::size_t got = static_cast<std::size_t>(in.gcount());
        if (got == 0 || !reader.Feed(block.data(), got, take))
            break;
    }
    reader.Finish(take);
    return reader.IsWhole();
}

std::vector<HighScoreEntry> CScoreFileFormat::Parse(std::istream& in, bool* whole)
{
    std::vector<HighScoreEntry> entries;
    const bool readWhole = Read(in, [&entries](const HighScoreEntry& entry) { entries.push_back(entry); });
    if (whole)
        *whole = readWhole;
    return entries;
}

std::string CScoreFileFormat::Format(const std::vector<HighScoreEntry>& entries)
{
    std::string text;
    for (const HighScoreEntry& entry : entries)
    {
        std::string name = entry.name.empty() ? std::string(kEmptyNameInFile) : entry.name.substr(0, kMaxNameBytes);
        for (char& c : name)
            if (!IsHoldable(static_cast<unsigned char>(c)))
                c = kUnholdable;
        // Written straight after the score before it, a name's leading digits
        // would become part of that score, and a digit inside it would read as
        // a damaged score.
        if (!text.empty() && HasDigit(name))
            text += ' ';
        text += name;
        text += ' ';
        text += std::to_string(entry.score);
    }
    return text;
}
