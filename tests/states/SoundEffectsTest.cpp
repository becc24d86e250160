/*
 * Drives the screens with keys, timer steps and row removals, and compares the complete list of
 * sounds that the scripted platform notes with the list expected. A table pairs a preparation,
 * whose sounds are thrown away, with an event, whose sounds must match in number and order. Small
 * functions that return functions let one step serve as preparation in one case and as event in
 * another. The screens, clock and sound record are shared by these cases, so a case first brings
 * the screen it needs into a known state. The last two tests leave the screens out and check
 * loading and playing on a platform of their own.
 */
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/GameMatrix.h"
#include "game/MultiplierBar.h"
#include "game/Tetrad.h"
#include "states/HighScoreState.h"
#include "states/MenuState.h"
#include "states/PlayState.h"
#include "states/SoundEffects.h"
#include "tests/states/ScreensTest.h"

namespace
{
using Effects = std::vector<std::string>;

// The screens driven to just before an event, so that what the scripted sound
// hears next is that event's own effect.
class SoundEventsTest : public ScreensTest
{
public:
    using ScreensTest::Frame;
    using ScreensTest::platform;
    using ScreensTest::Press;
    using ScreensTest::Type;

    // Null until StartGame; Matrix and Falling dereference it, so a game must be started first.
    CPlayState* play = nullptr;

    CGameMatrix& Matrix() { return play->GetMatrix(); }
    CTetrad& Falling() { return *Matrix().GetCurrentTetrad(); }

    void EnterMenu() { switcher.SwitchTo(CMenuState::Instance(&switcher)); }

    // A new game whose falling tetrad turns (the square turns without a change).
    void StartGame()
    {
        // Other tests move the shared clock too, so a new game starts from a fixed time.
        platform.now = 10000;
        play = CPlayState::Instance(&switcher);
        // At least one Reset is needed, because the single play screen may still hold the game of
        // an earlier test. It repeats while the tetrad has colour 4, the square.
        do play->Reset();
        while (Falling().GetColour() == 4);
        switcher.SwitchTo(play);
    }

    // Cell value 1 is filled and 0 empty. The default gapColumn of -1 matches no column, so the
    // rows become full; a gapColumn of 0 leaves one hole at the left of each row.
    void FillRows(int first, int last, int gapColumn = -1)
    {
        for (int row = first; row <= last; ++row)
            for (int column = 0; column < CGameMatrix::kColumns; ++column)
                Matrix().SetCell(column, row, column == gapColumn ? 0 : 1);
    }

    // Lets the tetrad fall to where the next step locks it, without a sound.
    void LowerToTheBottom()
    {
        // Moves the tetrad itself rather than pressing a key, which would play the move effect.
        // The first refused move ends the loop.
        while (Falling().TryMoveDown())
        {
        }
    }

    // Locks the falling tetrad onto `rows` full rows at the bottom.
    void LockOntoFullRows(int rows)
    {
        // With rows = 2 this fills kRows - 2 and kRows - 1. It comes before the lowering, so that
        // the tetrad comes to rest on top of the full rows.
        FillRows(CGameMatrix::kRows - rows, CGameMatrix::kRows - 1);
        LowerToTheBottom();
        Press(VK_DOWN);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(Matrix().IsRemovingLines());
    }

    // Every row all but full, under the falling tetrad too: whatever the shapes,
    // it locks where it is and the next has no room.
    void LockWhereTheNextHasNoRoom()
    {
        // The hole in column 0 keeps the rows incomplete, so the lock ends the game instead of
        // starting a removal.
        FillRows(0, CGameMatrix::kRows - 1, 0);
        Press(VK_DOWN);
        ASSERT_TRUE(play->IsGameOver());
    }

    void StepByTheTimer()
    {
        // The cast drops any fraction and the added 1 carries the clock past the interval: 500.5
        // gives 501 after the last step.
        platform.now = Matrix().GetLastStepTick() + static_cast<uint32_t>(Matrix().GetFallInterval()) + 1;
        play->OnUpdate(platform.now);
    }

    void EnterHighScoresWith(uint32_t score)
    {
        CHighScoreState* scores = CHighScoreState::Instance(&switcher);
        // Handed over before the switch, so that the screen opens already asking for a name.
        scores->SetPendingScore(score);
        switcher.SwitchTo(scores);
        ASSERT_TRUE(scores->IsEnteringName());
    }
};

struct SoundCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::function<void(SoundEventsTest&)> prepare;  // gets ready, silently or not
    std::function<void(SoundEventsTest&)> event;    // the event that is heard
    // In the order heard; empty means silence. Besides file names, the sound record can hold "stop
    // all".
    Effects expected;
};

// Found by GoogleTest when it describes a parameter; otherwise the struct would be printed as raw
// bytes.
void PrintTo(const SoundCase& param, std::ostream* out)
{
    *out << param.name;
}

