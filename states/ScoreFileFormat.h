#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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

// The text of the score file: entries "name score" one after the other with
// nothing between them ("Ann 1200Bob 800"), but for one space before a name that
// holds a digit ("Ann 1200 5x 800"), and "-" for the empty name.
//
// A text reads whole when every byte of it belongs to a complete entry or to the
// white space between entries. One that does not (a byte no name can hold, a
// name over kMaxNameBytes, a score that runs into something other than white
// space or a name of the game's writing, an entry cut short) is damaged: reading
// keeps the complete entries up to the first incomplete one, each name cut to
// kMaxNameBytes and its unholdable bytes made '?', so that what was read is
// written back as a whole text.
class CScoreFileFormat
{
public:
    // No typed name comes near it (25 characters); a name read from a file is cut
    // there, so that no file makes the table grow with it.
    static constexpr std::size_t kMaxNameBytes = 4096;

    using Take = std::function<void(const HighScoreEntry&)>;

    // Reads the text as it comes, piece by piece, in memory that does not grow
    // with it.
    class CReader
    {
    public:
        // Feeds the next bytes, handing each complete entry to take; false once
        // reading has stopped at an incomplete entry.
        bool Feed(const char* data, std::size_t size, const Take& take);
        // The end of the text: a score that ran up to it completes its entry.
        void Finish(const Take& take);
        // Whether all the text fed so far reads whole (after Finish: the whole text).
        bool IsWhole() const { return !m_damaged; }

    private:
        enum class Step
        {
            BeforeName,
            InName,
            BeforeScore,
            InScore,
            Stopped
        };

        void StartName(char c);
        void AppendToName(char c);
        void EndName();
        void Complete(const Take& take);
        void Stop();

        Step m_step = Step::BeforeName;
        HighScoreEntry m_entry;
        uint64_t m_score = 0;
        bool m_nameAfterScore = false;  // the name began right after a score's last digit
        bool m_nameHasDigit = false;
        bool m_damaged = false;
    };

    // Feeds all of in to take, in blocks, until the text or its entries end;
    // whether the text read whole. A stream that fails to read (not at its end)
    // leaves in.bad() set.
    static bool Read(std::istream& in, const Take& take);
    // Every entry of the text, in file order, and whether it read whole.
    static std::vector<HighScoreEntry> Parse(std::istream& in, bool* whole = nullptr);
    // The text of the given entries; it reads back whole as the same entries.
    static std::string Format(const std::vector<HighScoreEntry>& entries);
};
