// The score file's save: what a read finds, what a save keeps and why it fails.
#include "states/ScoreFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

void PrintTo(const HighScoreEntry& entry, std::ostream* os);

namespace
{
const char kFile[] = "HighScores.txt";

using Entries = std::vector<HighScoreEntry>;

std::vector<std::string> FolderContent()
{
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(".")) names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A fixed clock, so that the name of a damaged file's copy is known: 2026-12-24 18:30:05 local time.
std::time_t ChristmasEve()
{
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 24;
    local.tm_hour = 18;
    local.tm_min = 30;
    local.tm_sec = 5;
    local.tm_isdst = -1;
    return std::mktime(&local);
}
const std::string kCopy = std::string(kFile) + ".damaged-20261224-183005";

class ScoreFileTest : public ::testing::Test
{
protected:
    CTempFolder folder;
    CScoreFile file{kFile, CScoreFile::kLockWaitMs, ChristmasEve};
    CHighScoreTable table;

    void ReadFrom(const std::string& content)
    {
        CTempFolder::WriteFile(kFile, content);
        table = file.Read();
    }
    bool Add(const std::string& name, uint32_t score) { return file.Add(table, {name, score}).IsSaved(); }
};

TEST_F(ScoreFileTest, TwoEntriesAreFifteenBytesBothWays)
{
    Add("Bob", 800);
    Add("Ann", 1200);
    EXPECT_EQ(CTempFolder::ReadFile(kFile), "Ann 1200Bob 800");
    EXPECT_EQ(CScoreFile(kFile).Read().GetEntries(), (Entries{{"Ann", 1200}, {"Bob", 800}}));
}

TEST_F(ScoreFileTest, NoFileGivesEmptyTableAndFirstAddWritesOneEntry)
{
    table = file.Read();
    EXPECT_TRUE(table.GetEntries().empty());
    EXPECT_EQ(file.GetLastRead(), EScoreFileRead::Missing);

    EXPECT_TRUE(Add("Zed", 0));
    EXPECT_EQ(CTempFolder::ReadFile(kFile), "Zed 0");
    EXPECT_EQ(file.Read().GetEntries(), (Entries{{"Zed", 0}}));
    EXPECT_EQ(file.GetLastRead(), EScoreFileRead::Whole);
}

TEST_F(ScoreFileTest, UnsortedFileIsSortedOnReadingAndRewrittenOnlyBySave)
{
    ReadFrom("Low 5 High 500 Mid 50 Mid 50");
    EXPECT_EQ(table.GetEntries(), (Entries{{"High", 500}, {"Mid", 50}, {"Mid", 50}, {"Low", 5}}));
    EXPECT_EQ(CTempFolder::ReadFile(kFile), "Low 5 High 500 Mid 50 Mid 50");

    Add("New", 1);
    EXPECT_EQ(CTempFolder::ReadFile(kFile), "High 500Mid 50Mid 50Low 5New 1");
    EXPECT_EQ(FolderContent(), std::vector<std::string>{kFile}) << "a whole file is not kept aside";
}

TEST_F(ScoreFileTest, LongerFileIsReadWholeAndCutToTenByTheNextAdd)
{
    std::string text;
    for (int i = 0; i < 12; ++i) text += "Name " + std::to_string(100 + i) + "\n";
    ReadFrom(text);
    ASSERT_EQ(table.GetEntries().size(), 12u);
    Add("Late", 1);
    EXPECT_EQ(table.GetEntries().size(), 10u);
    EXPECT_EQ(CScoreFile(kFile).Read().GetEntries(), table.GetEntries());
}

TEST_F(ScoreFileTest, EmptyNameRoundTripsBesideOrdinaryNames)
{
    Add("Ann", 1200);
    Add("", 900);
    Add("Bob", 800);
    Add("", 0);
    const Entries expected{{"Ann", 1200}, {"", 900}, {"Bob", 800}, {"", 0}};
    ASSERT_EQ(table.GetEntries(), expected);
    EXPECT_EQ(CScoreFile(kFile).Read().GetEntries(), expected);
    // The ordinary entries keep their exact bytes around the stand-in for no name.
    EXPECT_EQ(CTempFolder::ReadFile(kFile), "Ann 1200- 900Bob 800- 0");
}

TEST_F(ScoreFileTest, FailedWriteLeavesTheOldFileAndNoLeftovers)
{
    ReadFrom("Ann 1200Bob 800");
    // A file-size limit makes every write past a few bytes fail, as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tiny = old;
    tiny.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const CSaveReport saved = file.Add(table, {"Cat", 1000});
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_EQ(saved.GetProblem(), ESaveProblem::NotWritten);
    EXPECT_EQ(saved.ScreenLine(), "Score not saved: the score file could not be written");
    EXPECT_EQ(saved.MessageLine(kFile),
              "kolvane: could not save the high scores to HighScores.txt: the score file could not be written");
    EXPECT_EQ(CTempFolder::ReadFile(kFile), "Ann 1200Bob 800");
    EXPECT_EQ(FolderContent(), std::vector<std::string>{kFile});
    // The new entry stays in memory until the file is read again.
    EXPECT_EQ(table.GetEntries().size(), 3u);
}

TEST_F(ScoreFileTest, SavedFileIsAnOrdinaryReadableFile)
{
    Add("Ann", 1200);
    const auto perms = std::filesystem::status(kFile).permissions();
    EXPECT_NE(perms & std::filesystem::perms::others_read, std::filesystem::perms::none);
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

class RoundTripTest : public ScoreFileTest, public ::testing::WithParamInterface<RoundTripCase>
{
};

TEST_P(RoundTripTest, WhatIsSavedReadsBackAsTheTableWas)
{
    ReadFrom(GetParam().file);
    EXPECT_EQ(file.GetLastRead(), EScoreFileRead::Whole);
    Add(GetParam().added.name, GetParam().added.score);
    EXPECT_EQ(CTempFolder::ReadFile(kFile), GetParam().saved);
    CScoreFile again(kFile);
    EXPECT_EQ(again.Read().GetEntries(), table.GetEntries());
    EXPECT_EQ(again.GetLastRead(), EScoreFileRead::Whole);
    EXPECT_EQ(FolderContent(), std::vector<std::string>{kFile});
}

std::string Twelve()
{
    std::string text;
    for (int i = 12; i >= 1; --i)
        text += "P" + std::string(1, static_cast<char>('a' + i)) + " " + std::to_string(i * 10);
    return text;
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
                      "Pm 120Pl 110Pk 100Pj 90Pi 80Ph 70Pg 60Pf 50Pe 40New 35"}));

