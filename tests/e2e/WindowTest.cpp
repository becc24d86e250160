/*
 * Starts the game on a private Xvfb screen, or on no display at all, and judges it from outside:
 * by its X window and properties, screenshots, standard error and exit code. In most tests a
 * CXvfbServer is made first, then a CGameProcess on its display, then the game is started and a
 * window awaited by title, where 0 means that none came. Environment variables, planted files and
 * X event selections must be in place before Start, since the game may act on them at once. An
 * empty optional from WaitForExit means the game was still running, so comparing with a number
 * checks both that it ended and how.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/ImageFile.h"
#include "tests/e2e/EndToEndTest.h"
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/XvfbServer.h"

// Last: Xlib defines names (None, Bool, Status) that other headers use.
#include <X11/Xlib.h>

namespace
{
using GameOnDisplayTest = EndToEndTest;

// The parameter is the game's command line: an empty vector runs it in a window, one switch runs
// it in full screen, and the same expectations hold for both.
class WindowModeTest : public EndToEndTest, public ::testing::WithParamInterface<std::vector<std::string>>
{
};

TEST_P(WindowModeTest, ShowsAnEightHundredBySixHundredClientAreaAtTheTopLeftAndClosesWithExitCodeZero)
{
    // The screen is exactly as large as the client area, so a window off the top left corner or
    // with a frame inside it would show up in the geometry below.
    CXvfbServer x(800, 600);
    ASSERT_TRUE(x.IsRunning());
    CGameProcess game(x.Display());
    ASSERT_TRUE(game.Start(GetParam()));

    const unsigned long window = game.WaitForWindow("Kolvane");
    ASSERT_NE(window, 0u) << game.StandardError();
    const CGameProcess::Geometry client = game.GetClientGeometry(window);
    EXPECT_EQ(client.x, 0);
    EXPECT_EQ(client.y, 0);
    EXPECT_EQ(client.width, 800);
    EXPECT_EQ(client.height, 600);
    // Desktops match the window to the program by its class.
    EXPECT_EQ(game.GetWindowClass(window), "kolvane.Kolvane");
    const CGameProcess::Screenshot shot = game.TakeScreenshot();
    EXPECT_EQ(shot.width, 800);
    EXPECT_EQ(shot.height, 600);

    // What a window manager sends when the user closes the window.
    ASSERT_TRUE(game.RequestClose(window));
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(0)) << game.StandardError();
}

// GoogleTest takes only letters, digits and underscores in a parameter's name, so the switch with
// its dash cannot serve as one and the generator gives words instead.
INSTANTIATE_TEST_SUITE_P(Modes, WindowModeTest,
                         ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"-FullScreen"}),
                         [](const ::testing::TestParamInfo<std::vector<std::string>>& mode)
                         { return mode.param.empty() ? std::string("Windowed") : std::string("FullScreen"); });

// One way to make the game fail at start-up, with the text its standard error must contain. It is
// an aggregate filled in by position, so a new field belongs at the end with a default, as
// tooSmallPicture has, or the existing cases shift.
struct FatalErrorCase
{
    std::string name;
    int screenWidth, screenHeight, screenDepth;
    std::vector<std::string> arguments;
    // False starts the game in a folder without its pictures, which is what the missing picture
    // cases rely on.
    bool copyRuntimeFiles;
    std::string text;
    // A run-time picture replaced by a valid PNG of 7 x 5 pixels, too small for its place.
    std::string tooSmallPicture = "";
};

// A PNG of 7 x 5 pixels, all one red.
const char kSevenByFivePng[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x07\x00\x00\x00\x05\x08"
    "\x06\x00\x00\x00\x89\x9a\xf6\xd8\x00\x00\x00\x12\x49\x44\x41\x54\x78\xda\x63\x38\x21\x27\xf7\x1f\x17"
    "\x66\x18\x00\x49\x00\xe7\x23\x46\x6a\x46\x18\x4f\x8f\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";

// GoogleTest finds this by its name and argument type when it prints a parameter; without it the
// struct would be shown as raw bytes.
void PrintTo(const FatalErrorCase& cause, std::ostream* out)
{
    *out << cause.name;
}

// The _NET_WM_ICON property as xprop reads it back: its items, in order.
std::vector<unsigned long> IconItems(const std::string& display, unsigned long window)
{
    // With -notype the type is left out, and 32c asks for plain unsigned numbers, so the output
    // has the form "_NET_WM_ICON = 32, 32, ...", which the parsing below depends on.
    const std::string command =
        "DISPLAY=" + display + " xprop -id " + std::to_string(window) + " -notype -f _NET_WM_ICON 32c _NET_WM_ICON";
    std::vector<unsigned long> items;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return items;
    std::string text;
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    pclose(pipe);
    // A property that is not set gives a line without an equals sign, and the result is then
    // empty, as it is when xprop cannot be run.
    const size_t equals = text.find('=');
    if (equals == std::string::npos)
        return items;
    std::istringstream numbers(text.substr(equals + 1));
    // stoul skips the blank after each comma and stops at the final line break, so the items need
    // no trimming.
    for (std::string item; std::getline(numbers, item, ',');) items.push_back(std::stoul(item));
    return items;
}

// Task bars and window switchers show the window's own icon at their sizes: the
// desktop's icon pictures, pixel for pixel.
TEST_F(GameOnDisplayTest, TheWindowCarriesTheDesktopsIconAtEachSize)
{
    CXvfbServer x(800, 600);
    ASSERT_TRUE(x.IsRunning());
    CGameProcess game(x.Display());
    ASSERT_TRUE(game.Start());
    const unsigned long window = game.WaitForWindow("Kolvane");
    ASSERT_NE(window, 0u) << game.StandardError();

    const std::vector<unsigned long> items = IconItems(x.Display(), window);
    std::vector<unsigned long> sizes;
    // The icons follow one another as width, height and then width x height pixels. The 32 x 32
    // icon takes 2 + 1024 = 1026 items, so the 48 x 48 one begins at index 1026 and the next at
    // 1026 + 2306 = 3332.
    for (size_t at = 0; at + 2 <= items.size();)
    {
        const unsigned long width = items[at], height = items[at + 1];
        sizes.push_back(width);
        ASSERT_EQ(width, height);
        // Must come before the pixel loop, which would otherwise read past the end of a cut-off
        // property.
        ASSERT_LE(at + 2 + width * height, items.size());
        SDecodedImage art;
        ASSERT_TRUE(DecodeImageFile(KOLVANE_ICONS_DIR "/kolvane-" + std::to_string(width) + ".png", art)) << width;
        ASSERT_EQ(art.width, width);
        int differing = 0;
        for (size_t p = 0; p < width * height; ++p)
        {
            const uint8_t* rgba = &art.pixels[4 * p];
            // The property packs a pixel as alpha, red, green, blue from the top byte down, while
            // the decoded file has the bytes in the order red, green, blue, alpha: 255, 150, 10,
            // 255 becomes 0xFFFF960A. The cast keeps an alpha of 128 or more from being shifted
            // into the sign bit of an int.
            const unsigned long argb =
                static_cast<unsigned long>(rgba[3]) << 24 | rgba[0] << 16 | rgba[1] << 8 | rgba[2];
            differing += items[at + 2 + p] != argb;
        }
        EXPECT_EQ(differing, 0) << "the " << width << " x " << width << " icon";
        at += 2 + width * height;
    }
    // Also catches an empty property, for which the loop above runs no check at all.
    EXPECT_EQ(sizes, (std::vector<unsigned long>{32, 48, 64, 128}));
}

// The desktop entry asks for start-up feedback (a busy pointer, a launching entry
// in the task bar): once the window shows, the launcher's id comes back to the
// root window as the X11 protocol's "remove" message.
TEST_F(GameOnDisplayTest, EndsTheDesktopsStartUpFeedbackOnceTheWindowShows)
{
    CXvfbServer x(800, 600);
    ASSERT_TRUE(x.IsRunning());
    Display* display = XOpenDisplay(x.Display().c_str());
    ASSERT_NE(display, nullptr);
    // Start-up messages are sent to the root window for clients that selected property changes
    // there, so this mask is what brings them in.
    XSelectInput(display, DefaultRootWindow(display), PropertyChangeMask);
    const Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom following = XInternAtom(display, "_NET_STARTUP_INFO", False);
    // Makes the server handle the selection before the game starts; still waiting in Xlib's
    // buffer, it could come too late and the message would be lost.
    XSync(display, False);
    CGameProcess game(x.Display());
    // The blank and the quotes in the id are there to be escaped in the answer.
    ASSERT_TRUE(game.Start({}, {"DESKTOP_STARTUP_ID=kolvane \"1\"_TIME42"}));

    std::string message;
    bool complete = false;
    const auto deadline = std::chrono::steady_clock::now() + CGameProcess::kTimeout;
    while (!complete && std::chrono::steady_clock::now() < deadline)
    {
        // XNextEvent blocks while the queue is empty, which would defeat the deadline, so it is
        // called only when an event is waiting.
        if (!XPending(display))
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        // The mask also brings property changes; the protocol's text travels in client messages of
        // format 8, which carry 20 bytes each.
        if (event.type != ClientMessage || event.xclient.format != 8)
            continue;
        // The first piece has a type of its own and starts the text afresh; later pieces are
        // appended. The text expected here has 32 characters and a closing zero, so it takes two
        // messages: 20 bytes, then 13.
        if (event.xclient.message_type == begin)
            message.clear();
        else if (event.xclient.message_type != following)
            continue;
        for (char c : event.xclient.data.b)
        {
            if (c == '\0')
            {
                // The break leaves only the loop over the bytes; this flag ends the outer one.
                complete = true;
                break;
            }
            message += c;
        }
    }
    XCloseDisplay(display);
    EXPECT_TRUE(complete) << game.StandardError();
    // Once the C++ escapes are read, a single backslash stands before the blank and before each
    // quote, as the protocol demands.
    EXPECT_EQ(message, "remove: ID=kolvane\\ \\\"1\\\"_TIME42");
}

class FatalErrorTest : public EndToEndTest, public ::testing::WithParamInterface<FatalErrorCase>
{
};

TEST_P(FatalErrorTest, ShowsTheBoxPrintsTheTextAndExitsWithOne)
{
    CXvfbServer x(GetParam().screenWidth, GetParam().screenHeight, GetParam().screenDepth);
    ASSERT_TRUE(x.IsRunning());
    CGameProcess game(x.Display(), GetParam().copyRuntimeFiles);
    // Done before the start, so the game meets the small picture when it loads its files. The
    // length leaves out the zero that ends the string literal; the zeros inside the PNG are kept
    // because write takes a length.
    if (!GetParam().tooSmallPicture.empty())
        std::ofstream(game.WorkingFolder() + "/" + GetParam().tooSmallPicture, std::ios::binary | std::ios::trunc)
            .write(kSevenByFivePng, sizeof kSevenByFivePng - 1);
    ASSERT_TRUE(game.Start(GetParam().arguments));

    const unsigned long box = game.WaitForWindow("Error");
    ASSERT_NE(box, 0u) << game.StandardError();
    EXPECT_NE(game.StandardError().find(GetParam().text), std::string::npos) << game.StandardError();
    EXPECT_TRUE(game.IsRunning()) << "the box waits for the user";
    EXPECT_FALSE(game.HasWindow("Kolvane")) << "the failed window is taken down before the box";

    ASSERT_TRUE(game.PressKeys(box, "Return"));
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(1)) << game.StandardError();
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FatalErrorTest,
    ::testing::Values(
        // Xvfb offers only its own screen size and depth, so these displays cannot do
        // 800 x 600 at 32 bits a pixel.
        FatalErrorCase{"NoFullScreenMode", 1024, 768, 24, {"-fullscreen"}, true, "Unable to swith to fullscreen mode"},
        FatalErrorCase{"NoFullScreenDepth", 800, 600, 16, {"-fullscreen"}, true, "Unable to swith to fullscreen mode"},
        FatalErrorCase{"MissingPictures", 800, 600, 24, {}, false, "Failed to load file: "},
        FatalErrorCase{"MissingPicturesInFullScreen", 800, 600, 24, {"-fullscreen"}, false, "Failed to load file: "},
        FatalErrorCase{"PictureOfTheWrongSize",
                       800,
                       600,
                       24,
                       {},
                       true,
                       "Error: Failed to load file: MainBackground.png\n",
                       "MainBackground.png"}),
    [](const ::testing::TestParamInfo<FatalErrorCase>& cause) { return cause.param.name; });

TEST_F(GameOnDisplayTest, NoWindowIsMadeWhenTheDisplayModeIsMissing)
{
    CXvfbServer x(1024, 768);
    ASSERT_TRUE(x.IsRunning());
    CGameProcess game(x.Display());
    ASSERT_TRUE(game.Start({"-fullscreen"}));

    ASSERT_NE(game.WaitForWindow("Error"), 0u) << game.StandardError();
    EXPECT_FALSE(game.HasWindow("Kolvane"));
}

TEST_F(GameOnDisplayTest, EndsWithOneAtOnceWhenTheDisplayGoesAway)
{
    // Held by pointer so that the server can be ended while the game is still running.
    auto x = std::make_unique<CXvfbServer>(800, 600);
    ASSERT_TRUE(x->IsRunning());
    CGameProcess game(x->Display());
    ASSERT_TRUE(game.Start());
    ASSERT_NE(game.WaitForWindow("Kolvane"), 0u) << game.StandardError();

    // Comes before the server ends: by default Xlib exits a process whose connection breaks, and
    // here that would be the test program.
    game.CloseDisplayConnection();
    x.reset();
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(1)) << game.StandardError();
    EXPECT_NE(game.StandardError().find("lost the connection to the display"), std::string::npos)
        << game.StandardError();
}

// These need no X server: without a display the game must fail visibly.
TEST(GameWithoutDisplayTest, RefusesToRunInvisiblyAndExitsWithOne)
{
    CGameProcess game("");
    ASSERT_TRUE(game.Start());

    EXPECT_EQ(game.WaitForExit(), std::optional<int>(1));
    EXPECT_NE(game.StandardError().find("Cannot create the main window"), std::string::npos) << game.StandardError();
}

TEST(GameWithoutDisplayTest, TriesNoBoxWhereNoneCanShow)
{
    // SDL shows a box through zenity where it finds no X display; a stand-in on
    // the PATH notes whether the game asked for one.
    CGameProcess game("");
    const std::string mark = game.WorkingFolder() + "/zenity-ran";
    const std::string zenity = game.WorkingFolder() + "/zenity";
    std::ofstream(zenity) << "#!/bin/sh\ntouch '" << mark << "'\n";
    // A file written through a stream is not executable. The stream above is a temporary, closed
    // at the end of its statement, so the script is complete by now.
    std::filesystem::permissions(zenity, std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    ASSERT_TRUE(game.Start({}, {"PATH=" + game.WorkingFolder() + ":" + (path ? path : "/usr/bin:/bin")}));

    EXPECT_EQ(game.WaitForExit(), std::optional<int>(1));
    EXPECT_FALSE(std::filesystem::exists(mark)) << "the game asked for a box with no display to show it on";
    EXPECT_NE(game.StandardError().find("Cannot create the main window"), std::string::npos) << game.StandardError();
}

TEST(GameWithoutDisplayTest, RunsOnAnInvisibleDriverWhenExplicitlyAskedFor)
{
    CGameProcess game("");
    // The same start without this variable ends with 1, so it is the explicit choice of driver
    // that lets the game run unseen.
    ASSERT_TRUE(game.Start({}, {"SDL_VIDEODRIVER=offscreen"}));

    // Still running after a while (and then killed), with no error.
    EXPECT_EQ(game.WaitForExit(std::chrono::seconds(3)), std::nullopt);
    EXPECT_EQ(game.StandardError().find("Error:"), std::string::npos) << game.StandardError();
}
}  // namespace
