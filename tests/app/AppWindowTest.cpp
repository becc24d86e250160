/*
 * Runs the main window and the frame loop against a fake platform and a headless GL context, and
 * checks what they did from outside. The platform records its calls as strings in order, and a
 * test screen logs the events it is handed and paints so that a missing clear shows. Tests either
 * build a window and feed it messages by hand, or post messages at set times and let RunFrameLoop
 * run until a close request or an exception ends it. The screen is one object shared by all
 * windows, so the fixture clears its log before each test.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/AppWindow.h"
#include "app/FrameLoop.h"
#include "gfx/Screen.h"
#include "platform/Exception.h"
#include "platform/MessageCodes.h"
#include "states/GameState.h"
#include "states/SingleInstance.h"
#include "states/SoundEffects.h"
#include "states/StateSwitcher.h"
#include "tests/support/HeadlessGL.h"

namespace
{
// The first screen of the windows under test. A single instance, as the game's
// screens are: it outlives every window, like theirs.
class CWindowTestState : public CGameState
{
public:
    explicit CWindowTestState(CStateSwitcher* switcher) : CGameState(switcher) {}

    static CGameState* Instance(CStateSwitcher* switcher) { return SingleInstance<CWindowTestState>(switcher); }
    // The fixture's constructor comes through here before any window exists, so the instance is
    // built with a null switcher and the switchers of later windows are ignored. The handlers
    // below therefore use no switcher.
    static CWindowTestState& Get() { return *SingleInstance<CWindowTestState>(nullptr); }

    std::vector<std::string> log;
    bool throwOnKey = false;
    bool moveEachFrame = true;  // else every frame draws the same
    int frames = 0;
    std::vector<CHeadlessGL::Rgb> pixelAtUpdate;  // what the frame before left, outside its fill

    void OnKeyDown(uint32_t virtualKey) override
    {
        // Logged before the throw, so a key that throws still leaves its entry.
        log.push_back("key " + std::to_string(virtualKey));
        if (throwOnKey)
            throw CException("Failed to load file: PlayBckgnd.png");
    }
    void OnKeyRepeat(uint32_t virtualKey) override { log.push_back("repeat " + std::to_string(virtualKey)); }
    void OnKeyUp(uint32_t virtualKey) override { log.push_back("keyup " + std::to_string(virtualKey)); }
    void OnChar(uint32_t code) override { log.push_back("char " + std::to_string(code)); }
    void OnEnter() override { log.push_back("enter"); }
    void OnUpdate(uint32_t) override
    {
        // Reads one pixel in the middle of an 800x600 buffer, far from the square OnDraw paints
        // near the corner. The white fill below would still be there at the next update if the
        // loop did not clear between OnUpdate and showing the frame.
        GLubyte rgba[4] = {};
        glReadPixels(400, 300, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        pixelAtUpdate.push_back({rgba[0], rgba[1], rgba[2]});
        // Paint the whole buffer white: the loop must clear it before it shows a frame.
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // The clear colour is put back to zero because the loop's own clear uses the current one;
        // left white, its clear would look like no clear at all.
        glClearColor(0, 0, 0, 0);
    }
    void OnDraw() override
    {
        // The 10 by 10 square shifts by one unit a frame, so no two frames are alike and each must
        // be shown. With moveEachFrame off it stays at 0 and the frames are identical.
        const int x = moveEachFrame ? frames : 0;
        FillRect({0, 10, x, x + 10}, 1.0f, 0.0f, 0.0f, 1.0f);
        // Counts calls of OnDraw, not frames shown: an idle screen is still asked to draw while
        // nothing is swapped.
        ++frames;
    }
};

// Starts each test with no current context and with GL state that differs from what the window is
// expected to set, so a setting the window leaves out shows up as a failed check.
class AppWindowTest : public GLTest
{
protected:
    AppWindowTest()
    {
        platform.contextCurrent = false;
        // The screen outlives the test before, and its log with it.
        CWindowTestState::Get().log.clear();
        // What GLTest set up must not pass for the window's own work.
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ZERO);
        glShadeModel(GL_SMOOTH);
        glClearColor(0.5f, 0.5f, 0.5f, 0.5f);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The matrix mode is left on neither projection nor model-view: the window must select the
        // projection itself before loading it, and select model-view afterwards.
        glMatrixMode(GL_TEXTURE);
        glViewport(0, 0, 1, 1);
    }

    // Holds only for a picture that fills the window at one pixel per unit; scaled or centred
    // pictures are checked by their viewport and visible area instead.
    static void ExpectProjectionFor(int width, int height)
    {
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[0], 0);
        EXPECT_EQ(viewport[1], 0);
        EXPECT_EQ(viewport[2], width);
        EXPECT_EQ(viewport[3], height);
        GLfloat m[16] = {};
        // OpenGL returns the matrix column by column, so m[12] and m[13] are the shifts in x and
        // y. For a width of 800, m[0] is 0.0025: x = 0 lands on -1 and x = 800 on 0.0025 * 800 - 1
        // = 1.
        glGetFloatv(GL_PROJECTION_MATRIX, m);
        // glOrtho(0, width, height, 0, -1, 1): one unit per pixel, y down from the top-left.
        EXPECT_FLOAT_EQ(m[0], 2.0f / static_cast<float>(width));
        EXPECT_FLOAT_EQ(m[5], -2.0f / static_cast<float>(height));
        EXPECT_FLOAT_EQ(m[10], -1.0f);
        EXPECT_FLOAT_EQ(m[12], -1.0f);
        EXPECT_FLOAT_EQ(m[13], 1.0f);
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
    }
};

TEST_F(AppWindowTest, WindowedBuildsTheWindowThenTheContextAndActivatesTheFirstState)
{
    {
        CAppWindow window(false, &CWindowTestState::Instance);

        // Comparing the whole list checks the order and also that no other call was recorded.
        EXPECT_EQ(platform.calls, (std::vector<std::string>{"CreateMainWindow Kolvane 800x600 windowed",
                                                            "CreateRenderingContext", "ShowMainWindow"}));
        EXPECT_EQ(window.GetSwitcher().Active(), &CWindowTestState::Get());
        EXPECT_EQ(CWindowTestState::Get().log, (std::vector<std::string>{"enter"}));

        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
        GLint value = 0;
        glGetIntegerv(GL_BLEND_SRC, &value);
        EXPECT_EQ(value, GL_SRC_ALPHA);
        glGetIntegerv(GL_BLEND_DST, &value);
        EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA);
        glGetIntegerv(GL_SHADE_MODEL, &value);
        EXPECT_EQ(value, GL_FLAT);
        // Starts at ones, so a query that wrote nothing would not pass for the expected zeros.
        GLfloat clear[4] = {1, 1, 1, 1};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        EXPECT_EQ(clear[0] + clear[1] + clear[2] + clear[3], 0.0f);
        ExpectProjectionFor(800, 600);
        // Leaves only the calls of the destructor, which runs at the closing brace, for the check
        // after the block.
        platform.calls.clear();
    }
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"DestroyRenderingContext", "DestroyMainWindow"}));
    EXPECT_FALSE(platform.contextCurrent);
}

TEST_F(AppWindowTest, FullScreenSwitchesTheModeFirstAndRestoresItFirst)
{
    {
        CAppWindow window(true, &CWindowTestState::Instance);
        // The mode changes before the window is made, so a refused mode ends the start with no
        // window to take down.
        EXPECT_EQ(platform.calls, (std::vector<std::string>{"ChangeDisplayMode 800x600", "HideCursor",
                                                            "CreateMainWindow Kolvane 800x600 fullscreen",
                                                            "CreateRenderingContext", "ShowMainWindow"}));
        platform.calls.clear();
    }
    // The desktop comes back first, mode and cursor, while the window still exists; the context
    // goes before the window it was made for.
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"RestoreDisplayMode", "ShowCursor", "DestroyRenderingContext",
                                                        "DestroyMainWindow"}));
}

// One start-up in which a single step is refused, with the exception text expected and the
// platform call that must be the last one.
struct FailureCase
{
    bool fullscreen;
    bool displayModeAvailable;
    bool windowCreatable;
    bool contextCreatable;
    std::string text;
    std::string lastCall;
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of
// FailureCase; without it a failing case would be printed as raw bytes.
void PrintTo(const FailureCase& failure, std::ostream* out)
{
    *out << failure.lastCall;
}

class AppWindowFailureTest : public AppWindowTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(AppWindowFailureTest, ThrowsItsTextAndStopsThere)
{
    platform.displayModeAvailable = GetParam().displayModeAvailable;
    platform.windowCreatable = GetParam().windowCreatable;
    platform.contextCreatable = GetParam().contextCreatable;

    try
    {
        CAppWindow window(GetParam().fullscreen, &CWindowTestState::Instance);
        // FAIL returns from the test, so the checks below run only after an exception was caught.
        FAIL() << "no exception";
    }
    catch (const CException& error)
    {
        EXPECT_STREQ(error.what(), GetParam().text.c_str());
    }
    ASSERT_FALSE(platform.calls.empty());
    // The refused step being last also shows that the constructor tears nothing down when it
    // throws. No destructor runs for an object whose constructor threw, so the cleanup is left to
    // ShowFatalError.
    EXPECT_EQ(platform.calls.back(), GetParam().lastCall);
    // Without "enter" in the log, the first state was never made active.
    EXPECT_TRUE(CWindowTestState::Get().log.empty());
}

// Each row turns off one capability and leaves the others on. A refused window appears twice
// because the full-screen start reaches that step after two more calls.
INSTANTIATE_TEST_SUITE_P(Steps, AppWindowFailureTest,
                         ::testing::Values(FailureCase{true, false, true, true, "Unable to swith to fullscreen mode",
                                                       "ChangeDisplayMode 800x600"},
                                           FailureCase{false, true, false, true, "Cannot create the main window",
                                                       "CreateMainWindow Kolvane 800x600 windowed"},
                                           FailureCase{true, true, false, true, "Cannot create the main window",
                                                       "CreateMainWindow Kolvane 800x600 fullscreen"},
                                           FailureCase{false, true, true, false, "Unable to create rendering context",
                                                       "CreateRenderingContext"}));

// A start-up that fails half-way in full screen leaves the mode changed, the
// cursor hidden and a window up: the error's text goes to standard error, then
// the one teardown brings the desktop back, and only then comes the box.
TEST_F(AppWindowTest, AFatalErrorSaysItsTextThenTakesTheWindowDownBeforeTheBox)
{
    platform.contextCreatable = false;
    std::string text;
    try
    {
        CAppWindow window(true, &CWindowTestState::Instance);
    }
    catch (const CException& error)
    {
        text = error.what();
    }
    ASSERT_EQ(text, "Unable to create rendering context");
    // Drops the calls of the failed start, so the list below holds only what ShowFatalError does.
    platform.calls.clear();

    ::testing::internal::CaptureStderr();
    ShowFatalError(platform, "Error", text);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error: Unable to create rendering context\n");

    // The same four teardown calls as after a full-screen run that went well, although the context
    // was never created, followed by the box.
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"RestoreDisplayMode", "ShowCursor", "DestroyRenderingContext",
                                                        "DestroyMainWindow", "ShowErrorBox"}));
    EXPECT_EQ(platform.errorCaption, "Error");
    EXPECT_EQ(platform.errorText, "Unable to create rendering context");
}

TEST_F(AppWindowTest, HandleMessageResizesQuitsAndHandsKeysToTheActiveState)
{
    CAppWindow window(false, &CWindowTestState::Instance);

    window.HandleMessage(WM_SIZE, 0, MakeSizeParam(1024, 700));
    ExpectProjectionFor(1024, 700);

    window.HandleMessage(WM_KEYDOWN, VK_LEFT, 0);
    // The previous-state bit marks a key that was already down, which turns the same message into
    // OnKeyRepeat. The low bits hold the repeat count, here 1.
    window.HandleMessage(WM_KEYDOWN, VK_LEFT, KEY_PREVIOUS_STATE_BIT | 1u);
    window.HandleMessage(WM_CHAR, 'q', 0);
    window.HandleMessage(WM_KEYUP, VK_LEFT, 0);
    // Handed over directly, a quit message and a message the window has no use for must neither
    // reach the screen nor post anything, which the log and the empty queue show.
    window.HandleMessage(WM_QUIT, 0, 0);
    window.HandleMessage(0x0200 /* mouse move */, 1, 2);
    EXPECT_EQ(CWindowTestState::Get().log,
              (std::vector<std::string>{"enter", "key 37", "repeat 37", "char 113", "keyup 37"}));
    EXPECT_TRUE(platform.queue.empty());

    // A close request does not end anything by itself: it posts WM_QUIT with code 0, for the loop
    // to find in the queue.
    window.HandleMessage(WM_CLOSE, 0, 0);
    EXPECT_EQ(platform.quitCode, 0);
    ASSERT_EQ(platform.queue.size(), 1u);
    EXPECT_EQ(platform.queue.front().message, WM_QUIT);
}

