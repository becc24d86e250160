// Paths outside the ANSI code page: the game keeps them in UTF-8 and hands them
// to the wide calls, so a folder named in Cyrillic (or any script) works.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/win32/IncludeWindows.h"
#include "platform/win32/WideText.h"

namespace fs = std::filesystem;

namespace
{
struct TextCase
{
    const char* name;
    const char* utf8;
    const wchar_t* utf16;
};

class WideTextTest : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(WideTextTest, GoesToUtf16AndBackUnchanged)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(WidenUtf8(c.utf8), std::wstring(c.utf16));
    EXPECT_EQ(NarrowToUtf8(c.utf16), std::string(c.utf8));
}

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
    EXPECT_EQ(WidenUtf8("a\xFF"
                        "b"),
              std::wstring(L"a\xFFFD"
                           L"b"));
}

}  // namespace
