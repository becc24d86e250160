/*
 * Runs the shared font service tests against CGdiFonts, then asks GDI itself whether a font file
 * added through that class can be found by its face name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/win32/GdiFonts.h"
#include "tests/platform/FontServiceContract.h"

INSTANTIATE_TYPED_TEST_SUITE_P(Gdi, FontServiceContract, CGdiFonts);

namespace
{
// The face GDI really gives for a name at 20 pixels.
std::string FaceGivenFor(const std::string& faceName)
{
    const HDC deviceContext = CreateCompatibleDC(nullptr);
    // The negative height asks for 20 pixels of character height, without internal leading.
    const HFONT font =
        CreateFontA(-20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                    ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, faceName.c_str());
    const HGDIOBJ previous = SelectObject(deviceContext, font);
    char name[LF_FACESIZE] = {};
    // GDI substitutes another face for a name it does not know, so the name read back shows
    // whether the font was found.
    GetTextFaceA(deviceContext, LF_FACESIZE, name);
    // A font still selected into a device context must not be deleted.
    SelectObject(deviceContext, previous);
    DeleteObject(font);
    DeleteDC(deviceContext);
    return name;
}

// GDI itself names the file's face once it is added.
TEST(GdiFontsTest, TheGamesFontFileGivesItsFaceToGdiOnceAdded)
{
    const std::string file = std::string(KOLVANE_ASSETS_DIR) + "/01 Digitall.ttf";
    CGdiFonts fonts;
    ASSERT_TRUE(fonts.AddFontFile(file));
    EXPECT_EQ(FaceGivenFor("01 Digitall"), "01 Digitall");
    EXPECT_TRUE(fonts.RemoveFontFile(file));
}
}  // namespace
