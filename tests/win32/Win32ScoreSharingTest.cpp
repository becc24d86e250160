// Games that share one score file on Windows: the second game is the score
// table tool (ScoreTableTool.cpp), a process of its own beside this one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/win32/IncludeWindows.h"
#include "states/ScoreFile.h"
#include "tests/win32/ScoreFolderTest.h"

namespace fs = std::filesystem;

namespace
{
class Win32ScoreSharingTest : public CScoreFolderTest
{
protected:
    void TearDown() override
    {
        for (const HANDLE game : m_games)
        {
            WaitForSingleObject(game, INFINITE);
            CloseHandle(game);
        }
        CScoreFolderTest::TearDown();
    }

    // The score table tool beside this program.
    static std::string Tool()
    {
        char self[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, self, MAX_PATH);
        return (fs::path(self).parent_path() / "kolvane_score_table.exe").string();
    }
    // Starts the tool with a command line; its process.
    static HANDLE Start(std::string command)
    {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        // Under Wine on a busy machine a start is now and then refused at once
        // (the wine server is slow to hand out the new process): try again.
        bool started = false;
        for (int attempt = 0; attempt < 5 && !started; ++attempt)
        {
            started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                     &process) != 0;
            if (!started)
            {
                std::fprintf(stderr, "CreateProcess refused %s (error %lu)\n", command.c_str(), GetLastError());
                Sleep(100);
            }
        }
        if (!started)
            return nullptr;
        CloseHandle(process.hThread);
        return process.hProcess;
    }
    // Starts a second game that adds the entry to the file and saves; its process.
    HANDLE StartGame(const std::string& name, uint32_t score)
    {
        return Start("\"" + Tool() + "\" add \"" + m_file + "\" " + name + " " + std::to_string(score));
    }
    // Waits for a second game to end; its exit code (0 for a save that succeeded).
    static DWORD WaitForGame(HANDLE game)
    {
        WaitForSingleObject(game, INFINITE);
        DWORD code = 1;
        GetExitCodeProcess(game, &code);
        CloseHandle(game);
        return code;
    }
    // Runs the score table tool with a command on the file; its exit code.
    DWORD RunTool(const std::string& verb)
    {
        const HANDLE game = Start("\"" + Tool() + "\" " + verb + " \"" + m_file + "\"");
        return game ? WaitForGame(game) : 99;
    }
    DWORD RunGame(const std::string& name, uint32_t score)
    {
        const HANDLE game = StartGame(name, score);
        return game ? WaitForGame(game) : 99;
    }

    std::vector<HANDLE> m_games;  // left running by a failed test, waited for at its end
};

TEST_F(Win32ScoreSharingTest, BothScreensOpenEitherGameSavingFirstKeepsBothEntries)
{
    Write(m_file, "Old 5");
    CScoreFile a(m_file);
    CHighScoreTable shown = a.Read();
    EXPECT_EQ(RunGame("InstB", 40), 0u);
    ASSERT_TRUE(a.Add(shown, {"InstA", 40}).IsSaved());
    // The table shown is the one saved, the other game's entry in it.
    EXPECT_EQ(CScoreFileFormat::Format(shown.GetEntries()), "InstB 40InstA 40Old 5");
    EXPECT_EQ(Read(m_file), "InstB 40InstA 40Old 5");

    shown = a.Read();
    ASSERT_TRUE(a.Add(shown, {"InstC", 30}).IsSaved());
    EXPECT_EQ(RunGame("InstD", 30), 0u);
    EXPECT_EQ(Read(m_file), "InstB 40InstA 40InstC 30InstD 30Old 5");
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"HighScores.txt"});
}

TEST_F(Win32ScoreSharingTest, TheLockFileIsHiddenAndLockedOnlyWhileHeld)
{
    {
        const CSaveLock held(m_file, 0);
        ASSERT_TRUE(held.IsHeld());
        const DWORD attributes = GetFileAttributesA((m_file + ".lock").c_str());
        ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
        EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
        EXPECT_TRUE(CSaveLock(m_file, 0).TimedOut());
    }
    EXPECT_TRUE(CSaveLock(m_file, 0).IsHeld()) << "the lock goes with its holder";
}

