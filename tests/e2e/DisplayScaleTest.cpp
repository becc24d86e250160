// The game on desktops that scale: X11 desktops at 150 % and 200 % (Xft.dpi in
// the resource database, GDK_SCALE), Wayland at an output scale of 2, and full
// screen on the desktop's mode with F11 and Alt+Enter under a window manager.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/GameProcess.h"
#include "tests/e2e/SwayServer.h"
#include "tests/e2e/XvfbServer.h"

// Last: Xlib's macros (None, Bool, ...) would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

namespace
{
using Shot = CGameProcess::Screenshot;
using Rgb = CGameProcess::Rgb;
using Geometry = CGameProcess::Geometry;

// The menu's four text boxes (item i's plate: x 209 to 590, y 150 + 100 i to 206 + 100 i), in units.
bool InMenuTextBox(int x, int y)
{
    for (int item = 0; item < 4; ++item)
        if (x >= 209 && x < 591 && y >= 150 + 100 * item && y < 207 + 100 * item)
            return true;
    return false;
}

// Compares the menu at factor pixels a unit, from (left, top) of `big`, with
// the menu at one pixel a unit from (smallLeft, smallTop) of `small` (or, with no
// small shot, with itself): the blocks of factor x factor pixels outside the text
// boxes that are not all one colour (and that colour the small shot's), and the
// blocks in the text boxes that are not all one colour.
struct SBlocks
{
    int unevenOrDifferent = 0;
    int unevenInText = 0;
};

SBlocks CompareBlocks(const Shot& big, int left, int top, int factor, const Shot* small = nullptr, int smallLeft = 0,
                      int smallTop = 0)
{
    SBlocks blocks;
    if (big.width < left + 800 * factor || big.height < top + 600 * factor)
    {
        blocks.unevenOrDifferent = 800 * 600;
        return blocks;
    }
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
        {
            const Rgb corner = big.At(left + factor * x, top + factor * y);
            bool uniform = true;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx)
                    uniform = uniform && big.At(left + factor * x + dx, top + factor * y + dy) == corner;
            if (InMenuTextBox(x, y))
                blocks.unevenInText += !uniform;
            else if (!uniform || (small && small->At(smallLeft + x, smallTop + y) != corner))
                ++blocks.unevenOrDifferent;
        }
    return blocks;
}

// The menu is up when its background reaches the picture's bottom-right corner.
bool ShowsPicture(const Shot& shot, int right, int bottom)
{
    return shot.width >= right && shot.height >= bottom && shot.At(right - 2, bottom - 2) != Rgb{} &&
           shot.At(right / 2, bottom - 2) != Rgb{};
}

// Sets the X server's resource database (the RESOURCE_MANAGER property of the
// root window), as xrdb does for a desktop.
bool SetResources(const std::string& display, const std::string& resources)
{
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return false;
    XChangeProperty(x, DefaultRootWindow(x), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.c_str()), static_cast<int>(resources.size()));
    XSync(x, False);
    XCloseDisplay(x);
    return true;
}

class DisplayScaleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no DISPLAY: end-to-end tests need X (scripts/run-tests.sh starts Xvfb)";
    }
};

// The menu at one pixel a unit, the reference for the others.
Shot MenuAtOne(Geometry& client)
{
    CXvfbServer x(800, 600);
    CGameProcess game(x.Display());
    if (!x.IsRunning() || !game.Start())
        return {};
    const unsigned long window = game.WaitForWindow("Kolvane");
    client = game.GetClientGeometry(window);
    return game.WaitForScreen([](const Shot& shot) { return ShowsPicture(shot, 800, 600); });
}

struct SX11Case
{
    const char* name;
    std::string resources;                 // the resource database
    std::vector<std::string> environment;  // for the game
    int width, height;                     // the client area expected
    int factor;                            // whole pixels a unit, 0 for a fractional scale
};

class X11ScaleTest : public DisplayScaleTest, public ::testing::WithParamInterface<SX11Case>
{
};

