/*
 * Drives the main menu with key presses and checks which item is selected, which screen is active
 * and what is drawn. The fixture enters the menu before each test, and its helpers start a game
 * from there or play one to its end. Menu and play screen are fetched through Instance with the
 * same switcher, so a game started in one step is still there for a later step to resume. That
 * game decides which items can be reached: "Resume game" is skipped unless one is in progress.
 */
#include <vector>

#include "game/GameMatrix.h"
#include "game/MultiplierBar.h"
#include "game/Tetrad.h"
#include "states/HighScoreState.h"
#include "states/MenuState.h"
#include "states/PlayState.h"
#include "tests/states/ScreensTest.h"

namespace
{
class MenuStateTest : public ScreensTest
{
protected:
    CMenuState* menu = nullptr;

    void SetUp() override
    {
        menu = CMenuState::Instance(&switcher);
        switcher.SwitchTo(menu);
    }

    CPlayState* StartGame()
    {
        menu->OnEnter();  // back on "New game"
        Press(VK_RETURN);
        return CPlayState::Instance(&switcher);
    }

    // The play screen must be active, since the presses go to the active screen. The limit of 2000
    // ends the loop if the game never finishes. A failing ASSERT_TRUE leaves only this helper, not
    // the test that called it.
    void PlayUntilGameOver()
    {
        for (int i = 0; i < 2000 && !CPlayState::Instance(&switcher)->IsGameOver(); ++i) Press(VK_DOWN);
        ASSERT_TRUE(CPlayState::Instance(&switcher)->IsGameOver());
    }

