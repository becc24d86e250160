// The Windows build's kolvane.exe under Wine, on the display and in the Wine
// prefix that scripts/run-tests.sh prepares for the Windows part of the run
// (KOLVANE_WINDOWS_BUILD_DIR names the Windows build's folder). The tests take
// turns on that one display; without it they skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/shared/WaveFile.h"
#include "states/ScoreFile.h"
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/ScreenPlayer.h"
#include "tests/e2e/XvfbServer.h"

namespace fs = std::filesystem;

namespace
{
using Shot = CGameProcess::Screenshot;
using Rgb = CGameProcess::Rgb;
using Geometry = CGameProcess::Geometry;

constexpr int kClientWidth = 800;
constexpr int kClientHeight = 600;

// The menu's four text boxes (item i's plate: x 209 to 590, y 150 + 100 i to 206 + 100 i).
bool InMenuTextBox(int x, int y)
{
    for (int item = 0; item < 4; ++item)
        if (x >= 209 && x < 591 && y >= 150 + 100 * item && y < 207 + 100 * item)
            return true;
    return false;
}

// The text in menu item i's box, between the selection's arrows: neutral pixels
// from grey to white, which the blue and black plates and their cyan rims never have.
struct Ink
{
    int pixels = 0;
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

Ink InkOf(const std::function<Rgb(int, int)>& at, int item)
{
    Ink ink;
    for (int y = 150 + 100 * item + 6; y < 207 + 100 * item - 6; ++y)
        for (int x = 248; x < 552; ++x)
        {
            const Rgb p = at(x, y);
            if (std::min({p.r, p.g, p.b}) < 100 || std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 40)
                continue;
            ++ink.pixels;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

// The file of that name in %LOCALAPPDATA%\Kolvane of the prefix's Windows user
// (whose folder Wine names after the Linux user); empty when there is none.
fs::path FindPlayersFile(const fs::path& prefix, const std::string& name)
{
    std::error_code error;
    for (const fs::directory_entry& user : fs::directory_iterator(prefix / "drive_c" / "users", error))
    {
        const fs::path file = user.path() / "AppData" / "Local" / "Kolvane" / name;
        if (fs::exists(file, error))
            return file;
    }
    return {};
}

// A folder name outside the ANSI code page of a Western system: "Игры Kolvane".
const std::string kCyrillicFolder = "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B Kolvane";

std::string WindowsBuildDir()
{
    const char* dir = std::getenv("KOLVANE_WINDOWS_BUILD_DIR");
    return dir ? dir : "";
}

CGameProcess::Program WindowsProgram()
{
    return {WindowsBuildDir() + "/bin", "kolvane.exe", {"wine"}};
}

// A folder of its own that holds a copy of kolvane.exe and its run-time files,
// for a test that changes what lies beside the program; named name (UTF-8) when
// one is given.
class CProgramCopy
{
public:
    explicit CProgramCopy(const std::string& name = "")
    {
        std::string pattern = (fs::temp_directory_path() / "kolvane-exe-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
        {
            ADD_FAILURE() << "cannot make a folder for the program";
            return;
        }
        m_top = pattern;
        m_folder = name.empty() ? m_top : m_top / name;
        fs::create_directories(m_folder);
        for (const fs::directory_entry& entry : fs::directory_iterator(WindowsBuildDir() + "/bin"))
            if (entry.is_regular_file() && entry.path().filename() != "HighScores.txt")
                fs::copy_file(entry.path(), m_folder / entry.path().filename());
    }
    ~CProgramCopy()
    {
        std::error_code ignored;
        fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(m_top, ignored);
    }
    CProgramCopy(const CProgramCopy&) = delete;
    CProgramCopy& operator=(const CProgramCopy&) = delete;

    const fs::path& Folder() const { return m_folder; }
    CGameProcess::Program Program() const { return {m_folder.string(), "kolvane.exe", {"wine"}}; }

private:
    fs::path m_top;
    fs::path m_folder;
};

// Runs a shell command, which gets seconds to end (and is killed after them);
// true when it ended with 0.
bool RunWithin(int seconds, const std::string& environment, const std::string& command)
{
    return std::system((environment + "timeout -k 5 " + std::to_string(seconds) + " " + command + " > /dev/null 2>&1")
                           .c_str()) == 0;
}

// A Wine prefix of its own, made for a test on an X server of its own, and taken
// down with its server processes afterwards; settings are `wine reg add`
// arguments for the prefix's registry ("KEY /v NAME /t TYPE /d VALUE"). Every
// step has a deadline: a Wine that hangs fails the test, saying where.
class CWinePrefix
{
public:
    explicit CWinePrefix(const std::string& display, const std::vector<std::string>& settings = {})
    {
        std::string pattern = (fs::temp_directory_path() / "kolvane-prefix-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
        {
            m_error = "cannot make a folder for the prefix";
            return;
        }
        m_folder = pattern;
        m_stop = "WINEPREFIX='" + m_folder.string() + "' ";
        const std::string environment = "DISPLAY='" + display + "' " + m_stop;
        if (!RunWithin(90, environment, "wineboot -i"))
        {
            m_error = "wineboot -i did not make the prefix within 90 s";
            return;
        }
        std::vector<std::string> all = {"'HKCU\\Software\\Wine\\X11 Driver' /v Managed /d N"};
        all.insert(all.end(), settings.begin(), settings.end());
        for (const std::string& setting : all)
            if (!RunWithin(60, environment, "wine reg add " + setting + " /f"))
            {
                m_error = "wine reg add " + setting + " did not succeed within 60 s";
                return;
            }
    }
    ~CWinePrefix()
    {
        if (m_folder.empty())
            return;
        std::system((m_stop + "wineserver -k > /dev/null 2>&1").c_str());
        RunWithin(60, m_stop, "wineserver -w");
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    CWinePrefix(const CWinePrefix&) = delete;
    CWinePrefix& operator=(const CWinePrefix&) = delete;

    bool IsReady() const { return m_error.empty(); }
    // What went wrong in the making; empty when the prefix is ready.
    const std::string& Error() const { return m_error; }
    const fs::path& Folder() const { return m_folder; }
    std::string Environment() const { return "WINEPREFIX=" + m_folder.string(); }
    // Waits until the prefix's Wine server has ended, so that the next program
    // starts one of its own, where it runs (in a mount namespace, say); false
    // when it still runs after a minute.
    bool WaitForServerToEnd() const { return RunWithin(60, m_stop, "wineserver -w"); }
    // The file of that name in the Windows user's %LOCALAPPDATA%\Kolvane; empty
    // when there is none.
    fs::path FileInPlayersFolder(const std::string& name) const { return FindPlayersFile(m_folder, name); }

private:
    fs::path m_folder;
    std::string m_stop;
    std::string m_error;
};

class WineSmokeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (WindowsBuildDir().empty() || !std::getenv("DISPLAY") || !std::getenv("WINEPREFIX"))
            GTEST_SKIP() << "needs KOLVANE_WINDOWS_BUILD_DIR, WINEPREFIX and DISPLAY (scripts/run-tests.sh sets them)";
    }

    // Starts kolvane.exe and waits for its window and the client area in it; 0,
    // with the reason in StartFailure(), when either does not come.
    unsigned long StartGame(CGameProcess& game, const std::vector<std::string>& environment = {},
                            std::chrono::seconds windowTimeout = CGameProcess::kTimeout)
    {
        m_startFailure.clear();
        if (!game.Start({}, environment))
        {
            m_startFailure = "the game did not start";
            return 0;
        }
        const unsigned long window = game.WaitForWindow("Kolvane", windowTimeout);
        if (window == 0)
        {
            m_startFailure = game.IsRunning()
                                 ? "no window named Kolvane within " + std::to_string(windowTimeout.count()) + " s"
                                 : "the game ended without a window, with " + ExitText(game);
            return 0;
        }
        return FindClient(game, window) ? window : 0;
    }

    // Waits for the window's 800 x 600 client area, which Wine may show a moment
    // after the window itself, longer on a loaded machine.
    bool FindClient(CGameProcess& game, unsigned long window)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        m_client = game.FindAreaOfSize(window, kClientWidth, kClientHeight);
        while (m_client.width != kClientWidth && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            m_client = game.FindAreaOfSize(window, kClientWidth, kClientHeight);
        }
        if (m_client.width == kClientWidth)
            return true;
        m_startFailure = "no 800 x 600 client area in the window within 20 s";
        return false;
    }

    static std::string ExitText(CGameProcess& game)
    {
        const std::optional<int> code = game.WaitForExit(std::chrono::seconds(1));
        return code ? "exit code " + std::to_string(*code) : "no exit code";
    }

    // Why the last StartGame or StartToMenu gave 0.
    const std::string& StartFailure() const { return m_startFailure; }

    // The client area's pixel (x, y) of a screenshot.
    Rgb ClientAt(const Shot& shot, int x, int y) const { return shot.At(m_client.x + x, m_client.y + y); }

    // White text pixels in a rectangle of the client area.
    int WhiteIn(const Shot& shot, int left, int top, int right, int bottom) const
    {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) n += ClientAt(shot, x, y) == Rgb{255, 255, 255};
        return n;
    }

    bool IsMenu(const Shot& shot) const { return WhiteIn(shot, 209, 150, 591, 207) > 50; }

    // The client area alone, as the Linux build's window shows the same screen.
    Shot ClientShot(CGameProcess& game) const
    {
        const Shot whole = game.TakeScreenshot();
        Shot client;
        client.width = kClientWidth;
        client.height = kClientHeight;
        client.rgb.resize(static_cast<size_t>(kClientWidth) * kClientHeight * 3);
        for (int y = 0; y < kClientHeight; ++y)
            for (int x = 0; x < kClientWidth; ++x)
            {
                const Rgb p = whole.At(m_client.x + x, m_client.y + y);
                uint8_t* to = &client.rgb[(static_cast<size_t>(y) * kClientWidth + x) * 3];
                to[0] = p.r;
                to[1] = p.g;
                to[2] = p.b;
            }
        return client;
    }

    // Takes client-area shots until one passes the check; the last one either way.
    Shot WaitForClient(CGameProcess& game, const std::function<bool(const Shot&)>& check,
                       std::chrono::seconds timeout = std::chrono::seconds(20))
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        Shot shot = ClientShot(game);
        while (!check(shot) && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            shot = ClientShot(game);
        }
        return shot;
    }

    // The Linux build's menu, drawn on a screen of its own.
    Shot LinuxMenu()
    {
        CXvfbServer linuxScreen(kClientWidth, kClientHeight);
        EXPECT_TRUE(linuxScreen.IsRunning());
        CGameProcess linuxGame(linuxScreen.Display());
        EXPECT_TRUE(linuxGame.Start());
        EXPECT_NE(linuxGame.WaitForWindow("Kolvane"), 0u) << linuxGame.StandardError();
        return linuxGame.WaitForScreen([](const Shot& shot) { return shot.At(300, 180) != Rgb{0, 0, 0}; });
    }

    // From the menu: a known deal of O tetrads, five laid side by side on the
    // floor, clears the two bottom rows; the rest drop to the top, and "Wyn" is
    // typed at the table ("Wynx" and a Backspace) and entered.
    void PlayDealToName(CGameProcess& game, unsigned long window)
    {
        const Rgb orange{255, 150, 10};
        const auto count = [](const Shot& shot, Rgb colour, int left, int top, int right, int bottom)
        {
            int n = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x) n += shot.At(x, y) == colour;
            return n;
        };
        // The three counters: an orange 0 in each box at the start of a game.
        const auto isNewGame = [&](const Shot& shot)
        {
            for (int top : {145, 320, 500})
                if (count(shot, orange, 640, top, 710, top + 65) < 10)
                    return false;
            return true;
        };
        const auto isGameOver = [&](const Shot& shot)
        {
            return count(shot, Rgb{255, 255, 255}, 340, 180, 520, 201) > 40 &&
                   count(shot, Rgb{255, 255, 255}, 285, 280, 560, 301) > 60;
        };
        ASSERT_TRUE(game.PressKeys(window, "Return"));
        const Shot start = WaitForClient(game, isNewGame);
        ASSERT_TRUE(isNewGame(start));
        // The score's box, which shows 0 until a row goes.
        const auto scoreChanged = [&](const Shot& shot)
        {
            for (int y = 145; y < 210; ++y)
                for (int x = 620; x < 730; ++x)
                    if (shot.At(x, y) != start.At(x, y))
                        return true;
            return false;
        };

        using Cells = CScreenPlayer::Cells;
        const auto leftOf = [](const Cells& cells) { return cells.begin()->first; };
        const auto bottomOf = [](const Cells& cells)
        {
            int bottom = 0;
            for (const auto& cell : cells) bottom = std::max(bottom, cell.second);
            return bottom;
        };
        Cells atRest;
        for (int tetrad = 0; tetrad < 5; ++tetrad)
        {
            SCOPED_TRACE("tetrad " + std::to_string(tetrad));
            const int column = 2 * tetrad;
            // The new tetrad, above the ones laid so far.
            const Shot spawned = WaitForClient(
                game, [&](const Shot& shot) { return !CScreenPlayer::ReadFalling(shot, atRest).empty(); });
            Cells falling = CScreenPlayer::ReadFalling(spawned, atRest);
            ASSERT_EQ(falling.size(), 4u) << "no tetrad beyond the blocks at rest";
            const int shift = column - leftOf(falling);
            if (shift != 0)
            {
                std::string keys;
                for (int i = 0; i < std::abs(shift); ++i) keys += shift < 0 ? "Left " : "Right ";
                ASSERT_TRUE(game.PressKeys(window, keys));
                const Shot moved = WaitForClient(game,
                                                 [&](const Shot& shot)
                                                 {
                                                     const Cells now = CScreenPlayer::ReadFalling(shot, atRest);
                                                     return !now.empty() && leftOf(now) == column;
                                                 });
                falling = CScreenPlayer::ReadFalling(moved, atRest);
                ASSERT_FALSE(falling.empty());
                ASSERT_EQ(leftOf(falling), column);
            }
            // Down to the floor, seen there, then the press that locks it.
            const int rows = CScreenPlayer::kRows - 1 - bottomOf(falling);
            if (rows > 0)
            {
                std::string keys;
                for (int i = 0; i < rows; ++i) keys += "Down ";
                ASSERT_TRUE(game.PressKeys(window, keys));
            }
            Cells landed;
            for (int row : {CScreenPlayer::kRows - 2, CScreenPlayer::kRows - 1})
                for (int c : {column, column + 1}) landed.insert({c, row});
            const Shot down =
                WaitForClient(game,
                              [&](const Shot& shot)
                              {
                                  const Cells seen = CScreenPlayer::ReadMatrix(shot);
                                  return std::includes(seen.begin(), seen.end(), landed.begin(), landed.end());
                              });
            const Cells seen = CScreenPlayer::ReadMatrix(down);
            ASSERT_TRUE(std::includes(seen.begin(), seen.end(), landed.begin(), landed.end()));
            atRest.insert(landed.begin(), landed.end());
            // The fall may lock it first; a press then steps the next one down a row.
            ASSERT_TRUE(game.PressKeys(window, "Down"));
        }
        // The two full rows blink and go, leaving the next tetrad alone in the
        // matrix, and the score counts them.
        const Shot cleared = WaitForClient(
            game, [&](const Shot& shot) { return CScreenPlayer::ReadMatrix(shot).size() == 4 && scoreChanged(shot); });
        EXPECT_EQ(CScreenPlayer::ReadMatrix(cleared).size(), 4u) << "blocks are left of the two rows";
        EXPECT_TRUE(scoreChanged(cleared)) << "the score still shows 0";

        ASSERT_TRUE(game.KeyDown(window, "Down"));
        const Shot over = WaitForClient(game, isGameOver, std::chrono::seconds(60));
        ASSERT_TRUE(game.KeyUp(window, "Down"));
        ASSERT_TRUE(isGameOver(over));

        // The table asks for a name: typed, Backspace takes one back, Enter saves.
        ASSERT_TRUE(game.PressKeys(window, "Return"));
        ASSERT_FALSE(isGameOver(WaitForClient(game, [&](const Shot& shot) { return !isGameOver(shot); })));
        ASSERT_TRUE(game.TypeText(window, "Wynx"));
        ASSERT_TRUE(game.PressKeys(window, "BackSpace Return"));
    }

