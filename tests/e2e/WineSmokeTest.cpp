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
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/WaveFile.h"
#include "states/HighScoreTable.h"
#include "tests/e2e/GameProcess.h"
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

std::string WindowsBuildDir()
{
    const char* dir = std::getenv("KOLVANE_WINDOWS_BUILD_DIR");
    return dir ? dir : "";
}

CGameProcess::Program WindowsProgram()
{
    return {WindowsBuildDir() + "/bin", "kolvane.exe", {"wine"}};
}

class WineSmokeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (WindowsBuildDir().empty() || !std::getenv("DISPLAY") || !std::getenv("WINEPREFIX"))
            GTEST_SKIP() << "needs KOLVANE_WINDOWS_BUILD_DIR, WINEPREFIX and DISPLAY (scripts/run-tests.sh sets them)";
    }

    // Starts kolvane.exe and waits for its window; finds the client area in it.
    unsigned long StartGame(CGameProcess& game)
    {
        if (!game.Start())
            return 0;
        const unsigned long window = game.WaitForWindow("Kolvane");
        if (window == 0)
            return 0;
        m_client = game.FindAreaOfSize(window, kClientWidth, kClientHeight);
        return window;
    }

    // The client area's pixel (x, y) of a screenshot.
    Rgb ClientAt(const Shot& shot, int x, int y) const { return shot.At(m_client.x + x, m_client.y + y); }

    // Takes screenshots until one passes the check; the last one either way.
    Shot WaitForScreen(CGameProcess& game, const std::function<bool(const Shot&)>& check)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        Shot shot = game.TakeScreenshot();
        while (!check(shot) && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            shot = game.TakeScreenshot();
        }
        return shot;
    }

    // White text pixels in a rectangle of the client area.
    int WhiteIn(const Shot& shot, int left, int top, int right, int bottom) const
    {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) n += ClientAt(shot, x, y) == Rgb{255, 255, 255};
        return n;
    }

    bool IsMenu(const Shot& shot) const { return WhiteIn(shot, 209, 150, 591, 207) > 50; }

    Geometry m_client;
};

TEST_F(WineSmokeTest, DrawsTheLinuxBuildsMenuWithTheTextRasterisedByGdi)
{
    // The Linux build's menu, on a screen of its own.
    CXvfbServer linuxScreen(kClientWidth, kClientHeight);
    ASSERT_TRUE(linuxScreen.IsRunning());
    CGameProcess linuxGame(linuxScreen.Display());
    ASSERT_TRUE(linuxGame.Start());
    ASSERT_NE(linuxGame.WaitForWindow("Kolvane"), 0u) << linuxGame.StandardError();
    const Shot linuxMenu = WaitForScreen(linuxGame, [](const Shot& shot)
                                         { return shot.At(300, 180) != Rgb{0, 0, 0}; });

    CGameProcess game(std::getenv("DISPLAY"), true, WindowsProgram());
    const unsigned long window = StartGame(game);
    ASSERT_NE(window, 0u) << game.StandardError();
    // The window with its frame at the screen's top-left, the client area inside
    // it exactly 800 x 600.
    const Geometry outer = game.GetClientGeometry(window);
    EXPECT_EQ(outer.x, 0);
    EXPECT_EQ(outer.y, 0);
    ASSERT_EQ(m_client.width, kClientWidth);
    ASSERT_EQ(m_client.height, kClientHeight);
    const Shot menu = WaitForScreen(game, [this](const Shot& shot) { return IsMenu(shot); });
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
                    differing, 382 * 57, windows.pixels, linux.pixels, windows.Width(), windows.Height(),
                    linux.Width(), linux.Height());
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
    ASSERT_NE(window, 0u) << game.StandardError();
    const Shot before = WaitForScreen(game, [this](const Shot& shot) { return IsMenu(shot); });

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
    const Shot after = WaitForScreen(game, [&](const Shot& shot) { return hasArrow(shot, 2); });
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
    CHighScoreTable table((fs::path(game.WorkingFolder()) / "HighScores.txt").string());
    table.AddEntry("Ann", 1200);
    table.AddEntry("Bob", 800);
    table.AddEntry("Cid", 40);
    const unsigned long window = StartGame(game);
    ASSERT_NE(window, 0u) << game.StandardError();
    WaitForScreen(game, [this](const Shot& shot) { return IsMenu(shot); });

    // "High scores" is two down from "New game".
    ASSERT_TRUE(game.PressKeys(window, "Down Return"));
    // Rows start at y 135, 35 apart; each shows its name and score in white.
    const auto rowHasText = [this](const Shot& shot, int row)
    { return WhiteIn(shot, 110, 135 + 35 * row, 690, 165 + 35 * row) > 20; };
    const Shot scores = WaitForScreen(game, [&](const Shot& shot) { return !IsMenu(shot) && rowHasText(shot, 0); });
    for (int row = 0; row < 3; ++row) EXPECT_TRUE(rowHasText(scores, row)) << "row " << row;
    for (int row = 3; row < 10; ++row) EXPECT_FALSE(rowHasText(scores, row)) << "row " << row;

    ASSERT_TRUE(game.PressKeys(window, "Escape"));
    WaitForScreen(game, [this](const Shot& shot) { return IsMenu(shot); });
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
    WaitForScreen(game, [this](const Shot& shot) { return IsMenu(shot); });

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
            heard.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8));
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
    CHighScoreTable linuxTable(file);
    linuxTable.AddEntry("Ann", 1200);
    linuxTable.AddEntry("Bob", 800);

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
    linuxTable.ReadTable();
    const std::vector<HighScoreEntry> expected = {{"Ann", 1200}, {"Cid", 1000}, {"Bob", 800}};
    EXPECT_EQ(linuxTable.GetEntries(), expected);
}
}  // namespace
