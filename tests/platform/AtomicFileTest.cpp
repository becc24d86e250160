/*
 * Puts the POSIX file replacement through the shared contract suite, then through cases set up
 * with symbolic links, chmod and a small mounted disk. Where permission bits must hold, the save
 * runs through RunInChild after root's powers are dropped, and the test then checks the files
 * themselves. The full-disk case forks by hand, since its exit code has to carry a third answer,
 * skipped, besides passed and failed. A test that closes the folder must open it again before the
 * fixture's destructor clears it.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "tests/platform/AtomicFileContract.h"
#include "tests/support/ChildProcess.h"

namespace
{
namespace fs = std::filesystem;

std::string Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const fs::path& file, const std::string& content)
{
    std::ofstream(file, std::ios::binary) << content;
}

// The mask drops the file type and keeps the permission bits with set-user-ID, set-group-ID and
// sticky: a regular file's 0100640 becomes 0640. stat follows a symbolic link, so the mode is that
// of the file it points to.
mode_t ModeOf(const fs::path& file)
{
    struct stat info
    {
    };
    stat(file.c_str(), &info);
    return info.st_mode & 07777;
}

// The POSIX back end, for the tests every back end passes.
struct CPosixFiles
{
    // Nothing is left out of the listing, so in the contract tests that compare a folder's
    // content, an extra file of any name fails the test.
    static bool IsOwnLastingFile(const std::string&) { return false; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Posix, AtomicFileContractTest, CPosixFiles);

// A fresh folder for each test, and what only POSIX has: links, permissions,
// owners, a folder closed to new files, a disk of its own.
class AtomicFileTest : public ::testing::Test
{
protected:
    fs::path folder;
    fs::path file;

    AtomicFileTest()
    {
        // mkdtemp replaces the six X characters in the buffer it is given, so the pattern has to
        // be a string that can be written to.
        std::string pattern = (fs::temp_directory_path() / "kolvane-atomic-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        file = folder / "HighScores.txt";
    }
    ~AtomicFileTest() override
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Unlike the contract fixture's listing, this one leaves out no names.
    std::vector<std::string> Content(const fs::path& where) const
    {
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(where)) names.push_back(item.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(AtomicFileTest, ASymbolicLinkStaysAndTheFileItPointsToIsReplaced)
{
    fs::create_directory(folder / "real");
    Write(folder / "real" / "scores", "Ann 1200");
    // A relative link to a relative link, and an absolute one.
    fs::create_symlink("real/scores", folder / "first");
    // The save has to follow HighScores.txt to first and from there to real/scores. Each relative
    // target counts from the folder its link is in, not from the working folder.
    fs::create_symlink("first", file);
    fs::create_symlink(folder / "real" / "scores", folder / "absolute");

    EXPECT_EQ(WriteFileAtomically(file.string(), "Bob 800"), EFileWrite::Written);
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_TRUE(fs::is_symlink(folder / "first"));
    EXPECT_EQ(Read(folder / "real" / "scores"), "Bob 800");
    EXPECT_EQ(WriteFileAtomically((folder / "absolute").string(), "Cy 5"), EFileWrite::Written);
    EXPECT_TRUE(fs::is_symlink(folder / "absolute"));
    EXPECT_EQ(Read(folder / "real" / "scores"), "Cy 5");
    // A new file left behind by either save, next to the real file, would show up here.
    EXPECT_EQ(Content(folder / "real"), std::vector<std::string>{"scores"});
}

TEST_F(AtomicFileTest, ALinkToNoFileYetCreatesThatFile)
{
    // The link's target does not exist, so the save has to make elsewhere.txt beside the link and
    // keep the link itself.
    fs::create_symlink("elsewhere.txt", file);
    EXPECT_EQ(WriteFileAtomically(file.string(), "Ann 1"), EFileWrite::Written);
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(Read(folder / "elsewhere.txt"), "Ann 1");
}

TEST_F(AtomicFileTest, ALoopOfLinksIsNotReplaced)
{
    // The link names itself, so following it never reaches a file.
    fs::create_symlink("HighScores.txt", file);
    EXPECT_EQ(WriteFileAtomically(file.string(), "Ann 1"), EFileWrite::Failed);
    EXPECT_TRUE(fs::is_symlink(file));
}

TEST_F(AtomicFileTest, TheFileKeepsItsPermissions)
{
    // 0664 and 0606 hold write bits that a usual umask of 022 takes from a new file: 0664 would
    // come out as 0644. They pass only if the save sets the mode itself. All four modes let the
    // owner read and write, so the next round can open the file again.
    for (const mode_t mode : {0600, 0664, 0640, 0606})
    {
        SCOPED_TRACE(mode);
        Write(file, "old");
        chmod(file.c_str(), mode);
        EXPECT_EQ(WriteFileAtomically(file.string(), "new"), EFileWrite::Written);
        EXPECT_EQ(ModeOf(file), mode);
        EXPECT_EQ(Read(file), "new");
    }
}

// Without root's power to write anywhere, the owner's permission bits hold,
// whoever runs the test.
TEST_F(AtomicFileTest, AFileThePlayerCannotWriteIsNotReplaced)
{
    Write(file, "Ann 1200");
    chmod(file.c_str(), 0444);
    // If dropping the powers fails, the save is not tried and the test fails, rather than passing
    // or failing on root's rights.
    EXPECT_TRUE(RunInChild(
        [this]
        { return DropRootPowers() && WriteFileAtomically(file.string(), "Bob 800") == EFileWrite::FileReadOnly; }));
    EXPECT_EQ(Read(file), "Ann 1200");
    EXPECT_EQ(ModeOf(file), 0444);
    EXPECT_EQ(Content(folder), std::vector<std::string>{"HighScores.txt"});
}

// One save in place: what the file holds before, and what it must hold afterwards, byte for byte.
struct InPlaceCase
{
    const char* label;
    std::string old;
    std::string written;
};

void PrintTo(const InPlaceCase& c, std::ostream* os)
{
    *os << c.label;
}

class AtomicFileInPlaceTest : public AtomicFileTest, public ::testing::WithParamInterface<InPlaceCase>
{
};

TEST_P(AtomicFileInPlaceTest, AFolderClosedToNewFilesGetsTheFileWrittenInPlace)
{
    Write(file, GetParam().old);
    // Mode 0555 stops names from being added, renamed or removed in the folder, while the file
    // itself can still be written.
    chmod(folder.c_str(), 0555);
    EXPECT_TRUE(RunInChild(
        [this] {
            return DropRootPowers() &&
                   WriteFileAtomically(file.string(), GetParam().written, '#') == EFileWrite::Written;
        }));
    // None of the cases has a '#' in its text, so this also fails if the character passed to the
    // save is still in the file.
    EXPECT_EQ(Read(file), GetParam().written);
    // With no file to write in place, the save fails and says why.
    const fs::path missing = folder / "Missing.txt";
    EXPECT_TRUE(RunInChild(
        [&missing]
        { return DropRootPowers() && WriteFileAtomically(missing.string(), "x") == EFileWrite::FolderReadOnly; }));
    EXPECT_FALSE(fs::exists(missing));
    // Without write permission on the folder, the destructor could not remove what is in it, and
    // it ignores the error.
    chmod(folder.c_str(), 0700);
}

// The old and new lengths are 28 and 7, 8 and 8, 5 and 11, and 8 and 0 bytes. The first and the
// last need the old tail cut off; the third needs the file to grow.
INSTANTIATE_TEST_SUITE_P(Lengths, AtomicFileInPlaceTest,
                         ::testing::Values(InPlaceCase{"shorter", "Ann 1200, a longer old table", "Bob 800"},
                                           InPlaceCase{"as long", "Ann 1200", "Bob 8000"},
                                           InPlaceCase{"longer", "Ann 1", "Bob 800Cy 5"},
                                           InPlaceCase{"empty", "Ann 1200", ""}));

TEST_F(AtomicFileTest, AFullDiskLeavesTheOldFileAndNoLeftovers)
{
    const fs::path disk = folder / "disk";
    fs::create_directory(disk);
    const fs::path onDisk = disk / "HighScores.txt";
    // A disk of 16 KiB of its own, mounted where only the child sees it.
    const auto fillAndSave = [&disk, &onDisk]
    {
        // The order matters: the process gets its own mount namespace, then its mounts are made
        // private so that none spread back, and only then is the disk mounted. The mount goes away
        // with the child. Exit code 77 tells the parent that one of these steps was refused.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") != 0)
            _exit(77);
        Write(onDisk, "Ann 1200Bob 800");
        {
            // Up to 64 KiB is offered to a 16 KiB disk, so the loop ends on a failed write.
            // Flushing after each block makes that failure show in the stream's state at once. The
            // score file is written before this, while there is still room.
            std::ofstream filler(disk / "filler", std::ios::binary);
            const std::string block(1024, 'x');
            for (int i = 0; i < 64 && filler; ++i) filler << block << std::flush;
        }
        const std::string before = Read(onDisk);
        // The new content is 8197 bytes, which the full disk has no room for.
        const bool failed =
            WriteFileAtomically(onDisk.string(), std::string(8192, 'C') + " 1000") == EFileWrite::Failed;
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(disk)) names.push_back(item.path().filename().string());
        // The two names are the score file and the filler; a third would be a leftover of the
        // failed save.
        return failed && before == "Ann 1200Bob 800" && Read(onDisk) == before && names.size() == 2;
    };
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // _exit ends the child here, so it does not return into the test runner or run the parent's
    // exit handlers.
    if (pid == 0)
        _exit(fillAndSave() ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    // This has to come before the check for 0, or a machine that refuses the mount would count as
    // a failed save.
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "this machine does not let the test mount a small tmpfs (needs root or a user namespace)";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not fail cleanly on the full disk";
}
}  // namespace
