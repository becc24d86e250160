/*
 * Checks the game's picture files by decoding them and testing their pixels: regions must fit,
 * titles must stay clear of what goes below them, and text must stand out. Colours come as
 * channels from 0 to 1, pass through Luminance and end as Contrast ratios, or are compared as
 * plain distances between colours. CScreen stacks a background and sprites in drawing order, so
 * contrast is measured on the blended result. The panel and name field tests scan for bright rims
 * and drawn bounds instead. Rectangles list top, bottom, left, right, with bottom and right
 * exclusive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/IntRect.h"
#include "tests/assets/AssetPaths.h"
#include "tests/assets/DecodedPicture.h"

namespace
{
using Rgba = SDecodedPicture::Rgba;

// A failed load is recorded without stopping, because a function that returns a value cannot use
// the ASSERT macros. The caller gets the picture object either way and runs on, so one missing
// file can show up as several failures in a test.
SDecodedPicture LoadSource(const std::string& name)
{
    SDecodedPicture picture;
    EXPECT_TRUE(picture.Load(SourceAsset(name))) << name;
    return picture;
}

struct SFileRegions
{
    // Goes into the path as it stands, so letter case counts where the file system tells cases
    // apart: Block.PNG is not Block.png.
    const char* file;
    std::vector<CIntRect> regions;  // every region the game cuts from the file
};

void PrintTo(const SFileRegions& param, std::ostream* out)
{
    *out << param.file;
}

class PictureFileTest : public ::testing::TestWithParam<SFileRegions>
{
};

// Loads the copy at the runtime path, not the source one that LoadSource reads. The load is
// asserted, since the region checks need a real width and height.
TEST_P(PictureFileTest, LiesBesideTheProgramUnderItsExactNameAndCoversItsRegions)
{
    const SFileRegions& param = GetParam();
    SDecodedPicture picture;
    ASSERT_TRUE(picture.Load(RuntimeAsset(param.file))) << RuntimeAsset(param.file);
    for (const CIntRect& r : param.regions)
    {
        // Bottom and right are exclusive, so they may equal the picture's size: {0, 600, 0, 800}
        // just fits a picture of 800 x 600.
        EXPECT_TRUE(r.top >= 0 && r.left >= 0 && r.bottom <= picture.height && r.right <= picture.width)
            << param.file << " is " << picture.width << " x " << picture.height << ", region " << r.top << ","
            << r.bottom << "," << r.left << "," << r.right;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureFileTest,
    ::testing::Values(SFileRegions{"MainBackground.png", {{0, 600, 0, 800}}},
                      SFileRegions{"MenuTitle.png", {{0, 600, 0, 800}}},
                      SFileRegions{"MenuItems.png", {{0, 57, 0, 382}, {58, 114, 0, 382}}},
                      SFileRegions{"PlayBckgnd.png", {{0, 600, 0, 800}}},
                      SFileRegions{"Block.PNG",
                                   {{0, 24, 0, 24},
                                    {0, 24, 24, 48},
                                    {0, 24, 48, 72},
                                    {0, 24, 72, 96},
                                    {0, 24, 96, 120},
                                    {24, 48, 0, 24},
                                    {24, 48, 24, 48}}},
                      SFileRegions{"ProgressBar.png", {{0, 24, 0, 126}, {27, 51, 0, 126}}},
                      SFileRegions{"ScoresTitle.png", {{0, 600, 0, 800}}},
                      SFileRegions{"HighScoreItems.png", {{70, 99, 0, 600}, {0, 39, 0, 150}, {40, 69, 0, 350}}}),
    [](const ::testing::TestParamInfo<SFileRegions>& param)
    {
        std::string name = param.param.file;
        // GoogleTest takes only letters, digits and underscores in a parameter's name, so the dot
        // has to go: Block.PNG becomes BlockPNG. The names must also stay unique within the suite.
        name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }), name.end());
        return name;
    });

struct STitle
{
    const char* file;
    int clearFrom;  // the first row where the screen's items or rows may be
};

void PrintTo(const STitle& param, std::ostream* out)
{
    *out << param.file;
}

class TitleTest : public ::testing::TestWithParam<STitle>
{
};

// Sorts every pixel that is not fully transparent by its row. One faint pixel at or below
// clearFrom is enough to fail, while the count above it shows that the title was not simply left
// out.
TEST_P(TitleTest, IsDrawnAboveTheItemsAndClearWhereTheyGo)
{
    const SDecodedPicture title = LoadSource(GetParam().file);
    ASSERT_EQ(title.height, 600);
    int drawnAbove = 0;
    int drawnBelow = 0;
    for (int y = 0; y < title.height; ++y)
    {
        for (int x = 0; x < title.width; ++x)
        {
            if (title.At(x, y).a > 0)
            {
                // The conditional picks which counter to increase. For MenuTitle.png, row 139
                // still counts as above and row 140 as below.
                ++(y < GetParam().clearFrom ? drawnAbove : drawnBelow);
            }
        }
    }
    EXPECT_EQ(drawnBelow, 0);
    EXPECT_GT(drawnAbove, 2000) << "the title itself is missing";
}

// The first four letters name the cases, Menu and Scor; a further title needs a different start,
// or the names clash.
INSTANTIATE_TEST_SUITE_P(Titles, TitleTest,
                         ::testing::Values(STitle{"MenuTitle.png", 140}, STitle{"ScoresTitle.png", 125}),
                         [](const ::testing::TestParamInfo<STitle>& param)
                         { return std::string(param.param.file).substr(0, 4); });

// Relative luminance of an sRGB colour: each channel is turned back into linear light, then
// weighted by how bright the eye finds it. The weights add up to 1, so black gives 0 and white 1,
// but mid grey 0.5 gives only about 0.21.
double Luminance(double r, double g, double b)
{
    auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// The contrast ratio used for web text, the same whichever colour comes first. Equal colours give
// 1; white on black gives 1.05 / 0.05 = 21, the most there can be.
double Contrast(double la, double lb)
{
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The sheet holds the frame in rows 0 to 23 and the fill in rows 27 to 50, so a fill pixel lies 27
// rows below the frame pixel that covers it. The scan keeps 6 px away from each side of the 126 x
// 24 frame, where the rim would hide the fill.
TEST(ProgressBarTest, TheFillShowsThroughTheFrame)
{
    const SDecodedPicture bar = LoadSource("ProgressBar.png");
    ASSERT_GE(bar.height, 51);
    ASSERT_GE(bar.width, 126);
    // The game draws the fill, then the frame over it with alpha blending.
    for (int y = 6; y < 18; ++y)
    {
        for (int x = 6; x < 120; ++x)
        {
            const Rgba frame = bar.At(x, y);
            const Rgba fill = bar.At(x, y + 27);
            ASSERT_EQ(fill.a, 1.0) << "fill at " << x << "," << y + 27;
            // The blend works on the stored channel values, and luminance is taken from the
            // result. A white frame pixel of alpha 0.25 over a fill channel of 0.4 gives 0.25 +
            // 0.4 * 0.75 = 0.55.
            const double seen =
                Luminance(frame.r * frame.a + fill.r * (1 - frame.a), frame.g * frame.a + fill.g * (1 - frame.a),
                          frame.b * frame.a + fill.b * (1 - frame.a));
            ASSERT_LT(Contrast(seen, Luminance(fill.r, fill.g, fill.b)), 1.25)
                << "frame hides the fill at " << x << "," << y;
        }
    }
    // The frame itself is there: its rim is solid all the way round.
    for (int x = 10; x < 116; ++x)
    {
        // Rows 1 and 22 are each one pixel in from the edge of the 24 rows. Ten columns at either
        // end are left out, so the shape of the corners does not matter.
        EXPECT_GT(bar.At(x, 1).a, 0.9);
        EXPECT_GT(bar.At(x, 22).a, 0.9);
    }
    EXPECT_GT(bar.At(1, 12).a, 0.9);
    EXPECT_GT(bar.At(124, 12).a, 0.9);
}

// Gathers three things in one pass over each block: full opacity, the mean colour of its face, and
// the light along its top and bottom edges. The faces are compared pair by pair once all seven are
// known.
TEST(BlockTest, TheSevenBlocksAreOpaqueBevelledAndDistinct)
{
    const SDecodedPicture blocks = LoadSource("Block.PNG");
    // Colour 1 (I) to 7 (Z): top and left of each 24 x 24 block.
    const int corners[7][2] = {{0, 0}, {0, 24}, {0, 48}, {0, 72}, {0, 96}, {24, 0}, {24, 24}};
    std::vector<Rgba> faces;
    for (int k = 0; k < 7; ++k)
    {
        const int top = corners[k][0];
        const int left = corners[k][1];
        Rgba face{0, 0, 0, 0};
        double upper = 0;
        double lower = 0;
        for (int y = 0; y < 24; ++y)
        {
            for (int x = 0; x < 24; ++x)
            {
                const Rgba p = blocks.At(left + x, top + y);
                ASSERT_EQ(p.a, 1.0) << "colour " << k + 1 << " at " << x << "," << y;
                if (x >= 6 && x < 18 && y >= 6 && y < 18)
                {
                    // The face is the inner 12 x 12 pixels, clear of the bevel. Dividing each by
                    // 144 while adding makes the sum their mean.
                    face = {face.r + p.r / 144, face.g + p.g / 144, face.b + p.b / 144, 1};
                }
                // Both edge bands are 16 columns by 2 rows, mirrored in the block, so the sums
                // cover 32 pixels each and can be compared without dividing.
                if (x >= 4 && x < 20)
                {
                    if (y >= 1 && y < 3)
                        upper += Luminance(p.r, p.g, p.b);
                    if (y >= 21 && y < 23)
                        lower += Luminance(p.r, p.g, p.b);
                }
            }
        }
        EXPECT_GT(upper, lower * 1.5) << "colour " << k + 1 << " has no light top edge";
        faces.push_back(face);
    }
    for (int i = 0; i < 7; ++i)
    {
        for (int j = i + 1; j < 7; ++j)
        {
            // Straight-line distance between the stored colours, from 0 to about 1.73. Faces of
            // (1, 0, 0) and (0.8, 0.2, 0) are 0.28 apart and would fail.
            const double d = std::hypot(faces[i].r - faces[j].r, faces[i].g - faces[j].g, faces[i].b - faces[j].b);
            EXPECT_GT(d, 0.3) << "colours " << i + 1 << " and " << j + 1 << " look alike";
        }
    }
}

// A screen put together as the game draws it: an opaque picture and sprites
// blended over it at their places.
class CScreen
{
public:
    // Pixels are stored row by row, so x, y is found at y * m_width + x; the other methods rely on
    // that order. The background is copied unblended, which is why it has to be opaque.
    explicit CScreen(const std::string& background)
    {
        const SDecodedPicture picture = LoadSource(background);
        m_width = picture.width;
        m_height = picture.height;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) m_pixels.push_back(picture.At(x, y));
    }

    // The region is in the file's coordinates, atX and atY in the screen's. Nothing is clipped, so
    // the whole sprite must lie on the screen. Later calls cover earlier ones, as in the game.
    void Draw(const std::string& file, const CIntRect& region, int atX, int atY)
    {
        const SDecodedPicture picture = LoadSource(file);
        for (int y = region.top; y < region.bottom; ++y)
        {
            for (int x = region.left; x < region.right; ++x)
            {
                const Rgba s = picture.At(x, y);
                // Taking off the region's top and left puts its first pixel at the given place:
                // with the selected plate drawn at y 350, sheet row 58 lands on row 350 and row
                // 113 on row 405.
                Rgba& d = m_pixels[size_t(atY + y - region.top) * size_t(m_width) + size_t(atX + x - region.left)];
                // The result is stored as opaque again, so the next sprite can be blended by the
                // same formula.
                d = {s.r * s.a + d.r * (1 - s.a), s.g * s.a + d.g * (1 - s.a), s.b * s.a + d.b * (1 - s.a), 1};
            }
        }
    }

    // The least contrast of a text colour against the screen anywhere in the rectangle.
    double LeastContrast(const CIntRect& area, double r, double g, double b) const
    {
        const double text = Luminance(r, g, b);
        // No contrast is higher, so the first pixel can replace it; an empty area would return 21.
        double least = 21;
        for (int y = area.top; y < area.bottom; ++y)
        {
            for (int x = area.left; x < area.right; ++x)
            {
                const Rgba& p = m_pixels[size_t(y) * size_t(m_width) + size_t(x)];
                // The worst pixel decides, not the average, so a single bright spot behind the
                // text is found.
                least = std::min(least, Contrast(text, Luminance(p.r, p.g, p.b)));
            }
        }
        return least;
    }

    // The mean colour over a rectangle.
    Rgba Mean(const CIntRect& area) const
    {
        Rgba sum{0, 0, 0, 1};
        // Made a double before it divides, so the shares added below are not cut to whole numbers.
        // The area must not be empty.
        const double n = double(area.bottom - area.top) * (area.right - area.left);
        for (int y = area.top; y < area.bottom; ++y)
        {
            for (int x = area.left; x < area.right; ++x)
            {
                const Rgba& p = m_pixels[size_t(y) * size_t(m_width) + size_t(x)];
                sum = {sum.r + p.r / n, sum.g + p.g / n, sum.b + p.b / n, 1};
            }
        }
        return sum;
    }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Rgba> m_pixels;
};

struct SSprite
{
    const char* file;
    CIntRect region;
    // Where the region's top left corner goes on the screen.
    int x, y;
};

struct SWriting
{
    const char* what;
    const char* background;
    // Drawn in this order over the background; empty where the text stands straight on it.
    std::vector<SSprite> sprites;
    CIntRect area;  // where the game's text lies, with its descenders
    // The text's colour, with channels from 0 to 1.
    double r, g, b;
    double leastContrast;
};

void PrintTo(const SWriting& param, std::ostream* out)
{
    *out << param.what;
}

class ReadabilityTest : public ::testing::TestWithParam<SWriting>
{
};

// The text itself is not drawn. Its colour is compared with every pixel of the area it may cover,
// so the result does not depend on the font or the letters.
TEST_P(ReadabilityTest, TheGamesTextStandsOutEverywhereItIsWritten)
{
    const SWriting& w = GetParam();
    CScreen screen(w.background);
    for (const SSprite& s : w.sprites) screen.Draw(s.file, s.region, s.x, s.y);
    EXPECT_GE(screen.LeastContrast(w.area, w.r, w.g, w.b), w.leastContrast);
}

// These match the regions listed for MenuItems.png and HighScoreItems.png above. The two menu
// plates differ in height, 57 rows against 56, and sheet row 57 belongs to neither.
const CIntRect kItemPlate = {0, 57, 0, 382};
const CIntRect kSelectedPlate = {58, 114, 0, 382};
const CIntRect kRowPlate = {70, 99, 0, 600};
const CIntRect kNameField = {40, 69, 0, 350};

// 30 px menu texts are large: 3 to 1 reads well; the 20 px texts ask for 4.5 to 1.
INSTANTIATE_TEST_SUITE_P(
    Screens, ReadabilityTest,
    ::testing::Values(
        SWriting{"FirstMenuItem",
                 "MainBackground.png",
                 {{"MenuItems.png", kItemPlate, 209, 150}},
                 {164, 200, 250, 550},
                 1,
                 1,
                 1,
                 4.5},
        SWriting{"GreyResumeItem",
                 "MainBackground.png",
                 {{"MenuItems.png", kItemPlate, 209, 250}},
                 {264, 300, 250, 550},
                 0.5,
                 0.5,
                 0.5,
                 3},
        SWriting{"LastMenuItem",
                 "MainBackground.png",
                 {{"MenuItems.png", kItemPlate, 209, 450}},
                 {464, 500, 250, 550},
                 1,
                 1,
                 1,
                 4.5},
        SWriting{"SelectedMenuItem",
                 "MainBackground.png",
                 {{"MenuItems.png", kSelectedPlate, 209, 350}},
                 {364, 400, 250, 550},
                 1,
                 1,
                 1,
                 3},
        SWriting{"FirstTableRow",
                 "MainBackground.png",
                 {{"ScoresTitle.png", {0, 600, 0, 800}, 0, 0}, {"HighScoreItems.png", kRowPlate, 100, 135}},
                 {139, 162, 110, 690},
                 1,
                 1,
                 1,
                 4.5},
        SWriting{"TenthTableRow",
                 "MainBackground.png",
                 {{"ScoresTitle.png", {0, 600, 0, 800}, 0, 0}, {"HighScoreItems.png", kRowPlate, 100, 450}},
                 {454, 477, 110, 690},
                 1,
                 1,
                 1,
                 4.5},
        SWriting{"TypedName",
                 "MainBackground.png",
                 {{"HighScoreItems.png", kNameField, 230, 530}},
                 {533, 556, 250, 570},
                 1,
                 1,
                 1,
                 4.5},
        // 25 W run from x 250 to about 750, past the field's end at 580.
        SWriting{"LongTypedName",
                 "MainBackground.png",
                 {{"HighScoreItems.png", kNameField, 230, 530}},
                 {533, 556, 250, 760},
                 1,
                 1,
                 1,
                 4.5},
        SWriting{"Score", "PlayBckgnd.png", {}, {168, 187, 620, 730}, 1.0, 0.588, 0.039, 4.5},
        SWriting{"Lines", "PlayBckgnd.png", {}, {343, 362, 620, 730}, 1.0, 0.588, 0.039, 4.5},
        SWriting{"Level", "PlayBckgnd.png", {}, {523, 542, 620, 730}, 1.0, 0.588, 0.039, 4.5},
        SWriting{"MultiplierCaption", "PlayBckgnd.png", {}, {374, 393, 75, 225}, 1.0, 0.588, 0.039, 4.5}),
    [](const ::testing::TestParamInfo<SWriting>& param) { return std::string(param.param.what); });

// Both plates go to the same place on the same background, so any difference comes from the plates
// alone.
TEST(MenuPlateTest, TheSelectedPlateStandsOutFromTheOthers)
{
    CScreen plain("MainBackground.png");
    plain.Draw("MenuItems.png", kItemPlate, 209, 150);
    CScreen selected("MainBackground.png");
    selected.Draw("MenuItems.png", kSelectedPlate, 209, 150);
    // Lies inside both plates, which start at (209, 150) and end at x 591, so their edges do not
    // affect the means.
    const CIntRect face = {160, 196, 230, 570};
    const Rgba a = plain.Mean(face);
    const Rgba b = selected.Mean(face);
    EXPECT_GT(Contrast(Luminance(a.r, a.g, a.b), Luminance(b.r, b.g, b.b)), 1.5);
    // Contrast sees only lightness; the distance also asks for a visible step in the colour
    // itself.
    EXPECT_GT(std::hypot(a.r - b.r, a.g - b.g, a.b - b.b), 0.2);
}
}  // namespace

// The play screen's rectangles that the background frames: the preview, the
// multiplier bar's area and the three counters.
struct SFramed
{
    const char* what;
    CIntRect rect;
};

void PrintTo(const SFramed& param, std::ostream* out)
{
    *out << param.what;
}

// The rectangles read top, bottom, left, right: the preview is 55 px high and 145 px wide. The
// three counters share x 620 to 730, which the column test below builds on.
const SFramed kPreview{"Preview", {165, 220, 80, 225}};
const SFramed kMultiplier{"Multiplier", {330, 450, 50, 235}};
const SFramed kScore{"Score", {145, 210, 620, 730}};
const SFramed kLines{"Lines", {320, 385, 620, 730}};
const SFramed kLevel{"Level", {500, 565, 620, 730}};

double LuminanceAt(const SDecodedPicture& picture, int x, int y)
{
    const Rgba p = picture.At(x, y);
    return Luminance(p.r, p.g, p.b);
}

// How far out from a rectangle's side the brightest line lies, scanning from the
// side's middle: the rim of the well round the rectangle. dx, dy point outwards.
int RimOffset(const SDecodedPicture& picture, int x, int y, int dx, int dy, int within)
{
    int best = 0;
    double brightest = -1;
    for (int k = 1; k <= within; ++k)
    {
        const double l = LuminanceAt(picture, x + dx * k, y + dy * k);
        // A strict comparison keeps the nearest of equally bright lines. Starting from -1 lets
        // even a black first pixel count, so the result is at least 1 when within is.
        if (l > brightest)
        {
            brightest = l;
            best = k;
        }
    }
    return best;
}

class PlayPanelTest : public ::testing::TestWithParam<SFramed>
{
};

TEST_P(PlayPanelTest, ItsWellFramesTheRectangleWithTheSameMarginOnEverySide)
{
    const SDecodedPicture background = LoadSource("PlayBckgnd.png");
    const CIntRect& r = GetParam().rect;
    const int midX = (r.left + r.right) / 2;
    const int midY = (r.top + r.bottom) / 2;
    const int left = RimOffset(background, r.left, midY, -1, 0, 14);
    // Right and bottom are exclusive, so the scan starts from the last pixel inside. For the
    // preview that is column 224, and offset 1 reads 225, just as offset 1 on the left reads 79;
    // the four margins are then measured alike.
    const int right = RimOffset(background, r.right - 1, midY, 1, 0, 14);
    const int top = RimOffset(background, midX, r.top, 0, -1, 14);
    const int bottom = RimOffset(background, midX, r.bottom - 1, 0, 1, 14);
    // The left margin is the measure for the other three, so this one lower limit holds for every
    // side.
    EXPECT_GE(left, 4) << "the well's rim comes too close";
    EXPECT_EQ(right, left);
    EXPECT_EQ(top, left);
    EXPECT_EQ(bottom, left);
}

INSTANTIATE_TEST_SUITE_P(Panels, PlayPanelTest, ::testing::Values(kPreview, kMultiplier, kScore, kLines, kLevel),
                         [](const ::testing::TestParamInfo<SFramed>& param) { return std::string(param.param.what); });

// The x of the brightest column in [from, to) on row y: a panel's side rim.
int BrightestColumn(const SDecodedPicture& picture, int y, int from, int to)
{
    int best = from;
    for (int x = from; x < to; ++x)
        if (LuminanceAt(picture, x, y) > LuminanceAt(picture, best, y))
            best = x;
    return best;
}

TEST(PlayPanelTest, PanelsInAColumnShareTheirLeftAndRightEdges)
{
    const SDecodedPicture background = LoadSource("PlayBckgnd.png");
    const int wellLeft = 280 - 16;  // the matrix's well and its glow start here
    const int wellRight = 520 + 16;
    auto edges = [&](const SFramed& framed, int from, int to)
    {
        const CIntRect& r = framed.rect;
        // A row just below the rectangle, inside its well, where a panel holds
        // nothing but its sides; past the rim of the well, at most 14 px out.
        const int y = r.bottom + 4;
        // For the preview this reads row 224, with columns 5 to 64 for the left rim and 240 to 263
        // for the right. The exact columns found are compared between panels, so a shift of one
        // pixel fails.
        return std::pair{BrightestColumn(background, y, from, r.left - 15),
                         BrightestColumn(background, y, r.right + 15, to)};
    };
    EXPECT_EQ(edges(kPreview, 5, wellLeft), edges(kMultiplier, 5, wellLeft));
    EXPECT_EQ(edges(kScore, wellRight, 795), edges(kLines, wellRight, 795));
    EXPECT_EQ(edges(kScore, wellRight, 795), edges(kLevel, wellRight, 795));
}

// The box round the pixels of a region that are more than faintly drawn, in the
// region's own coordinates.
CIntRect DrawnBounds(const SDecodedPicture& picture, const CIntRect& region)
{
    // Starts inside out, so the first drawn pixel sets all four sides. If nothing is drawn it
    // stays that way, and the result has its top at the region's height and its bottom at 0.
    CIntRect box{region.bottom, region.top, region.right, region.left};
    for (int y = region.top; y < region.bottom; ++y)
        for (int x = region.left; x < region.right; ++x)
            if (picture.At(x, y).a > 0.1)
                box = {std::min(box.top, y), std::max(box.bottom, y + 1), std::min(box.left, x),
                       std::max(box.right, x + 1)};
    return {box.top - region.top, box.bottom - region.top, box.left - region.left, box.right - region.left};
}

const CIntRect kNameLabel = {0, 39, 0, 150};

TEST(NameEntryTest, LabelAndFieldMakeOneLineFromTheTablesLeftEdge)
{
    const SDecodedPicture items = LoadSource("HighScoreItems.png");
    // The label is drawn at (50, 525), the field at (230, 530); the table's rows start at x 100.
    const CIntRect label = DrawnBounds(items, kNameLabel);
    const CIntRect field = DrawnBounds(items, kNameField);
    // The label's region has clear columns on its left, so its drawn part must begin 50 px in to
    // reach the table's edge at x 100.
    EXPECT_EQ(50 + label.left, 100);
    // The label is placed 5 px higher than the field, so its drawn part must start 5 rows deeper
    // in its own region.
    EXPECT_EQ(525 + label.top, 530 + field.top);
    EXPECT_EQ(525 + label.bottom, 530 + field.bottom);
    EXPECT_EQ(label.right, 150) << "the label reaches on towards the field";
    EXPECT_EQ(field.left, 0);
}

TEST(NameEntryTest, TheFieldIsOpenAtItsRightEndSoALongNameRunsOn)
{
    const SDecodedPicture items = LoadSource("HighScoreItems.png");
    // No wall at the end: the last columns are clear, and the lit foot of the
    // field fades out towards them instead of turning up.
    for (int y = 40; y < 69; ++y)
        for (int x = 340; x < 350; ++x) ASSERT_LT(items.At(x, y).a, 0.1) << x << "," << y;
    // The bounds are relative to the region and exclusive at the bottom, so adding 40 and taking 1
    // off gives the sheet row of the last drawn line.
    const int foot = 40 + DrawnBounds(items, kNameField).bottom - 1;
    double previous = items.At(100, foot).a;
    // The fade has to start from a solid line; otherwise a foot that is faint all along would pass
    // the loop.
    EXPECT_GT(previous, 0.8);
    for (int x = 110; x < 350; x += 10)
    {
        const double a = items.At(x, foot).a;
        // Each sample may exceed the last by 0.01 at most, which leaves room for small steps in
        // alpha. The final one, at x 340, lies in the columns already found clear.
        EXPECT_LE(a, previous + 0.01) << "at " << x;
        previous = a;
    }
}
