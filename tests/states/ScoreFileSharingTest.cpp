// Games that share one score file: each a process of its own, as when two
// players on one machine, or one player twice, play in the same folder.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/AtomicFile.h"
#include "states/HighScoreState.h"
#include "states/HighScoreTable.h"
#include "states/ScoreFile.h"
#include "tests/states/ScreensTest.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace
{
const char kFile[] = "HighScores.txt";

std::vector<std::string> FolderContent()
{
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(".")) names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The new files of saves beside the score file.
std::vector<std::string> SaveFiles()
{
    std::vector<std::string> names;
    for (const std::string& name : FolderContent())
        if (name.rfind(std::string(kFile) + ".saving-", 0) == 0)
            names.push_back(name);
    return names;
}

// A second game in a process of its own, in the same working folder, with a
// high-score table of its own on the same file, driven one line at a time:
//
//     read              reads the table         -> "read <the table as saved>"
//     save NAME SCORE   adds the entry          -> "saved <table>" or "failed <table>"
//     lock / unlock     takes / lets go of the file's lock, as a save holds it
//                                               -> "locked" (or "busy") / "unlocked"
//
// The table in each answer is what the game's screen now shows, in the file's
// form ("Ann 1200Bob 800").
class CScoreGame
{
public:
    explicit CScoreGame(unsigned lockWaitMs = CScoreFile::kLockWaitMs)
    {
        std::signal(SIGPIPE, SIG_IGN);
        int toGame[2];
        int fromGame[2];
        if (pipe2(toGame, O_CLOEXEC) != 0 || pipe2(fromGame, O_CLOEXEC) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0)
        {
            close(toGame[1]);
            close(fromGame[0]);
            Serve(toGame[0], fromGame[1], lockWaitMs);
            _exit(0);
        }
        close(toGame[0]);
        close(fromGame[1]);
        m_to = toGame[1];
        m_from = fromGame[0];
    }
    ~CScoreGame()
    {
        // The end of its commands ends the game.
        close(m_to);
        if (m_pid > 0)
            waitpid(m_pid, nullptr, 0);
        close(m_from);
    }
    CScoreGame(const CScoreGame&) = delete;
    CScoreGame& operator=(const CScoreGame&) = delete;

    void Send(const std::string& command)
    {
        const std::string line = command + "\n";
        [[maybe_unused]] const ssize_t written = write(m_to, line.data(), line.size());
    }
    // The answer to the oldest command not yet answered; empty when the game is gone.
    std::string Answer()
    {
        std::string line;
        char c = 0;
        while (read(m_from, &c, 1) == 1 && c != '\n') line.push_back(c);
        return line;
    }
    std::string Do(const std::string& command)
    {
        Send(command);
        return Answer();
    }

private:
    static void Serve(int commands, int answers, unsigned lockWaitMs)
    {
        CScoreFile file(kFile, lockWaitMs);
        CHighScoreTable table;
        std::unique_ptr<CSaveLock> lock;
        FILE* in = fdopen(commands, "r");
        char buffer[256];
        while (in && std::fgets(buffer, sizeof buffer, in))
        {
            std::istringstream command(buffer);
            std::string verb;
            command >> verb;
            std::string answer;
            if (verb == "read")
            {
                table = file.Read();
                answer = "read " + CScoreFileFormat::Format(table.GetEntries());
            }
            else if (verb == "save")
            {
                std::string name;
                uint32_t score = 0;
                command >> name >> score;
                const bool saved = file.Add(table, {name, score}).IsSaved();
                answer = (saved ? "saved " : "failed ") + CScoreFileFormat::Format(table.GetEntries());
            }
            else if (verb == "lock")
            {
                lock = std::make_unique<CSaveLock>(kFile, 10000);
                answer = lock->IsHeld() ? "locked" : "busy";
            }
            else if (verb == "unlock")
            {
                lock.reset();
                answer = "unlocked";
            }
            answer += '\n';
            if (write(answers, answer.data(), answer.size()) != static_cast<ssize_t>(answer.size()))
                break;
        }
    }

    pid_t m_pid = -1;
    int m_to = -1;
    int m_from = -1;
};

// One command to one game and the answer it must give: exactly, or, ending in
// '*', beginning with what comes before it.
struct Move
{
    char game;  // 'A', 'B' or 'C'
    std::string command;
    std::string answer;
};

struct InterleavingCase
{
    const char* label;
    std::string file;                      // the score file before
    std::vector<std::vector<Move>> steps;  // the moves of a step are sent together, then answered
    std::string saved;                     // the score file after
};

void PrintTo(const InterleavingCase& c, std::ostream* os)
{
    *os << c.label;
}

class ScoreFileSharingTest : public ::testing::TestWithParam<InterleavingCase>
{
protected:
    CTempFolder folder;
};

TEST_P(ScoreFileSharingTest, EveryGameKeepsItsEntryAndSeesTheOthers)
{
    const InterleavingCase& c = GetParam();
    if (!c.file.empty())
        CTempFolder::WriteFile(kFile, c.file);
    std::map<char, std::unique_ptr<CScoreGame>> games;
    for (const char name : {'A', 'B', 'C'}) games[name] = std::make_unique<CScoreGame>();

    int stepNumber = 0;
    for (const std::vector<Move>& step : c.steps)
    {
        SCOPED_TRACE("step " + std::to_string(++stepNumber));
        for (const Move& move : step) games[move.game]->Send(move.command);
        for (const Move& move : step)
        {
            const std::string answer = games[move.game]->Answer();
            const std::string& expected = move.answer;
            if (!expected.empty() && expected.back() == '*')
                EXPECT_EQ(answer.substr(0, expected.size() - 1), expected.substr(0, expected.size() - 1))
                    << move.game << ": " << move.command << " -> " << answer;
            else
                EXPECT_EQ(answer, expected) << move.game << ": " << move.command;
        }
    }
    games.clear();
    EXPECT_EQ(CTempFolder::ReadFile(kFile), c.saved);
    EXPECT_EQ(FolderContent(), std::vector<std::string>{kFile});
}

std::string Nine()
{
    std::string file;
    for (int i = 0; i < 9; ++i)
        file += "P" + std::string(1, static_cast<char>('a' + i)) + " " + std::to_string(1000 - 100 * i);
    return file;  // Pa 1000 ... Pi 200
}

INSTANTIATE_TEST_SUITE_P(
    Interleavings, ScoreFileSharingTest,
    ::testing::Values(InterleavingCase{"both screens open, A saves first",
                                       "",
                                       {{{'A', "read", "read "}},
                                        {{'B', "read", "read "}},
                                        {{'A', "save InstA 40", "saved InstA 40"}},
                                        {{'B', "save InstB 40", "saved InstA 40InstB 40"}}},
                                       "InstA 40InstB 40"},
                      InterleavingCase{"both screens open, B saves first",
                                       "Old 5",
                                       {{{'A', "read", "read Old 5"}},
                                        {{'B', "read", "read Old 5"}},
                                        {{'B', "save InstB 40", "saved InstB 40Old 5"}},
                                        {{'A', "save InstA 40", "saved InstB 40InstA 40Old 5"}}},
                                       "InstB 40InstA 40Old 5"},
                      InterleavingCase{"B saves before A reads",
                                       "",
                                       {{{'B', "read", "read "}},
                                        {{'B', "save InstB 40", "saved InstB 40"}},
                                        {{'A', "read", "read InstB 40"}},
                                        {{'A', "save InstA 50", "saved InstA 50InstB 40"}}},
                                       "InstA 50InstB 40"},
                      InterleavingCase{"both press Enter at once",
                                       "Old 5",
                                       {{{'A', "read", "read Old 5"}},
                                        {{'B', "read", "read Old 5"}},
                                        {{'A', "save InstA 50", "saved *"}, {'B', "save InstB 40", "saved *"}}},
                                       "InstA 50InstB 40Old 5"},
                      InterleavingCase{"three games press Enter at once",
                                       "",
                                       {{{'A', "read", "read "}, {'B', "read", "read "}, {'C', "read", "read "}},
                                        {{'A', "save InstA 50", "saved *"},
                                         {'B', "save InstB 40", "saved *"},
                                         {'C', "save InstC 30", "saved *"}}},
                                       "InstA 50InstB 40InstC 30"},
                      InterleavingCase{"A saves while B holds the lock",
                                       "",
                                       {{{'A', "read", "read "}, {'B', "read", "read "}},
                                        {{'B', "lock", "locked"}},
                                        {{'A', "save InstA 50", "saved InstA 50"}, {'B', "unlock", "unlocked"}},
                                        {{'B', "save InstB 40", "saved InstA 50InstB 40"}}},
                                       "InstA 50InstB 40"},
                      InterleavingCase{"the other game's entry takes the last free place",
                                       Nine(),
                                       {{{'A', "read", "read " + Nine()}},
                                        {{'B', "read", "read " + Nine()}},
                                        {{'B', "save InstB 150", "saved " + Nine() + "InstB 150"}},
                                        {{'A', "save InstA 160", "saved " + Nine() + "InstA 160"}}},
                                       Nine() + "InstA 160"},
                      InterleavingCase{"two saves of B against A's old read",
                                       "",
                                       {{{'A', "read", "read "}},
                                        {{'B', "read", "read "}},
                                        {{'B', "save X 10", "saved X 10"}},
                                        {{'B', "save Y 20", "saved Y 20X 10"}},
                                        {{'A', "save Z 30", "saved Z 30Y 20X 10"}}},
                                       "Z 30Y 20X 10"}));

TEST(ScoreFileSharingManyTest, TwoGamesSavingOverAndOverAtOnceKeepEveryEntry)
{
    CTempFolder folder;
    CScoreGame a;
    CScoreGame b;
    // Ten entries in all, so that the table keeps every one of them.
    for (int round = 0; round < 5; ++round)
    {
        a.Send("save A" + std::string(1, static_cast<char>('a' + round)) + " " + std::to_string(100 + round));
        b.Send("save B" + std::string(1, static_cast<char>('a' + round)) + " " + std::to_string(200 + round));
        EXPECT_EQ(a.Answer().substr(0, 6), "saved ");
        EXPECT_EQ(b.Answer().substr(0, 6), "saved ");
    }
    EXPECT_EQ(CTempFolder::ReadFile(kFile), "Be 204Bd 203Bc 202Bb 201Ba 200Ae 104Ad 103Ac 102Ab 101Aa 100");
}

TEST(ScoreFileLockTest, ALockHeldPastTheWaitFailsTheSaveOutLoudAndKeepsTheEntryOnScreen)
{
    CTempFolder folder;
    CTempFolder::WriteFile(kFile, "Ann 1200");
    CScoreFile file(kFile, 200);
    CHighScoreTable table = file.Read();
    CScoreGame other;
    ASSERT_EQ(other.Do("lock"), "locked");

    ::testing::internal::CaptureStderr();
    const CSaveReport saved = file.Add(table, {"Cy", 900});
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(saved.GetProblem(), ESaveProblem::Locked);
    EXPECT_EQ(saved.ScreenLine(), "Score not saved: another game kept the score file locked");
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("could not save the high scores"), std::string::npos) << said;
    EXPECT_EQ(table.GetEntries(), (std::vector<HighScoreEntry>{{"Ann", 1200}, {"Cy", 900}}));
    EXPECT_EQ(CTempFolder::ReadFile(kFile), "Ann 1200");

    // Once the other game lets go, the next save goes through.
    ASSERT_EQ(other.Do("unlock"), "unlocked");
    EXPECT_TRUE(file.Add(table, {"Di", 800}).IsSaved());
    EXPECT_EQ(CTempFolder::ReadFile(kFile), "Ann 1200Di 800");
}