    // Starts the game and waits for its menu; 0, with the reason in
    // StartFailure(), when it did not come.
    unsigned long StartToMenu(CGameProcess& game, const std::vector<std::string>& environment,
                              std::chrono::seconds windowTimeout = CGameProcess::kTimeout)
    {
        const unsigned long window = StartGame(game, environment, windowTimeout);
        if (window == 0)
            return 0;
        if (IsMenu(game.WaitForScreen([this](const Shot& shot) { return IsMenu(shot); })))
            return window;
        m_startFailure = "the window showed no menu within 20 s";
        return 0;
    }

    // The deal played to a saved name, and the next start: the two tests that
    // call it tell.
    void PlayToASavedNameAndStartAgain(bool readOnly);

    Geometry m_client;
    std::string m_startFailure;
};

TEST_F(WineSmokeTest, DrawsTheLinuxBuildsMenuWithTheTextRasterisedByGdi)
{
    const Shot linuxMenu = LinuxMenu();
    ASSERT_FALSE(HasFailure());

    CGameProcess game(std::getenv("DISPLAY"), true, WindowsProgram());
    const unsigned long window = StartGame(game);
    ASSERT_NE(window, 0u) << StartFailure() << "\n" << game.StandardError();
    // The window with its frame at the screen's top-left, the client area inside
    // it exactly 800 x 600.
    const Geometry outer = game.GetClientGeometry(window);
    EXPECT_EQ(outer.x, 0);
    EXPECT_EQ(outer.y, 0);
    ASSERT_EQ(m_client.width, kClientWidth);
    ASSERT_EQ(m_client.height, kClientHeight);
    const Shot menu = game.WaitForScreen([this](const Shot& shot) { return IsMenu(shot); });
    ASSERT_TRUE(IsMenu(menu));

    // The pictures are the same pixels decoded by stb_image and drawn by the same
    // Mesa: everything outside the text boxes matches exactly.
    int outside = 0;
    for (int y = 0; y < kClientHeight; ++y)
        for (int x = 0; x < kClientWidth; ++x)
            outside += !InMenuTextBox(x, y) && ClientAt(menu, x, y) != linuxMenu.At(x, y);
    EXPECT_EQ(outside, 0);

    // Inside them both builds draw the same face ("Verdana" is DejaVu Sans on both
    // sides: fontconfig's substitute on Linux, the Wine prefix's font substitute
    // on Windows), but GDI and FreeType rasterise it differently (hinting, GDI's 65
    // coverage levels against FreeType's 256), so glyph edges differ everywhere.
    // What must hold is the same words in the same place: the ink (the grey to
    // white text pixels) spans the same box to within 2 pixels, and its amount
    // is the same to within a sixth (GDI's coverage comes out a little heavier).
    // A missing, misplaced or wrongly sized word fails that.
    for (int item = 0; item < 4; ++item)
    {
        SCOPED_TRACE("item " + std::to_string(item));
        const Ink windows = InkOf([&](int x, int y) { return ClientAt(menu, x, y); }, item);
        const Ink linux = InkOf([&](int x, int y) { return linuxMenu.At(x, y); }, item);
        int differing = 0;
        for (int y = 150 + 100 * item; y < 207 + 100 * item; ++y)
            for (int x = 209; x < 591; ++x) differing += ClientAt(menu, x, y) != linuxMenu.At(x, y);
        std::printf("text box %d: %d of %d pixels differ; ink %d against %d pixels, %d x %d against %d x %d\n", item,
                    differing, 382 * 57, windows.pixels, linux.pixels, windows.Width(), windows.Height(), linux.Width(),
                    linux.Height());
        ASSERT_GT(linux.pixels, 100);
        EXPECT_NEAR(windows.left, linux.left, 2);
        EXPECT_NEAR(windows.right, linux.right, 2);
        EXPECT_NEAR(windows.top, linux.top, 2);
        EXPECT_NEAR(windows.bottom, linux.bottom, 2);
        EXPECT_NEAR(windows.pixels, linux.pixels, linux.pixels / 6.0);
    }
    game.Kill();
}

TEST_F(WineSmokeTest, DownMovesTheHighlightAndTheCloseRequestEndsWithZero)
{
    CGameProcess game(std::getenv("DISPLAY"), true, WindowsProgram());
    const unsigned long window = StartGame(game);
    ASSERT_NE(window, 0u) << StartFailure() << "\n" << game.StandardError();
    const Shot before = game.WaitForScreen([this](const Shot& shot) { return IsMenu(shot); });

    // The selection's orange arrow left of the words moves from item 0 to item 2
    // ("Resume game" is skipped while there is no game).
    const auto hasArrow = [this](const Shot& shot, int item)
    {
        int orange = 0;
        for (int y = 150 + 100 * item; y < 207 + 100 * item; ++y)
            for (int x = 220; x < 260; ++x)
            {
                const Rgb p = ClientAt(shot, x, y);
                orange += p.r > 200 && p.g > 100 && p.g < 200 && p.b < 80;
            }
        return orange > 20;
    };
    ASSERT_TRUE(hasArrow(before, 0));
    ASSERT_FALSE(hasArrow(before, 2));
    ASSERT_TRUE(game.PressKeys(window, "Down"));
    const Shot after = game.WaitForScreen([&](const Shot& shot) { return hasArrow(shot, 2); });
    EXPECT_TRUE(hasArrow(after, 2));
    EXPECT_FALSE(hasArrow(after, 0));
    EXPECT_FALSE(hasArrow(after, 1));

    ASSERT_TRUE(game.RequestClose(window));
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(0)) << game.StandardError();
}

