/*
 * Drives a real window and its screens with made-up SDL events to check what losing the focus or
 * being minimised does to each screen, and how the sounds of a held key are marked. Every key and
 * window event goes through Deliver, which translates it and hands the resulting messages to the
 * window. The tests then read the outcome from the switcher's active screen, the play field and
 * the sounds recorded by the scripted platform.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/AppWindow.h"
#include "game/GameMatrix.h"
#include "platform/MessageCodes.h"
#include "platform/freetype/FreeTypeFonts.h"
#include "platform/sdl/EventTranslation.h"
#include "states/HighScoreState.h"
#include "states/MenuState.h"
#include "states/PlayState.h"
#include "states/SoundEffects.h"
#include "states/StateSwitcher.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TempFolder.h"

namespace
{
// The situation a case has to reach before its window event is sent; the switch in the test holds
// the steps to each one.
enum class EScreen
{
    Play,
    Menu,
    GameOver,
    NameEntry,
};

struct FocusCase
{
    // Becomes the last part of the test's name, so it must be unique among the rows and use only
    // letters, digits and underscores.
    std::string name;
    EScreen screen;
    Uint8 windowEvent;
    bool pauseOnFocusLoss;
    // Whether the menu should be active after the event; if false, the screen from before must
    // still be there.
    bool toMenu;
};

void PrintTo(const FocusCase& c, std::ostream* out)
{
    *out << c.name;
}

// The game's window and screens on a headless context, the real fonts and the
// test pictures, with SDL's window events put through the real translation and
// the window's message handling, as the SDL back end and the frame loop do. Each
// case runs in a process of its own, so the single screens start afresh.
class WindowScreensTest : public ::testing::Test
{
protected:
    WindowScreensTest()
    {
        // A symbolic link stores its target as given, so the data path must be absolute: a
        // relative one would be resolved from the temporary folder. Two entries with the same file
        // name would make create_symlink throw.
        for (const auto& item : std::filesystem::directory_iterator(KOLVANE_STATES_TEST_DATA))
            if (item.path().extension() != ".py")
                std::filesystem::create_symlink(item.path(), folder.Path() / item.path().filename());
        const std::filesystem::path font = std::filesystem::path(KOLVANE_ASSETS_DIR) / "01 Digitall.ttf";
        std::filesystem::create_symlink(font, folder.Path() / font.filename());
        platform.fonts = &fonts;
        window = std::make_unique<CAppWindow>(false);
        Switcher().GetSoundEffects().Load();
    }

    CStateSwitcher& Switcher() { return window->GetSwitcher(); }
    CPlayState* Play() { return CPlayState::Instance(&Switcher()); }
    // Copies the field column by column in a fixed order, so two snapshots are equal only if every
    // cell holds the same value in the same place.
    std::vector<int> Cells()
    {
        std::vector<int> cells;
        for (int column = 0; column < CGameMatrix::kColumns; ++column)
            for (int row = 0; row < CGameMatrix::kRows; ++row)
                cells.push_back(Play()->GetMatrix().GetCell(column, row));
        return cells;
    }

    // One SDL event may yield several messages or none, and they are handled in the order given.
    // The translator is a member, so whatever it remembers carries over from one event to the
    // next.
    void Deliver(const SDL_Event& event)
    {
        std::vector<PlatformMessage> messages;
        translator.Translate(event, messages);
        for (const PlatformMessage& m : messages) window->HandleMessage(m.message, m.wParam, m.lParam);
    }
    void PressKey(SDL_Keycode key)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        Deliver(event);
        event.type = SDL_KEYUP;
        Deliver(event);
    }
    // The count leaves out the first press: 3 repeats deliver four key-downs, the last three
    // flagged as repeats, and then one key-up.
    void HoldKey(SDL_Keycode key, int repeats)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        Deliver(event);
        event.key.repeat = 1;
        for (int i = 0; i < repeats; ++i) Deliver(event);
        event.type = SDL_KEYUP;
        event.key.repeat = 0;
        Deliver(event);
    }
    void WindowEvent(Uint8 what)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        Deliver(event);
    }

    CHeadlessGL gl;
    CTempFolder folder;
    CFreeTypeFonts fonts;
    CScriptedPlatform platform;
    CSdlEventTranslator translator;
    // Held by pointer so that it can be made in the constructor's body, after the folder is filled
    // and the fonts are set. Declared last, it is destroyed first, while the context, fonts and
    // platform still exist.
    std::unique_ptr<CAppWindow> window;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class FocusLossTest : public WindowScreensTest, public ::testing::WithParamInterface<FocusCase>
{
};

// The service decides how often a repeated effect sounds; the screens only say
// which starts come from a key's auto-repeat.
TEST_F(WindowScreensTest, AHeldKeyAsksForItsRepeatsSoundsAsRepeats)
{
    PressKey(SDLK_RETURN);  // "New game"
    ASSERT_EQ(Switcher().Active(), Play());
    // Drops the sounds made on the way into the game, so index 0 below belongs to the first
    // key-down.
    platform.sound.played.clear();
    HoldKey(SDLK_DOWN, 3);
    ASSERT_GE(platform.sound.played.size(), 4u);
    EXPECT_EQ(platform.sound.played[0], "TetradMove.wav");
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    for (size_t i = 1; i < platform.sound.played.size(); ++i)
        EXPECT_EQ(platform.sound.played[i].rfind("repeat: ", 0), 0u) << platform.sound.played[i];
    // A fresh press afterwards is a press again.
    platform.sound.played.clear();
    PressKey(SDLK_DOWN);
    EXPECT_EQ(platform.sound.played, std::vector<std::string>{"TetradMove.wav"});
}

TEST_P(FocusLossTest, SendsOnlyARunningGameToTheMenuToBeResumed)
{
    const FocusCase& c = GetParam();
    window->SetPauseOnFocusLoss(c.pauseOnFocusLoss);
    ASSERT_EQ(Switcher().Active(), CMenuState::Instance(&Switcher()));
    PressKey(SDLK_RETURN);  // "New game"
    ASSERT_EQ(Switcher().Active(), Play());
    PressKey(SDLK_LEFT);
    // The screen that must be active before the window event, and after it too when the case does
    // not lead to the menu. A finished game keeps Play() here, since game over is a condition of
    // the play screen and not a screen of its own.
    CGameState* expected = Play();
    switch (c.screen)
    {
        case EScreen::Play:
            break;
        case EScreen::Menu:
            PressKey(SDLK_ESCAPE);
            expected = CMenuState::Instance(&Switcher());
            break;
        case EScreen::GameOver:
            // The limit of 2000 presses keeps the loop from running forever if the game never
            // ends; the assertion after it then reports that.
            for (int i = 0; i < 2000 && !Play()->IsGameOver(); ++i) PressKey(SDLK_DOWN);
            ASSERT_TRUE(Play()->IsGameOver());
            break;
        case EScreen::NameEntry:
        {
            CHighScoreState* scores = CHighScoreState::Instance(&Switcher());
            // The score is set before the switch, and the assertion confirms that the screen then
            // asks for a name.
            scores->SetPendingScore(1234);
            Switcher().SwitchTo(scores);
            ASSERT_TRUE(scores->IsEnteringName());
            PressKey(SDLK_a);
            // The character is passed straight to the screen, apart from the key press. The name
            // is later expected to be exactly "A", so the key press alone must not add a letter.
            scores->OnChar('A');
            expected = scores;
            break;
        }
    }
    ASSERT_EQ(Switcher().Active(), expected);
    const std::vector<int> cells = Cells();
    // Kept as a pointer: the check at the end asks for the very same piece object, not just one
    // that looks alike.
    const CTetrad* falling = Play()->GetMatrix().GetCurrentTetrad();
    const size_t sounds = platform.sound.played.size();

    WindowEvent(c.windowEvent);

    EXPECT_EQ(platform.sound.played.size(), sounds) << "no sound of its own";
    if (!c.toMenu)
    {
        EXPECT_EQ(Switcher().Active(), expected);
        if (c.screen == EScreen::NameEntry)
        {
            EXPECT_TRUE(CHighScoreState::Instance(&Switcher())->IsEnteringName());
            EXPECT_EQ(CHighScoreState::Instance(&Switcher())->GetName(), "A");
        }
        return;
    }
    ASSERT_EQ(Switcher().Active(), CMenuState::Instance(&Switcher()));
    // "Resume game" is chosen already, and the game goes on where it stood.
    EXPECT_EQ(CMenuState::Instance(&Switcher())->GetSelectedItem(), CMenuState::ResumeGame);
    PressKey(SDLK_RETURN);
    EXPECT_EQ(Switcher().Active(), Play());
    EXPECT_FALSE(Play()->IsGameOver());
    // The test runs no frames of its own between the two snapshots, so a difference here points to
    // leaving or resuming the game.
    EXPECT_EQ(Cells(), cells);
    EXPECT_EQ(Play()->GetMatrix().GetCurrentTetrad(), falling);
}

// The rows with pauseOnFocusLoss false show that the setting covers minimising as well as losing
// the focus. PlayGainsTheFocus has a running game and the setting on, yet must stay in play, so
// not just any window event leads to the menu.
INSTANTIATE_TEST_SUITE_P(
    Screens, FocusLossTest,
    ::testing::Values(FocusCase{"PlayLosesTheFocus", EScreen::Play, SDL_WINDOWEVENT_FOCUS_LOST, true, true},
                      FocusCase{"PlayIsMinimised", EScreen::Play, SDL_WINDOWEVENT_MINIMIZED, true, true},
                      FocusCase{"MenuLosesTheFocus", EScreen::Menu, SDL_WINDOWEVENT_FOCUS_LOST, true, false},
                      FocusCase{"GameOverLosesTheFocus", EScreen::GameOver, SDL_WINDOWEVENT_FOCUS_LOST, true, false},
                      FocusCase{"GameOverIsMinimised", EScreen::GameOver, SDL_WINDOWEVENT_MINIMIZED, true, false},
                      FocusCase{"NameEntryLosesTheFocus", EScreen::NameEntry, SDL_WINDOWEVENT_FOCUS_LOST, true, false},
                      FocusCase{"PlayKeepsPlayingWhenAskedTo", EScreen::Play, SDL_WINDOWEVENT_FOCUS_LOST, false, false},
                      FocusCase{"PlayMinimisedKeepsPlayingWhenAskedTo", EScreen::Play, SDL_WINDOWEVENT_MINIMIZED, false,
                                false},
                      FocusCase{"PlayGainsTheFocus", EScreen::Play, SDL_WINDOWEVENT_FOCUS_GAINED, true, false}),
    [](const ::testing::TestParamInfo<FocusCase>& caseInfo) { return caseInfo.param.name; });
}  // namespace