// A folder that takes no new files, readable (locked by the folder) or not
// (locked by the file itself, which is written in place).
class ClosedFolderLockTest : public ::testing::TestWithParam<mode_t>
{
};

TEST_P(ClosedFolderLockTest, IsLockedAndWrittenInPlace)
{
    CTempFolder folder;
    CTempFolder::WriteFile(kFile, "Ann 1200");
    chmod(".", GetParam());
    // Without root's power to write anywhere, the folder's own permissions hold.
    EXPECT_TRUE(RunInChild(
        []
        {
            if (!DropRootPowers())
                return false;
            CScoreFile file;
            CHighScoreTable table = file.Read();
            CScoreGame other(200);
            if (other.Do("read") != "read Ann 1200" || other.Do("save Bob 800") != "saved Ann 1200Bob 800")
                return false;
            if (!file.Add(table, {"Cy", 900}).IsSaved())
                return false;
            // Held by one game, the lock keeps the other's save out.
            const CSaveLock held(kFile, 0);
            return held.IsHeld() && other.Do("save Di 5").rfind("failed", 0) == 0;
        }));
    chmod(".", 0700);
    EXPECT_EQ(CTempFolder::ReadFile(kFile), "Ann 1200Cy 900Bob 800");
}

INSTANTIATE_TEST_SUITE_P(FolderModes, ClosedFolderLockTest, ::testing::Values(0555, 0111));