TEST_F(WineSmokeTest, AMissingPictureShowsTheErrorBoxAndEndsWithOne)
{
    CGameProcess game(std::getenv("DISPLAY"), true, WindowsProgram());
    fs::remove(fs::path(game.WorkingFolder()) / "MenuItems.png");
    ASSERT_TRUE(game.Start());

    const unsigned long box = game.WaitForWindow("Error");
    ASSERT_NE(box, 0u) << game.StandardError();
    // Standard error is in text mode, as on Windows: the line ends in CR LF.
    EXPECT_EQ(game.StandardError(), "Error: Failed to load file: MenuItems.png\r\n");
    EXPECT_FALSE(game.HasWindow("Kolvane")) << "the half-made main window is gone before the box";
    EXPECT_TRUE(game.IsRunning()) << "the box waits for the user";

    ASSERT_TRUE(game.PressKeys(box, "Return"));
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(1)) << game.StandardError();
}

TEST_F(WineSmokeTest, ShowsTheRowsOfAScoreFileTheLinuxBuildWrote)
{
    CGameProcess game(std::getenv("DISPLAY"), true, WindowsProgram());
    CScoreFile scoreFile((fs::path(game.WorkingFolder()) / "HighScores.txt").string());
    CHighScoreTable table;
    scoreFile.Add(table, {"Ann", 1200});
    scoreFile.Add(table, {"Bob", 800});
    scoreFile.Add(table, {"Cid", 40});
    const unsigned long window = StartGame(game);
    ASSERT_NE(window, 0u) << StartFailure() << "\n" << game.StandardError();
    game.WaitForScreen([this](const Shot& shot) { return IsMenu(shot); });

    // "High scores" is two down from "New game".
    ASSERT_TRUE(game.PressKeys(window, "Down Return"));
    // Rows start at y 135, 35 apart; each shows its name and score in white.
    const auto rowHasText = [this](const Shot& shot, int row)
    { return WhiteIn(shot, 110, 135 + 35 * row, 690, 165 + 35 * row) > 20; };
    const Shot scores = game.WaitForScreen([&](const Shot& shot) { return !IsMenu(shot) && rowHasText(shot, 0); });
    for (int row = 0; row < 3; ++row) EXPECT_TRUE(rowHasText(scores, row)) << "row " << row;
    for (int row = 3; row < 10; ++row) EXPECT_FALSE(rowHasText(scores, row)) << "row " << row;

    ASSERT_TRUE(game.PressKeys(window, "Escape"));
    game.WaitForScreen([this](const Shot& shot) { return IsMenu(shot); });
    ASSERT_TRUE(game.RequestClose(window));
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(0)) << game.StandardError();
}