// F11 and Alt+Enter go between the window and full screen on the desktop's mode,
// once a press however long it is held, and no screen sees them; Alt with another
// key, Enter alone and F11 with Alt are left to the screens as before.
TEST_F(AppWindowTest, FElevenAndAltEnterToggleFullScreenAndReachNoState)
{
    CAppWindow window(false, &CWindowTestState::Instance);
    platform.calls.clear();

    // The first press switches on. The repeat and the release that follow do nothing, and neither
    // reaches the screen.
    window.HandleMessage(WM_KEYDOWN, VK_F11, 0);
    window.HandleMessage(WM_KEYDOWN, VK_F11, KEY_PREVIOUS_STATE_BIT);
    window.HandleMessage(WM_KEYUP, VK_F11, 0);
    // Alt+Enter works on the same state as F11, so this press switches off again; its repeat is
    // ignored too.
    window.HandleMessage(WM_SYSKEYDOWN, VK_RETURN, KEY_ALT_DOWN_BIT);
    window.HandleMessage(WM_SYSKEYDOWN, VK_RETURN, KEY_ALT_DOWN_BIT | KEY_PREVIOUS_STATE_BIT);
    window.HandleMessage(WM_SYSKEYDOWN, VK_RETURN, 0);  // F10, then Enter: no Alt
    window.HandleMessage(WM_SYSKEYDOWN, 'X', KEY_ALT_DOWN_BIT);
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"SetDesktopFullscreen on", "SetDesktopFullscreen off"}));
    EXPECT_EQ(CWindowTestState::Get().log, (std::vector<std::string>{"enter"}));

    // A plain Enter arrives as WM_KEYDOWN and belongs to the screen, which logs its code, 13.
    window.HandleMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(CWindowTestState::Get().log, (std::vector<std::string>{"enter", "key 13"}));
}

