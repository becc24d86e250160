#include <gtest/gtest.h>

#include "platform/freetype/FreeTypeFonts.h"
#include "tests/platform/FontServiceContract.h"

INSTANTIATE_TYPED_TEST_SUITE_P(FreeType, FontServiceContract, CFreeTypeFonts);

namespace
{
// fontconfig says which family a name gives: the file's own once it is added.
TEST(FreeTypeFontsTest, TheGamesFontFileGivesItsFamilyWhileAdded)
{
    const std::string file = std::string(KOLVANE_ASSETS_DIR) + "/01 Digitall.ttf";
    CFreeTypeFonts fonts;
    EXPECT_NE(fonts.ResolveFamily("01 Digitall"), "01 Digitall");
    ASSERT_TRUE(fonts.AddFontFile(file));
    EXPECT_EQ(fonts.ResolveFamily("01 Digitall"), "01 Digitall");
    EXPECT_TRUE(fonts.RemoveFontFile(file));
    EXPECT_NE(fonts.ResolveFamily("01 Digitall"), "01 Digitall");
}
}  // namespace