// ALSA's "file" device under Wine's own ALSA driver: what kolvane.exe plays
// through waveOut lands in a file, in the format the game opened its device with.
TEST_F(WineSmokeTest, PlaysTheMenuMoveThroughWaveOut)
{
    CGameProcess game(std::getenv("DISPLAY"), true, WindowsProgram());
    const fs::path home = fs::path(game.WorkingFolder()) / "home";
    const fs::path played = fs::path(game.WorkingFolder()) / "played.raw";
    fs::create_directory(home);
    std::ofstream(home / ".asoundrc") << "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \""
                                      << played.string() << "\"\n  format \"raw\"\n}\nctl.!default {\n  type null\n}\n";
    ASSERT_TRUE(game.Start({}, {"HOME=" + home.string()}));
    const unsigned long window = game.WaitForWindow("Kolvane");
    ASSERT_NE(window, 0u) << game.StandardError();
    game.WaitForScreen([this](const Shot& shot) { return IsMenu(shot); });

    std::vector<int16_t> move;
    std::string error;
    ASSERT_TRUE(ReadWaveFile(fs::path(game.WorkingFolder()) / "MenuMove.wav", kSoundRate, move, error)) << error;
    ASSERT_TRUE(game.PressKeys(window, "Down"));
    // Mono 16-bit samples at the game's rate, silence until the effect.
    std::vector<int16_t> heard;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline)
    {
        std::ifstream in(played, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        heard.clear();
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            heard.push_back(
                static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8));
        const auto first = std::find_if(heard.begin(), heard.end(), [](int16_t v) { return v != 0; });
        if (static_cast<size_t>(heard.end() - first) > move.size())
        {
            heard.erase(heard.begin(), first);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_GT(heard.size(), move.size()) << "nothing heard";
    const auto firstOfMove = std::find_if(move.begin(), move.end(), [](int16_t v) { return v != 0; });
    EXPECT_TRUE(std::equal(firstOfMove, move.end(), heard.begin())) << "the menu move, sample for sample";

    ASSERT_TRUE(game.RequestClose(window));
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(0)) << game.StandardError();
    EXPECT_EQ(game.StandardError().find("kolvane: "), std::string::npos) << game.StandardError();
}