TEST_F(AppWindowTest, TheDisplayModeOfFullScreenStaysOnFElevenAndAltEnter)
{
    CAppWindow window(true, &CWindowTestState::Instance);
    platform.calls.clear();
    window.HandleMessage(WM_KEYDOWN, VK_F11, 0);
    window.HandleMessage(WM_SYSKEYDOWN, VK_RETURN, KEY_ALT_DOWN_BIT);
    // Started in a display mode of its own, the window makes no platform call for either key, yet
    // still keeps both from the screen.
    EXPECT_TRUE(platform.calls.empty());
    EXPECT_EQ(CWindowTestState::Get().log, (std::vector<std::string>{"enter"}));
}

// Windowed, a unit is as many pixels as the desktop's scale, from the window's
// first frame on; in full screen the picture is a whole factor larger and centred.
TEST_F(AppWindowTest, TheProjectionFollowsTheDesktopsScaleAndFullScreen)
{
    // Set before the window is built, because the scale must already count in the constructor:
    // 800x600 units become 1600x1200 pixels without any WM_SIZE.
    platform.displayScale = 2.0;
    CAppWindow window(false, &CWindowTestState::Instance);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 1600);
    EXPECT_EQ(viewport[3], 1200);
    EXPECT_EQ(GetVisibleArea().right, 800);
    EXPECT_EQ(GetVisibleArea().bottom, 600);

    // At 1.5 pixels a unit, 1500x900 pixels show 1500 / 1.5 = 1000 by 900 / 1.5 = 600 units: a
    // wider window shows more, not a larger picture.
    platform.displayScale = 1.5;
    window.HandleMessage(WM_SIZE, 0, MakeSizeParam(1500, 900));
    EXPECT_EQ(GetVisibleArea().right, 1000);
    EXPECT_EQ(GetVisibleArea().bottom, 600);

    window.HandleMessage(WM_KEYDOWN, VK_F11, 0);
    // In full screen the desktop's scale plays no part. 2560 / 800 = 3.2 and 1440 / 600 = 2.4, so
    // the largest whole factor that fits is 2: a picture of 1600x1200 with margins of (2560 -
    // 1600) / 2 = 480 and (1440 - 1200) / 2 = 120.
    window.HandleMessage(WM_SIZE, 0, MakeSizeParam(2560, 1440));
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 480);
    EXPECT_EQ(viewport[1], 120);
    EXPECT_EQ(viewport[2], 1600);
    EXPECT_EQ(viewport[3], 1200);
    EXPECT_EQ(GetVisibleArea().right, 800);

    // Back in the window the margins are gone and the scale of 1.5 counts again: 1200 / 1.5 = 800
    // units.
    window.HandleMessage(WM_KEYDOWN, VK_F11, 0);
    window.HandleMessage(WM_SIZE, 0, MakeSizeParam(1200, 900));
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[2], 1200);
    EXPECT_EQ(GetVisibleArea().right, 800);
}