    // Fully lit text pixels on the plate of item i, in white and in grey.
    int WhiteTextOn(const CHeadlessGL::Image& image, int item)
    {
        // Plates lie 100 pixels apart from y = 150, so item 2 is searched from row 350 up to, but
        // not including, row 407.
        return Count(image, kWhite, 209, 150 + 100 * item, 591, 207 + 100 * item);
    }
    int GreyTextOn(const CHeadlessGL::Image& image, int item)
    {
        // Half of 255 is 127.5, which can end up as 127 or 128, so both greys are added up.
        return Count(image, {128, 128, 128}, 209, 150 + 100 * item, 591, 207 + 100 * item) +
               Count(image, {127, 127, 127}, 209, 150 + 100 * item, 591, 207 + 100 * item);
    }
};

struct NavigationCase
{
    bool gameInProgress;
    std::vector<uint32_t> keys;
    int selected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NavigationCase; otherwise a failing case is printed as raw bytes.
void PrintTo(const NavigationCase& c, std::ostream* os)
{
    *os << (c.gameInProgress ? "game in progress," : "no game,");
    for (uint32_t key : c.keys) *os << ' ' << key;
}

class MenuNavigationTest : public MenuStateTest, public ::testing::WithParamInterface<NavigationCase>
{
};

TEST_P(MenuNavigationTest, KeysMoveTheSelection)
{
    // Entering the menu selects "New game", so cases with and without a game start from the same
    // item.
    if (GetParam().gameInProgress)
    {
        StartGame();
        Press(VK_ESCAPE);
        ASSERT_EQ(Active(), menu);
    }
    // Without a game, three times Up goes to Exit, High scores and, past Resume, New game. With a
    // game the third Up stops on Resume.
    for (uint32_t key : GetParam().keys) Press(key);
    EXPECT_EQ(menu->GetSelectedItem(), GetParam().selected);
    EXPECT_EQ(Active(), menu);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, MenuNavigationTest,
    ::testing::Values(
        // No game: "Resume game" is skipped both ways; the ends wrap round.
        NavigationCase{false, {}, CMenuState::NewGame}, NavigationCase{false, {VK_DOWN}, CMenuState::HighScores},
        NavigationCase{false, {VK_DOWN, VK_UP}, CMenuState::NewGame}, NavigationCase{false, {VK_UP}, CMenuState::Exit},
        NavigationCase{false, {VK_UP, VK_DOWN}, CMenuState::NewGame},
        NavigationCase{false, {VK_DOWN, VK_DOWN, VK_DOWN}, CMenuState::NewGame},
        NavigationCase{false, {VK_UP, VK_UP, VK_UP}, CMenuState::NewGame},
        // Other keys do nothing.
        NavigationCase{false, {VK_DOWN, VK_ESCAPE, VK_LEFT, VK_RIGHT, 'A', VK_SPACE}, CMenuState::HighScores},
        // A game in progress: every item can be reached.
        NavigationCase{true, {VK_DOWN}, CMenuState::ResumeGame},
        NavigationCase{true, {VK_DOWN, VK_DOWN}, CMenuState::HighScores},
        NavigationCase{true, {VK_UP, VK_UP, VK_UP}, CMenuState::ResumeGame},
        NavigationCase{true, {VK_UP, VK_UP, VK_UP, VK_UP}, CMenuState::NewGame}));

TEST_F(MenuStateTest, EveryReturnToTheMenuSelectsNewGame)
{
    // Leaving from "High scores" makes the reset visible: a menu that kept its selection would
    // still be on that item after Escape.
    Press(VK_UP);  // Exit
    Press(VK_UP);  // High scores
    Press(VK_RETURN);
    ASSERT_EQ(Active(), CHighScoreState::Instance(&switcher));
    Press(VK_ESCAPE);
    ASSERT_EQ(Active(), menu);
    EXPECT_EQ(menu->GetSelectedItem(), CMenuState::NewGame);

    StartGame();
    Press(VK_ESCAPE);
    Press(VK_UP);
    EXPECT_EQ(menu->GetSelectedItem(), CMenuState::Exit);
    Press(VK_DOWN);  // New game
    Press(VK_DOWN);  // Resume
    Press(VK_RETURN);
    Press(VK_ESCAPE);
    EXPECT_EQ(menu->GetSelectedItem(), CMenuState::NewGame);
}

TEST_F(MenuStateTest, ResumeGoesOnWithTheGameUnchanged)
{
    CPlayState* play = StartGame();
    ASSERT_EQ(Active(), play);
    // Called directly, with no full row in the matrix: 40 points, one line and multiplier 2. A new
    // game has 0, 0 and 1, so an unwanted restart would show.
    play->OnRowsCleared(1);
    Press(VK_LEFT);
    Press(VK_DOWN);
    const CTetrad* tetrad = play->GetMatrix().GetCurrentTetrad();
    const int column = tetrad->GetColumn();
    const int row = tetrad->GetRow();

    Press(VK_ESCAPE);
    ASSERT_EQ(Active(), menu);
    EXPECT_TRUE(menu->IsGameInProgress());
    Press(VK_DOWN);
    Press(VK_RETURN);

    ASSERT_EQ(Active(), play);
    EXPECT_EQ(play->GetScore(), 40u);
    EXPECT_EQ(play->GetLines(), 1);
    EXPECT_EQ(play->GetMultiplierBar().GetMultiplier(), 2);
    EXPECT_EQ(play->GetMatrix().GetCurrentTetrad(), tetrad);
    EXPECT_EQ(tetrad->GetColumn(), column);
    EXPECT_EQ(tetrad->GetRow(), row);
}

TEST_F(MenuStateTest, NewGameDuringAGameStartsAfresh)
{
    CPlayState* play = StartGame();
    play->OnRowsCleared(4);
    // Takes the tetrad off row 0, so that finding one there after the restart means it is a new
    // one.
    Press(VK_DOWN);
    Press(VK_ESCAPE);
    Press(VK_RETURN);  // "New game" is selected on every entry

    ASSERT_EQ(Active(), play);
    EXPECT_EQ(play->GetScore(), 0u);
    EXPECT_EQ(play->GetLines(), 0);
    EXPECT_EQ(play->GetMultiplierBar().GetMultiplier(), 1);
    EXPECT_EQ(play->GetMatrix().GetCurrentTetrad()->GetRow(), 0);
    for (int column = 0; column < CGameMatrix::kColumns; ++column)
        for (int row = 0; row < CGameMatrix::kRows; ++row) ASSERT_EQ(play->GetMatrix().GetCell(column, row), 0);
}

TEST_F(MenuStateTest, ResumeIsGreyUntilAGameRunsAndAgainAfterGameOver)
{
    auto image = DrawScreen();
    EXPECT_EQ(WhiteTextOn(image, CMenuState::ResumeGame), 0);
    EXPECT_GT(GreyTextOn(image, CMenuState::ResumeGame), 20);
    EXPECT_GT(WhiteTextOn(image, CMenuState::HighScores), 20);
    Press(VK_DOWN);
    Press(VK_RETURN);  // on "High scores": Resume was skipped
    EXPECT_EQ(Active(), CHighScoreState::Instance(&switcher));
    Press(VK_ESCAPE);

    StartGame();
    Press(VK_ESCAPE);
    image = DrawScreen();
    EXPECT_GT(WhiteTextOn(image, CMenuState::ResumeGame), 20);
    EXPECT_EQ(GreyTextOn(image, CMenuState::ResumeGame), 0);

    // The game has to be resumed first, because the helper's presses would otherwise move the menu
    // selection.
    Press(VK_DOWN);
    Press(VK_RETURN);
    PlayUntilGameOver();
    Press(VK_ESCAPE);
    EXPECT_FALSE(menu->IsGameInProgress());
    image = DrawScreen();
    EXPECT_EQ(WhiteTextOn(image, CMenuState::ResumeGame), 0);
    EXPECT_GT(GreyTextOn(image, CMenuState::ResumeGame), 20);
    Press(VK_DOWN);
    EXPECT_EQ(menu->GetSelectedItem(), CMenuState::HighScores);
}

TEST_F(MenuStateTest, DrawsPlatesWithTheSelectedOneHighlighted)
{
    // The list is compared whole, so one face is made and no font file is added.
    EXPECT_EQ(env.fonts.calls, std::vector<std::string>{"face Verdana 30"});
    Press(VK_UP);  // Exit
    const auto image = DrawScreen();
    EXPECT_EQ(image.At(5, 5), kBackground);
    EXPECT_EQ(image.At(205, 45), kMenuTitle);
    for (int item = 0; item < CMenuState::kItemCount; ++item)
    {
        const int top = 150 + 100 * item;
        const CHeadlessGL::Rgb plate = item == CMenuState::Exit ? kSelectedPlate : kItemPlate;
        SCOPED_TRACE(item);
        EXPECT_EQ(image.At(209, top + 1), plate);
        EXPECT_EQ(image.At(590, top + 54), plate);
        EXPECT_EQ(image.At(208, top + 1), kBackground);
        EXPECT_EQ(image.At(591, top + 1), kBackground);
        // The texts are centred on their plates.
        EXPECT_EQ(Count(image, kWhite, 209, top, 300, top + 57), 0);
        // Both margins are 91 columns wide (209 to 299 and 500 to 590), so text shifted far to
        // either side would enter one of them.
        EXPECT_EQ(Count(image, kWhite, 500, top, 591, top + 57), 0);
    }
    EXPECT_GT(WhiteTextOn(image, CMenuState::NewGame), 20);
    // The selected plate is one row shorter than the others.
    EXPECT_EQ(image.At(300, 450 + 56), kBackground);
    EXPECT_EQ(image.At(300, 150 + 56), kItemPlate);
}

TEST_F(MenuStateTest, ExitPostsQuitAndStaysOnTheMenu)
{
    Press(VK_UP);
    Press(VK_RETURN);
    EXPECT_EQ(platform.quitCode, 0);
    EXPECT_EQ(Active(), menu);
}
}  // namespace
