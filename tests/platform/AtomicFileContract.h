/*
 * Runs WriteFileAtomically, CopyToNewFile and CSaveLock on real files and judges them by their
 * results and by what is left on the disk: the bytes of the file and the names beside it. The
 * fixture gives each test an empty folder and the path of a score file in it, which does not exist
 * until the test makes it. The type parameter does not choose the code under test; it only tells
 * the folder listing which names to leave out. A new test must also be named in the registration
 * at the end.
 */
#pragma once

// What every back end's file replacement (platform/AtomicFile.h) does, as one
// suite of tests run on each: instantiate it with a type naming the back end
// (INSTANTIATE_TYPED_TEST_SUITE_P(Name, AtomicFileContractTest, Type)) in that
// back end's test program.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"

// BackEnd needs a static IsOwnLastingFile that takes a bare file name, without its folder, and
// returns true for the names the listing should leave out. The tests reach the members through
// this->, because names in a base class that depends on a template parameter are not found without
// it.
template <typename BackEnd>
class AtomicFileContractTest : public ::testing::Test
{
protected:
    AtomicFileContractTest()
    {
        // The random number keeps test programs that run at the same time apart; the counter keeps
        // the folders made within one process apart.
        static std::atomic<unsigned> made{0};
        std::random_device random;
        m_folder = std::filesystem::temp_directory_path() /
                   ("kolvane-contract-" + std::to_string(random()) + "-" + std::to_string(made++));
        std::filesystem::create_directories(m_folder);
        m_file = (m_folder / "HighScores.txt").string();
    }
    ~AtomicFileContractTest() override
    {
        // With an error_code, remove_all reports file system errors instead of throwing them, so a
        // folder that cannot be removed does not end the program from inside the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    static void Write(const std::filesystem::path& file, const std::string& content)
    {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the caller goes on.
        std::ofstream(file, std::ios::binary) << content;
    }
    static std::string Read(const std::filesystem::path& file)
    {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The names in a folder, sorted, but the back end's own lasting files (a lock file).
    static std::vector<std::string> Content(const std::filesystem::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(folder))
            if (!BackEnd::IsOwnLastingFile(item.path().filename().string()))
                names.push_back(item.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path m_folder;
    std::string m_file;
};

TYPED_TEST_SUITE_P(AtomicFileContractTest);

TYPED_TEST_P(AtomicFileContractTest, ReplacesTheFileWholeAndLeavesNothingElse)
{
    // The old content is 27 bytes long and the new one 8, so a save that wrote over the start
    // without cutting off the rest would leave 19 old bytes behind.
    this->Write(this->m_file, "Ann 1200Bob 800Cid 40Dee 10");
    ASSERT_EQ(WriteFileAtomically(this->m_file, "Eve 5000"), EFileWrite::Written);
    EXPECT_EQ(this->Read(this->m_file), "Eve 5000");
    EXPECT_EQ(this->Content(this->m_folder), std::vector<std::string>{"HighScores.txt"});
    ASSERT_EQ(WriteFileAtomically(this->m_file, ""), EFileWrite::Written);
    EXPECT_EQ(this->Read(this->m_file), "");
}

TYPED_TEST_P(AtomicFileContractTest, MakesTheFileWhenThereIsNone)
{
    ASSERT_EQ(WriteFileAtomically(this->m_file, "Ann 1200"), EFileWrite::Written);
    EXPECT_EQ(this->Read(this->m_file), "Ann 1200");
    EXPECT_EQ(this->Content(this->m_folder), std::vector<std::string>{"HighScores.txt"});
}

TYPED_TEST_P(AtomicFileContractTest, AFolderAtTheNameIsNotReplaced)
{
    std::filesystem::create_directory(this->m_file);
    // The file inside shows afterwards that the folder was neither emptied nor swapped for
    // another.
    this->Write(std::filesystem::path(this->m_file) / "keep", "x");
    EXPECT_EQ(WriteFileAtomically(this->m_file, "Ann 1200"), EFileWrite::FileIsFolder);
    EXPECT_EQ(this->Read(std::filesystem::path(this->m_file) / "keep"), "x");
    EXPECT_EQ(this->Content(this->m_folder), std::vector<std::string>{"HighScores.txt"});
}

TYPED_TEST_P(AtomicFileContractTest, FailsInAFolderThatIsNotThere)
{
    const std::filesystem::path missing = this->m_folder / "gone" / "HighScores.txt";
    EXPECT_EQ(WriteFileAtomically(missing.string(), "Eve 5000"), EFileWrite::NoFolder);
    // Both the source and the target's folder are missing here, and the missing source decides the
    // result. Once the source is written below, the same call gives NoFolder.
    EXPECT_EQ(CopyToNewFile(this->m_file, missing.string()), EFileWrite::Failed) << "there is nothing to copy";
    this->Write(this->m_file, "Ann 1200");
    EXPECT_EQ(CopyToNewFile(this->m_file, missing.string()), EFileWrite::NoFolder);
    EXPECT_FALSE(std::filesystem::exists(this->m_folder / "gone"));
}

TYPED_TEST_P(AtomicFileContractTest, NewFilesLeftByAKilledSaveAreRemovedByTheNext)
{
    this->Write(this->m_file, "Ann 1200");
    // Both leftovers have the file's own name, then .saving- and six letters or digits. Both must
    // go, the empty one too.
    this->Write(this->m_file + ".saving-a1B2c3", "Ann 12");
    this->Write(this->m_file + ".saving-Zz9Zz9", "");
    // Names the save never makes stay, the player's own among them.
    this->Write(this->m_file + ".backup", "mine");
    this->Write(this->m_file + ".saving-abc", "mine");
    this->Write(this->m_file + ".damaged-20261224-183005", "mine");
    this->Write(this->m_folder / "Other.txt.saving-a1B2c3", "mine");
    // Six characters follow .saving- here as well, but this is a folder, so it must stay.
    std::filesystem::create_directory(this->m_file + ".saving-dir123");

    EXPECT_EQ(WriteFileAtomically(this->m_file, "Bob 800"), EFileWrite::Written);
    EXPECT_EQ(this->Content(this->m_folder),
              (std::vector<std::string>{"HighScores.txt", "HighScores.txt.backup",
                                        "HighScores.txt.damaged-20261224-183005", "HighScores.txt.saving-abc",
                                        "HighScores.txt.saving-dir123", "Other.txt.saving-a1B2c3"}));
    EXPECT_EQ(this->Read(this->m_file), "Bob 800");
}

TYPED_TEST_P(AtomicFileContractTest, ACopyIsANewFileAndNeverGoesOverAnother)
{
    std::string content = "Ann 1200";
    // 7919 % 251 is 138, so the bytes run 0, 138, 25 and on through all values from 0 to 250, zero
    // and line ends among them. The pattern repeats every 251 bytes, which does not divide a
    // buffer size such as 4096, so two blocks swapped in the copy would show.
    for (unsigned i = 0; i < 300000; ++i) content.push_back(static_cast<char>(i * 7919u % 251u));
    this->Write(this->m_file, content);
    const std::string copy = this->m_file + ".damaged-20261224-183005";
    ASSERT_EQ(CopyToNewFile(this->m_file, copy), EFileWrite::Written);
    // Compared inside EXPECT_TRUE, so that a failure does not print 300,000 bytes.
    EXPECT_TRUE(this->Read(copy) == content);

    this->Write(this->m_file, "Bob 800");
    EXPECT_EQ(CopyToNewFile(this->m_file, copy), EFileWrite::NameTaken);
    EXPECT_TRUE(this->Read(copy) == content) << "the earlier copy is kept as it was";
    EXPECT_EQ(this->Content(this->m_folder),
              (std::vector<std::string>{"HighScores.txt", "HighScores.txt.damaged-20261224-183005"}));
}

TYPED_TEST_P(AtomicFileContractTest, TwoLocksKeepEachOtherOutUntilTheHolderGoes)
{
    this->Write(this->m_file, "Ann 1200");
    {
        const CSaveLock held(this->m_file, 0);
        ASSERT_TRUE(held.IsHeld());
        const auto start = std::chrono::steady_clock::now();
        const CSaveLock second(this->m_file, 100);
        EXPECT_TRUE(second.TimedOut());
        EXPECT_FALSE(second.IsHeld());
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(80))
            << "it waited (a tick of 16 ms either way)";
    }
    // Leaving the block destroyed both locks. With a wait of 0, this one is held only if the first
    // was released by then.
    const CSaveLock again(this->m_file, 0);
    EXPECT_TRUE(again.IsHeld());
}

REGISTER_TYPED_TEST_SUITE_P(AtomicFileContractTest, ReplacesTheFileWholeAndLeavesNothingElse,
                            MakesTheFileWhenThereIsNone, AFolderAtTheNameIsNotReplaced, FailsInAFolderThatIsNotThere,
                            NewFilesLeftByAKilledSaveAreRemovedByTheNext, ACopyIsANewFileAndNeverGoesOverAnother,
                            TwoLocksKeepEachOtherOutUntilTheHolderGoes);