// The screen after Enter shows what was saved, the other game's entry in it.
class HighScoreSharedScreenTest : public ScreensTest
{
};

TEST_F(HighScoreSharedScreenTest, EnterShowsTheMergedTable)
{
    CHighScoreState* scores = CHighScoreState::Instance(&switcher);
    CTempFolder::WriteFile(kFile, "Ann 1200");
    scores->SetPendingScore(900);
    switcher.SwitchTo(scores);
    ASSERT_TRUE(scores->IsEnteringName());
    for (const char c : std::string("Cy")) Type(static_cast<unsigned char>(c));
    const auto typing = DrawScreen();

    // Meanwhile a second game in the folder saves its own.
    {
        CScoreGame other;
        ASSERT_EQ(other.Do("save Bob 1000"), "saved Ann 1200Bob 1000");
    }
    Press(VK_RETURN);
    EXPECT_EQ(scores->GetTable().GetEntries(),
              (std::vector<HighScoreEntry>{{"Ann", 1200}, {"Bob", 1000}, {"Cy", 900}}));
    EXPECT_EQ(CTempFolder::ReadFile(kFile), "Ann 1200Bob 1000Cy 900");
    // Three rows on screen where one was while typing.
    const auto shown = DrawScreen();
    EXPECT_EQ(typing.At(100, 135 + 35), kBackground);
    for (int row = 0; row < 3; ++row) EXPECT_EQ(shown.At(100, 135 + 35 * row), kScoreRow) << row;
    EXPECT_EQ(shown.At(100, 135 + 35 * 3), kBackground);
}

