#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "states/HighScoreTable.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

void PrintTo(const HighScoreEntry& entry, std::ostream* os)
{
    *os << "{\"" << entry.name << "\", " << entry.score << "}";
}

namespace
{
const char kFile[] = "HighScores.txt";

using Entries = std::vector<HighScoreEntry>;

Entries Parse(const std::string& text)
{
    std::istringstream in(text);
    return CHighScoreTable::ParseEntries(in);
}

std::vector<std::string> FolderContent()
{
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(".")) names.push_back(item.path().filename().string());
    return names;
}

class HighScoreTableTest : public ::testing::Test
{
protected:
    CTempFolder folder;
    CHighScoreTable table;

    void ReadFrom(const std::string& content)
    {
        CTempFolder::WriteFile(kFile, content);
        table.ReadTable();
    }
};

TEST_F(HighScoreTableTest, TwoEntriesAreFifteenBytesBothWays)
{
    table.AddEntry("Bob", 800);
    table.AddEntry("Ann", 1200);
    EXPECT_EQ(CTempFolder::ReadFile(kFile), "Ann 1200Bob 800");

    CHighScoreTable again;
    again.ReadTable();
    EXPECT_EQ(again.GetEntries(), (Entries{{"Ann", 1200}, {"Bob", 800}}));
}

TEST_F(HighScoreTableTest, NoFileGivesEmptyTableAndFirstAddWritesOneEntry)
{
    table.ReadTable();
    EXPECT_TRUE(table.GetEntries().empty());
    EXPECT_EQ(table.LowestScore(), 0u);

    table.AddEntry("Zed", 0);
    EXPECT_EQ(CTempFolder::ReadFile(kFile), "Zed 0");
    table.ReadTable();
    EXPECT_EQ(table.GetEntries(), (Entries{{"Zed", 0}}));
}

TEST_F(HighScoreTableTest, UnsortedFileIsSortedOnReadingAndRewrittenOnlyBySave)
{
    ReadFrom("Low 5 High 500 Mid 50 Mid 50");
    EXPECT_EQ(table.GetEntries(), (Entries{{"High", 500}, {"Mid", 50}, {"Mid", 50}, {"Low", 5}}));
    EXPECT_EQ(table.LowestScore(), 5u);
    EXPECT_EQ(CTempFolder::ReadFile(kFile), "Low 5 High 500 Mid 50 Mid 50");

    table.AddEntry("New", 1);
    EXPECT_EQ(CTempFolder::ReadFile(kFile), "High 500Mid 50Mid 50Low 5New 1");
}

TEST_F(HighScoreTableTest, EqualScoreGoesBelowAndTheNewestLowestIsCut)
{
    std::string file;
    for (int i = 0; i < 10; ++i)
        file += "P" + std::string(1, static_cast<char>('a' + i)) + " " + std::to_string(1000 - 100 * i) + " ";
    ReadFrom(file);  // Pa 1000 ... Pj 100
    table.AddEntry("Eq", 500);
    ASSERT_EQ(table.GetEntries().size(), 10u);
    EXPECT_EQ(table.GetEntries()[5], (HighScoreEntry{"Pf", 500}));
    EXPECT_EQ(table.GetEntries()[6], (HighScoreEntry{"Eq", 500}));
    EXPECT_EQ(table.GetEntries()[9], (HighScoreEntry{"Pi", 200}));

    table.AddEntry("Tie", 200);  // ties the lowest: it is the newest and goes
    EXPECT_EQ(table.GetEntries()[9], (HighScoreEntry{"Pi", 200}));
}

TEST_F(HighScoreTableTest, LongerFileIsReadWholeAndCutToTenByTheNextAdd)
{
    std::string file;
    for (int i = 0; i < 12; ++i) file += "Name " + std::to_string(100 + i) + "\n";
    ReadFrom(file);
    ASSERT_EQ(table.GetEntries().size(), 12u);
    EXPECT_EQ(table.GetEntries().front().score, 111u);
    EXPECT_EQ(table.LowestScore(), 100u);

    table.AddEntry("Late", 1);
    EXPECT_EQ(table.GetEntries().size(), 10u);
    CHighScoreTable again;
    again.ReadTable();
    EXPECT_EQ(again.GetEntries(), table.GetEntries());
    EXPECT_EQ(again.LowestScore(), 102u);
}