// A damaged file is copied aside before the save, and the save holds what was
// read of it and the new entry.
struct DamagedCase
{
    const char* label;
    std::string (*make)();
    Entries read;       // what the screen shows of it
    std::string saved;  // the file after adding Zoe 100
};

void PrintTo(const DamagedCase& c, std::ostream* os)
{
    *os << c.label;
}

class DamagedFileTest : public ScoreFileTest, public ::testing::WithParamInterface<DamagedCase>
{
};

TEST_P(DamagedFileTest, IsKeptAsideAndSavedWithWhatWasReadAndTheNewEntry)
{
    const std::string damaged = GetParam().make();
    ReadFrom(damaged);
    EXPECT_EQ(file.GetLastRead(), EScoreFileRead::Damaged);
    if (!GetParam().read.empty() || GetParam().saved == "Zoe 100")
    {
        EXPECT_EQ(table.GetEntries(), GetParam().read);
    }
    const Entries read = table.GetEntries();

    ::testing::internal::CaptureStderr();
    const CSaveReport saved = file.Add(table, {"Zoe", 100});
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(saved.IsSaved());
    EXPECT_EQ(saved.GetKeptCopy(), kCopy);
    EXPECT_EQ(saved.ScreenLine(), "Damaged file kept as " + kCopy);
    EXPECT_EQ(said, "kolvane: the high scores in HighScores.txt were damaged; the old file is kept as " + kCopy + "\n");
    EXPECT_TRUE(CTempFolder::ReadFile(kCopy) == damaged) << "the copy is not the damaged file byte for byte";
    EXPECT_EQ(FolderContent(), (std::vector<std::string>{kFile, kCopy}));

    // What was read, and the new entry, in a file that now reads whole.
    CHighScoreTable expected(read);
    expected.Insert({"Zoe", 100});
    EXPECT_EQ(table.GetEntries(), expected.GetEntries());
    if (!GetParam().saved.empty())
    {
        EXPECT_EQ(CTempFolder::ReadFile(kFile), GetParam().saved);
    }
    CScoreFile again(kFile);
    EXPECT_EQ(again.Read().GetEntries(), expected.GetEntries());
    EXPECT_EQ(again.GetLastRead(), EScoreFileRead::Whole);

    // The next save has nothing to keep; a copy made at the same second gets a
    // name of its own.
    EXPECT_EQ(file.Add(table, {"Yan", 90}).GetKeptCopy(), "");
    CTempFolder::WriteFile(kFile, damaged);
    EXPECT_EQ(file.Add(table, {"Xia", 80}).GetKeptCopy(), kCopy + "-2");
    EXPECT_TRUE(CTempFolder::ReadFile(kCopy) == damaged);
    EXPECT_TRUE(CTempFolder::ReadFile(kCopy + "-2") == damaged);
}

