#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <string>

#include "gfx/BitmapFont.h"
#include "gfx/DrawPaths.h"
#include "gfx/Sprite.h"
#include "gfx/TextBox.h"
#include "tests/gfx/GfxTestFiles.h"
#include "tests/support/GlyphPixelImages.h"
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
    CBitmapFont font;
    font.Create(20, "Verdana");
    UseDrawPaths({false, state.range(0) != 0 ? &GlyphPixelImagePath() : nullptr});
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
    UseDrawPaths({});
}
BENCHMARK(BM_TextBoxes)->Arg(0)->Arg(1)->MeasureProcessCPUTime();

// The menu's pictures, drawn as the game draws them (argument 0) or each whole
// region blended (1): the background, the title and four plates, then glFinish.
void BM_MenuPictures(benchmark::State& state)
{
    Scene scene;
    const std::string assets = KOLVANE_ASSETS_DIR;
    CSpriteRef background = CreateSprite(assets + "/MainBackground.png", {0, 600, 0, 800});
    CSpriteRef title = CreateSprite(assets + "/MenuTitle.png", {0, 600, 0, 800});
    CSpriteRef plate = CreateSprite(assets + "/MenuItems.png", {0, 57, 0, 382});
    UseDrawPaths({state.range(0) != 0, nullptr});
    for (auto _ : state)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        background->DrawAt(0, 0);
        title->DrawAt(0, 0);
        for (int i = 0; i < 4; ++i) plate->DrawAt(209, 150 + 100 * i);
        glFinish();
    }
    UseDrawPaths({});
}
BENCHMARK(BM_MenuPictures)->Arg(0)->Arg(1)->MeasureProcessCPUTime();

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
