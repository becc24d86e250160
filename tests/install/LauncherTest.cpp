#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/e2e/GameProcess.h"
#include "tests/e2e/XvfbServer.h"

// The installed game as a player starts it: the launcher, from a working folder
// that holds nothing of the game's (the test process's own empty folder), with a
// home of the test's own. CGameProcess starts the "kolvane" it finds in
// KOLVANE_RUNTIME_DIR, which the tests point at the installed games/ folder.

namespace fs = std::filesystem;
using Shot = CGameProcess::Screenshot;

namespace
{
const fs::path kPrefix = KOLVANE_INSTALL_TEST_PREFIX;

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Pause(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The menu: the chosen item's plate is lit blue, and "Resume game" is written in
// grey on its dark plate while there is no game to resume.
bool IsMenu(const Shot& shot)
{
    int grey = 0;
    for (int y = 250; y < 307; ++y)
        for (int x = 209; x < 591; ++x)
        {
            const CGameProcess::Rgb p = shot.At(x, y);
            grey += p.r == p.g && p.g == p.b && (p.r == 127 || p.r == 128);
        }
    const CGameProcess::Rgb plate = shot.At(230, 160);
    return grey > 50 && plate.b > 120 && plate.b > plate.r + 60;
}

// The matrix as the screen shows it: 10 x 22 cells of 24 px at (280, 34); a
// block's face is bright in at least one channel, an empty cell is near black.
struct Board
{
    static constexpr int kColumns = 10, kRows = 22;
    std::array<std::array<bool, kColumns>, kRows> filled{};  // [row][column]

    static Board Read(const Shot& shot)
    {
        Board board;
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
            {
                const CGameProcess::Rgb p = shot.At(280 + 24 * column + 12, 34 + 24 * row + 12);
                board.filled[row][column] = std::max({p.r, p.g, p.b}) > 90;
            }
        return board;
    }
};

using Cell = std::pair<int, int>;  // column, row
using Piece = std::vector<Cell>;

// A player who knows nothing of the shapes and looks at the screen: it turns the
// falling tetrad through its states to see them, then puts it where the rows
// come out flattest and fullest (by the usual weights of height, full rows,
// holes and bumpiness), until a row is full. It reads the blocks at rest afresh
// for each tetrad, so a slow machine that shows a move late costs it a poorer
// placement, not its view of the matrix.
class CScreenPlayer
{
public:
    CScreenPlayer(CGameProcess& game, unsigned long window) : m_game(game), m_window(window) {}

    // Places tetrads until a row is full; false when none was after many, with
    // what went wrong in Trace().
    bool PlayUntilARowIsRemoved()
    {
        for (int placed = 0; placed < 40; ++placed)
        {
            if (!ReadNewTetrad())
                return false;
            if (HasFullRow(m_locked))
                return true;
            const Piece landed = PlaceOne();
            if (landed.empty())
                return false;
            Board next = m_locked;
            for (const auto& [column, row] : landed) next.filled[row][column] = true;
            if (HasFullRow(next))
                return true;
        }
        m_trace += "no full row after 40 tetrads\n";
        return false;
    }

    const std::string& Trace() const { return m_trace; }

private:
    // New tetrads come in the top four rows, and the blocks at rest stay well below
    // them in a short game.
    static constexpr int kTopRows = 4;

    static bool HasFullRow(const Board& board)
    {
        return std::any_of(board.filled.begin(), board.filled.end(), [](const auto& row)
                           { return std::all_of(row.begin(), row.end(), [](bool cell) { return cell; }); });
    }

    // Waits until a new tetrad shows at the top, the last one being at rest, and
    // takes everything below the top rows as the blocks at rest.
    bool ReadNewTetrad()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline)
        {
            Board board = Board::Read(m_game.TakeScreenshot());
            int top = 0;
            for (int row = 0; row < kTopRows; ++row)
            {
                top += static_cast<int>(std::count(board.filled[row].begin(), board.filled[row].end(), true));
                board.filled[row].fill(false);
            }
            if (top == 4)
            {
                m_locked = board;
                return true;
            }
            Pause(50);
        }
        m_trace += "no new tetrad at the top\n";
        return false;
    }

