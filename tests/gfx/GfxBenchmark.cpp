#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "gfx/BitmapFont.h"
#include "gfx/Sprite.h"
#include "gfx/TextBox.h"
#include "platform/freetype/FreeTypeFace.h"
#include "tests/gfx/GfxTestFiles.h"
#include "tests/support/HeadlessGL.h"

// What one frame of the play screen costs the graphics: a full-screen background,
// a matrix of blocks, a few text boxes, on llvmpipe. Not run by ctest.
namespace
{
struct Scene
{
    CHeadlessGL gl;
    CFreeTypeFonts fonts;
    CScriptedPlatform platform;
    Scene()
    {
        platform.contextCurrent = true;
        platform.fonts = &fonts;
        CBitmapFont::ShareDeviceContext(&fonts);
    }
    ~Scene() { CBitmapFont::ShareDeviceContext(nullptr); }
};

void BM_BlockSprites(benchmark::State& state)
{
    Scene scene;
    CSpriteRef block = CreateSprite(CopyGfxDataFile("cells.png", "bench_cells.png"), {0, 24, 24, 48});
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        for (int i = 0; i < count; ++i) block->DrawAt(100 + (i % 10) * 24, 30 + (i / 10 % 22) * 24);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BlockSprites)->Arg(220);

// Argument 1: glyphs as one glDrawPixels each, the plain way; 0: as textured quads.
void BM_TextBoxes(benchmark::State& state)
{
    Scene scene;
    CFreeTypeFace::BuildPixelImageLists(state.range(0) != 0);
    CBitmapFont font;
    font.Create(20, "Verdana");
    CTextBox boxes[3] = {{&font, {100, 130, 600, 750}}, {&font, {200, 230, 600, 750}}, {&font, {300, 330, 600, 750}}};
    for (CTextBox& box : boxes)
    {
        box.SetAlignment(AlignCenter);
        box.SetText("1234567");
    }
    for (auto _ : state)
    {
        for (const CTextBox& box : boxes) box.Draw();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * 3);
    CFreeTypeFace::BuildPixelImageLists(false);
}
BENCHMARK(BM_TextBoxes)->Arg(0)->Arg(1)->MeasureProcessCPUTime();

void BM_CreateFont(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state)
    {
        CBitmapFont font;
        font.Create(30, "Verdana");
    }
}
BENCHMARK(BM_CreateFont)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