TEST_F(AppWindowTest, FrameLoopClearsBeforeEachFrameItShowsAndEndsOnACloseRequest)
{
    platform.PostAt(20, WM_KEYDOWN, VK_DOWN);
    // Falls between the frame at 60 and the one due at 90, so exactly three frames are drawn.
    platform.PostAt(70, WM_CLOSE);

    RunFrameLoop(StartupOptions{}, &CWindowTestState::Instance);

    CWindowTestState& state = CWindowTestState::Get();
    EXPECT_EQ(state.log, (std::vector<std::string>{"enter", "key 40"}));
    // The first frame at once, then one a period at 30 and 60.
    ASSERT_EQ(state.pixelAtUpdate.size(), 3u);
    // Entry 0 is left out: it was read before the loop had shown any frame. The others would be
    // white had the loop not cleared.
    EXPECT_EQ(state.pixelAtUpdate[1], (CHeadlessGL::Rgb{0, 0, 0}));
    EXPECT_EQ(state.pixelAtUpdate[2], (CHeadlessGL::Rgb{0, 0, 0}));
    // The last frame was drawn while the count was still 2, so its square starts at 2, which is
    // frames - 1 after the loop.
    EXPECT_EQ(gl.Pixel(state.frames - 1, 5), (CHeadlessGL::Rgb{255, 0, 0}));
    EXPECT_EQ(platform.swaps, 3);
    ASSERT_GE(platform.calls.size(), 2u);
    EXPECT_EQ(platform.calls.back(), "DestroyMainWindow");
    EXPECT_FALSE(platform.contextCurrent);
}