// The save probe, killed by strace at the flush of its new file: a save killed
// half-way, its new file written but never renamed.
void KillASaveHalfWay()
{
    CTempFolder::WriteFile(kFile, "Old 1");
    const std::string file = std::filesystem::absolute(kFile).string();
    const std::string command =
        "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" strace -f -qq -o /dev/null -e trace=fsync "
        "-e inject=fsync:signal=SIGKILL:when=1 '" KOLVANE_SAVE_SCORES_PROBE "' '" +
        file + "' 2>/dev/null";
    [[maybe_unused]] const int status = std::system(command.c_str());
}

struct StartCase
{
    const char* label;
    void (*start)();
};

void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.label;
}

class SaveLeftoversTest : public ::testing::TestWithParam<StartCase>
{
protected:
    CTempFolder folder;
};

TEST_P(SaveLeftoversTest, AKilledSavesNewFileIsGoneAfterTheNextStart)
{
    KillASaveHalfWay();
    const std::vector<std::string> left = SaveFiles();
    ASSERT_EQ(left.size(), 1u) << "the probe was not killed half-way (scripts/install-deps.sh --tests installs strace)";
    EXPECT_EQ(CTempFolder::ReadFile(left[0]), "Ann 1200Old 1");
    EXPECT_EQ(CTempFolder::ReadFile(kFile), "Old 1");

    GetParam().start();
    EXPECT_EQ(FolderContent(), std::vector<std::string>{kFile});
    EXPECT_EQ(CTempFolder::ReadFile(kFile), "Old 1");
}

