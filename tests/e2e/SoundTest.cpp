#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/WaveFile.h"
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/XvfbServer.h"

namespace
{
namespace fs = std::filesystem;
using Shot = CGameProcess::Screenshot;
using Samples = std::vector<int16_t>;
using Cell = std::pair<int, int>;  // column, row
using Cells = std::set<Cell>;

constexpr int kColumns = 10;
constexpr int kRows = 22;

void Pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The matrix as the player sees it: a cell holds a block when its centre is bright.
Cells ReadMatrix(const Shot& shot)
{
    Cells cells;
    for (int column = 0; column < kColumns; ++column)
        for (int row = 0; row < kRows; ++row)
        {
            const CGameProcess::Rgb p = shot.At(280 + 24 * column + 12, 34 + 24 * row + 12);
            if (std::max({p.r, p.g, p.b}) > 100)
                cells.insert({column, row});
        }
    return cells;
}

Cells Minus(const Cells& a, const Cells& b)
{
    Cells out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.end()));
    return out;
}

Cells Shifted(const Cells& cells, int columns, int rows)
{
    Cells out;
    for (const auto& [c, r] : cells) out.insert({c + columns, r + rows});
    return out;
}

int MinColumn(const Cells& cells)
{
    int m = kColumns;
    for (const auto& cell : cells) m = std::min(m, cell.first);
    return m;
}

// The same cells moved to touch column 0 and row 0.
Cells Normalised(const Cells& cells)
{
    int top = kRows;
    for (const auto& cell : cells) top = std::min(top, cell.second);
    return Shifted(cells, -MinColumn(cells), -top);
}

bool Fits(const Cells& piece, const Cells& stack)
{
    for (const auto& [c, r] : piece)
        if (c < 0 || c >= kColumns || r >= kRows || stack.count({c, r}))
            return false;
    return true;
}

// How many rows the piece can fall onto the stack.
int DropDistance(const Cells& piece, const Cells& stack)
{
    int d = 0;
    while (Fits(Shifted(piece, 0, d + 1), stack)) ++d;
    return d;
}

std::vector<int> FullRows(const Cells& stack)
{
    std::vector<int> rows;
    for (int row = 0; row < kRows; ++row)
    {
        int n = 0;
        for (int column = 0; column < kColumns; ++column) n += stack.count({column, row}) ? 1 : 0;
        if (n == kColumns)
            rows.push_back(row);
    }
    return rows;
}

// A placement's worth for a player who wants a full row soon: rows filled count
// most, then few holes, a low and even surface.
double Worth(const Cells& stack)
{
    std::array<int, kColumns> height{};
    int holes = 0;
    for (int column = 0; column < kColumns; ++column)
    {
        bool roof = false;
        for (int row = 0; row < kRows; ++row)
        {
            if (stack.count({column, row}))
            {
                if (!roof)
                    height[column] = kRows - row;
                roof = true;
            }
            else if (roof)
                ++holes;
        }
    }
    int total = 0, bumps = 0;
    for (int column = 0; column < kColumns; ++column)
    {
        total += height[column];
        if (column > 0)
            bumps += std::abs(height[column] - height[column - 1]);
    }
    return 100.0 * static_cast<double>(FullRows(stack).size()) - 0.51 * total - 3.6 * holes - 0.18 * bumps;
}

Samples ReadRaw(const std::string& file, size_t from)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Samples samples;
    for (size_t i = 2 * from; i + 1 < bytes.size(); i += 2)
        samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8));
    return samples;
}

size_t SamplesWritten(const std::string& file)
{
    std::error_code error;
    const auto size = fs::file_size(file, error);
    return error ? 0 : static_cast<size_t>(size / 2);
}

Samples Effect(const CGameProcess& game, const std::string& name)
{
    Samples samples;
    std::string error;
    EXPECT_TRUE(ReadWaveFile(game.WorkingFolder() + "/" + name, kSoundRate, samples, error)) << name << ": " << error;
    return samples;
}

// The sum of effects started together, as the game's mixer makes it, cut to `length`.
Samples Together(const std::vector<Samples>& effects, size_t length)
{
    Samples mix(length, 0);
    for (size_t i = 0; i < length; ++i)
    {
        int sum = 0;
        for (const Samples& e : effects) sum += i < e.size() ? e[i] : 0;
        mix[i] = static_cast<int16_t>(std::clamp(sum, -32768, 32767));
    }
    return mix;
}

// From the first sounding sample on, `length` samples.
Samples FromFirstSound(const Samples& samples, size_t length)
{
    const auto first = std::find_if(samples.begin(), samples.end(), [](int16_t s) { return s != 0; });
    const size_t at = static_cast<size_t>(first - samples.begin());
    return Samples(first, samples.begin() + static_cast<long>(std::min(samples.size(), at + length)));
}

class SoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no DISPLAY: end-to-end tests need X (scripts/run-tests.sh starts Xvfb)";
    }

    // The falling tetrad: whatever the matrix shows beyond the stack, once two
    // screenshots a few frames apart agree (the game draws what a key did in its
    // next frame, not while xdotool returns).
    Cells ReadFalling(CGameProcess& game, const Cells& stack)
    {
        Cells falling;
        Cells previous;
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            Pause(70);
            const Cells seen = ReadMatrix(game.TakeScreenshot());
            falling = Minus(seen, stack);
            if (falling.size() == 4 && Minus(stack, seen).empty() && falling == previous)
                return falling;
            previous = falling;
        }
        ADD_FAILURE() << "the matrix shows " << falling.size() << " cells beyond the stack";
        return falling;
    }

    // Presses a key `times` times in one go.
    static bool Press(CGameProcess& game, unsigned long window, int times, const std::string& key)
    {
        std::string keys;
        for (int i = 0; i < times; ++i) keys += (i ? " " : "") + key;
        return keys.empty() || game.PressKeys(window, keys);
    }

    // Waits until the last tenth of a second written was silent; where that ended.
    size_t WaitForSilence(const CGameProcess& game)
    {
        const size_t tenth = kSoundRate / 10;
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            const size_t written = SamplesWritten(game.AudioFile());
            if (written > tenth)
            {
                const Samples tail = ReadRaw(game.AudioFile(), written - tenth);
                if (std::all_of(tail.begin(), tail.end(), [](int16_t s) { return s == 0; }))
                    return written;
            }
            Pause(20);
        }
        ADD_FAILURE() << "the game never fell silent";
        return SamplesWritten(game.AudioFile());
    }

    // What was written from `since` on, once `length` samples have followed the
    // first sounding one (or after ten seconds, whatever there is).
    Samples HeardSince(const CGameProcess& game, size_t since, size_t length)
    {
        Samples heard;
        for (int attempt = 0; attempt < 1000; ++attempt)
        {
            heard = ReadRaw(game.AudioFile(), since);
            const auto first = std::find_if(heard.begin(), heard.end(), [](int16_t s) { return s != 0; });
            if (static_cast<size_t>(heard.end() - first) >= length + 1024)
                break;
            Pause(10);
        }
        return heard;
    }
};

// A game played by looking at the screen, as a player would: each tetrad is
// turned through its orientations to learn them, then dropped where it fits best,
// until a lock fills a row. At every lock, the recorded audio from the moment of
// the key press on must be exactly the lock's effect, with the row's on top when
// the lock filled one.
TEST_F(SoundTest, EveryLockAndTheFirstFullRowAreHeardTheMomentTheyHappen)
{
    CXvfbServer x(800, 600);
    ASSERT_TRUE(x.IsRunning());
    CGameProcess game(x.Display());
    ASSERT_TRUE(game.Start());
    const unsigned long window = game.WaitForWindow("Kolvane");
    ASSERT_NE(window, 0u) << game.StandardError();

    const Samples lock = Effect(game, "Lock.wav");
    const size_t compared = kSoundRate / 4;

    ASSERT_TRUE(game.PressKeys(window, "Return"));
    Cells stack;
    int locks = 0;
    bool rowFilled = false;
    for (int tetrad = 0; tetrad < 40 && !rowFilled; ++tetrad)
    {
        SCOPED_TRACE("tetrad " + std::to_string(tetrad));
        Cells falling = ReadFalling(game, stack);
        ASSERT_EQ(falling.size(), 4u);
        // Two rows down, where every turn has room.
        ASSERT_TRUE(game.PressKeys(window, "Down Down"));
        std::vector<Cells> orientations;
        for (int turn = 0; turn < 4; ++turn)
        {
            if (turn > 0)
            {
                ASSERT_TRUE(game.PressKeys(window, "Up"));
            }
            const Cells seen = ReadFalling(game, stack);
            ASSERT_EQ(seen.size(), 4u);
            orientations.push_back(Normalised(seen));
        }
        ASSERT_TRUE(game.PressKeys(window, "Up"));  // the fourth turn is the first again

        // The best place over every orientation and column.
        int bestTurns = 0, bestColumn = 0;
        double best = -1e9;
        for (int turns = 0; turns < 4; ++turns)
            for (int column = 0; column < kColumns; ++column)
            {
                const Cells piece = Shifted(orientations[turns], column, 0);
                if (!Fits(piece, stack))
                    continue;
                Cells after = stack;
                const Cells landed = Shifted(piece, 0, DropDistance(piece, stack));
                after.insert(landed.begin(), landed.end());
                const double worth = Worth(after);
                if (worth > best)
                {
                    best = worth;
                    bestTurns = turns;
                    bestColumn = column;
                }
            }

        ASSERT_TRUE(Press(game, window, bestTurns, "Up"));
        falling = ReadFalling(game, stack);
        ASSERT_EQ(Normalised(falling), orientations[bestTurns]);
        const int shift = bestColumn - MinColumn(falling);
        ASSERT_TRUE(Press(game, window, std::abs(shift), shift < 0 ? "Left" : "Right"));
        falling = ReadFalling(game, stack);
        ASSERT_EQ(MinColumn(falling), bestColumn);
        // One step first: it restarts the fall timer, so the timer cannot step in
        // between the count of the steps left and their key presses.
        if (DropDistance(falling, stack) > 0)
        {
            ASSERT_TRUE(game.PressKeys(window, "Down"));
            falling = ReadFalling(game, stack);
        }
        ASSERT_TRUE(Press(game, window, DropDistance(falling, stack), "Down"));
        // Resting on the stack now; the next Down locks it.
        falling = ReadFalling(game, stack);
        ASSERT_EQ(DropDistance(falling, stack), 0);
        stack.insert(falling.begin(), falling.end());
        const std::vector<int> full = FullRows(stack);

        const size_t since = WaitForSilence(game);
        ASSERT_TRUE(game.PressKeys(window, "Down"));
        ++locks;
        const Samples sinceThePress = HeardSince(game, since, compared);
        const auto first =
            std::find_if(sinceThePress.begin(), sinceThePress.end(), [](int16_t s) { return s != 0; });
        // The key press itself takes a moment to arrive; the lock's effect starts with the next buffer.
        ASSERT_LT(first - sinceThePress.begin(), kSoundRate) << "heard more than a second after the lock";
        const Samples heard = FromFirstSound(sinceThePress, compared);
        std::vector<Samples> expected{lock};
        if (!full.empty())
        {
            expected.push_back(Effect(game, "Rows" + std::to_string(full.size()) + ".wav"));
            rowFilled = true;
        }
        const Samples wanted = FromFirstSound(Together(expected, 2 * compared), compared);
        const auto [differs, _] = std::mismatch(heard.begin(), heard.end(), wanted.begin(), wanted.end());
        ASSERT_EQ(heard, wanted) << (full.empty() ? "a lock" : "a lock filling " + std::to_string(full.size()) + " rows")
                                 << ", first heard otherwise at sample " << (differs - heard.begin()) << " of "
                                 << heard.size();

        // The rows blink and go: the stack falls onto them.
        for (auto row = full.rbegin(); row != full.rend(); ++row)
        {
            Cells lowered;
            for (const auto& [c, r] : stack)
            {
                if (r != *row)
                    lowered.insert({c, r < *row ? r + 1 : r});
            }
            stack = lowered;
        }
    }
    EXPECT_TRUE(rowFilled) << "no full row after " << locks << " locks";

    // Back to the menu, and "Exit" one up from "New game".
    ASSERT_TRUE(game.PressKeys(window, "Escape Up Return"));
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(0)) << game.StandardError();
}

