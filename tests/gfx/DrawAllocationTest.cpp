#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "gfx/BitmapFont.h"
#include "gfx/RetainedFrame.h"
#include "gfx/Sprite.h"
#include "gfx/TextBox.h"
#include "tests/gfx/GfxTestFiles.h"
#include "tests/support/HeadlessGL.h"

// Every C++ allocation in this program is counted, so a test can show that drawing
// a frame allocates nothing. AddressSanitizer owns the allocation functions of its
// builds, so there the count is not taken.
namespace
{
long g_allocations = 0;
}

#if !defined(__SANITIZE_ADDRESS__)

void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
#endif

namespace
{
using DrawAllocationTest = GLTest;

TEST_F(DrawAllocationTest, DrawingFramesAllocatesNothing)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "allocations are AddressSanitizer's in this build";
#endif
    CBitmapFont font;
    font.Create(20, "Verdana");
    CTextBox box(&font, {135, 165, 110, 690});
    box.SetAlignment(AlignCenter);
    box.SetText("A name longer than SSO");  // past the short-string buffer, so a copy would allocate
    CSpriteRef sprite = CreateSprite(CopyGfxDataFile("cells.png", "cells.png"), {0, 24, 24, 48});
    const std::string label = "GAME OVER";

    auto frame = [&]
    {
        sprite->DrawAt(10, 10);
        sprite->DrawPartAt(85, 405, {0, 24, 0, 12});
        box.Draw();
        font.DrawTextAt(label, 340, 200, 1.0f, 1.0f, 1.0f);
    };
    frame();  // the first frame uploads the texture
    // llvmpipe compiles shader variants (in C++) as the state changes: the frames
    // are counted with the context released, so only the game's own work counts.
    gl.SetCurrent(false);
    const long before = g_allocations;
    for (int i = 0; i < 10; ++i) frame();
    const long allocations = g_allocations - before;
    gl.SetCurrent(true);
    EXPECT_EQ(allocations, 0);

    // Recorded as the game records its frames: once the two lists have grown to a
    // frame's size, neither the same frame nor a changed one allocates.
    CRetainedFrame retained;
    const std::string first = "first text of a frame", second = "second text of a frame";
    auto recorded = [&](const std::string& text)
    {
        retained.BeginFrame();
        frame();
        box.SetText(text);
        box.Draw();
        retained.EndFrame();
    };
    recorded(first);
    recorded(second);
    gl.SetCurrent(false);
    const long beforeRecorded = g_allocations;
    for (int i = 0; i < 10; ++i) recorded(i % 3 ? first : second);
    const long recordedAllocations = g_allocations - beforeRecorded;
    gl.SetCurrent(true);
    EXPECT_EQ(recordedAllocations, 0);
}
}  // namespace
