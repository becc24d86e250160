/*
 * Gives the end-to-end tests their skip check and their way into a game, which is confirmed from
 * screenshot pixels alone.
 */
#include "tests/e2e/EndToEndTest.h"

#include <cstdlib>

void EndToEndTest::SetUp()
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no DISPLAY: end-to-end tests need X (scripts/run-tests.sh starts Xvfb)";
}

bool IsPlayScreen(const CGameProcess::Screenshot& shot)
{
    const CGameProcess::Rgb orange{255, 150, 10};
    for (int top : {145, 320, 500})
    {
        // Only exact matches count, so blended glyph edges add nothing; each 70 x 65 box needs
        // ten.
        int n = 0;
        for (int y = top; y < top + 65; ++y)
            for (int x = 640; x < 710; ++x) n += shot.At(x, y) == orange;
        if (n < 10)
            return false;
    }
    return true;
}

bool StartPlaying(CGameProcess& game, unsigned long window)
{
    if (window == 0)
    {
        // ASSERT macros need a void function, so this records the failure and the caller stops on
        // false.
        ADD_FAILURE() << "no window: " << game.StandardError();
        return false;
    }
    if (!game.PressKeys(window, "Return") || !IsPlayScreen(game.WaitForScreen(IsPlayScreen)))
    {
        ADD_FAILURE() << "no play screen after New game: " << game.StandardError();
        return false;
    }
    return true;
}