    // The cells on the screen that are not at rest: the falling tetrad.
    Piece ReadFalling()
    {
        const Board now = Board::Read(m_game.TakeScreenshot());
        Piece piece;
        for (int row = 0; row < Board::kRows; ++row)
            for (int column = 0; column < Board::kColumns; ++column)
                if (now.filled[row][column] && !m_locked.filled[row][column])
                    piece.push_back({column, row});
        return piece;
    }

    static bool IsTetrad(const Piece& piece) { return piece.size() == 4; }

    // Presses the keys, then reads the falling tetrad until the check passes (or a
    // while has gone) and it stays the same between two looks.
    template <typename Check>
    Piece PressAndRead(const std::string& keys, Check check, std::chrono::milliseconds timeout)
    {
        if (!keys.empty())
            m_game.PressKeys(m_window, keys);
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        Piece previous;
        Piece piece = ReadFalling();
        while ((!check(piece) || piece != previous) && std::chrono::steady_clock::now() < deadline)
        {
            Pause(60);
            previous = piece;
            piece = ReadFalling();
        }
        return piece;
    }

    static Piece Shifted(Piece piece, int columns, int rows)
    {
        for (Cell& cell : piece)
        {
            cell.first += columns;
            cell.second += rows;
        }
        return piece;
    }

    // The shape without its place: cells from the top-left corner of its box.
    static Piece Outline(const Piece& piece)
    {
        int left = Board::kColumns, top = Board::kRows;
        for (const auto& [column, row] : piece)
        {
            left = std::min(left, column);
            top = std::min(top, row);
        }
        return Shifted(piece, -left, -top);
    }

    bool Fits(const Piece& piece) const
    {
        for (const auto& [column, row] : piece)
            if (column < 0 || column >= Board::kColumns || row >= Board::kRows ||
                (row >= 0 && m_locked.filled[row][column]))
                return false;
        return true;
    }

    // How far the piece falls from where it is.
    int DropDistance(const Piece& piece) const
    {
        int rows = 0;
        while (Fits(Shifted(piece, 0, rows + 1))) ++rows;
        return rows;
    }

    double Value(const Piece& landed) const
    {
        Board board = m_locked;
        for (const auto& [column, row] : landed) board.filled[row][column] = true;
        int lines = 0, height = 0, holes = 0, bumpiness = 0, previous = -1;
        for (const auto& row : board.filled)
            lines += std::all_of(row.begin(), row.end(), [](bool cell) { return cell; });
        for (int column = 0; column < Board::kColumns; ++column)
        {
            int top = Board::kRows;
            for (int row = 0; row < Board::kRows; ++row)
                if (board.filled[row][column])
                    top = std::min(top, row);
                else if (top < row)
                    ++holes;
            const int columnHeight = Board::kRows - top;
            height += columnHeight;
            if (previous >= 0)
                bumpiness += std::abs(columnHeight - previous);
            previous = columnHeight;
        }
        return 10.0 * lines - 0.51 * height - 0.36 * holes - 0.18 * bumpiness;
    }