std::string RandomBytes()
{
    std::mt19937 random(20270101);
    std::string text;
    for (int i = 0; i < 4000; ++i) text.push_back(static_cast<char>(random() & 0xff));
    return "Ann 1200Bob 800 " + text;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(DamagedCase{"a bad byte in a score",
                                  [] { return std::string("Alice 500Bob 4x0Carol 300Dave 200Eve 150"); },
                                  {{"Alice", 500}, {"x0Carol", 300}, {"Dave", 200}, {"Eve", 150}, {"Bob", 4}},
                                  "Alice 500 x0Carol 300Dave 200Eve 150Zoe 100Bob 4"},
                      DamagedCase{"an entry cut short",
                                  [] { return std::string("Ann 1200Bob 800Cy"); },
                                  {{"Ann", 1200}, {"Bob", 800}},
                                  "Ann 1200Bob 800Zoe 100"},
                      DamagedCase{"no white space at all", [] { return std::string("Ann1200Bob800"); }, {}, "Zoe 100"},
                      DamagedCase{"random bytes", RandomBytes, {}, ""},
                      DamagedCase{"a control byte in a name",
                                  [] { return std::string("An\x01n 1200Bob 800"); },
                                  {{"An?n", 1200}, {"Bob", 800}},
                                  "An?n 1200Bob 800Zoe 100"},
                      DamagedCase{
                          "a huge name",
                          [] { return "Ann 1200" + std::string(3 * 1024 * 1024, 'W') + " 900Bob 800"; },
                          {{"Ann", 1200}, {std::string(CScoreFileFormat::kMaxNameBytes, 'W'), 900}, {"Bob", 800}},
                          "Ann 1200" + std::string(CScoreFileFormat::kMaxNameBytes, 'W') + " 900Bob 800Zoe 100"}));

// A file that opens but fails to read, whether it is a folder or a regular file,
// is kept; the message says why.
struct ReadErrorCase
{
    const char* name;
    std::string file;
    bool folder;  // made in the test's folder
    EScoreFileRead found;
    ESaveProblem problem;
    const char* reason;  // the end of the screen's line
};