class SoundOfEachEventTest : public SoundEventsTest, public ::testing::WithParamInterface<SoundCase>
{
};

TEST_P(SoundOfEachEventTest, PlaysItsOwnEffectAndNothingElse)
{
    GetParam().prepare(*this);
    // Drops what the preparation played, and whatever earlier tests left in the shared record.
    platform.sound.played.clear();
    GetParam().event(*this);
    EXPECT_EQ(platform.sound.played, GetParam().expected);
}

// For cases whose event starts the game itself, which also shows that starting one is silent.
void Nothing(SoundEventsTest&) {}
void Menu(SoundEventsTest& t)
{
    t.EnterMenu();
}
void Game(SoundEventsTest& t)
{
    t.StartGame();
}
// The keys are captured by value, since the function runs long after the argument is gone. Each
// key goes to the screen active at that moment.
std::function<void(SoundEventsTest&)> Keys(std::vector<uint32_t> keys)
{
    return [keys](SoundEventsTest& t)
    {
        for (uint32_t key : keys) t.Press(key);
    };
}
// As an event its lock and row effects are heard; as a preparation it leaves the rows blinking.
std::function<void(SoundEventsTest&)> Rows(int count)
{
    return [count](SoundEventsTest& t)
    {
        t.StartGame();
        t.LockOntoFullRows(count);
    };
}
// Reports single rows straight to the play screen, so no tetrad has to lock. A game must already
// be started.
std::function<void(SoundEventsTest&)> Removals(int count)
{
    return [count](SoundEventsTest& t)
    {
        for (int i = 0; i < count; ++i) t.play->OnRowsCleared(1);
    };
}