TEST_F(Win32ScoreSharingTest, GamesSavingAtOnceKeepEveryEntry)
{
    CScoreFile a(m_file);
    CHighScoreTable shown = a.Read();
    std::vector<HANDLE> games;
    for (int i = 0; i < 4; ++i) games.push_back(StartGame("G" + std::string(1, static_cast<char>('a' + i)), 10 + i));
    const bool saved = a.Add(shown, {"Here", 100}).IsSaved();
    for (const HANDLE game : games) EXPECT_EQ(game ? WaitForGame(game) : 99, 0u);
    EXPECT_TRUE(saved);
    EXPECT_EQ(Read(m_file), "Here 100Gd 13Gc 12Gb 11Ga 10");
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"HighScores.txt"});
}

TEST_F(Win32ScoreSharingTest, ASaveWaitsForTheLockAndThenAddsToWhatIsThere)
{
    Write(m_file, "Old 5");
    const HANDLE game = [&]
    {
        const CSaveLock held(m_file, 0);
        EXPECT_TRUE(held.IsHeld());
        // Another holder keeps this one out, even in one process.
        EXPECT_TRUE(CSaveLock(m_file, 50).TimedOut());
        Write(m_file, "Held 7Old 5");  // what the holder saved
        return StartGame("Late", 6);
    }();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(WaitForGame(game), 0u);
    EXPECT_EQ(Read(m_file), "Held 7Late 6Old 5");
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"HighScores.txt"});
}

TEST_F(Win32ScoreSharingTest, ALockHeldPastTheWaitFailsTheSaveOutLoudAndKeepsTheEntryOnScreen)
{
    Write(m_file, "Ann 1200");
    CScoreFile file(m_file, 200);
    CHighScoreTable table = file.Read();
    {
        const CSaveLock held(m_file, 0);
        ASSERT_TRUE(held.IsHeld());
        ::testing::internal::CaptureStderr();
        const CSaveReport saved = file.Add(table, {"Cy", 900});
        EXPECT_EQ(saved.GetProblem(), ESaveProblem::Locked);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("could not save the high scores"), std::string::npos) << said;
    }
    EXPECT_EQ(CScoreFileFormat::Format(table.GetEntries()), "Ann 1200Cy 900");
    EXPECT_EQ(Read(m_file), "Ann 1200");
    EXPECT_TRUE(file.Add(table, {"Di", 800}).IsSaved());
    EXPECT_EQ(Read(m_file), "Ann 1200Di 800");
}

TEST_F(Win32ScoreSharingTest, AKilledSavesNewFileGoesAtStartAndALiveSavesStays)
{
    Write(m_file, "Old 1");
    // A killed save's new file, names the save never makes, and a save under way,
    // which holds its new file shared with nobody.
    Write(m_file + ".saving-0A1B2C", "Ann 1200Old 1");
    Write(m_file + ".09AF3C", "Ann 1200Old 1");  // as the game's earlier saves named them
    Write(m_file + ".12345", "mine");
    Write(m_file + ".backup", "mine");
    Write(m_file + ".saving-abc", "mine");
    fs::create_directory(m_file + ".saving-D1R123");
    const std::string live = m_file + ".saving-FFFFFF";
    const HANDLE writing =
        CreateFileA(live.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writing, INVALID_HANDLE_VALUE);

    const std::vector<std::string> kept{"HighScores.txt",
                                        "HighScores.txt.12345",
                                        "HighScores.txt.backup",
                                        "HighScores.txt.saving-D1R123",
                                        "HighScores.txt.saving-FFFFFF",
                                        "HighScores.txt.saving-abc"};
    CScoreFile(m_file).RemoveSaveLeftovers();
    EXPECT_EQ(FolderContents(), kept);

    // The first read of a table clears them too.
    Write(m_file + ".saving-0A1B2D", "Ann 1200Old 1");
    CScoreFile(m_file).Read();
    EXPECT_EQ(FolderContents(), kept);
    CloseHandle(writing);
    EXPECT_EQ(Read(m_file), "Old 1");
}

