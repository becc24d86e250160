#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/win32/IncludeWindows.h"
#include "tests/win32/ScoreFolderTest.h"

namespace fs = std::filesystem;

namespace
{
using Win32AtomicFileTest = CScoreFolderTest;

TEST_F(Win32AtomicFileTest, ReplacesTheOldFileWholeAndLeavesNothingElse)
{
    Write(m_file, "Ann 1200Bob 800Cid 40Dee 10");
    ASSERT_TRUE(WriteFileAtomically(m_file, "Eve 5000"));
    EXPECT_EQ(Read(m_file), "Eve 5000");
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"HighScores.txt"});

    ASSERT_TRUE(WriteFileAtomically(m_file, ""));
    EXPECT_EQ(Read(m_file), "");
}

TEST_F(Win32AtomicFileTest, MakesTheFileWhenThereIsNone)
{
    ASSERT_TRUE(WriteFileAtomically(m_file, "Ann 1200"));
    EXPECT_EQ(Read(m_file), "Ann 1200");
}

TEST_F(Win32AtomicFileTest, AFileThatCannotBeReplacedStaysAsItWas)
{
    Write(m_file, "Ann 1200Bob 800");
    // Another program holds the file open and lets nobody delete or rename it.
    const HANDLE holder = CreateFileA(m_file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(WriteFileAtomically(m_file, "Eve 5000"));
    CloseHandle(holder);

    EXPECT_EQ(Read(m_file), "Ann 1200Bob 800");
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"HighScores.txt"}) << "the new copy is removed";
}

TEST_F(Win32AtomicFileTest, FailsInAFolderThatIsNotThere)
{
    const std::string missing = (m_folder / "gone" / "HighScores.txt").string();
    EXPECT_FALSE(WriteFileAtomically(missing, "Eve 5000"));
    EXPECT_FALSE(fs::exists(m_folder / "gone"));
}
}  // namespace