TEST_F(HighScoreTableTest, EmptyNameRoundTripsBesideOrdinaryNames)
{
    table.AddEntry("Ann", 1200);
    table.AddEntry("", 900);
    table.AddEntry("Bob", 800);
    table.AddEntry("", 0);
    const Entries expected{{"Ann", 1200}, {"", 900}, {"Bob", 800}, {"", 0}};
    ASSERT_EQ(table.GetEntries(), expected);

    CHighScoreTable again;
    again.ReadTable();
    EXPECT_EQ(again.GetEntries(), expected);
    // The ordinary entries keep their exact bytes around the stand-in for no name.
    EXPECT_EQ(CTempFolder::ReadFile(kFile), "Ann 1200- 900Bob 800- 0");
}

TEST_F(HighScoreTableTest, FailedWriteLeavesTheOldFileAndNoLeftovers)
{
    ReadFrom("Ann 1200Bob 800");
    // A file-size limit makes every write past a few bytes fail, as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tiny = old;
    tiny.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    table.AddEntry("Cat", 1000);
    const bool saved = table.WriteTable();
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_FALSE(saved);
    EXPECT_EQ(CTempFolder::ReadFile(kFile), "Ann 1200Bob 800");
    EXPECT_EQ(FolderContent(), std::vector<std::string>{kFile});
    // The new entry stays in memory until the file is read again.
    EXPECT_EQ(table.GetEntries().size(), 3u);
}

TEST_F(HighScoreTableTest, FailedRenameLeavesWhatWasThereAndNoLeftovers)
{
    std::filesystem::create_directory(kFile);
    CTempFolder::WriteFile(std::string(kFile) + "/keep", "x");
    table.AddEntry("Ann", 1200);
    EXPECT_FALSE(table.WriteTable());
    EXPECT_TRUE(std::filesystem::is_directory(kFile));
    EXPECT_EQ(CTempFolder::ReadFile(std::string(kFile) + "/keep"), "x");
    EXPECT_EQ(FolderContent(), std::vector<std::string>{kFile});
}

TEST_F(HighScoreTableTest, SaveIntoAMissingFolderFailsQuietly)
{
    CHighScoreTable elsewhere("no-such-folder/HighScores.txt");
    elsewhere.AddEntry("Ann", 1200);
    EXPECT_FALSE(elsewhere.WriteTable());
    EXPECT_TRUE(FolderContent().empty());
}

TEST_F(HighScoreTableTest, SaveFlushesTheNewFileBeforeTheRenameAndItsFolderAfter)
{
    // Without the first flush a crash soon after the rename can leave an empty
    // score file; without the second, the old one. Neither shows in the file's
    // content, so the save is watched from outside: a small program saves under
    // strace, with every descriptor shown with its path (-y).
    const std::string folderPath = std::filesystem::canonical(".").string();
    const std::string file = folderPath + "/" + kFile;
    CTempFolder::WriteFile(kFile, "Old 1");
    const std::string command =
        "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" strace -f -qq -y -o trace.txt "
        "-e trace=open,openat,creat,fsync,fdatasync,rename,renameat,renameat2 '" KOLVANE_SAVE_SCORES_PROBE "' '" +
        file + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command << "\n(scripts/install-deps.sh --tests installs strace)";
    // The save adds its entry to what the file held.
    EXPECT_EQ(CTempFolder::ReadFile(kFile), "Ann 1200Old 1");

    std::ifstream trace("trace.txt");
    std::vector<std::string> flushed;  // the path of each flush, in order
    int renameAt = -1;
    std::string renamedFrom;
    for (std::string line; std::getline(trace, line);)
    {
        if (line.size() < 4 || line.compare(line.size() - 4, 4, " = 0") != 0)
            continue;
        const std::string::size_type sync = line.find("sync(");
        const std::string::size_type renamed = line.find(" rename");
        if (sync != std::string::npos)
        {
            const std::string::size_type open = line.find('<', sync);
            const std::string::size_type close = line.rfind(">)");
            if (open != std::string::npos && close != std::string::npos && close > open)
                flushed.push_back(line.substr(open + 1, close - open - 1));
        }
        else if (renamed != std::string::npos)
        {
            // The last two quoted names are the old and the new one.
            std::vector<std::string> names;
            for (std::string::size_type open = line.find('"'); open != std::string::npos;)
            {
                const std::string::size_type close = line.find('"', open + 1);
                if (close == std::string::npos)
                    break;
                names.push_back(line.substr(open + 1, close - open - 1));
                open = line.find('"', close + 1);
            }
            if (names.size() < 2 || std::filesystem::path(names.back()).filename() != kFile)
                continue;
            EXPECT_EQ(renameAt, -1) << "a second rename: " << line;
            renameAt = static_cast<int>(flushed.size());
            renamedFrom = (std::filesystem::path(folderPath) / names[names.size() - 2]).string();
        }
    }
    ASSERT_NE(renameAt, -1) << "no rename onto " << kFile << " in the trace";
    const auto flushedBetween = [&](int from, int to, const std::string& path)
    { return std::find(flushed.begin() + from, flushed.begin() + to, path) != flushed.begin() + to; };
    EXPECT_TRUE(flushedBetween(0, renameAt, renamedFrom))
        << "the new file " << renamedFrom << " is not flushed before the rename";
    EXPECT_TRUE(flushedBetween(renameAt, static_cast<int>(flushed.size()), folderPath))
        << "the folder " << folderPath << " is not flushed after the rename";
}

