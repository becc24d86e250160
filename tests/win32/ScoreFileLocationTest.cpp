/*
 * Checks where the high-score file goes on Windows: whether CanTakeFile accepts a path, and how
 * FileInFolder moves the file to a folder of the player's or falls back to the path it was given.
 * The fixture builds a temporary game folder without a score file, and each test adds what its
 * case needs. Paths are kept wide for the tests' own file work and turned into UTF-8 for the
 * functions under test. The last test needs no fixture and compares PerUserGameFolder with the
 * environment.
 */
#include <gtest/gtest.h>

#include <cwctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/win32/IncludeWindows.h"
#include "platform/win32/ScoreFileLocation.h"
#include "platform/win32/WideText.h"

namespace fs = std::filesystem;

namespace
{
// A folder of the test's own, named in Cyrillic like a player's might be.
class ScoreFileLocationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and the test's name keep tests that run side by side out of each other's
        // folders.
        m_folder = fs::temp_directory_path() /
                   (L"\x0418\x0433\x0440\x044B location " + std::to_wstring(GetCurrentProcessId()) + L" " +
                    WidenUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / L"game");
        m_path = m_folder / L"game" / L"HighScores.txt";
        m_file = Utf8(m_path);
    }
    void TearDown() override
    {
        std::error_code ignored;
        // Windows refuses to delete a read-only file, and one test makes one, so the attributes
        // are reset before the folder is removed.
        for (const auto& entry : fs::recursive_directory_iterator(m_folder, ignored))
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(m_folder, ignored);
    }

    static std::string Utf8(const fs::path& path) { return NarrowToUtf8(path.wstring()); }
    static void Write(const fs::path& file, const std::string& content)
    {
        std::ofstream(file, std::ios::binary) << content;
    }
    static std::string Read(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    int FilesIn(const fs::path& folder) const
    {
        int count = 0;
        // Adds 1 for a regular file and 0 for anything else, such as a subfolder.
        for (const auto& entry : fs::directory_iterator(folder)) count += entry.is_regular_file();
        return count;
    }

    fs::path m_folder;
    fs::path m_path;
    std::string m_file;  // the same, in UTF-8 as the game names it
};

TEST_F(ScoreFileLocationTest, AWritableFolderTakesTheFileWithOrWithoutOneThereAndKeepsNoTrace)
{
    EXPECT_TRUE(CanTakeFile(m_file));
    EXPECT_EQ(FilesIn(m_folder / L"game"), 0) << "the folder's test left a file";

    Write(m_path, "Ann 1200");
    EXPECT_TRUE(CanTakeFile(m_file));
    EXPECT_EQ(Read(m_path), "Ann 1200");

    // A folder of the file's name is the table's to report.
    fs::remove(m_path);
    fs::create_directory(m_path);
    EXPECT_TRUE(CanTakeFile(m_file));
}

TEST_F(ScoreFileLocationTest, AReadOnlyFileCannotTakeTheScores)
{
    Write(m_path, "Ann 1200");
    ASSERT_TRUE(SetFileAttributesW(m_path.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(CanTakeFile(m_file));
    EXPECT_EQ(Read(m_path), "Ann 1200");
}

TEST_F(ScoreFileLocationTest, ThePlayersFolderIsMadeAndGetsTheTableOnceWithoutOverwritingItsOwn)
{
    Write(m_path, "Ann 1200");
    // Neither AppData nor Kolvane exists yet, so the call has to create both levels.
    const fs::path own = m_folder / L"AppData" / L"Kolvane";

    const std::string moved = FileInFolder(m_file, Utf8(own));
    EXPECT_EQ(moved, Utf8(own / L"HighScores.txt"));
    EXPECT_EQ(Read(own / L"HighScores.txt"), "Ann 1200");
    // The table is copied, not moved: the one beside the game stays.
    EXPECT_EQ(Read(m_path), "Ann 1200");

    // Saved to there since: the table beside the game never comes back over it.
    Write(own / L"HighScores.txt", "Ann 1200Bob 800");
    // The same call again, now with a table in both places: it gives the same path and leaves the
    // player's table alone.
    EXPECT_EQ(FileInFolder(m_file, Utf8(own)), moved);
    EXPECT_EQ(Read(own / L"HighScores.txt"), "Ann 1200Bob 800");
}

TEST_F(ScoreFileLocationTest, WithoutAFolderOfThePlayersTheFileStaysWhereItWas)
{
    EXPECT_EQ(FileInFolder(m_file, ""), m_file);
    // A file where the folder would go.
    Write(m_folder / L"taken", "");
    // No folder can be made beneath a regular file, so the original path comes back.
    EXPECT_EQ(FileInFolder(m_file, Utf8(m_folder / L"taken" / L"Kolvane")), m_file);
    // Nothing beside the game to copy: the player's folder starts without a table.
    const fs::path own = m_folder / L"own";
    // The returned path names a file that doesn't exist yet; only its folder has been made.
    EXPECT_EQ(FileInFolder(m_file, Utf8(own)), Utf8(own / L"HighScores.txt"));
    EXPECT_TRUE(fs::is_directory(own));
    EXPECT_FALSE(fs::exists(own / L"HighScores.txt"));
}

TEST(ScoreFileLocation, ThePlayersFolderIsKolvaneInTheLocalApplicationData)
{
    wchar_t local[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", local, MAX_PATH);
    // The call returns 0 on failure, and the size it needs when the buffer is too small. Both are
    // ruled out before length is used to build the string.
    ASSERT_GT(length, 0u);
    ASSERT_LT(length, static_cast<DWORD>(MAX_PATH));
    const std::wstring expected = std::wstring(local, length) + L"\\Kolvane";
    EXPECT_EQ(fs::path(WidenUtf8(PerUserGameFolder())), fs::path(expected));
}
}  // namespace
