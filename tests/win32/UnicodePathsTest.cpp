// Paths outside the ANSI code page: the game keeps them in UTF-8 and hands them
// to the wide calls, so a folder named in Cyrillic (or any script) works.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/ImageFile.h"
#include "platform/shared/WaveFile.h"
#include "platform/win32/GdiFonts.h"
#include "platform/win32/IncludeWindows.h"
#include "platform/win32/StartingFolder.h"
#include "platform/win32/WideText.h"

namespace fs = std::filesystem;

namespace
{
// The same text in both encodings. Characters beyond ASCII are written as escapes, so the cases
// don't depend on the encoding of the source file.
struct TextCase
{
    const char* name;
    const char* utf8;
    const wchar_t* utf16;
};

class WideTextTest : public ::testing::TestWithParam<TextCase>
{
};

// Each direction is compared with the table rather than with the other's result, so two errors
// that cancel out in a round trip would still show.
TEST_P(WideTextTest, GoesToUtf16AndBackUnchanged)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(WidenUtf8(c.utf8), std::wstring(c.utf16));
    EXPECT_EQ(NarrowToUtf8(c.utf16), std::string(c.utf8));
}

// The first Cyrillic letter shows the mapping: bytes D0 98 carry the bits 10000 and 011000, which
// make 0x0418. The emoji is U+1F3AE; less 0x10000 that leaves 0xF3AE, whose upper bits 0x3C give
// D83C and whose lower ten bits 0x3AE give DFAE.
INSTANTIATE_TEST_SUITE_P(
    Scripts, WideTextTest,
    ::testing::Values(TextCase{"Empty", "", L""}, TextCase{"Ascii", "C:\\Games\\Kolvane", L"C:\\Games\\Kolvane"},
                      TextCase{"Cyrillic", "C:\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B Kolvane",
                               L"C:\\\x0418\x0433\x0440\x044B Kolvane"},
                      TextCase{"Japanese", "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0", L"\x30B2\x30FC\x30E0"},
                      // Outside the basic plane: a surrogate pair in UTF-16.
                      TextCase{"Emoji", "\xF0\x9F\x8E\xAE", L"\xD83C\xDFAE"}),
    [](const ::testing::TestParamInfo<TextCase>& test) { return std::string(test.param.name); });

TEST(WideText, BytesThatAreNoUtf8BecomeReplacementCharacters)
{
    // FF can't occur in UTF-8, so it alone turns into U+FFFD and the letters around it survive.
    // The literals are split because b is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(WidenUtf8("a\xFF"
                        "b"),
              std::wstring(L"a\xFFFD"
                           L"b"));
}

// A folder named in Cyrillic under the temporary folder, made and removed
// through the wide calls.
class UnicodeFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() /
                   (L"\x0418\x0433\x0440\x044B Kolvane " + std::to_wstring(GetCurrentProcessId()) + L" " +
                    WidenUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_folder);
        // create_directories returns true only when it made something, so this also shows that no
        // old folder was left.
        ASSERT_TRUE(fs::create_directories(m_folder));
        m_file = NarrowToUtf8((m_folder / L"HighScores.txt").wstring());
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    std::string Read(const fs::path& file) const
    {
        // Binary mode, so the bytes are compared as they lie on disk, without line-end conversion.
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path m_folder;
    std::string m_file;  // UTF-8, as the game names it
};

TEST_F(UnicodeFolderTest, TheScoreFileIsSavedLockedAndClearedUpThere)
{
    std::ofstream(m_folder / L"HighScores.txt", std::ios::binary) << "Ann 1200";
    // What a killed save left behind.
    std::ofstream(m_folder / L"HighScores.txt.saving-a1B2c3", std::ios::binary) << "Ann 12";

    {
        // Held for the whole save and let go at the end of this block, before the results are
        // read.
        const CSaveLock lock(m_file, 0);
        ASSERT_TRUE(lock.IsHeld());
        EXPECT_TRUE(fs::exists(m_folder / L"HighScores.txt.lock"));
        // The lock shuts out a second holder even within the same process. This temporary one is
        // gone at the end of the statement.
        EXPECT_FALSE(CSaveLock(m_file, 0).IsHeld()) << "a second holder";
        ASSERT_EQ(WriteFileAtomically(m_file, "Ann 1200Bob 800"), EFileWrite::Written);
    }
    EXPECT_EQ(Read(m_folder / L"HighScores.txt"), "Ann 1200Bob 800");
    // The test didn't delete this file itself: it has to be gone as a result of the locked save
    // above.
    EXPECT_FALSE(fs::exists(m_folder / L"HighScores.txt.saving-a1B2c3"));

    std::ofstream(m_folder / L"HighScores.txt.saving-Zz9Zz9", std::ios::binary) << "";
    // This time no save takes place, so the call alone must remove the leftover, and it must not
    // touch the score file.
    RemoveSaveLeftovers(m_file);
    EXPECT_FALSE(fs::exists(m_folder / L"HighScores.txt.saving-Zz9Zz9"));
    EXPECT_EQ(Read(m_folder / L"HighScores.txt"), "Ann 1200Bob 800");
}

TEST_F(UnicodeFolderTest, AGameFolderOfThatNameIsChosenToPlayIn)
{
    const fs::path game = m_folder / L"game";
    const fs::path elsewhere = m_folder / L"elsewhere";
    fs::create_directories(game);
    fs::create_directories(elsewhere);
    std::ofstream(game / L"MainBackground.png", std::ios::binary) << "png";
    const std::string gameFolder = NarrowToUtf8(game.wstring());
    // The working folder has no picture, so the program's folder wins, and it must come back as
    // the same UTF-8 text.
    EXPECT_EQ(ChoosePlayFolder(NarrowToUtf8(elsewhere.wstring()), gameFolder), gameFolder);
}

// What the game opens beside itself: a picture, a sound effect and its font.
TEST_F(UnicodeFolderTest, PicturesSoundsAndTheFontOpenFromThere)
{
    // The real assets are copied, since the calls below decode them and a dummy file wouldn't do.
    for (const char* name : {"MainBackground.png", "MenuMove.wav", "01 Digitall.ttf"})
        fs::copy_file(fs::path(KOLVANE_ASSETS_DIR) / name, m_folder / name);
    // Ends in a separator, so that file names can simply be appended.
    const std::string folder = NarrowToUtf8(m_folder.wstring()) + "\\";

    SDecodedImage picture;
    EXPECT_TRUE(DecodeImageFile(folder + "MainBackground.png", picture));
    EXPECT_EQ(picture.width, 800u);

    std::vector<int16_t> samples;
    std::string error;
    EXPECT_TRUE(ReadWaveFile(folder + "MenuMove.wav", kSoundRate, samples, error)) << error;
    EXPECT_FALSE(samples.empty());

    CGdiFonts fonts;
    // The rest makes sense only once the font is registered, hence the assertion. It is removed
    // again under the same path, before TearDown deletes the file, because Windows can keep a
    // registered font file in use.
    ASSERT_TRUE(fonts.AddFontFile(folder + "01 Digitall.ttf"));
    EXPECT_TRUE(fonts.RemoveFontFile(folder + "01 Digitall.ttf"));
}
}  // namespace
