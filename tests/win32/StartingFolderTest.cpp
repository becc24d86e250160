/*
 * Checks how the game picks the folder it plays in: ChoosePlayFolder takes the program's folder
 * only when that folder is known and has MainBackground.png while the working folder has not. A
 * table of cases drives one parameterised test, which lays out two temporary folders, puts the
 * picture where the case says and compares the choice. Two separate tests cover a folder that
 * bears the picture's name and the result of ProgramFolder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win32/IncludeWindows.h"
#include "platform/win32/StartingFolder.h"

namespace fs = std::filesystem;

namespace
{
enum class Folder
{
    Working,
    Program
};

// One arrangement of the two folders and the choice it should lead to. With sameFolder set there
// is only one folder, and programHasPicture alone decides whether it gets the picture.
struct StartCase
{
    // Becomes part of both the test's name and its temporary folder's, so it must be unique and
    // made of letters and digits.
    const char* name;
    bool sameFolder;  // started in the program's own folder
    bool workingHasPicture;
    bool programHasPicture;
    bool programKnown;  // the program's folder could be found
    Folder expected;
};

class StartingFolderTest : public ::testing::TestWithParam<StartCase>
{
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() /
                 ("kolvane-start-" + std::to_string(GetCurrentProcessId()) + "-" + GetParam().name);
        fs::remove_all(m_root);
        fs::create_directories(m_root / "game");
        fs::create_directories(m_root / "elsewhere");
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    // The content is no real image: a regular file of this name is enough for the choice.
    static void PutPicture(const fs::path& folder) { std::ofstream(folder / "MainBackground.png") << "png"; }

    fs::path m_root;
};

TEST_P(StartingFolderTest, PlaysInTheFolderThatHasThePictures)
{
    const StartCase& c = GetParam();
    const fs::path program = m_root / "game";
    const fs::path working = c.sameFolder ? program : m_root / "elsewhere";
    // Other pictures, the font and a score table beside the program count for nothing.
    std::ofstream(program / "MenuItems.png") << "png";
    std::ofstream(program / "HighScores.txt") << "Ann 1200\n";
    if (c.programHasPicture)
        PutPicture(program);
    if (c.workingHasPicture && !c.sameFolder)
        PutPicture(working);

    // In the ProgramFolderUnknown case the picture does lie in the program's folder, but the call
    // isn't told of that folder and must keep the working one.
    const std::string chosen = ChoosePlayFolder(working.string(), c.programKnown ? program.string() : "");
    // With sameFolder both names stand for the same path, so expected makes no difference there.
    EXPECT_EQ(chosen, (c.expected == Folder::Program ? program : working).string());
}

INSTANTIATE_TEST_SUITE_P(
    Starts, StartingFolderTest,
    ::testing::Values(StartCase{"OwnFolder", true, true, true, true, Folder::Working},
                      StartCase{"OtherFolderWithoutPictures", false, false, true, true, Folder::Program},
                      StartCase{"OtherFolderWithPictures", false, true, true, true, Folder::Working},
                      StartCase{"OtherFolderWithPicturesProgramFolderWithout", false, true, false, true,
                                Folder::Working},
                      StartCase{"NeitherHasPictures", false, false, false, true, Folder::Working},
                      StartCase{"ProgramFolderUnknown", false, false, true, false, Folder::Working}),
    [](const ::testing::TestParamInfo<StartCase>& test) { return std::string(test.param.name); });

// A folder named MainBackground.png is no picture.
TEST(StartingFolder, AFolderOfThePicturesNameIsNoPicture)
{
    // There is no fixture here, so the test clears its folder itself, before and after.
    const fs::path root = fs::temp_directory_path() / ("kolvane-start-dir-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(root);
    fs::create_directories(root / "game");
    // Makes elsewhere on the way, with a directory where the picture would be.
    fs::create_directories(root / "elsewhere" / "MainBackground.png");
    std::ofstream(root / "game" / "MainBackground.png") << "png";
    EXPECT_EQ(ChoosePlayFolder((root / "elsewhere").string(), (root / "game").string()), (root / "game").string());
    fs::remove_all(root);
}

TEST(StartingFolder, TheProgramFolderHoldsTheRunningProgram)
{
    char file[MAX_PATH];
    // A null module stands for the running program; a result of 0 means the call failed.
    ASSERT_GT(GetModuleFileNameA(nullptr, file, MAX_PATH), 0u);
    const std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(fs::path(folder), fs::path(file).parent_path());
}
}  // namespace
