#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/win32/WindowsApi.h"

namespace fs = std::filesystem;

namespace
{
// A fresh folder per test, removed afterwards.
class Win32AtomicFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder =
            fs::temp_directory_path() / ("kolvane-save-" + std::to_string(GetCurrentProcessId()) + "-" + test->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        m_file = (m_folder / "HighScores.txt").string();
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    static void Write(const std::string& fileName, const std::string& content)
    {
        std::ofstream(fileName, std::ios::binary) << content;
    }
    static std::string Read(const std::string& fileName)
    {
        std::ifstream in(fileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::vector<std::string> FolderContents() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder)) names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path m_folder;
    std::string m_file;
};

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
