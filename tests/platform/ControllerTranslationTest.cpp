/*
 * Drives a virtual SDL controller through CSdlControllers and CSdlEventTranslator and checks the
 * key messages that come out. A case is a list of steps: Run changes the virtual joystick or
 * queues an event, then Pump polls the controllers, drains SDL's queue through both objects and
 * asks for due repeats. The messages of all steps gather in one vector, compared whole and in
 * order at the end. Ticks come from the steps and not from the clock, so a delay of 500 ms costs
 * no waiting. The last test feeds the same two classes from a script file instead.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/EventTranslation.h"
#include "platform/sdl/ScriptedController.h"
#include "platform/sdl/SdlControllers.h"
#include "tests/platform/ControllerCases.h"

namespace
{
// What happens to the controller at a tick; every step ends with a pump, whose
// events are stamped with that tick, and a look for due repeats.
struct Step
{
    enum class Kind
    {
        Button,
        Axis,
        Detach,
        FocusLost,
        Pump,
    };
    Kind kind;
    // The tick in milliseconds that stands in for SDL's own time stamp. Steps are written in
    // rising order, as the repeats are reckoned from it.
    uint32_t at;
    int code = 0;   // button or axis
    int value = 0;  // pressed, or the axis position
};

Step Press(uint32_t at, SDL_GameControllerButton button)
{
    return {Step::Kind::Button, at, button, SDL_PRESSED};
}
Step Release(uint32_t at, SDL_GameControllerButton button)
{
    return {Step::Kind::Button, at, button, SDL_RELEASED};
}
Step Axis(uint32_t at, SDL_GameControllerAxis axis, int value)
{
    return {Step::Kind::Axis, at, axis, value};
}
Step Detach(uint32_t at)
{
    // The code and value stay 0 through their default initialisers; Run reads neither for this
    // kind.
    return {Step::Kind::Detach, at};
}
Step FocusLost(uint32_t at)
{
    return {Step::Kind::FocusLost, at};
}
// Nothing changes on the controller, but time moves on: the pump at this tick gives a repeat if
// one is due.
Step At(uint32_t at)
{
    return {Step::Kind::Pump, at};
}

using SdlCase = ControllerCase<Step>;

// A virtual controller of SDL's, opened through the game's own controller code,
// its events translated by the game's own event translation with a repeat of
// 500 ms, then 33 ms.
class ControllerTranslationTest : public ::testing::TestWithParam<SdlCase>
{
protected:
    // The controllers are started before the virtual one is attached, so its arrival is met by
    // Pump(0) like that of a controller plugged in during play. A fatal failure here makes
    // googletest skip the test body, though TearDown still runs.
    void SetUp() override
    {
        controllers.Start();
        translator.SetKeyRepeat(500, 33);
        joystick = AttachVirtualController();
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        Pump(0);  // the controller is reported, and opened
        // SDL finds a controller by instance id only once it has been opened as a game controller.
        // The test holds just a joystick handle, so a result here shows that OnEvent did the
        // opening.
        ASSERT_NE(SDL_GameControllerFromInstanceID(SDL_JoystickInstanceID(joystick)), nullptr)
            << "the game did not open SDL's virtual controller as a game controller";
    }

    void TearDown() override
    {
        DetachVirtualController(joystick);
        // Stop must come before SDL_Quit, which shuts down the subsystems the controllers use.
        // Quitting after each case also keeps its leftover events from the next one.
        controllers.Stop();
        SDL_Quit();
    }

    void Pump(uint32_t at)
    {
        controllers.Poll();
        SDL_Event event;
        while (SDL_PollEvent(&event))
        {
            controllers.OnEvent(event);
            // SDL stamped the event with real time, which would make the repeats depend on how
            // fast the test runs. The stamp lies in the part common to every event type, so one
            // assignment serves them all.
            event.common.timestamp = at;
            translator.Translate(event, out);
        }
        // Asked only after the queue is empty, so a release at this very tick is known before a
        // repeat could be given for its key.
        translator.RepeatHeldKeys(at, out);
    }

    // The asserts leave only this function, and skip its pump; the caller has to check for a fatal
    // failure itself.
    void Run(const Step& step)
    {
        switch (step.kind)
        {
            case Step::Kind::Button:
                // This only sets the virtual device's state; the event appears when SDL next
                // updates its joysticks, which the pump below brings about. The game controller's
                // button number is used directly as the joystick's, so the virtual controller has
                // to number its buttons alike.
                ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, step.code, static_cast<Uint8>(step.value)), 0);
                break;
            case Step::Kind::Axis:
                ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick, step.code, static_cast<Sint16>(step.value)), 0);
                break;
            case Step::Kind::Detach:
                DetachVirtualController(joystick);
                break;
            case Step::Kind::FocusLost:
            {
                SDL_Event event{};
                event.type = SDL_WINDOWEVENT;
                event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
                // SDL copies the event into its queue, so the local one may go out of scope before
                // the pump reads it.
                SDL_PushEvent(&event);
                break;
            }
            case Step::Kind::Pump:
                break;
        }
        Pump(step.at);
    }

    CSdlControllers controllers;
    CSdlEventTranslator translator;
    SDL_Joystick* joystick = nullptr;  // the test's own handle, to set the buttons
    // Pump(0) in SetUp writes here too, so opening a controller must give no message or every case
    // would fail.
    std::vector<PlatformMessage> out;
};

TEST_P(ControllerTranslationTest, GivesTheKeysTheInputsStandFor)
{
    for (const Step& step : GetParam().steps)
    {
        SCOPED_TRACE("at " + std::to_string(step.at));
        ASSERT_NO_FATAL_FAILURE(Run(step));
    }
    EXPECT_EQ(out, GetParam().messages);
}

// In the first case the press at 0 repeats at 500, 533 and 566; 499 and 532 are each one tick
// early, and the release at 580 comes before 599. Where stick and pad share a key, the pad's press
// at 100 gives no second Down, the stick's return at 200 gives no Up, and the repeat still comes
// at 500, counted from the stick's push at 0. On losing the focus the Ups precede WM_KILLFOCUS,
// and the real releases later give nothing.
INSTANTIATE_TEST_SUITE_P(
    Controller, ControllerTranslationTest,
    ::testing::Values(
        SdlCase{"a held direction repeats after the delay, then at the rate, until let go",
                {Press(0, SDL_CONTROLLER_BUTTON_DPAD_DOWN), At(499), At(500), At(532), At(533), At(566),
                 Release(580, SDL_CONTROLLER_BUTTON_DPAD_DOWN), At(2000)},
                {Down(VK_DOWN), Repeat(VK_DOWN), Repeat(VK_DOWN), Repeat(VK_DOWN), Up(VK_DOWN)}},
        SdlCase{"each direction of the pad",
                {Press(0, SDL_CONTROLLER_BUTTON_DPAD_LEFT), Release(10, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
                 Press(20, SDL_CONTROLLER_BUTTON_DPAD_RIGHT), Release(30, SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
                 Press(40, SDL_CONTROLLER_BUTTON_DPAD_UP), Release(50, SDL_CONTROLLER_BUTTON_DPAD_UP)},
                {Down(VK_LEFT), Up(VK_LEFT), Down(VK_RIGHT), Up(VK_RIGHT), Down(VK_UP), Up(VK_UP)}},
        SdlCase{"A turns, B and Back escape, Start enters, and buttons do not repeat",
                {Press(0, SDL_CONTROLLER_BUTTON_A), At(1000), Release(1010, SDL_CONTROLLER_BUTTON_A),
                 Press(1100, SDL_CONTROLLER_BUTTON_B), Release(1110, SDL_CONTROLLER_BUTTON_B),
                 Press(1200, SDL_CONTROLLER_BUTTON_BACK), Press(1210, SDL_CONTROLLER_BUTTON_START), At(3000),
                 Release(3010, SDL_CONTROLLER_BUTTON_START), Release(3020, SDL_CONTROLLER_BUTTON_BACK)},
                {Down(VK_UP), Up(VK_UP), Down(VK_ESCAPE), Up(VK_ESCAPE), Down(VK_ESCAPE), Down(VK_RETURN),
                 Up(VK_RETURN), Up(VK_ESCAPE)}},
        SdlCase{"B and Back hold one Escape until both are let go",
                {Press(0, SDL_CONTROLLER_BUTTON_B), Press(10, SDL_CONTROLLER_BUTTON_BACK),
                 Release(20, SDL_CONTROLLER_BUTTON_B), Release(30, SDL_CONTROLLER_BUTTON_BACK)},
                {Down(VK_ESCAPE), Up(VK_ESCAPE)}},
        SdlCase{
            "the other buttons, the triggers and the right stick give nothing",
            {Press(0, SDL_CONTROLLER_BUTTON_X), Press(10, SDL_CONTROLLER_BUTTON_Y),
             Press(20, SDL_CONTROLLER_BUTTON_GUIDE), Press(30, SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
             Axis(40, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767), Axis(50, SDL_CONTROLLER_AXIS_RIGHTX, -32768), At(1000)},
            {}},
        SdlCase{"the left stick: nothing within the dead zone; pushed, a direction that repeats",
                {Axis(0, SDL_CONTROLLER_AXIS_LEFTX, CControllerKeys::kStickDeadZone - 1000),
                 Axis(10, SDL_CONTROLLER_AXIS_LEFTX, CControllerKeys::kStickPushed - 1000), At(1000),
                 Axis(1100, SDL_CONTROLLER_AXIS_LEFTX, CControllerKeys::kStickPushed + 1000), At(1600),
                 // Eased off, but out of the dead zone: still held.
                 Axis(1610, SDL_CONTROLLER_AXIS_LEFTX, CControllerKeys::kStickDeadZone + 1000), At(1633),
                 Axis(1640, SDL_CONTROLLER_AXIS_LEFTX, CControllerKeys::kStickDeadZone - 1000), At(3000)},
                {Down(VK_RIGHT), Repeat(VK_RIGHT), Repeat(VK_RIGHT), Up(VK_RIGHT)}},
        SdlCase{"the left stick's y axis grows downwards",
                {Axis(0, SDL_CONTROLLER_AXIS_LEFTY, -30000), Axis(10, SDL_CONTROLLER_AXIS_LEFTY, 30000),
                 Axis(20, SDL_CONTROLLER_AXIS_LEFTY, 0), Axis(30, SDL_CONTROLLER_AXIS_LEFTX, -30000),
                 Axis(40, SDL_CONTROLLER_AXIS_LEFTX, 0)},
                {Down(VK_UP), Up(VK_UP), Down(VK_DOWN), Up(VK_DOWN), Down(VK_LEFT), Up(VK_LEFT)}},
        SdlCase{"the stick and the pad holding the same key",
                {Axis(0, SDL_CONTROLLER_AXIS_LEFTY, 30000), Press(100, SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                 Axis(200, SDL_CONTROLLER_AXIS_LEFTY, 0), At(500), Release(510, SDL_CONTROLLER_BUTTON_DPAD_DOWN)},
                {Down(VK_DOWN), Repeat(VK_DOWN), Up(VK_DOWN)}},
        SdlCase{"a disconnect while a direction is held lets it go",
                {Press(0, SDL_CONTROLLER_BUTTON_DPAD_LEFT), At(500), Detach(510), At(2000)},
                {Down(VK_LEFT), Repeat(VK_LEFT), Up(VK_LEFT)}},
        SdlCase{"losing the focus lets go of what is held",
                {Press(0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT), Press(10, SDL_CONTROLLER_BUTTON_START), FocusLost(100),
                 At(1000), Release(1100, SDL_CONTROLLER_BUTTON_DPAD_RIGHT), Release(1110, SDL_CONTROLLER_BUTTON_START)},
                {Down(VK_RIGHT), Down(VK_RETURN), Up(VK_RIGHT), Up(VK_RETURN), {WM_KILLFOCUS, 0, 0}}}),
    ControllerCaseName());
// The end-to-end tests' scripted controller, made by the factory the controllers
// are given when they start: each reading of the controllers carries out one
// line added to the script, and the translation sees what it did as it would a
// real controller's.
TEST(ScriptedControllerTest, TheFactorysControllerPlaysItsScriptOneLineAReading)
{
    std::string script = ::testing::TempDir() + "kolvane-controller-XXXXXX";
    // Replaces the six X's in place and creates the file, so the string holds the real path
    // afterwards. Only the path is needed, hence the close.
    const int file = mkstemp(&script[0]);
    ASSERT_GE(file, 0);
    close(file);
    int made = 0;
    CSdlControllers controllers(
        [&]
        {
            ++made;
            return CreateScriptedController(script);
        });
    CSdlEventTranslator translator;
    controllers.Start();
    EXPECT_EQ(made, 1);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the first reading.
    std::ofstream(script, std::ios::app) << "attach\npress a\nrelease a\ndetach\n";

    std::vector<PlatformMessage> out;
    // A reading may give no message, as for the attach line, so the loop runs until both have
    // come. The limit of 100 ends the test if they never do.
    for (int reading = 0; reading < 100 && out.size() < 2; ++reading)
    {
        controllers.Poll();
        SDL_Event event;
        while (SDL_PollEvent(&event))
        {
            controllers.OnEvent(event);
            translator.Translate(event, out);
        }
    }
    EXPECT_EQ(out, (std::vector<PlatformMessage>{Down(VK_UP), Up(VK_UP)}));
    controllers.Stop();
    SDL_Quit();
    unlink(script.c_str());
}
}  // namespace
