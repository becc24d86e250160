// Where the tetrads put their blocks on the screen: in the matrix, and centred
// in the preview.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameMatrix.h"
#include "game/Tetrad.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/HeadlessGL.h"

namespace
{
struct SPreviewCase
{
    const char* name;
    int sourceValue;
    int colour;
    std::vector<SCell> blocks;  // screen top-lefts in the preview rectangle
    std::vector<SCell> spawn;   // screen top-lefts at the spawn place in the matrix
};

void PrintTo(const SPreviewCase& previewCase, std::ostream* out)
{
    *out << previewCase.name;
}

// Blocks are 24 pixels wide and high. In the matrix a cell starts at x = 280 + 24 * column and y =
// 34 + 24 * row, so the reference cell at column 4, row 0 lies at {376, 34}.
const SPreviewCase kPreviewCases[] = {
    {"I", kShapeI, 1, {{104, 180}, {128, 180}, {152, 180}, {176, 180}}, {{352, 34}, {376, 34}, {400, 34}, {424, 34}}},
    {"J", kShapeJ, 2, {{116, 168}, {140, 168}, {164, 168}, {164, 192}}, {{352, 34}, {376, 34}, {400, 34}, {400, 58}}},
    {"L", kShapeL, 3, {{116, 168}, {140, 168}, {164, 168}, {116, 192}}, {{352, 34}, {376, 34}, {400, 34}, {352, 58}}},
    {"O", kShapeO, 4, {{128, 168}, {152, 168}, {128, 192}, {152, 192}}, {{376, 34}, {400, 34}, {376, 58}, {400, 58}}},
    {"S", kShapeS, 5, {{140, 168}, {164, 168}, {116, 192}, {140, 192}}, {{376, 34}, {400, 34}, {352, 58}, {376, 58}}},
    {"T", kShapeT, 6, {{116, 168}, {140, 168}, {164, 168}, {140, 192}}, {{352, 34}, {376, 34}, {400, 34}, {376, 58}}},
    {"Z", kShapeZ, 7, {{116, 168}, {140, 168}, {140, 192}, {164, 192}}, {{352, 34}, {376, 34}, {376, 58}, {400, 58}}},
};

// Spans y 165 to 220 and x 80 to 225. The box of I, 96 by 24, starts at x 80 + (145 - 96) / 2 =
// 104 and y 165 + (55 - 24) / 2 = 180, with halves dropped.
const CIntRect kPreviewArea = {165, 220, 80, 225};

class TetradDrawTest : public GLTest, public testing::WithParamInterface<SPreviewCase>
{
protected:
    CTetrad& Tetrad()
    {
        // The matrix is built on the first call and kept, so later calls in a test reach the same
        // tetrad with its moves and turns.
        if (!matrix)
            matrix = std::make_unique<CGameMatrix>(&listener, ScriptedShapes({GetParam().sourceValue}));
        return *matrix->GetCurrentTetrad();
    }

    CQuietListener listener;
    std::unique_ptr<CGameMatrix> matrix;
};

TEST_P(TetradDrawTest, ThePreviewIsCentredInTheArea)
{
    Tetrad().DrawCentered(kPreviewArea);
    EXPECT_TRUE(screen::BlocksAt(gl.ReadScreen(), GetParam().colour, GetParam().blocks));
}

TEST_P(TetradDrawTest, ThePreviewShowsTheFirstStateWhateverTheCurrentOne)
{
    ASSERT_TRUE(Tetrad().TryMoveDown());
    // The fall before this is needed because in row 0 only O can turn. The turn puts the other
    // shapes in state 1, while the expected blocks stay those of state 0.
    Tetrad().TryRotate();
    Tetrad().DrawCentered(kPreviewArea);
    EXPECT_TRUE(screen::BlocksAt(gl.ReadScreen(), GetParam().colour, GetParam().blocks));
}

TEST_P(TetradDrawTest, InTheMatrixTheBlocksLieOnTheirCells)
{
    Tetrad().DrawInMatrix();
    EXPECT_TRUE(screen::BlocksAt(gl.ReadScreen(), GetParam().colour, GetParam().spawn));
}

std::string PreviewCaseName(const testing::TestParamInfo<SPreviewCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(AllShapes, TetradDrawTest, testing::ValuesIn(kPreviewCases), PreviewCaseName);

class TetradDrawPlaceTest : public GLTest
{
protected:
    CQuietListener listener;
};

TEST_F(TetradDrawPlaceTest, AFallenTurnedTetradIsDrawnWhereItStands)
{
    CGameMatrix matrix(&listener, ScriptedShapes({kShapeT}));
    CTetrad& tetrad = *matrix.GetCurrentTetrad();
    for (int row = 0; row < 10; ++row) ASSERT_TRUE(tetrad.TryMoveDown());
    tetrad.DrawInMatrix();
    // Row 10 gives y = 34 + 24 * 10 = 274 for the reference cell.
    EXPECT_TRUE(screen::BlocksAt(gl.ReadScreen(), 6, {{352, 274}, {376, 274}, {400, 274}, {376, 298}}));

    ASSERT_TRUE(tetrad.TryRotate());
    // Without this the blocks of the first drawing would still be in the image, such as the one at
    // {400, 274} that the turned T no longer covers.
    gl.Clear();
    tetrad.DrawInMatrix();
    EXPECT_TRUE(screen::BlocksAt(gl.ReadScreen(), 6, {{376, 250}, {352, 274}, {376, 274}, {376, 298}}));
}

// The offsets tell truncation from rounding down: -95 / 2 gives -47 and not -48, and -23 / 2 gives
// -11 and not -12.
TEST_F(TetradDrawPlaceTest, AnAreaSmallerThanTheBoxGivesANegativeOffsetTruncatedTowardZero)
{
    CGameMatrix matrix(&listener, ScriptedShapes({kShapeI}));
    matrix.GetCurrentTetrad()->DrawCentered({0, 1, 0, 1});
    // x0 = (1 - 96) / 2 = -47 and y0 = (1 - 24) / 2 = -11: the blocks start at
    // x -47, -23, 1 and 25, so what shows runs from x 0 to 48 and y 0 to 12.
    const CHeadlessGL::Image image = gl.ReadScreen();
    EXPECT_TRUE(screen::BlocksAt(image, 1, {{-47, -11}, {-23, -11}, {1, -11}, {25, -11}}));
    const CHeadlessGL::Image::Box lit = image.LitBounds();
    EXPECT_EQ(0, lit.left);
    EXPECT_EQ(0, lit.top);
    // The right and bottom bounds are one past the last lit pixel: 25 + 24 = 49 and -11 + 24 = 13.
    EXPECT_EQ(49, lit.right);
    EXPECT_EQ(13, lit.bottom);
}
}  // namespace