// A screen that draws the same every frame is drawn into GL and swapped once,
// and again, at once and from the frame shown, when the window asks for a paint
// (exposed) or is resized.
TEST_F(AppWindowTest, AnIdleScreenIsShownOnceAndAgainWhenExposedOrResized)
{
    CWindowTestState& state = CWindowTestState::Get();
    state.moveEachFrame = false;
    // Between the frames at 90 and 120, so a repaint that waited for the next frame or drew the
    // screen anew would be told apart by the counts below.
    platform.PostAt(100, WM_PAINT);
    // The size is the one the window already has; the message alone must bring the frame back.
    platform.PostAt(200, WM_SIZE, 0, MakeSizeParam(800, 600));
    platform.PostAt(305, WM_CLOSE);

    RunFrameLoop(StartupOptions{}, &CWindowTestState::Instance);

    // One OnDraw at each period from 0 to 300, which makes 11; the paint and the resize add none.
    // The three swaps are the first frame, the paint and the resize.
    EXPECT_EQ(state.frames, 11);
    EXPECT_EQ(platform.swaps, 3);
}

struct SoundStartCase
{
    // Also becomes the last part of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    bool wanted;    // no -nosound
    bool openable;  // an audio output is there
    // What is expected, not what is set up: the effects are read only if sound is both wanted and
    // openable.
    bool loaded;
};

