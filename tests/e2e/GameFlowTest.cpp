#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/e2e/GameProcess.h"
#include "tests/e2e/XvfbServer.h"

namespace
{
using Shot = CGameProcess::Screenshot;
using Rgb = CGameProcess::Rgb;

const Rgb kWhite{255, 255, 255};
const Rgb kOrange{255, 150, 10};

// Pixels in [left, right) x [top, bottom) of exactly the given colour. Text is
// drawn antialiased, so only the glyphs' fully covered pixels have the text's
// own colour, whatever the pictures beneath.
int Count(const Shot& shot, Rgb colour, int left, int top, int right, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) n += shot.At(x, y) == colour;
    return n;
}

int GreyCount(const Shot& shot, int left, int top, int right, int bottom)
{
    return Count(shot, {128, 128, 128}, left, top, right, bottom) +
           Count(shot, {127, 127, 127}, left, top, right, bottom);
}

// The text of menu item i on its plate.
int WhiteOnItem(const Shot& shot, int item)
{
    return Count(shot, kWhite, 209, 150 + 100 * item, 591, 207 + 100 * item);
}
int GreyOnItem(const Shot& shot, int item)
{
    return GreyCount(shot, 209, 150 + 100 * item, 591, 207 + 100 * item);
}

bool IsMenuWithoutGame(const Shot& shot)
{
    return WhiteOnItem(shot, 0) > 50 && WhiteOnItem(shot, 1) == 0 && GreyOnItem(shot, 1) > 50 &&
           WhiteOnItem(shot, 2) > 50 && WhiteOnItem(shot, 3) > 20;
}

bool IsNewGame(const Shot& shot)
{
    // The three counters show an orange 0 each, centred in their boxes.
    for (int top : {145, 320, 500})
        if (Count(shot, kOrange, 640, top, 710, top + 65) < 10)
            return false;
    return true;
}

bool IsGameOver(const Shot& shot)
{
    return Count(shot, kWhite, 340, 180, 520, 201) > 40 && Count(shot, kWhite, 285, 280, 560, 301) > 60;
}

// A player that reads the matrix off the screen and places each tetrad where it
// keeps the stack low and clears rows, with real key presses: the way to a score
// above 0. The matrix: 10 x 22 cells of 24 pixels from (280, 34); a block's face
// is bright, the well dark.
class CScreenPlayer
{
public:
    using Cell = std::pair<int, int>;  // column, row
    using Cells = std::set<Cell>;

    CScreenPlayer(CGameProcess& game, unsigned long window) : m_game(game), m_window(window) {}

    // Plays the falling tetrad; false when it lost track of the game.
    bool PlaceOne()
    {
        std::optional<Cells> piece = Look();
        if (!piece)
            return false;
        // Each turn, as the game turns it (a turn that does not fit leaves it as it is).
        std::vector<Cells> shapes;
        for (int turn = 0; turn < 4; ++turn)
        {
            shapes.push_back(Normalised(*piece));
            Press("Up");
            piece = Look().value_or(*piece);
        }
        double bestRating = 0;
        std::optional<std::pair<Cells, int>> best;
        for (const Cells& shape : shapes)
        {
            int width = 0;
            for (const Cell& cell : shape) width = std::max(width, cell.first + 1);
            for (int column = 0; column + width <= kColumns; ++column)
            {
                const std::optional<Cells> placed = Drop(shape, column);
                if (!placed)
                    continue;
                Cells after = m_board;
                after.insert(placed->begin(), placed->end());
                const int lines = Settle(after);
                const double rating = Rating(after, lines);
                if (!best || rating > bestRating)
                {
                    bestRating = rating;
                    best = std::pair{shape, column};
                }
            }
        }
        if (!best)
            return false;
        for (int turn = 0; turn < 4 && Normalised(*piece) != best->first; ++turn)
        {
            Press("Up");
            piece = Look().value_or(*piece);
        }
        for (int step = 0; step < 12 && LeftColumn(*piece) != best->second; ++step)
        {
            Press(LeftColumn(*piece) > best->second ? "Left" : "Right");
            piece = Look().value_or(*piece);
        }
        const std::optional<Cells> placed = Drop(Normalised(*piece), LeftColumn(*piece));
        if (!placed)
            return false;
        std::string downs;
        for (int row = TopRow(*placed) - TopRow(*piece); row >= 0; --row) downs += "Down ";
        m_game.PressKeys(m_window, downs);
        m_board.insert(placed->begin(), placed->end());
        m_cleared += Settle(m_board);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return true;
    }

    int Cleared() const { return m_cleared; }

private:
    static constexpr int kColumns = 10, kRows = 22, kCell = 24, kLeft = 280, kTop = 34;