// The Windows build's table code (tests/win32/ScoreTableTool.cpp) on a file the
// Linux build wrote, and the Linux build reading what it saved.
TEST_F(WineSmokeTest, TheTwoBuildsShareTheScoreFile)
{
    CGameProcess folder("", false);
    const std::string file = (fs::path(folder.WorkingFolder()) / "HighScores.txt").string();
    CScoreFile linuxFile(file);
    CHighScoreTable linuxTable;
    linuxFile.Add(linuxTable, {"Ann", 1200});
    linuxFile.Add(linuxTable, {"Bob", 800});

    const std::string tool = WindowsBuildDir() + "/tests/win32/kolvane_score_table.exe";
    const auto run = [&](const std::string& arguments)
    {
        std::string output;
        const std::string command = "wine '" + tool + "' " + arguments + " 2>/dev/null";
        if (FILE* pipe = popen(command.c_str(), "r"))
        {
            char buffer[256];
            while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
            EXPECT_EQ(pclose(pipe), 0) << command;
        }
        return output;
    };
    EXPECT_EQ(run("read '" + file + "'"), "Ann 1200\r\nBob 800\r\n");

    run("add '" + file + "' Cid 1000");
    linuxTable = linuxFile.Read();
    const std::vector<HighScoreEntry> expected = {{"Ann", 1200}, {"Cid", 1000}, {"Bob", 800}};
    EXPECT_EQ(linuxTable.GetEntries(), expected);
}
// Started from a folder that holds none of its files, kolvane.exe plays from its
// own, named outside the ANSI code page; and stand-ins beside it for the system
// DLLs it uses that are no KnownDLLs (opengl32, winmm, xinput1_4), which Windows'
// plain search would take first and Wine too when told to prefer them, never
// load: Wine's loader log names the file of every DLL the game loads.
TEST_F(WineSmokeTest, StartedElsewhereItPlaysFromItsOwnFolderAndLoadsNoDllFromThere)
{
    CProgramCopy program(kCyrillicFolder);
    const fs::path standIn = fs::path(WindowsBuildDir()) / "tests" / "win32" / "xinput1_4.dll";
    ASSERT_TRUE(fs::exists(standIn)) << standIn;
    const std::vector<std::string> planted = {"opengl32.dll", "winmm.dll", "xinput1_4.dll"};
    for (const std::string& dll : planted) fs::copy_file(standIn, program.Folder() / dll);
    CGameProcess game(std::getenv("DISPLAY"), false, program.Program());
    ASSERT_TRUE(fs::is_empty(game.WorkingFolder()));
    std::string overrides = std::getenv("WINEDLLOVERRIDES") ? std::getenv("WINEDLLOVERRIDES") : "";
    overrides += (overrides.empty() ? "" : ";") + std::string("opengl32,winmm,xinput1_4=n,b");
    ASSERT_TRUE(game.Start({}, {"WINEDLLOVERRIDES=" + overrides, "WINEDEBUG=+loaddll"}));
    const unsigned long window = game.WaitForWindow("Kolvane");
    ASSERT_NE(window, 0u) << game.StandardError();
    ASSERT_TRUE(FindClient(game, window)) << StartFailure();
    ASSERT_EQ(m_client.width, kClientWidth);
    ASSERT_TRUE(IsMenu(game.WaitForScreen([this](const Shot& shot) { return IsMenu(shot); })));
    // The controllers are read from the first pass on, the sound is opened by
    // the first effect; a pass more, and the close.
    ASSERT_TRUE(game.PressKeys(window, "Down"));
    ASSERT_TRUE(game.RequestClose(window));
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(0)) << game.StandardError();
    for (const std::string& dll : planted)
        EXPECT_FALSE(fs::exists(program.Folder() / (dll + ".loaded"))) << dll << ": the stand-in ran inside the game";

    // Lines such as: trace:loaddll:build_module Loaded L"C:\\windows\\system32\\winmm.dll" at ...: builtin
    std::set<std::string> systemDlls;
    std::istringstream log(game.StandardError());
    for (std::string line; std::getline(log, line);)
    {
        const std::string::size_type start = line.find("Loaded L\"");
        if (start == std::string::npos)
            continue;
        std::string file = line.substr(start + 9, line.find('"', start + 9) - (start + 9));
        std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return std::tolower(c); });
        if (file.size() < 4 || file.compare(file.size() - 4, 4, ".dll") != 0)
            continue;
        EXPECT_EQ(file.rfind("c:\\\\windows\\\\", 0), 0u) << file << " is no system DLL";
        systemDlls.insert(file);
    }
    for (const std::string& dll : planted)
        EXPECT_EQ(systemDlls.count("c:\\\\windows\\\\system32\\\\" + dll), 1u) << dll << " from the system folder";
    // Only what the test keeps there itself (the game's output, in dot files).
    for (const fs::directory_entry& entry : fs::directory_iterator(game.WorkingFolder()))
        EXPECT_EQ(entry.path().filename().string()[0], '.') << entry.path() << " in the starting folder";
}