TEST_P(X11ScaleTest, TheWindowHasTheDesktopsSizeAndAWholeFactorGivesBlocks)
{
    const SX11Case& c = GetParam();
    CXvfbServer x(1920, 1440);
    ASSERT_TRUE(x.IsRunning());
    ASSERT_TRUE(SetResources(x.Display(), c.resources));
    CGameProcess game(x.Display());
    ASSERT_TRUE(game.Start({}, c.environment));
    const unsigned long window = game.WaitForWindow("Kolvane");
    ASSERT_NE(window, 0u) << game.StandardError();
    const Geometry client = game.GetClientGeometry(window);
    EXPECT_EQ(client.width, c.width);
    EXPECT_EQ(client.height, c.height);
    const Shot shot = game.WaitForScreen([&](const Shot& s) { return ShowsPicture(s, c.width, c.height); });
    ASSERT_TRUE(ShowsPicture(shot, c.width, c.height)) << "the picture fills the window";
    if (c.factor == 0)
        return;
    Geometry reference{};
    const Shot one = MenuAtOne(reference);
    const SBlocks blocks = CompareBlocks(shot, client.x, client.y, c.factor, &one, reference.x, reference.y);
    EXPECT_EQ(blocks.unevenOrDifferent, 0) << "each unit a block of the 1x frame's colour";
    if (c.factor > 1)
    {
        EXPECT_GT(blocks.unevenInText, 500) << "the texts rasterised at their size in pixels";
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, X11ScaleTest,
                         ::testing::Values(SX11Case{"XftDpi192", "Xft.dpi:\t192\n", {}, 1600, 1200, 2},
                                           SX11Case{"GdkScale2", "", {"GDK_SCALE=2"}, 1600, 1200, 2},
                                           SX11Case{"XftDpi144", "Xft.dpi:\t144\n", {}, 1200, 900, 0},
                                           // A desktop at its screen's own resolution is not scaled.
                                           SX11Case{
                                               "XftDpi101", "Xft.antialias:\t1\nXft.dpi:\t101\n", {}, 800, 600, 1}),
                         [](const ::testing::TestParamInfo<SX11Case>& c) { return c.param.name; });

// openbox on the test's X server, for as long as the object lives.
class COpenbox
{
public:
    explicit COpenbox(const std::string& display)
    {
        const std::string variable = "DISPLAY=" + display;
        std::vector<char*> environment;
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("DISPLAY=", 0) != 0)
                environment.push_back(*e);
        environment.push_back(const_cast<char*>(variable.c_str()));
        environment.push_back(nullptr);
        char program[] = "openbox";
        char noSession[] = "--sm-disable";
        char* arguments[] = {program, noSession, nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&m_pid, program, &actions, nullptr, arguments, environment.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // Up once it names itself on the root window, as a window manager does.
        Display* x = XOpenDisplay(display.c_str());
        const auto deadline = std::chrono::steady_clock::now() + CGameProcess::kTimeout;
        while (x && m_pid > 0 && !m_ready && std::chrono::steady_clock::now() < deadline)
        {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
            if (XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, XA_WINDOW, &type, &format, &items,
                                   &after, &data) == Success &&
                items == 1)
                m_ready = true;
            if (data)
                XFree(data);
            if (!m_ready)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (x)
            XCloseDisplay(x);
    }
    ~COpenbox()
    {
        if (m_pid > 0)
        {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    COpenbox(const COpenbox&) = delete;
    COpenbox& operator=(const COpenbox&) = delete;

    bool IsReady() const { return m_ready; }

private:
    pid_t m_pid = -1;
    bool m_ready = false;
};

// On a screen of 1600 x 1200 with a window manager: F11 fills it with the
// picture in blocks of 2 x 2 (the desktop's mode stays), Alt+Enter brings the
// window back where it was at its size, and the other way round.
TEST_F(DisplayScaleTest, FElevenAndAltEnterFillTheScreenInWholeBlocksAndComeBack)
{
    if (std::system("command -v openbox > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "openbox is not installed (scripts/install-deps.sh --tests)";
    CXvfbServer x(1600, 1200);
    ASSERT_TRUE(x.IsRunning());
    COpenbox windowManager(x.Display());
    ASSERT_TRUE(windowManager.IsReady());
    CGameProcess game(x.Display());
    ASSERT_TRUE(game.Start());
    const unsigned long window = game.WaitForWindow("Kolvane");
    ASSERT_NE(window, 0u) << game.StandardError();
    auto windowed = [&](const Shot& shot)
    {
        const Geometry client = game.GetClientGeometry(window);
        return client.width == 800 && client.height == 600 && ShowsPicture(shot, client.x + 800, client.y + 600) &&
               shot.At(1599, 1199) == Rgb{};
    };
    const Shot before = game.WaitForScreen(windowed);
    ASSERT_TRUE(windowed(before));
    const Geometry place = game.GetClientGeometry(window);

    for (const char* key : {"F11", "alt+Return"})
    {
        ASSERT_TRUE(game.PressKeys(window, key));
        // The frame shown last comes at once, its texts stretched; the next one
        // has them rasterised at their new size.
        const Shot full = game.WaitForScreen(
            [&](const Shot& shot)
            {
                const SBlocks blocks = CompareBlocks(shot, 0, 0, 2, &before, place.x, place.y);
                return blocks.unevenOrDifferent == 0 && blocks.unevenInText > 500;
            });
        const SBlocks blocks = CompareBlocks(full, 0, 0, 2, &before, place.x, place.y);
        EXPECT_EQ(blocks.unevenOrDifferent, 0) << key << ": the whole screen, each unit a block of 2 x 2";
        EXPECT_GT(blocks.unevenInText, 500) << key << ": the texts at their size in pixels";
        const Geometry covering = game.GetClientGeometry(window);
        EXPECT_EQ(covering.width, 1600) << key;
        EXPECT_EQ(covering.height, 1200) << key;

        ASSERT_TRUE(game.PressKeys(window, key == std::string("F11") ? "alt+Return" : "F11"));
        // The window may have its size back before its picture.
        const auto asBefore = [&](const Shot& shot)
        {
            const Geometry client = game.GetClientGeometry(window);
            return windowed(shot) &&
                   CompareBlocks(shot, client.x, client.y, 1, &before, place.x, place.y).unevenOrDifferent == 0;
        };
        EXPECT_TRUE(asBefore(game.WaitForScreen(asBefore))) << key;
        const Geometry again = game.GetClientGeometry(window);
        EXPECT_EQ(again.x, place.x) << key;
        EXPECT_EQ(again.y, place.y) << key;
    }
    EXPECT_TRUE(game.IsRunning());
    ASSERT_TRUE(game.RequestClose(window));
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(0)) << game.StandardError();
}

// sway at an output scale of 2: the game hands it buffers of scale 2 with twice
// the window's size in pixels, and the menu comes out in blocks of 2 x 2. Moved
// to an output at scale 1, the game hands it buffers of scale 1.
TEST(WaylandScaleTest, AtScaleTwoTheGameDrawsEveryPixelOfTheOutputAndFollowsTheScale)
{
    CSwayServer sway(1600, 1200, 2.0);
    if (!sway.SkipReason().empty())
        GTEST_SKIP() << sway.SkipReason();
    ASSERT_TRUE(sway.IsRunning()) << sway.Log();
    CGameProcess game("", true, sway.Program());
    sway.HandOver(game.WorkingFolder());
    ASSERT_TRUE(game.Start({}, sway.GameEnvironment({"WAYLAND_DEBUG=client"})));
    ASSERT_TRUE(sway.WaitForWindow("kolvane")) << sway.Tree() << game.StandardError();
    const Geometry window = sway.WindowGeometry("kolvane");
    EXPECT_EQ(window.width, 800);
    EXPECT_EQ(window.height, 600);
    const Shot shot =
        // The first frame may come before the compositor has said which output
        // the window is on, at scale 1 and stretched; the frames after it at 2.
        sway.WaitForScreen(
            [](const Shot& s)
            {
                const SBlocks blocks = CompareBlocks(s, 0, 0, 2);
                return blocks.unevenOrDifferent == 0 && blocks.unevenInText > 500;
            });
    const SBlocks blocks = CompareBlocks(shot, 0, 0, 2);
    EXPECT_EQ(blocks.unevenOrDifferent, 0) << "each unit a block of 2 x 2";
    EXPECT_GT(blocks.unevenInText, 500) << "the texts at their size in pixels";
    EXPECT_TRUE(ShowsPicture(shot, 1600, 1200));
    EXPECT_NE(game.StandardError().find("set_buffer_scale(2)"), std::string::npos);

    // Moved to a second output at scale 1: buffers of scale 1 from then on.
    ASSERT_TRUE(sway.Run({"swaymsg", "create_output"}));
    ASSERT_TRUE(
        sway.Run({"swaymsg", "output", "HEADLESS-2", "resolution", "800x600", "position", "800", "0", "scale", "1"}));
    ASSERT_TRUE(sway.Run({"swaymsg", "[app_id=kolvane]", "move", "container", "to", "output", "HEADLESS-2"}));
    // Mesa's swap says the size of each buffer it hands over.
    const auto drawnAtOne = [&]
    {
        const std::string said = game.StandardError();
        const size_t scaleOne = said.find("set_buffer_scale(1)");
        return scaleOne != std::string::npos &&
               said.find("damage_buffer(0, 0, 800, 600)", scaleOne) != std::string::npos;
    };
    const auto deadline = std::chrono::steady_clock::now() + CGameProcess::kTimeout;
    while (!drawnAtOne() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(drawnAtOne()) << "a buffer of 800 x 600 at scale 1 after the move";
    EXPECT_NE(game.StandardError().find("damage_buffer(0, 0, 1600, 1200)"), std::string::npos);
    EXPECT_EQ(sway.WindowGeometry("kolvane").width, 800);
    EXPECT_TRUE(game.IsRunning());
}
}  // namespace