// TenthLine prepares 4 + 4 + 1 = 9 lines in three removals, so the next one raises both level and
// multiplier. Nine single removals already bring the multiplier to its top, so there the tenth
// line plays only the level effect, and an eleventh plays nothing.
const SoundCase kCases[] = {
    {"MenuDown", Menu, Keys({VK_DOWN}), {"MenuMove.wav"}},
    {"MenuUp", Menu, Keys({VK_UP}), {"MenuMove.wav"}},
    {"MenuNewGame", Menu, Keys({VK_RETURN}), {"stop all", "MenuChoose.wav"}},
    {"MenuResumeGame",
     [](SoundEventsTest& t) { Game(t), t.Press(VK_ESCAPE), t.Press(VK_DOWN); },
     Keys({VK_RETURN}),
     {"MenuChoose.wav"}},
    {"MenuHighScores", [](SoundEventsTest& t) { Menu(t), t.Press(VK_DOWN); }, Keys({VK_RETURN}), {"MenuChoose.wav"}},
    {"MenuOtherKeys", Menu, Keys({VK_LEFT, VK_RIGHT, VK_ESCAPE, 'A'}), {}},

    {"Left", Game, Keys({VK_LEFT}), {"TetradMove.wav"}},
    {"Right", Game, Keys({VK_RIGHT}), {"TetradMove.wav"}},
    {"LeftAtTheWall",
     [](SoundEventsTest& t)
     {
         t.StartGame();
         // Stops at the first refusal, so the key that follows has no room whatever the tetrad's
         // shape.
         while (t.Falling().TryMoveLeft())
         {
         }
     },
     Keys({VK_LEFT}),
     {}},
    {"RightAtTheWall",
     [](SoundEventsTest& t)
     {
         t.StartGame();
         while (t.Falling().TryMoveRight())
         {
         }
     },
     Keys({VK_RIGHT}),
     {}},
    {"Turn",
     [](SoundEventsTest& t) { Game(t), t.Falling().TryMoveDown(), t.Falling().TryMoveDown(); },
     Keys({VK_UP}),
     {"Turn.wav"}},
    {"TurnWithoutRoom",
     [](SoundEventsTest& t) { Game(t), t.FillRows(0, CGameMatrix::kRows - 1); },
     Keys({VK_UP}),
     {"TurnRefused.wav"}},
    {"MovesWithoutRoom",
     [](SoundEventsTest& t) { Game(t), t.FillRows(0, CGameMatrix::kRows - 1); },
     Keys({VK_LEFT, VK_RIGHT}),
     {}},
    {"DownInTheOpen", Game, Keys({VK_DOWN}), {"TetradMove.wav"}},
    {"DownOntoTheFloor", [](SoundEventsTest& t) { Game(t), t.LowerToTheBottom(); }, Keys({VK_DOWN}), {"Lock.wav"}},
    {"DownFillingOneRow", Nothing, Rows(1), {"Lock.wav", "Rows1.wav"}},
    {"DownFillingTwoRows", Nothing, Rows(2), {"Lock.wav", "Rows2.wav"}},
    {"DownFillingThreeRows", Nothing, Rows(3), {"Lock.wav", "Rows3.wav"}},
    {"DownFillingFourRows", Nothing, Rows(4), {"Lock.wav", "Rows4.wav"}},
    {"KeysWhileRowsBlink", Rows(1), Keys({VK_DOWN, VK_LEFT, VK_RIGHT, VK_UP}), {}},
    {"TimerStepInTheOpen", Game, [](SoundEventsTest& t) { t.StepByTheTimer(); }, {}},
    {"TimerStepOntoTheFloor",
     [](SoundEventsTest& t) { Game(t), t.LowerToTheBottom(); },
     [](SoundEventsTest& t) { t.StepByTheTimer(); },
     {"Lock.wav"}},
    {"BlinkEndsAndRowsGo",
     Rows(1),
     [](SoundEventsTest& t)
     {
         // The clock stands still during these frames, so no timer step can add a sound of its
         // own.
         for (int frame = 0; frame < 10; ++frame) t.Frame();
         ASSERT_FALSE(t.Matrix().IsRemovingLines());
     },
     {"MultiplierUp.wav"}},
    {"TenthLine",
     [](SoundEventsTest& t) { Game(t), t.play->OnRowsCleared(4), t.play->OnRowsCleared(4), Removals(1)(t); },
     Removals(1),
     {"LevelUp.wav", "MultiplierUp.wav"}},
    {"TenthLineAtTheTopMultiplier", [](SoundEventsTest& t) { Game(t), Removals(9)(t); }, Removals(1), {"LevelUp.wav"}},
    {"RemovalAtTheTopMultiplier", [](SoundEventsTest& t) { Game(t), Removals(10)(t); }, Removals(1), {}},
    {"MultiplierRunsOut",
     [](SoundEventsTest& t) { Game(t), Removals(1)(t); },
     [](SoundEventsTest& t)
     {
         // One removal has raised the multiplier to 2, so the clock moves on by exactly the budget
         // for 2.
         t.platform.now += CMultiplierBar::GetBudget(2);
         t.play->OnUpdate(t.platform.now);
     },
     {"MultiplierDown.wav"}},
    {"LockWhereTheNextHasNoRoom",
     Game,
     [](SoundEventsTest& t) { t.LockWhereTheNextHasNoRoom(); },
     {"Lock.wav", "GameOver.wav"}},
    {"KeysAndTimerAfterGameOver",
     [](SoundEventsTest& t) { Game(t), t.LockWhereTheNextHasNoRoom(); },
     [](SoundEventsTest& t)
     {
         // Return is left out because after a game over it leads on to the high scores.
         Keys({VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN})(t);
         t.StepByTheTimer();
         t.Frame();
     },
     {}},

    {"NameSaved",
     [](SoundEventsTest& t) { t.EnterHighScoresWith(500), t.Type('A'); },
     Keys({VK_RETURN}),
     {"NameSaved.wav"}},
    {"NameNotSaved",
     [](SoundEventsTest& t)
     {
         // A folder where the score file would go: the table cannot be replaced.
         std::filesystem::create_directory("HighScores.txt");
         // Same score and name as in NameSaved, so only the folder in the file's place accounts
         // for the silence.
         t.EnterHighScoresWith(500), t.Type('A');
     },
     Keys({VK_RETURN}),
     {}},
    {"NameTyped",
     [](SoundEventsTest& t) { t.EnterHighScoresWith(500); },
     [](SoundEventsTest& t) { t.Type('A'), t.Press(VK_BACK); },
     {}},
};

INSTANTIATE_TEST_SUITE_P(Events, SoundOfEachEventTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SoundCase>& test) { return test.param.name; });

TEST(SoundEffectFilesTest, EveryEffectIsLoadedFromItsOwnFileBesideThePictures)
{
    CScriptedPlatform platform;
    CSoundEffects().Load();
    // An ASSERT, because the loop below indexes the list up to this count.
    ASSERT_EQ(platform.sound.loaded.size(), static_cast<size_t>(kSoundEffectCount));
    for (int i = 0; i < kSoundEffectCount; ++i)
        EXPECT_EQ(platform.sound.loaded[i], GetSoundEffectFile(static_cast<ESoundEffect>(i)));
}

TEST(SoundEffectFilesTest, AnEffectThatCannotBeLoadedStaysSilentAndTheOthersPlay)
{
    CScriptedPlatform platform;
    // Set before Load, which is when a missing file is noticed.
    platform.sound.missing = {"Lock.wav"};
    CSoundEffects effects;
    effects.Load();
    effects.Play(ESoundEffect::Lock);
    effects.Play(ESoundEffect::Rows1);
    // Comparing the whole list shows both that Lock stayed silent and that Rows1 still played.
    EXPECT_EQ(platform.sound.played, Effects{"Rows1.wav"});
}
}  // namespace