// Between the close of its new file and the move over the scores, a save holds
// only its lock: a game that opens its table then (a first read, which clears
// killed saves' files) must leave that file alone, or the save fails and its
// entry is lost.
TEST_F(Win32ScoreSharingTest, AGameOpeningItsTableLeavesASaveBetweenItsCloseAndItsMoveAlone)
{
    Write(m_file, "Old 1");
    const std::string saving = m_file + ".saving-0A1B2C";
    {
        const CSaveLock held(m_file, 0);
        ASSERT_TRUE(held.IsHeld());
        Write(saving, "Ann 1200Old 1");  // written, flushed and closed, not yet moved
        CScoreFile(m_file).RemoveSaveLeftovers();
        CScoreFile(m_file).Read();
        // And another game's first read, in a process of its own.
        EXPECT_EQ(RunTool("read"), 0u);
        EXPECT_EQ(Read(saving), "Ann 1200Old 1");
        ASSERT_TRUE(MoveFileExA(saving.c_str(), m_file.c_str(), MOVEFILE_REPLACE_EXISTING));
    }
    EXPECT_EQ(Read(m_file), "Ann 1200Old 1");
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"HighScores.txt"});
}

// A damaged file on Windows too: kept aside, then saved with what was read.
TEST_F(Win32ScoreSharingTest, ADamagedFileIsKeptAsideBeforeTheSave)
{
    Write(m_file, "Alice 500Bob 4x0Carol 300");
    CScoreFile file(m_file);
    CHighScoreTable table = file.Read();
    EXPECT_EQ(file.GetLastRead(), EScoreFileRead::Damaged);
    const CSaveReport saved = file.Add(table, {"Zoe", 100});
    ASSERT_TRUE(saved.IsSaved());
    ASSERT_FALSE(saved.GetKeptCopy().empty());
    EXPECT_EQ(Read(saved.GetKeptCopy()), "Alice 500Bob 4x0Carol 300");
    EXPECT_EQ(Read(m_file), "Alice 500 x0Carol 300Zoe 100Bob 4");
    EXPECT_EQ(FolderContents().size(), 2u);
}

// The file held open by another program for the whole save: the save fails,
// says so, and the entry stays on screen.
TEST_F(Win32ScoreSharingTest, AFileThatCannotBeReadIsKeptAndTheSaveSaysSo)
{
    Write(m_file, "Ann 1200");
    const HANDLE holder = CreateFileA(m_file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    CScoreFile file(m_file);
    CHighScoreTable table = file.Read();
    const CSaveReport saved = file.Add(table, {"Zoe", 100});
    CloseHandle(holder);
    EXPECT_EQ(saved.GetProblem(), ESaveProblem::Unreadable);
    EXPECT_EQ(saved.ScreenLine(), "Score not saved: the score file could not be read and was kept");
    EXPECT_EQ(CScoreFileFormat::Format(table.GetEntries()), "Zoe 100");
    EXPECT_EQ(Read(m_file), "Ann 1200");
}

TEST_F(Win32ScoreSharingTest, AFolderAtTheScoresNameIsKeptAndTheSaveSaysSo)
{
    fs::create_directory(m_file);
    CScoreFile file(m_file);
    CHighScoreTable table = file.Read();
    const CSaveReport saved = file.Add(table, {"Zoe", 100});
    EXPECT_EQ(saved.GetProblem(), ESaveProblem::FileIsFolder);
    EXPECT_EQ(saved.ScreenLine(), "Score not saved: the score file is a folder");
    EXPECT_TRUE(fs::is_directory(m_file));
}
}  // namespace