    // Turns, moves and drops the new tetrad; the cells it comes to rest on, or none
    // when it went out of sight.
    Piece PlaceOne()
    {
        using std::chrono::milliseconds;
        // Room to turn below the top first.
        Piece piece = PressAndRead("Down Down", IsTetrad, milliseconds(2000));

        // Its states, as the screen shows them (a turn shows as a new outline, or
        // not at all for a shape that looks the same turned); four turns bring it back.
        std::vector<Piece> states;
        for (int turn = 0; turn < 4 && IsTetrad(piece); ++turn)
        {
            states.push_back(piece);
            const Piece before = Outline(piece);
            piece = PressAndRead(
                "Up", [&](const Piece& p) { return IsTetrad(p) && Outline(p) != before; }, milliseconds(1000));
        }
        if (!IsTetrad(piece))
        {
            m_trace += "the tetrad went out of sight while turning\n";
            return {};
        }

        int bestTurns = 0, bestShift = 0;
        double bestValue = -1e9;
        for (int turn = 0; turn < 4; ++turn)
        {
            // Rows change as the tetrad falls meanwhile; it is dropped from where it is now.
            const Piece turned = Shifted(states[turn], 0, piece.front().second - states[0].front().second);
            for (int shift = -Board::kColumns; shift <= Board::kColumns; ++shift)
            {
                const Piece moved = Shifted(turned, shift, 0);
                if (!Fits(moved))
                    continue;
                const double value = Value(Shifted(moved, 0, DropDistance(moved)));
                if (value > bestValue)
                {
                    bestValue = value;
                    bestTurns = turn;
                    bestShift = shift;
                }
            }
        }

        std::string keys;
        for (int i = 0; i < bestTurns; ++i) keys += " Up";
        for (int i = 0; i < std::abs(bestShift); ++i) keys += bestShift < 0 ? " Left" : " Right";
        const Piece wanted = Shifted(states[bestTurns], bestShift, 0);
        const auto isWanted = [&](const Piece& p)
        { return IsTetrad(p) && Outline(p) == Outline(wanted) && p.front().first == wanted.front().first; };
        // Wherever it went, it is dropped from there.
        const Piece placed = PressAndRead(keys, isWanted, milliseconds(2000));
        if (!IsTetrad(placed))
        {
            m_trace += "the tetrad went out of sight while moving\n";
            return {};
        }
        if (!isWanted(placed))
            m_trace += "a tetrad did not go where it was sent\n";

        // One press more than the fall locks it.
        const int distance = DropDistance(placed);
        std::string drops;
        for (int i = 0; i <= distance; ++i) drops += " Down";
        m_game.PressKeys(m_window, drops);
        const Piece landed = Shifted(placed, 0, distance);
        // Seen at rest there before the next tetrad is looked for.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        for (;;)
        {
            const Board now = Board::Read(m_game.TakeScreenshot());
            if (std::all_of(landed.begin(), landed.end(), [&](const Cell& c) { return now.filled[c.second][c.first]; }))
                break;
            if (std::chrono::steady_clock::now() > deadline)
            {
                m_trace += "a dropped tetrad was not seen where it should rest\n";
                break;
            }
            Pause(50);
        }
        return landed;
    }

    CGameProcess& m_game;
    unsigned long m_window;
    Board m_locked;
    std::string m_trace;
};

class InstalledLauncherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no DISPLAY: end-to-end tests need X (scripts/run-tests.sh starts Xvfb)";
        ASSERT_TRUE(fs::is_regular_file(kPrefix / "games/kolvane")) << "Install.Tree installs the game first";
        setenv("KOLVANE_RUNTIME_DIR", (kPrefix / "games").c_str(), 1);
        std::string pattern = (fs::temp_directory_path() / "kolvane-player-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_home = pattern;
    }

    void TearDown() override
    {
        if (!m_home.empty())
            fs::remove_all(m_home);
    }

    std::vector<std::string> PlayersEnvironment() const
    {
        return {"HOME=" + (m_home / "home").string(), "XDG_DATA_HOME=" + (m_home / "data").string()};
    }

    // Keeps a screenshot in $KOLVANE_SCREENS, to look at (and to show the game with).
    static void Keep(const Shot& shot, const std::string& name)
    {
        if (const char* keep = std::getenv("KOLVANE_SCREENS"))
            shot.Save(std::string(keep) + "/installed-" + name + ".ppm");
    }

    fs::path PlayersFolder() const { return m_home / "data" / "kolvane"; }

    fs::path m_home;
};

// The light of the backdrop above the panels on the left, which the game-over
// overlay halves.
long BackdropLight(const Shot& shot)
{
    long light = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 250; ++x)
        {
            const CGameProcess::Rgb p = shot.At(x, y);
            light += p.r + p.g + p.b;
        }
    return light;
}

Shot WaitFor(CGameProcess& game, bool (*check)(const Shot&))
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    Shot shot = game.TakeScreenshot();
    while (!check(shot) && std::chrono::steady_clock::now() < deadline)
    {
        Pause(100);
        shot = game.TakeScreenshot();
    }
    return shot;
}

