#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/win32/GdiFonts.h"

namespace
{
const std::string kFontFile = std::string(KOLVANE_ASSETS_DIR) + "/01 Digitall.ttf";

// The face GDI really gives for a name at 20 pixels.
std::string FaceGivenFor(const std::string& faceName)
{
    const HDC deviceContext = CreateCompatibleDC(nullptr);
    const HFONT font = CreateFontA(-20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                   faceName.c_str());
    const HGDIOBJ previous = SelectObject(deviceContext, font);
    char name[LF_FACESIZE] = {};
    GetTextFaceA(deviceContext, LF_FACESIZE, name);
    SelectObject(deviceContext, previous);
    DeleteObject(font);
    DeleteDC(deviceContext);
    return name;
}

TEST(GdiFontsTest, TheGamesFontFileGivesItsFaceByName)
{
    CGdiFonts fonts;
    ASSERT_TRUE(fonts.AddFontFile(kFontFile));
    EXPECT_EQ(FaceGivenFor("01 Digitall"), "01 Digitall");
    {
        const std::unique_ptr<IFontFace> face = fonts.CreateFace(20, "01 Digitall");
        ASSERT_NE(face, nullptr);
        int width = 0, height = 0;
        face->MeasureText("", width, height);
        EXPECT_EQ(width, 0);
        int oneDigit = 0, fourDigits = 0;
        face->MeasureText("0", oneDigit, height);
        face->MeasureText("0000", fourDigits, height);
        EXPECT_GT(oneDigit, 0);
        EXPECT_EQ(fourDigits, 4 * oneDigit);
        EXPECT_GE(height, 20);
    }
    EXPECT_TRUE(fonts.RemoveFontFile(kFontFile));
    EXPECT_FALSE(fonts.RemoveFontFile(kFontFile)) << "added once, removed once";
}

TEST(GdiFontsTest, AFaceTheSystemLacksGetsASubstitute)
{
    CGdiFonts fonts;
    const std::unique_ptr<IFontFace> face = fonts.CreateFace(30, "No Such Face At All");
    ASSERT_NE(face, nullptr);
    int width = 0, height = 0;
    face->MeasureText("New game", width, height);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    EXPECT_EQ(fonts.CreateFace(0, "Verdana"), nullptr);
}
}  // namespace