struct SilentCase
{
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    const char* removedFile;  // from the working folder, or null
    const char* said;         // the one line on standard error, or null for none
    bool audioOpened;
};

void PrintTo(const SilentCase& c, std::ostream* out)
{
    *out << c.name;
}

class SilentGameTest : public SoundTest, public ::testing::WithParamInterface<SilentCase>
{
};

// The menu's moves and choice are heard unless the game was made silent; either
// way it runs and exits as usual.
TEST_P(SilentGameTest, RunsAndSaysOnceWhyItIsSilent)
{
    const SilentCase& param = GetParam();
    CXvfbServer x(800, 600);
    ASSERT_TRUE(x.IsRunning());
    CGameProcess game(x.Display());
    if (param.removedFile)
        fs::remove(fs::path(game.WorkingFolder()) / param.removedFile);
    ASSERT_TRUE(game.Start(param.arguments, param.environment));
    const unsigned long window = game.WaitForWindow("Kolvane");
    ASSERT_NE(window, 0u) << game.StandardError();

    // Down to "High scores", Up to "New game", Up round to "Exit".
    ASSERT_TRUE(game.PressKeys(window, "Down Up Up"));
    Pause(500);
    EXPECT_EQ(fs::exists(game.AudioFile()), param.audioOpened);
    const Samples heard = ReadRaw(game.AudioFile(), 0);
    EXPECT_EQ(std::any_of(heard.begin(), heard.end(), [](int16_t s) { return s != 0; }), param.audioOpened)
        << "whether the menu moves were heard";
    ASSERT_TRUE(game.PressKeys(window, "Return"));
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(0)) << game.StandardError();

    // The game's own lines on standard error (SDL's disk driver adds its own).
    std::vector<std::string> ours;
    const std::string said = game.StandardError();
    for (size_t at = said.find("kolvane: "); at != std::string::npos; at = said.find("kolvane: ", at + 1))
        ours.push_back(said.substr(at, said.find('\n', at) - at));
    if (param.said)
    {
        ASSERT_EQ(ours.size(), 1u) << said;
        EXPECT_NE(ours[0].find(param.said), std::string::npos) << said;
    }
    else
    {
        EXPECT_TRUE(ours.empty()) << said;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, SilentGameTest,
    ::testing::Values(SilentCase{"NoSoundOption", {"-NoSound"}, {}, nullptr, nullptr, false},
                      SilentCase{"NoAudioDevice", {}, {"SDL_AUDIODRIVER=no-such-driver"}, nullptr, "no sound (", false},
                      SilentCase{"MissingEffect", {}, {}, "Lock.wav", "no sound effect from Lock.wav", true}),
    [](const ::testing::TestParamInfo<SilentCase>& test) { return test.param.name; });
}  // namespace