TEST_F(HighScoreTableTest, SaveInAFolderThatTakesNoNewFilesFlushesTheFileWrittenInPlace)
{
    // A folder the player may not add to: the file is truncated and written again,
    // and without a flush a crash soon after can leave it empty. The save is
    // watched under strace as above, done by nobody (strace -u) when the test is
    // root, as root may add files to any folder.
    const std::string folderPath = std::filesystem::canonical(".").string();
    const std::string file = folderPath + "/" + kFile;
    // Longer than what replaces it, so that the file must be cut short.
    CTempFolder::WriteFile(kFile, "Old 1" + std::string(40, ' '));
    chmod(kFile, 0666);
    chmod(".", 0755);
    const std::string asPlayer = geteuid() == 0 ? "-u nobody " : "";
    const std::string command =
        "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" strace -f -qq -y " + asPlayer +
        "-o trace.txt -e trace=open,openat,creat,write,fsync,fdatasync,rename,renameat,renameat2 '" +
        KOLVANE_SAVE_SCORES_PROBE + "' '" + file + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command << "\n(scripts/install-deps.sh --tests installs strace)";
    EXPECT_EQ(CTempFolder::ReadFile(kFile), "Ann 1200Old 1");
    std::vector<std::string> names = FolderContent();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{kFile, "trace.txt"}));

    // Every successful call on the file, in order: its last write must be
    // followed by a flush of it.
    std::ifstream trace("trace.txt");
    const std::string onFile = "<" + file + ">";
    int lastWrite = -1, lastFlush = -1, calls = 0;
    std::string seen;
    for (std::string line; std::getline(trace, line);)
    {
        if (line.find(" = -1") != std::string::npos)
            continue;
        EXPECT_EQ(line.find(" rename"), std::string::npos) << "renamed, not written in place: " << line;
        if (line.find(onFile) == std::string::npos)
            continue;
        seen += line + "\n";
        if (line.find("write(") != std::string::npos)
            lastWrite = calls;
        if (line.find("sync(") != std::string::npos)
            lastFlush = calls;
        ++calls;
    }
    ASSERT_NE(lastWrite, -1) << "no write to " << file << " in the trace:\n" << seen;
    EXPECT_GT(lastFlush, lastWrite) << "the file written in place is not flushed after its last write:\n" << seen;
}

TEST_F(HighScoreTableTest, SavedFileIsAnOrdinaryReadableFile)
{
    table.AddEntry("Ann", 1200);
    const auto perms = std::filesystem::status(kFile).permissions();
    EXPECT_NE(perms & std::filesystem::perms::others_read, std::filesystem::perms::none);
}

struct ParseCase
{
    const char* label;
    std::string text;
    Entries expected;
};

void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.label;
}

class ParseEntriesTest : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseEntriesTest, ReadsCompleteEntriesUpToTheFirstIncompleteOne)
{
    EXPECT_EQ(Parse(GetParam().text), GetParam().expected);
}

const Entries kAnnBob{{"Ann", 1200}, {"Bob", 800}};
const std::string kLongName(5000, 'x');