    void Press(const char* key)
    {
        m_game.PressKeys(m_window, key);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    static Cells Occupied(const CGameProcess::Screenshot& shot)
    {
        Cells found;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
            {
                const Rgb p = shot.At(kLeft + kCell * c + 12, kTop + kCell * r + 12);
                if (std::max({p.r, p.g, p.b}) > 90)
                    found.insert({c, r});
            }
        return found;
    }

    // The falling tetrad's cells: waits for exactly four above the stack.
    std::optional<Cells> Look()
    {
        for (int attempt = 0; attempt < 40; ++attempt)
        {
            Cells piece;
            for (const Cell& cell : Occupied(m_game.TakeScreenshot()))
                if (cell.second < 6 && !m_board.count(cell))
                    piece.insert(cell);
            if (piece.size() == 4)
                return piece;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return std::nullopt;
    }

    static int LeftColumn(const Cells& cells)
    {
        int left = kColumns;
        for (const Cell& cell : cells) left = std::min(left, cell.first);
        return left;
    }
    static int TopRow(const Cells& cells)
    {
        int top = kRows;
        for (const Cell& cell : cells) top = std::min(top, cell.second);
        return top;
    }
    static Cells Normalised(const Cells& cells)
    {
        Cells shape;
        for (const Cell& cell : cells) shape.insert({cell.first - LeftColumn(cells), cell.second - TopRow(cells)});
        return shape;
    }

    // Where a shape dropped at column comes to rest, if anywhere.
    std::optional<Cells> Drop(const Cells& shape, int column) const
    {
        std::optional<Cells> placed;
        for (int row = -4; row < kRows; ++row)
        {
            Cells moved;
            for (const Cell& cell : shape) moved.insert({cell.first + column, cell.second + row});
            for (const Cell& cell : moved)
                if (cell.first < 0 || cell.first >= kColumns || cell.second >= kRows || m_board.count(cell))
                    return placed;
            placed = moved;
        }
        return placed;
    }

    // Removes the full rows of a board; how many there were.
    static int Settle(Cells& board)
    {
        std::vector<int> full;
        for (int r = 0; r < kRows; ++r)
        {
            int n = 0;
            for (int c = 0; c < kColumns; ++c) n += board.count({c, r}) ? 1 : 0;
            if (n == kColumns)
                full.push_back(r);
        }
        Cells left;
        for (const Cell& cell : board)
        {
            int below = 0;
            bool removed = false;
            for (int r : full)
            {
                removed |= r == cell.second;
                below += r > cell.second ? 1 : 0;
            }
            if (!removed)
                left.insert({cell.first, cell.second + below});
        }
        board = left;
        return static_cast<int>(full.size());
    }

    static double Rating(const Cells& board, int lines)
    {
        int heights[kColumns] = {};
        for (const Cell& cell : board) heights[cell.first] = std::max(heights[cell.first], kRows - cell.second);
        int holes = 0, bumps = 0, total = 0;
        for (int c = 0; c < kColumns; ++c)
        {
            total += heights[c];
            for (int r = kRows - heights[c]; r < kRows; ++r) holes += board.count({c, r}) ? 0 : 1;
            if (c > 0)
                bumps += std::abs(heights[c] - heights[c - 1]);
        }
        return 0.76 * lines - 0.51 * total - 0.36 * holes - 0.18 * bumps;
    }

    CGameProcess& m_game;
    unsigned long m_window;
    Cells m_board;
    int m_cleared = 0;
};

class GameFlowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no DISPLAY: end-to-end tests need X (scripts/run-tests.sh starts Xvfb)";
    }

    // Takes screenshots until one passes the check; the last one either way.
    Shot WaitForScreen(CGameProcess& game, const std::function<bool(const Shot&)>& check,
                       std::chrono::seconds timeout = std::chrono::seconds(20))
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        Shot shot = game.TakeScreenshot();
        while (!check(shot) && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            shot = game.TakeScreenshot();
        }
        return shot;
    }

    void Keep(const Shot& shot, const std::string& name)
    {
        if (const char* keep = std::getenv("KOLVANE_SCREENS"))
            shot.Save(std::string(keep) + "/flow-" + name + ".ppm");
    }
};