// kolvane.exe in a folder named outside the ANSI code page, started from another
// folder, with a table beside it. Where the folder takes the file, the name
// played to is saved there (and nowhere else), where the Linux build's code reads
// it back. Where the folder is read-only, it is saved in the player's own folder
// with the table that lay beside the game, which stays as it was. Either way the
// next start shows both rows.
void WineSmokeTest::PlayToASavedNameAndStartAgain(bool readOnly)
{
    CProgramCopy program(kCyrillicFolder);
    {
        CHighScoreTable table;
        CScoreFile((program.Folder() / "HighScores.txt").string()).Add(table, {"Ann", 1200});
    }
    CGameProcess::Program game = program.Program();
    std::vector<std::string> environment = {"KOLVANE_DEAL=O"};
    std::unique_ptr<CWinePrefix> prefix;
    fs::path prefixFolder = std::getenv("WINEPREFIX");
    if (readOnly)
    {
        // Root writes anywhere: for root the folder is a read-only mount, seen
        // only by the game and the Wine server it starts (the prefix's own).
        if (geteuid() == 0)
        {
            if (std::system("unshare -m --propagation private true > /dev/null 2>&1") != 0)
                GTEST_SKIP() << "no mount namespace for a read-only folder";
            game.launcher = {"unshare",
                             "-m",
                             "--propagation",
                             "private",
                             "sh",
                             "-c",
                             "mount --bind -o ro \"$0\" \"$0\" && exec wine \"$@\"",
                             program.Folder().string()};
        }
        else
        {
            fs::permissions(program.Folder(), fs::perms::owner_read | fs::perms::owner_exec);
        }
        prefix = std::make_unique<CWinePrefix>(std::getenv("DISPLAY"));
        ASSERT_TRUE(prefix->IsReady()) << prefix->Error();
        ASSERT_TRUE(prefix->WaitForServerToEnd()) << "the prefix's Wine server still runs a minute after wineboot";
        environment.push_back(prefix->Environment());
        prefixFolder = prefix->Folder();
    }

    {
        CGameProcess first(std::getenv("DISPLAY"), false, game);
        // With a prefix of its own the first start also starts Wine's server and
        // its services, which takes longer on a loaded machine.
        const unsigned long window =
            StartToMenu(first, environment, readOnly ? std::chrono::seconds(60) : CGameProcess::kTimeout);
        ASSERT_NE(window, 0u) << StartFailure() << "\n" << first.StandardError();
        PlayDealToName(first, window);
        if (HasFatalFailure())
            return;
        const fs::path file = readOnly ? fs::path() : program.Folder() / "HighScores.txt";
        const auto saved = [&]
        {
            const fs::path where = readOnly ? FindPlayersFile(prefixFolder, "HighScores.txt") : file;
            std::ifstream in(where);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            return text.find("Wyn") != std::string::npos ? where : fs::path();
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (saved().empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const fs::path where = saved();
        ASSERT_FALSE(where.empty()) << first.StandardError();
        const CHighScoreTable table = CScoreFile(where.string()).Read();
        ASSERT_EQ(table.GetEntries().size(), 2u);
        EXPECT_EQ(table.GetEntries()[0], (HighScoreEntry{"Ann", 1200}));
        EXPECT_EQ(table.GetEntries()[1].name, "Wyn");
        EXPECT_GT(table.GetEntries()[1].score, 0u);
        if (readOnly)
        {
            const CHighScoreTable beside = CScoreFile((program.Folder() / "HighScores.txt").string()).Read();
            EXPECT_EQ(beside.GetEntries(), (std::vector<HighScoreEntry>{{"Ann", 1200}}));
        }
        else
        {
            EXPECT_EQ(FindPlayersFile(prefixFolder, "HighScores.txt"), fs::path()) << "a table in the player's folder";
        }
        ASSERT_TRUE(first.PressKeys(window, "Return"));
        ASSERT_TRUE(IsMenu(first.WaitForScreen([this](const Shot& shot) { return IsMenu(shot); })));
        ASSERT_TRUE(first.RequestClose(window));
        EXPECT_EQ(first.WaitForExit(), std::optional<int>(0)) << first.StandardError();
    }

    CGameProcess next(std::getenv("DISPLAY"), false, game);
    const unsigned long window = StartToMenu(next, environment);
    ASSERT_NE(window, 0u) << StartFailure() << "\n" << next.StandardError();
    // "High scores" is two down from "New game".
    ASSERT_TRUE(next.PressKeys(window, "Down Return"));
    const auto rowHasText = [this](const Shot& shot, int row)
    { return WhiteIn(shot, 110, 135 + 35 * row, 690, 165 + 35 * row) > 20; };
    const Shot scores = next.WaitForScreen([&](const Shot& shot) { return !IsMenu(shot) && rowHasText(shot, 1); });
    EXPECT_TRUE(rowHasText(scores, 0));
    EXPECT_TRUE(rowHasText(scores, 1));
    EXPECT_FALSE(rowHasText(scores, 2));
    ASSERT_TRUE(next.RequestClose(window));
    EXPECT_EQ(next.WaitForExit(), std::optional<int>(0)) << next.StandardError();
}

TEST_F(WineSmokeTest, PlaysADealToANameSavedBesideTheGameInAFolderNamedInCyrillic)
{
    PlayToASavedNameAndStartAgain(false);
}

TEST_F(WineSmokeTest, PlaysADealToANameSavedInThePlayersFolderWhenTheGamesFolderIsReadOnly)
{
    PlayToASavedNameAndStartAgain(true);
}

// -fullscreen on a screen of 800 x 600, with a Wine prefix of its own (the mode
// Wine keeps is the prefix's): the menu fills the screen from 0,0, as the Linux
// build's window shows it; another program's window taken to the front minimises
// it; and a close ends the game with 0.
TEST_F(WineSmokeTest, FullScreenFillsTheScreenFromTheTopLeftAndACloseEndsWithZero)
{
    const Shot linuxMenu = LinuxMenu();
    ASSERT_FALSE(HasFailure());

    CXvfbServer screen(kClientWidth, kClientHeight);
    ASSERT_TRUE(screen.IsRunning());
    CWinePrefix prefix(screen.Display());
    ASSERT_TRUE(prefix.IsReady()) << prefix.Error();
    CGameProcess game(screen.Display(), true, WindowsProgram());
    ASSERT_TRUE(game.Start({"-FullScreen"}, {prefix.Environment()}));
    const unsigned long window = game.WaitForWindow("Kolvane");
    ASSERT_NE(window, 0u) << game.StandardError();
    ASSERT_TRUE(FindClient(game, window)) << StartFailure();
    EXPECT_EQ(m_client.x, 0);
    EXPECT_EQ(m_client.y, 0);
    ASSERT_EQ(m_client.width, kClientWidth);
    ASSERT_EQ(m_client.height, kClientHeight);
    const Shot menu = game.WaitForScreen([this](const Shot& shot) { return IsMenu(shot); });
    ASSERT_TRUE(IsMenu(menu));
    ASSERT_EQ(menu.width, kClientWidth);
    ASSERT_EQ(menu.height, kClientHeight);
    int outside = 0;
    for (int y = 0; y < kClientHeight; ++y)
        for (int x = 0; x < kClientWidth; ++x) outside += !InMenuTextBox(x, y) && menu.At(x, y) != linuxMenu.At(x, y);
    EXPECT_EQ(outside, 0) << "the screen differs from the menu outside its words";

    // Another program's window takes the focus: the game gives the screen up and
    // waits minimised (Wine without a window manager shows it as a small bar).
    {
        CGameProcess other(screen.Display(), false, {"/usr/bin", "xclock", {}});
        ASSERT_TRUE(other.Start({"-geometry", "200x200+300+200"}));
        const unsigned long clock = other.WaitForWindow("xclock");
        ASSERT_NE(clock, 0u);
        ASSERT_TRUE(other.Focus(clock));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (game.GetClientGeometry(window).height >= kClientHeight && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_LT(game.GetClientGeometry(window).height, kClientHeight) << "the game stays over the other program";
        EXPECT_TRUE(game.IsRunning());
    }

    ASSERT_TRUE(game.RequestClose(window));
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(0)) << game.StandardError();
}

// Compares the menu at factor pixels a unit, from (left, top) of `big`, with the
// menu at one pixel a unit in `small`: the blocks of factor x factor pixels
// outside the text boxes that are not all the small shot's colour, and the blocks
// in the text boxes that are not all one colour.
std::pair<int, int> CompareBlocks(const Shot& big, int left, int top, int factor, const Shot& small)
{
    if (big.width < left + kClientWidth * factor || big.height < top + kClientHeight * factor)
        return {kClientWidth * kClientHeight, 0};
    int differing = 0, unevenInText = 0;
    for (int y = 0; y < kClientHeight; ++y)
        for (int x = 0; x < kClientWidth; ++x)
        {
            const Rgb corner = big.At(left + factor * x, top + factor * y);
            bool uniform = true;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx)
                    uniform = uniform && big.At(left + factor * x + dx, top + factor * y + dy) == corner;
            if (InMenuTextBox(x, y))
                unevenInText += !uniform;
            else
                differing += !uniform || corner != small.At(x, y);
        }
    return {differing, unevenInText};
}

struct SDpiCase
{
    const char* name;
    int logPixels;      // the desktop's resolution: 144 is 150 %, 192 is 200 %
    int width, height;  // the client area expected
};

class WineDpiTest : public WineSmokeTest, public ::testing::WithParamInterface<SDpiCase>
{
};

// A desktop at 150 % or 200 % on a screen of 1920 x 1440: the window's client
// area is 800 x 600 of its units, at 200 % the Linux build's menu in blocks of
// 2 x 2 with the texts rasterised at their size; F11 makes it cover the screen
// with the picture twice as large in the middle, and Alt+Enter puts it back.
TEST_P(WineDpiTest, TheWindowHasTheDesktopsSizeAndF11AndAltEnterGoFullScreenAndBack)
{
    const SDpiCase& c = GetParam();
    const Shot linuxMenu = LinuxMenu();
    ASSERT_FALSE(HasFailure());

    CXvfbServer screen(1920, 1440);
    ASSERT_TRUE(screen.IsRunning());
    CWinePrefix prefix(screen.Display(),
                       {"'HKCU\\Control Panel\\Desktop' /v LogPixels /t REG_DWORD /d " + std::to_string(c.logPixels)});
    ASSERT_TRUE(prefix.IsReady()) << prefix.Error();
    CGameProcess game(screen.Display(), true, WindowsProgram());
    ASSERT_TRUE(game.Start({}, {prefix.Environment()}));
    const unsigned long window = game.WaitForWindow("Kolvane");
    ASSERT_NE(window, 0u) << game.StandardError();
    const auto clientArea = [&] { return game.FindAreaOfSize(window, c.width, c.height); };
    const Geometry client = clientArea();
    ASSERT_EQ(client.width, c.width) << "the client area is 800 x 600 of the desktop's units";
    ASSERT_EQ(client.height, c.height);
    const auto showsMenu = [&](const Shot& shot)
    {
        const int x = client.x + c.width * 300 / 800, y = client.y + c.height * 178 / 600;
        return shot.At(x, y) != Rgb{} && shot.At(client.x + c.width - 2, client.y + c.height - 2) != Rgb{};
    };
    const Shot windowed = game.WaitForScreen(showsMenu);
    ASSERT_TRUE(showsMenu(windowed)) << "the picture fills the client area";
    if (c.width == 2 * kClientWidth)
    {
        const std::pair<int, int> blocks = CompareBlocks(windowed, client.x, client.y, 2, linuxMenu);
        EXPECT_EQ(blocks.first, 0) << "each unit a block of 2 x 2 of the Linux build's colour";
        EXPECT_GT(blocks.second, 500) << "the texts rasterised by GDI at their size in pixels";
    }

    for (const char* key : {"F11", "alt+Return"})
    {
        ASSERT_TRUE(game.PressKeys(window, key));
        const auto full = [&](const Shot& shot)
        { return CompareBlocks(shot, 160, 120, 2, linuxMenu).first == 0 && shot.At(80, 60) == Rgb{}; };
        const Shot shot = game.WaitForScreen(full);
        EXPECT_TRUE(full(shot)) << key << ": the picture twice as large in the middle, black around";
        EXPECT_EQ(game.FindAreaOfSize(window, 1920, 1440).width, 1920) << key;

        ASSERT_TRUE(game.PressKeys(window, key == std::string("F11") ? "alt+Return" : "F11"));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (clientArea().width != c.width && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const Geometry back = clientArea();
        EXPECT_EQ(back.width, c.width) << key;
        EXPECT_EQ(back.x, client.x) << key << ": back where it was";
        EXPECT_EQ(back.y, client.y) << key;
        EXPECT_TRUE(showsMenu(game.WaitForScreen(showsMenu))) << key;
    }
    EXPECT_TRUE(game.IsRunning());
    ASSERT_TRUE(game.RequestClose(window));
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(0)) << game.StandardError();
}

INSTANTIATE_TEST_SUITE_P(Desktops, WineDpiTest,
                         ::testing::Values(SDpiCase{"At150Percent", 144, 1200, 900},
                                           SDpiCase{"At200Percent", 192, 1600, 1200}),
                         [](const ::testing::TestParamInfo<SDpiCase>& c) { return c.param.name; });
}  // namespace