void PrintTo(const ReadErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadErrorTest : public ScoreFileTest, public ::testing::WithParamInterface<ReadErrorCase>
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
    CScoreFile unreadable(c.file);
    table = unreadable.Read();
    EXPECT_TRUE(table.GetEntries().empty());
    EXPECT_EQ(unreadable.GetLastRead(), c.found);
    ::testing::internal::CaptureStderr();
    const CSaveReport saved = unreadable.Add(table, {"Ann", 1200});
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(saved.GetProblem(), c.problem);
    EXPECT_EQ(saved.ScreenLine(), std::string("Score not saved: ") + c.reason);
    EXPECT_EQ(said, "kolvane: could not save the high scores to " + c.file + ": " + c.reason + "\n");
    if (c.folder)
    {
        EXPECT_TRUE(std::filesystem::is_directory(c.file));
        EXPECT_EQ(CTempFolder::ReadFile(c.file + "/keep"), "x");
        EXPECT_EQ(FolderContent(), std::vector<std::string>{c.file});
    }
    // The new entry stays on the screen.
    EXPECT_EQ(table.GetEntries(), (Entries{{"Ann", 1200}}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadErrorTest,
    ::testing::Values(ReadErrorCase{"AFolder", kFile, true, EScoreFileRead::NotAFile, ESaveProblem::FileIsFolder,
                                    "the score file is a folder"},
                      // A regular file whose every read fails (EIO): the process's
                      // own memory, read from address 0, which is never mapped.
                      ReadErrorCase{"ARegularFileThatFailsToRead", "/proc/self/mem", false, EScoreFileRead::Unreadable,
                                    ESaveProblem::Unreadable, "the score file could not be read and was kept"},
                      // A device whose read never ends is not read at all.
                      ReadErrorCase{"ADeviceWithoutEnd", "/dev/zero", false, EScoreFileRead::Unreadable,
                                    ESaveProblem::Unreadable, "the score file could not be read and was kept"}),
    [](const ::testing::TestParamInfo<ReadErrorCase>& test) { return test.param.name; });

TEST_F(ScoreFileTest, AReadableFileAfterAnUnreadableOneIsSavedAgain)
{
    std::filesystem::create_directory(kFile);
    table = file.Read();
    std::filesystem::remove(kFile);
    table = file.Read();
    Add("Ann", 1200);
    EXPECT_EQ(CTempFolder::ReadFile(kFile), "Ann 1200");
}

// Each way a save fails, done without root's power to write anywhere, so that
// permissions hold whoever runs the test: what the player is told, and that the
// file there (if any) is as it was.
struct FailureCase
{
    const char* name;
    void (*arrange)();     // in the test's folder, before the save
    const char* fileName;  // the score file
    ESaveProblem problem;  // why the save fails
    const char* reason;    // the end of the screen's line
    std::string before;    // the score file's content before and after; empty: no such file
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class SaveFailureTest : public ScoreFileTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(SaveFailureTest, SaysWhyAndLeavesWhatWasThere)
{
    const FailureCase& c = GetParam();
    c.arrange();
    const std::vector<std::string> content = FolderContent();
    std::string said;
    EXPECT_TRUE(RunInChild(
        [&c]
        {
            if (!DropRootPowers())
                return false;
            CScoreFile scores(c.fileName);
            CHighScoreTable shown = scores.Read();
            const CSaveReport saved = scores.Add(shown, {"Zoe", 5000});
            const std::string line = saved.ScreenLine();
            std::fprintf(stderr, "screen: %s\n", line.c_str());
            return saved.GetProblem() == c.problem && line == std::string("Score not saved: ") + c.reason &&
                   shown.GetEntries().front() == HighScoreEntry{"Zoe", 5000};
        }));
    chmod(".", 0700);
    if (!c.before.empty())
    {
        chmod(c.fileName, 0600);
        EXPECT_EQ(CTempFolder::ReadFile(c.fileName), c.before);
    }
    EXPECT_EQ(FolderContent(), content);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, SaveFailureTest,
    ::testing::Values(
        FailureCase{"FolderReadOnly", [] { chmod(".", 0500); }, kFile, ESaveProblem::FolderReadOnly,
                    "the folder is read-only", ""},
        // Written in place it could be, but the damaged file could not be kept first.
        FailureCase{"DamagedInAReadOnlyFolder",
                    []
                    {
                        CTempFolder::WriteFile(kFile, "Ann 12x0");
                        chmod(".", 0500);
                    },
                    kFile, ESaveProblem::FolderReadOnly, "the folder is read-only", "Ann 12x0"},
        FailureCase{"FileReadOnly",
                    []
                    {
                        CTempFolder::WriteFile(kFile, "Ann 1200");
                        chmod(kFile, 0444);
                    },
                    kFile, ESaveProblem::FileReadOnly, "the score file is read-only", "Ann 1200"},
        FailureCase{"FileWriteOnly",
                    []
                    {
                        CTempFolder::WriteFile(kFile, "Ann 1200");
                        chmod(kFile, 0200);
                    },
                    kFile, ESaveProblem::Unreadable, "the score file could not be read and was kept", "Ann 1200"},
        FailureCase{"NoFolder", [] {}, "gone/HighScores.txt", ESaveProblem::NoFolder, "the folder is missing", ""}),
    [](const ::testing::TestParamInfo<FailureCase>& test) { return test.param.name; });

// The save probe (SaveScoresProbe.cpp) under strace on a file path, after the
// given words of its command line, its standard error and the shell's thrown
// away; whether it exited 0.
bool RunProbeUnderStrace(const std::string& straceWords, const std::string& file)
{
    const std::string command = "exec 2>/dev/null; ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" strace -f -qq " +
                                straceWords + " '" KOLVANE_SAVE_SCORES_PROBE "' '" + file + "'";
    return std::system(command.c_str()) == 0;
}

TEST_F(ScoreFileTest, SaveFlushesTheNewFileBeforeTheRenameAndItsFolderAfter)
{
    // Without the first flush a crash soon after the rename can leave an empty
    // score file; without the second, the old one. Neither shows in the file's
    // content, so the save is watched from outside: a small program saves under
    // strace, with every descriptor shown with its path (-y).
    const std::string folderPath = std::filesystem::canonical(".").string();
    CTempFolder::WriteFile(kFile, "Old 1");
    ASSERT_TRUE(
        RunProbeUnderStrace("-y -o trace.txt -e trace=open,openat,creat,fsync,fdatasync,rename,renameat,renameat2",
                            folderPath + "/" + kFile))
        << "(scripts/install-deps.sh --tests installs strace)";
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

TEST_F(ScoreFileTest, SaveInAFolderThatTakesNoNewFilesWritesInPlaceAndFlushesAfterEachStep)
{
    // A folder the player may not add to: the file is written over and cut to
    // length, and without a flush after each a crash soon after can leave it
    // empty or cut short. The save is watched under strace, without root's power
    // to add files to any folder.
    std::filesystem::create_directory("game");
    const std::string path = std::filesystem::canonical("game").string() + "/" + kFile;
    // Longer than what replaces it, so that the file must be cut short.
    CTempFolder::WriteFile(path, "Old 1" + std::string(40, ' '));
    chmod("game", 0555);
    const std::string trace = std::filesystem::absolute("trace.txt").string();
    EXPECT_TRUE(RunInChild(
        [&]
        {
            return DropRootPowers() &&
                   RunProbeUnderStrace("-y -o '" + trace +
                                           "' -e trace=open,openat,creat,write,pwrite64,ftruncate,fsync,fdatasync,"
                                           "rename,renameat,renameat2",
                                       path);
        }))
        << "(scripts/install-deps.sh --tests installs strace)";
    chmod("game", 0700);
    EXPECT_EQ(CTempFolder::ReadFile(path), "Ann 1200Old 1");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("game"), std::filesystem::directory_iterator()), 1);

    // Every successful call on the file, in order: the last write and the cut
    // are each followed by a flush of it.
    std::ifstream lines(trace);
    const std::string onFile = "<" + path + ">";
    int lastWrite = -1, lastCut = -1, lastFlush = -1, calls = 0;
    std::string seen;
    for (std::string line; std::getline(lines, line);)
    {
        if (line.find(" = -1") != std::string::npos)
            continue;
        EXPECT_EQ(line.find(" rename"), std::string::npos) << "renamed, not written in place: " << line;
        if (line.find(onFile) == std::string::npos)
            continue;
        seen += line + "\n";
        if (line.find("write(") != std::string::npos || line.find("write64(") != std::string::npos)
            lastWrite = calls;
        if (line.find("ftruncate(") != std::string::npos)
            lastCut = calls;
        if (line.find("sync(") != std::string::npos)
            lastFlush = calls;
        ++calls;
    }
    ASSERT_NE(lastWrite, -1) << "no write to " << path << " in the trace:\n" << seen;
    ASSERT_NE(lastCut, -1) << "the file is not cut to length:\n" << seen;
    EXPECT_GT(lastCut, lastWrite) << seen;
    EXPECT_GT(lastFlush, lastCut) << "the file written in place is not flushed after its last change:\n" << seen;
}

// A save killed at any system call leaves a file that reads as the old table or
// the new one, whether it replaces the file, writes it in place, or first keeps
// a damaged file aside (whose copy is then whole, or not there at all).
struct KilledSaveCase
{
    const char* name;
    bool inPlace;
    bool damaged;
};

void PrintTo(const KilledSaveCase& c, std::ostream* os)
{
    *os << c.name;
}

class KilledSaveTest : public ::testing::TestWithParam<KilledSaveCase>
{
protected:
    CTempFolder folder;
};

TEST_P(KilledSaveTest, AKillAtAnyCallLeavesTheOldTableOrTheNew)
{
    const bool inPlace = GetParam().inPlace;
    std::filesystem::create_directory("game");
    const std::string file = std::filesystem::canonical("game").string() + "/" + kFile;
    // Ten entries, the lowest with a long name that the new entry pushes out: the
    // new file is shorter than the old.
    std::string old;
    for (int i = 0; i < 9; ++i)
        old += "P" + std::string(1, static_cast<char>('a' + i)) + " " + std::to_string(1000 - 100 * i);
    old += std::string(200, 'L') + " 5";
    if (GetParam().damaged)
        old += "Cut";
    std::istringstream oldText(old);
    CHighScoreTable expected(CScoreFileFormat::Parse(oldText));
    expected.Insert({"Ann", 1200});
    const Entries newEntries = expected.GetEntries();
    ASSERT_LT(CScoreFileFormat::Format(newEntries).size(), old.size());

    int runs = 0;
    int kills = 0;
    for (const char* call : {"openat", "read", "write", "fsync", "ftruncate", "close", "rename", "link", "unlink",
                             "fchmod", "flock", "fstat", "newfstatat"})
    {
        for (int when = 1; when < 400; ++when)
        {
            SCOPED_TRACE(std::string(call) + " " + std::to_string(when));
            chmod("game", 0700);
            for (const auto& item : std::filesystem::directory_iterator("game")) std::filesystem::remove(item.path());
            CTempFolder::WriteFile(file, old);
            if (inPlace)
                chmod("game", 0555);
            const std::string words = "-o /dev/null -e trace=" + std::string(call) + " -e inject=" + call +
                                      ":signal=KILL:when=" + std::to_string(when);
            const bool finished =
                RunInChild([&] { return (!inPlace || DropRootPowers()) && RunProbeUnderStrace(words, file); });
            ++runs;
            chmod("game", 0700);
            CScoreFile after(file);
            const Entries read = after.Read().GetEntries();
            const bool isOld = CTempFolder::ReadFile(file) == old;
            EXPECT_TRUE(isOld || read == newEntries) << CTempFolder::ReadFile(file);
            EXPECT_TRUE(isOld || after.GetLastRead() == EScoreFileRead::Whole) << CTempFolder::ReadFile(file);
            std::vector<std::string> copies;
            for (const auto& item : std::filesystem::directory_iterator("game"))
                if (item.path().filename().string().find(".damaged-") != std::string::npos)
                    copies.push_back(item.path().string());
            EXPECT_LE(copies.size(), 1u);
            for (const std::string& copy : copies) EXPECT_TRUE(CTempFolder::ReadFile(copy) == old) << copy;
            if (finished)
            {
                EXPECT_EQ(read, newEntries);
                EXPECT_EQ(copies.size(), GetParam().damaged ? 1u : 0u);
                break;
            }
            ++kills;
        }
    }
    // The probe was killed, and at every write of the file among the rest.
    EXPECT_GT(kills, 20) << runs << " runs";
}

INSTANTIATE_TEST_SUITE_P(Saves, KilledSaveTest,
                         ::testing::Values(KilledSaveCase{"ReplacedByRename", false, false},
                                           KilledSaveCase{"WrittenInPlace", true, false},
                                           KilledSaveCase{"DamagedKeptAsideThenReplaced", false, true}),
                         [](const ::testing::TestParamInfo<KilledSaveCase>& test) { return test.param.name; });
}  // namespace