TEST_F(GameFlowTest, MenuNewGameDropToGameOverScoresAndBackToExit)
{
    CXvfbServer x(800, 600);
    ASSERT_TRUE(x.IsRunning());
    CGameProcess game(x.Display());
    const std::filesystem::path table = std::filesystem::path(game.WorkingFolder()) / "HighScores.txt";
    ASSERT_TRUE(game.Start());
    const unsigned long window = game.WaitForWindow("Kolvane");
    ASSERT_NE(window, 0u) << game.StandardError();

    // The menu: "New game" selected, "Resume game" grey.
    const Shot menu = WaitForScreen(game, IsMenuWithoutGame);
    Keep(menu, "1-menu");
    ASSERT_TRUE(IsMenuWithoutGame(menu));

    ASSERT_TRUE(game.PressKeys(window, "Return"));
    const Shot play = WaitForScreen(game, IsNewGame);
    Keep(play, "2-play");
    ASSERT_TRUE(IsNewGame(play));

    // Held down, the tetrads drop one on another in the middle until one has no room.
    ASSERT_TRUE(game.KeyDown(window, "Down"));
    const Shot over = WaitForScreen(game, IsGameOver, std::chrono::seconds(60));
    ASSERT_TRUE(game.KeyUp(window, "Down"));
    Keep(over, "3-game-over");
    ASSERT_TRUE(IsGameOver(over));
    // The overlay halves the colour of the background outside the matrix.
    for (const auto& [px, py] : {std::pair{5, 5}, std::pair{150, 590}, std::pair{795, 595}, std::pair{560, 300}})
    {
        SCOPED_TRACE(std::to_string(px) + "," + std::to_string(py));
        const Rgb before = play.At(px, py);
        const Rgb after = over.At(px, py);
        EXPECT_NEAR(after.r, before.r / 2.0, 1.0);
        EXPECT_NEAR(after.g, before.g / 2.0, 1.0);
        EXPECT_NEAR(after.b, before.b / 2.0, 1.0);
    }
    EXPECT_EQ(Count(over, kOrange, 640, 145, 710, 210), 0) << "the score is under the overlay";

    // A score of 0 asks for no name: the table shows, empty, and typing does nothing.
    // Enter is held for over a second: its auto-repeats reach the table, which
    // stays, as only a fresh press leaves it.
    ASSERT_TRUE(game.KeyDown(window, "Return"));
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    ASSERT_TRUE(game.KeyUp(window, "Return"));
    const Shot scores = WaitForScreen(game, [](const Shot& shot) { return !IsGameOver(shot); });
    Keep(scores, "4-high-scores");
    EXPECT_FALSE(IsGameOver(scores));
    EXPECT_FALSE(IsMenuWithoutGame(scores));
    EXPECT_LT(Count(scores, kWhite, 100, 135, 700, 600), 5) << "no rows and no name";
    ASSERT_TRUE(game.TypeText(window, "Abc"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const Shot typed = game.TakeScreenshot();
    EXPECT_EQ(typed.rgb, scores.rgb) << "typing changed the screen";

    // Escape leads back to the menu as it was at the start: the game is over.
    ASSERT_TRUE(game.PressKeys(window, "Escape"));
    const Shot back = WaitForScreen(game, IsMenuWithoutGame);
    Keep(back, "5-menu-again");
    EXPECT_TRUE(IsMenuWithoutGame(back));
    EXPECT_EQ(back.rgb, menu.rgb);

    // Up from "New game" wraps round to "Exit".
    ASSERT_TRUE(game.PressKeys(window, "Up Return"));
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(0)) << game.StandardError();
    EXPECT_FALSE(std::filesystem::exists(table)) << "a score of 0 is never saved";
}

// The same round with a game controller alone: SDL's virtual controller, which
// the game attaches and plays from a script while it runs
// (platform/sdl/ScriptedController.h).
TEST_F(GameFlowTest, AControllerConnectedWhileTheGameRunsPlaysARoundAndExits)
{
    CXvfbServer x(800, 600);
    ASSERT_TRUE(x.IsRunning());
    CGameProcess game(x.Display());
    const std::string script = game.WorkingFolder() + "/.controller";
    std::ofstream(script).close();
    const auto play = [&script](std::initializer_list<const char*> lines)
    {
        std::ofstream out(script, std::ios::app);
        for (const char* line : lines) out << line << '\n';
    };
    ASSERT_TRUE(game.Start({}, {"KOLVANE_SCRIPTED_CONTROLLER=" + script}));
    const unsigned long window = game.WaitForWindow("Kolvane");
    ASSERT_NE(window, 0u) << game.StandardError();
    ASSERT_TRUE(game.Focus(window));
    const Shot menu = WaitForScreen(game, IsMenuWithoutGame);
    ASSERT_TRUE(IsMenuWithoutGame(menu));

    // Plugged in now, it works at once: Start carries out "New game".
    play({"attach", "press start", "release start"});
    const Shot started = WaitForScreen(game, IsNewGame);
    Keep(started, "controller-1-play");
    ASSERT_TRUE(IsNewGame(started)) << game.StandardError();

    // The stick held down drops tetrad after tetrad with its repeats, far faster
    // than they fall, until one has no room.
    play({"axis lefty 32767"});
    const Shot over = WaitForScreen(game, IsGameOver, std::chrono::seconds(60));
    play({"axis lefty 0"});
    Keep(over, "controller-2-game-over");
    ASSERT_TRUE(IsGameOver(over));

    // Start leads to the table, B back to the menu, where the game is over.
    play({"press start", "release start"});
    const Shot scores = WaitForScreen(game, [](const Shot& shot) { return !IsGameOver(shot); });
    EXPECT_FALSE(IsGameOver(scores));
    EXPECT_FALSE(IsMenuWithoutGame(scores));
    play({"press b", "release b"});
    const Shot back = WaitForScreen(game, IsMenuWithoutGame);
    EXPECT_EQ(back.rgb, menu.rgb);

    // Up on the pad wraps round to "Exit", and Start ends the game.
    play({"press dpup", "release dpup", "press start", "release start"});
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(0)) << game.StandardError();
    EXPECT_EQ(game.StandardError().find("scripted controller"), std::string::npos) << game.StandardError();
}

