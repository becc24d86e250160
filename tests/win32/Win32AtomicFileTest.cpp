#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/win32/IncludeWindows.h"
#include "tests/platform/AtomicFileContract.h"
#include "tests/win32/ScoreFolderTest.h"

namespace fs = std::filesystem;

// The Windows back end, for the tests every back end passes: its lock file stays
// beside the scores once a game has locked them.
struct CWin32Files
{
    static bool IsOwnLastingFile(const std::string& name) { return name == "HighScores.txt.lock"; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, AtomicFileContractTest, CWin32Files);

namespace
{
using Win32AtomicFileTest = CScoreFolderTest;

// Another program holding the file open, as a game reading its table does,
// without letting it be deleted or renamed.
HANDLE HoldOpen(const std::string& fileName)
{
    return CreateFileA(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST_F(Win32AtomicFileTest, AFileHeldOpenThroughoutIsNotReplaced)
{
    Write(m_file, "Ann 1200Bob 800");
    const HANDLE holder = HoldOpen(m_file);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_EQ(WriteFileAtomically(m_file, "Eve 5000"), EFileWrite::Failed);
    CloseHandle(holder);

    EXPECT_EQ(Read(m_file), "Ann 1200Bob 800");
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"HighScores.txt"}) << "the new copy is removed";
}

TEST_F(Win32AtomicFileTest, AFileHeldOpenForAMomentIsReplacedOnceItIsLetGo)
{
    Write(m_file, "Ann 1200Bob 800");
    const HANDLE holder = HoldOpen(m_file);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    // Let go while the save is trying: a reader's moment, not a refusal.
    std::thread reader(
        [holder]
        {
            Sleep(300);
            CloseHandle(holder);
        });
    const DWORD start = GetTickCount();
    const EFileWrite written = WriteFileAtomically(m_file, "Eve 5000");
    const DWORD took = GetTickCount() - start;
    reader.join();
    EXPECT_EQ(written, EFileWrite::Written);
    EXPECT_GE(took, 250u) << "the save cannot have gone through while the file was held";
    EXPECT_EQ(Read(m_file), "Eve 5000");
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"HighScores.txt"});
}

TEST_F(Win32AtomicFileTest, AReadOnlyFileIsNotReplaced)
{
    Write(m_file, "Ann 1200");
    ASSERT_TRUE(SetFileAttributesA(m_file.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(WriteFileAtomically(m_file, "Eve 5000"), EFileWrite::FileReadOnly);
    SetFileAttributesA(m_file.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Read(m_file), "Ann 1200");
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"HighScores.txt"});
}
}  // namespace
