// The scale an X11 desktop asks for, from GDK_SCALE and Xft.dpi.

#include "platform/sdl/DesktopScale.h"

#include <gtest/gtest.h>

namespace
{
// A null string is a source that is not set, an empty one a source set to nothing. The name
// becomes part of the test's name, so it must be unique and hold no spaces.
struct SScaleCase
{
    const char* name;
    const char* gdkScale;
    const char* xftDpi;
    double scale;
};

class DesktopScaleTest : public ::testing::TestWithParam<SScaleCase>
{
};

TEST_P(DesktopScaleTest, ReadsTheWindowScaleFirstThenTheFontResolutionToAQuarter)
{
    // Exact comparison of doubles works here because quarters have exact binary values.
    EXPECT_EQ(DesktopScaleFrom(GetParam().gdkScale, GetParam().xftDpi), GetParam().scale);
}

// The font resolution counts against 96: 144 / 96 is 1.5, while 130.5 / 96 is about 1.36 and gives
// 1.25. The result stays within 1 and 8, so 72 (0.75) gives 1 and 5000 (about 52) gives 8.
INSTANTIATE_TEST_SUITE_P(
    Desktops, DesktopScaleTest,
    ::testing::Values(SScaleCase{"Nothing", nullptr, nullptr, 1.0}, SScaleCase{"WindowScale", "2", nullptr, 2.0},
                      SScaleCase{"WindowScaleOverFonts", "3", "96", 3.0}, SScaleCase{"Fonts200", nullptr, "192", 2.0},
                      SScaleCase{"Fonts150", "", "144", 1.5}, SScaleCase{"Fonts125", nullptr, "120", 1.25},
                      SScaleCase{"FontsBetweenQuarters", nullptr, "130.5", 1.25},
                      // Physical resolutions near 96 and below it.
                      SScaleCase{"ScreensOwnResolution", nullptr, "101", 1.0},
                      SScaleCase{"LowResolution", nullptr, "72", 1.0},
                      // Not whole numbers, or nonsense: the next source, or 1.
                      SScaleCase{"FractionalWindowScale", "1.5", "192", 2.0},
                      SScaleCase{"ZeroWindowScale", "0", nullptr, 1.0},
                      SScaleCase{"WordsForFonts", nullptr, "large", 1.0},
                      SScaleCase{"HugeWindowScale", "64", nullptr, 8.0}, SScaleCase{"HugeFonts", nullptr, "5000", 8.0}),
    [](const ::testing::TestParamInfo<SScaleCase>& c) { return c.param.name; });
}  // namespace