// Enter held for over a second at game over: its auto-repeats do not end the
// name entry before a name is typed, and held again to end the name, they do
// not leave the table.
TEST_F(GameFlowTest, AHeldEnterLeavesTheNameToBeTypedAndTheTableOnScreen)
{
    CXvfbServer x(800, 600);
    ASSERT_TRUE(x.IsRunning());
    CGameProcess game(x.Display());
    const std::filesystem::path table = std::filesystem::path(game.WorkingFolder()) / "HighScores.txt";
    ASSERT_TRUE(game.Start());
    const unsigned long window = game.WaitForWindow("Kolvane");
    ASSERT_NE(window, 0u) << game.StandardError();
    ASSERT_TRUE(IsMenuWithoutGame(WaitForScreen(game, IsMenuWithoutGame)));

    // A row cleared scores above 0, which earns a name in the empty table. The
    // player on the screen does not clear one with every deal of shapes (the bag
    // is seeded from the clock): a round it ends without a row, or loses track
    // of, is dropped to its end, and a new game follows from the menu.
    bool scored = false;
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(game.PressKeys(window, "Return"));
        ASSERT_TRUE(IsNewGame(WaitForScreen(game, IsNewGame)));
        CScreenPlayer player(game, window);
        for (int tetrad = 0; tetrad < 60 && player.Cleared() == 0 && player.PlaceOne(); ++tetrad)
        {
        }
        scored = player.Cleared() > 0;
        if (scored)
            break;
        ASSERT_TRUE(game.KeyDown(window, "Down"));
        const Shot lost = WaitForScreen(game, IsGameOver, std::chrono::seconds(60));
        ASSERT_TRUE(game.KeyUp(window, "Down"));
        ASSERT_TRUE(IsGameOver(lost));
        // A score of 0 goes past the table without a name, and Escape leads to the menu.
        ASSERT_TRUE(game.PressKeys(window, "Return"));
        ASSERT_FALSE(IsGameOver(WaitForScreen(game, [](const Shot& shot) { return !IsGameOver(shot); })));
        ASSERT_TRUE(game.PressKeys(window, "Escape"));
        ASSERT_TRUE(IsMenuWithoutGame(WaitForScreen(game, IsMenuWithoutGame)));
    }
    ASSERT_TRUE(scored) << "no row cleared in three games";
    ASSERT_TRUE(game.KeyDown(window, "Down"));
    const Shot over = WaitForScreen(game, IsGameOver, std::chrono::seconds(60));
    ASSERT_TRUE(game.KeyUp(window, "Down"));
    ASSERT_TRUE(IsGameOver(over));

    ASSERT_TRUE(game.KeyDown(window, "Return"));
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    ASSERT_TRUE(game.KeyUp(window, "Return"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(std::filesystem::exists(table)) << "the held Enter ended the name entry";
    ASSERT_TRUE(game.TypeText(window, "Zed"));
    // Held too, the Enter that ends the name does not go on to leave the table.
    ASSERT_TRUE(game.KeyDown(window, "Return"));
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    ASSERT_TRUE(game.KeyUp(window, "Return"));
    for (int wait = 0; wait < 100 && !std::filesystem::exists(table); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::ifstream saved(table);
    std::string name;
    saved >> name;
    EXPECT_EQ(name, "Zed");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const Shot scores = game.TakeScreenshot();
    EXPECT_FALSE(IsMenuWithoutGame(scores));
    EXPECT_FALSE(IsNewGame(scores));
    EXPECT_GT(Count(scores, kWhite, 110, 135, 690, 165), 20) << "the new row";

    // A fresh press leads to the menu.
    ASSERT_TRUE(game.PressKeys(window, "Return"));
    EXPECT_TRUE(IsMenuWithoutGame(WaitForScreen(game, IsMenuWithoutGame)));
    ASSERT_TRUE(game.RequestClose(window));
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(0)) << game.StandardError();
}
}  // namespace