void PrintTo(const SoundStartCase& c, std::ostream* out)
{
    *out << c.name;
}

class FrameLoopSoundTest : public AppWindowTest, public ::testing::WithParamInterface<SoundStartCase>
{
};

TEST_P(FrameLoopSoundTest, OpensTheOutputOnlyWhenSoundIsWantedAndReadsTheEffectsOnlyWhenItOpened)
{
    platform.sound.openable = GetParam().openable;
    // Stays -1 when the loop never tries to open the output, which is what the case without sound
    // expects.
    int swapsAtOpen = -1;
    platform.sound.onOpen = [&] { swapsAtOpen = platform.swaps; };
    // Before the second frame at 30, so the run is a single frame and the opening has to come
    // after its swap.
    platform.PostAt(10, WM_CLOSE);
    StartupOptions options;
    options.sound = GetParam().wanted;

    RunFrameLoop(options, &CWindowTestState::Instance);

    EXPECT_EQ(platform.sound.opened, GetParam().wanted && GetParam().openable);
    // Looking for the output never holds up the first frame.
    EXPECT_EQ(swapsAtOpen, GetParam().wanted ? 1 : -1);
    EXPECT_EQ(platform.sound.loaded.size(), GetParam().loaded ? static_cast<size_t>(kSoundEffectCount) : 0u);
}

INSTANTIATE_TEST_SUITE_P(Options, FrameLoopSoundTest,
                         ::testing::Values(SoundStartCase{"Wanted", true, true, true},
                                           SoundStartCase{"WantedWithoutAnOutput", true, false, false},
                                           SoundStartCase{"NoSound", false, true, false}),
                         [](const ::testing::TestParamInfo<SoundStartCase>& test) { return test.param.name; });

TEST_F(AppWindowTest, AnExceptionFromAStateTearsTheWindowDownOnItsWayOut)
{
    CWindowTestState::Get().throwOnKey = true;
    platform.PostAt(40, WM_KEYDOWN, VK_RETURN);

    // EXPECT rather than ASSERT: the test goes on after a failure, so the flag below is reset in
    // either case and no later test's key throws.
    EXPECT_THROW(RunFrameLoop(StartupOptions{}, &CWindowTestState::Instance), CException);

    CWindowTestState::Get().throwOnKey = false;
    // Ends the test on a shorter list, where size() - 2 would wrap round to a huge index.
    ASSERT_GE(platform.calls.size(), 2u);
    EXPECT_EQ(platform.calls[platform.calls.size() - 2], "DestroyRenderingContext");
    EXPECT_EQ(platform.calls.back(), "DestroyMainWindow");
    // The first frame at once and the one at 30; the key at 40 throws.
    EXPECT_EQ(platform.swaps, 2);
}
}  // namespace