INSTANTIATE_TEST_SUITE_P(
    Files, ParseEntriesTest,
    ::testing::Values(
        ParseCase{"packed", "Ann 1200Bob 800", kAnnBob}, ParseCase{"lines", "Ann 1200\nBob 800\n", kAnnBob},
        ParseCase{"windows lines", "Ann 1200\r\nBob 800\r\n", kAnnBob},
        ParseCase{"spaces and tabs", "  Ann \t 1200   Bob\n\n800  \n\t", kAnnBob}, ParseCase{"empty", "", {}},
        ParseCase{"only space", " \n\t ", {}}, ParseCase{"zero", "Ann 0", {{"Ann", 0}}},
        ParseCase{"leading zeros", "Ann 007", {{"Ann", 7}}},
        ParseCase{"largest score", "Ann 4294967295 Bob 800", {{"Ann", 4294967295u}, {"Bob", 800}}},
        ParseCase{"score past 32 bits stops", "Ann 1200Bob 4294967296 Cat 5", {{"Ann", 1200}}},
        ParseCase{"very long number stops", "Ann 1200Bob " + std::string(400, '9'), {{"Ann", 1200}}},
        ParseCase{"name without score", "Ann 1200Bob", {{"Ann", 1200}}},
        ParseCase{"score not a number", "Ann 1200 Bob x800 Cat 5", {{"Ann", 1200}}},
        ParseCase{"signed score stops", "Ann 1200 Bob -5 Cat 5", {{"Ann", 1200}}},
        ParseCase{"no white space at all", "Ann1200Bob800", {}},
        ParseCase{"long name", kLongName + " 12", {{kLongName, 12}}},
        ParseCase{"high bytes", "\xff\x80\xe9 12 \xc3\xa9t\xe9 3", {{"\xff\x80\xe9", 12}, {"\xc3\xa9t\xe9", 3}}},
        ParseCase{"zero bytes in a name", std::string("A\0B 5", 5), {{std::string("A\0B", 3), 5}}},
        ParseCase{"lone dash is the empty name", "- 5 -- 6", {{"", 5}, {"--", 6}}}));

TEST(ParseEntriesJunkTest, RandomBytesGiveOnlyWellFormedEntries)
{
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 300);
    const std::string alphabet = "0123456789 \n\t-AZaz\xff";
    for (int round = 0; round < 500; ++round)
    {
        std::string text;
        const int n = length(random);
        for (int i = 0; i < n; ++i)
        {
            const int b = byte(random);
            // Half the bytes from a small alphabet, so that entries do form.
            text.push_back(b < 128 ? alphabet[static_cast<std::size_t>(b) % alphabet.size()] : static_cast<char>(b));
        }
        const Entries entries = Parse(text);
        for (const HighScoreEntry& entry : entries)
            EXPECT_EQ(entry.name.find_first_of(" \t\n\r\v\f"), std::string::npos) << entry.name;
        // Whatever was read is saved so that it reads back the same, names that
        // begin with a digit included.
        EXPECT_EQ(Parse(CHighScoreTable::FormatEntries(entries)), entries);
    }
}

// Odd tables that a file can hold: read, add an entry, save, read again.
struct RoundTripCase
{
    const char* label;
    std::string file;
    HighScoreEntry added;
    std::string saved;  // the file after the save
};

void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << c.label;
}

class RoundTripTest : public HighScoreTableTest, public ::testing::WithParamInterface<RoundTripCase>
{
};

TEST_P(RoundTripTest, WhatIsSavedReadsBackAsTheTableWas)
{
    ReadFrom(GetParam().file);
    table.AddEntry(GetParam().added.name, GetParam().added.score);
    EXPECT_EQ(CTempFolder::ReadFile(kFile), GetParam().saved);
    CHighScoreTable again;
    again.ReadTable();
    EXPECT_EQ(again.GetEntries(), table.GetEntries());
}

std::string Twelve()
{
    std::string file;
    for (int i = 12; i >= 1; --i) file += "P" + std::to_string(i) + " " + std::to_string(i * 10);
    return file;
}