INSTANTIATE_TEST_SUITE_P(Starts, SaveLeftoversTest,
                         ::testing::Values(StartCase{"the game starts", [] { CScoreFile().RemoveSaveLeftovers(); }},
                                           StartCase{"the table is first read", [] { CScoreFile().Read(); }}));

// The save probe held by strace in the flush of its new file, for as long as
// the test needs: a save of another game still being written.
class CStalledSave
{
public:
    CStalledSave()
    {
        CTempFolder::WriteFile(kFile, "Old 1");
        const std::string file = std::filesystem::absolute(kFile).string();
        std::vector<std::string> words{"strace",
                                       "-f",
                                       "-qq",
                                       "-o",
                                       "/dev/null",
                                       "-e",
                                       "trace=fsync",
                                       "-e",
                                       "inject=fsync:delay_enter=600s:when=1",
                                       KOLVANE_SAVE_SCORES_PROBE,
                                       file};
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 0);
        if (posix_spawnp(&m_strace, "strace", nullptr, nullptr, argv.data(), environ) != 0)
            m_strace = -1;
    }
    ~CStalledSave()
    {
        // The probe first, or strace gone would let it finish its save; strace
        // keeps it stopped until the delay ends unless strace goes too.
        const pid_t probe = Probe();
        if (probe > 0)
            kill(probe, SIGKILL);
        if (m_strace > 0)
        {
            kill(m_strace, SIGKILL);
            waitpid(m_strace, nullptr, 0);
        }
    }
    CStalledSave(const CStalledSave&) = delete;
    CStalledSave& operator=(const CStalledSave&) = delete;

    // Waits until the save has written its new file whole (content) and stands
    // in the flush; the new file's name, or empty if that never comes.
    std::string WaitForNewFile(const std::string& content) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline)
        {
            for (const std::string& name : SaveFiles())
                if (CTempFolder::ReadFile(name) == content)
                    return name;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }

private:
    pid_t Probe() const
    {
        std::ifstream children("/proc/" + std::to_string(m_strace) + "/task/" + std::to_string(m_strace) + "/children");
        pid_t pid = -1;
        children >> pid;
        return pid;
    }

    pid_t m_strace = -1;
};

TEST(LiveSaveTest, ASaveStillBeingWrittenKeepsItsNewFile)
{
    CTempFolder folder;
    CStalledSave other;
    const std::string live = other.WaitForNewFile("Ann 1200Old 1");
    ASSERT_FALSE(live.empty())
        << "the probe did not stand in its flush (scripts/install-deps.sh --tests installs strace)";
    const std::string dead = std::string(kFile) + ".saving-dEad01";
    CTempFolder::WriteFile(dead, "Zed 1");

    // A game starting now leaves both for the save under way to clear.
    CScoreFile().RemoveSaveLeftovers();
    std::vector<std::string> both{dead, live};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(SaveFiles(), both);
    // A save's own clean-up tells them apart by the live save's lock.
    EXPECT_EQ(WriteFileAtomically(kFile, "Bob 800"), EFileWrite::Written);
    EXPECT_EQ(SaveFiles(), std::vector<std::string>{live});
    EXPECT_EQ(CTempFolder::ReadFile(live), "Ann 1200Old 1");
}
}  // namespace