TEST_F(InstalledLauncherTest, ShowsTheMenuAndKeepsAPlayedGamesScoreInThePlayersFolder)
{
    CXvfbServer x(800, 600);
    ASSERT_TRUE(x.IsRunning());
    CGameProcess game(x.Display(), false);
    ASSERT_TRUE(game.Start({}, PlayersEnvironment()));
    const unsigned long window = game.WaitForWindow("Kolvane");
    ASSERT_NE(window, 0u) << game.StandardError();
    const Shot menu = WaitFor(game, IsMenu);
    Keep(menu, "menu");
    ASSERT_TRUE(IsMenu(menu)) << game.StandardError();

    ASSERT_TRUE(game.PressKeys(window, "Return"));
    Pause(500);
    const long playing = BackdropLight(game.TakeScreenshot());
    CScreenPlayer player(game, window);
    ASSERT_TRUE(player.PlayUntilARowIsRemoved()) << player.Trace();
    Pause(400);
    Keep(game.TakeScreenshot(), "play");

    // The rest of the game, held down until it is over: the overlay halves the
    // background's colours.
    ASSERT_TRUE(game.KeyDown(window, "Down"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const auto isOver = [&] { return BackdropLight(game.TakeScreenshot()) < playing * 3 / 4; };
    while (!isOver() && std::chrono::steady_clock::now() < deadline) Pause(200);
    ASSERT_TRUE(game.KeyUp(window, "Down"));
    ASSERT_TRUE(isOver()) << "the game did not end";

    // The score asks for a name, which Enter records. The name is typed once the
    // screen has changed from the game-over one and stays as it is.
    const Shot over = game.TakeScreenshot();
    ASSERT_TRUE(game.PressKeys(window, "Return"));
    const auto changed = [&](const Shot& shot)
    {
        size_t differing = 0;
        for (size_t i = 0; i < shot.rgb.size() && i < over.rgb.size(); i += 3)
            differing += shot.rgb[i] != over.rgb[i] || shot.rgb[i + 1] != over.rgb[i + 1] ||
                         shot.rgb[i + 2] != over.rgb[i + 2];
        return differing > over.rgb.size() / 3 / 5;
    };
    Shot name = game.TakeScreenshot();
    for (int i = 0; i < 100 && !changed(name); ++i)
    {
        Pause(100);
        name = game.TakeScreenshot();
    }
    ASSERT_TRUE(changed(name)) << "Enter after the game left the game-over screen as it was";
    Pause(200);
    Keep(game.TakeScreenshot(), "name");
    ASSERT_TRUE(game.TypeText(window, "Ada"));
    ASSERT_TRUE(game.PressKeys(window, "Return"));
    const fs::path table = PlayersFolder() / "HighScores.txt";
    for (int i = 0; i < 50 && !fs::exists(table); ++i) Pause(100);
    EXPECT_EQ(ReadText(table).rfind("Ada ", 0), 0u) << ReadText(table);
    EXPECT_FALSE(fs::exists(kPrefix / "share/games/kolvane/HighScores.txt"));
    EXPECT_FALSE(fs::exists(fs::path(game.WorkingFolder()) / "HighScores.txt"));

    ASSERT_TRUE(game.PressKeys(window, "Escape"));
    ASSERT_TRUE(IsMenu(WaitFor(game, IsMenu)));
    ASSERT_TRUE(game.PressKeys(window, "Up Return"));
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(0)) << game.StandardError();
}

// Xvfb offers only its own screen size, so -fullscreen on 1024 x 768 fails: the
// option reached the program, and so does its exit code come back.
TEST_F(InstalledLauncherTest, PassesTheFullScreenOptionOnAndItsFailuresExitCodeBack)
{
    CXvfbServer x(1024, 768);
    ASSERT_TRUE(x.IsRunning());
    CGameProcess game(x.Display(), false);
    ASSERT_TRUE(game.Start({"-fullscreen"}, PlayersEnvironment()));

    const unsigned long box = game.WaitForWindow("Error");
    ASSERT_NE(box, 0u) << game.StandardError();
    EXPECT_NE(game.StandardError().find("Unable to swith to fullscreen mode"), std::string::npos)
        << game.StandardError();
    ASSERT_TRUE(game.PressKeys(box, "Return"));
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(1)) << game.StandardError();
}
}  // namespace