INSTANTIATE_TEST_SUITE_P(
    Tables, RoundTripTest,
    ::testing::Values(
        RoundTripCase{"the two-entry example", "Ann 1200", {"Bob", 800}, "Ann 1200Bob 800"},
        RoundTripCase{
            "a name that begins with a digit", "Ann 1200 5x 800", {"Newname", 1000}, "Ann 1200Newname 1000 5x 800"},
        RoundTripCase{"a name of digits only", "Ann 9 123 5", {"Bo", 7}, "Ann 9Bo 7 123 5"},
        RoundTripCase{"a digit name after the empty name", "- 9 7a 3", {"Cy", 1}, "- 9 7a 3Cy 1"},
        RoundTripCase{"the empty name and zero", "Ann 5", {"", 0}, "Ann 5- 0"},
        RoundTripCase{"the largest score", "Ann 4294967295", {"Bo", 4294967294u}, "Ann 4294967295Bo 4294967294"},
        RoundTripCase{"equal scores keep their order", "Ann 5\nBob 5\n", {"Cy", 5}, "Ann 5Bob 5Cy 5"},
        RoundTripCase{"high bytes and dashes", "\xe9t\xe9 5 -- 4", {"@[", 3}, "\xe9t\xe9 5-- 4@[ 3"},
        RoundTripCase{"twelve entries are cut to ten",
                      Twelve(),
                      {"New", 35},
                      "P12 120P11 110P10 100P9 90P8 80P7 70P6 60P5 50P4 40New 35"}));

// A file that opens but fails to read, whether it is a folder or a regular file,
// is kept; the message says why.
struct ReadErrorCase
{
    const char* name;
    std::string file;
    bool folder;  // made in the test's folder
};

void PrintTo(const ReadErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadErrorTest : public HighScoreTableTest, public ::testing::WithParamInterface<ReadErrorCase>
{
};

TEST_P(ReadErrorTest, AFileThatIsThereButCannotBeReadIsNeverSavedOver)
{
    const ReadErrorCase& c = GetParam();
    if (c.folder)
    {
        std::filesystem::create_directory(c.file);
        CTempFolder::WriteFile(c.file + "/keep", "x");
    }
    CHighScoreTable unreadable(c.file);
    unreadable.ReadTable();
    EXPECT_TRUE(unreadable.GetEntries().empty());
    ::testing::internal::CaptureStderr();
    unreadable.AddEntry("Ann", 1200);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("could not be read, so it is kept"), std::string::npos) << said;
    if (c.folder)
    {
        EXPECT_TRUE(std::filesystem::is_directory(c.file));
        EXPECT_EQ(CTempFolder::ReadFile(c.file + "/keep"), "x");
        EXPECT_EQ(FolderContent(), std::vector<std::string>{c.file});
    }
    // The new entry stays on the screen.
    EXPECT_EQ(unreadable.GetEntries(), (Entries{{"Ann", 1200}}));
}

INSTANTIATE_TEST_SUITE_P(Files, ReadErrorTest,
                         ::testing::Values(ReadErrorCase{"AFolder", kFile, true},
                                           // A regular file whose every read fails (EIO): the process's
                                           // own memory, read from address 0, which is never mapped.
                                           ReadErrorCase{"ARegularFileThatFailsToRead", "/proc/self/mem", false}),
                         [](const ::testing::TestParamInfo<ReadErrorCase>& test) { return test.param.name; });

// A file the player may write but not read is not read as an empty table and
// saved over, whoever owns it.
class UnreadableFileTest : public HighScoreTableTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(UnreadableFileTest, AFileWithoutReadPermissionKeepsItsEntries)
{
    const bool playersOwn = GetParam();
    ReadFrom("Ann 1200Bob 800");
    // Root reads every file, so the player is someone else: nobody.
    if (playersOwn && geteuid() == 0)
    {
        ASSERT_EQ(chown(kFile, 65534, 65534), 0);
    }
    chmod(kFile, 0200);
    chmod(".", 0777);
    EXPECT_TRUE(RunInChild(
        []
        {
            CHighScoreTable player;
            if (!BecomeNobody())
                return false;
            player.ReadTable();
            player.AddEntry("Cy", 5000);
            return player.GetEntries().size() == 1 && !player.WriteTable();
        }));
    chmod(kFile, 0644);
    EXPECT_EQ(CTempFolder::ReadFile(kFile), "Ann 1200Bob 800");
    EXPECT_EQ(FolderContent(), std::vector<std::string>{kFile});
}

INSTANTIATE_TEST_SUITE_P(Owners, UnreadableFileTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& test)
                         { return test.param ? "OwnedByThePlayer" : "OwnedByRoot"; });

TEST_F(HighScoreTableTest, AReadableFileAfterAnUnreadableOneIsSavedAgain)
{
    std::filesystem::create_directory(kFile);
    table.ReadTable();
    std::filesystem::remove(kFile);
    table.ReadTable();
    table.AddEntry("Ann", 1200);
    EXPECT_EQ(CTempFolder::ReadFile(kFile), "Ann 1200");
}
}  // namespace
