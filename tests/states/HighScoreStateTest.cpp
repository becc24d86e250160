#include <filesystem>
#include <string>
#include <vector>

#include "states/HighScoreState.h"
#include "states/MenuState.h"
#include "tests/states/ScreensTest.h"

namespace
{
const char kFile[] = "HighScores.txt";

// A full table in the packed form the game saves: a score ends where the next name's first letter
// begins, as in "Pa 1000Pb 900". Its lowest score is 100, so 100 is refused and 101 earns a place.
std::string TenEntries()
{
    std::string file;
    for (int i = 0; i < 10; ++i)
        file += "P" + std::string(1, static_cast<char>('a' + i)) + " " + std::to_string(1000 - 100 * i);
    return file;  // Pa 1000 ... Pj 100
}

class HighScoreStateTest : public ScreensTest
{
protected:
    CHighScoreState* scores = nullptr;

    // Nothing is entered here, so that a test can still choose the file and the score that the
    // switch will find.
    void SetUp() override { scores = CHighScoreState::Instance(&switcher); }

    // As the play state does after game over: the score, then the switch.
    void EnterWith(uint32_t pendingScore, const std::string& file)
    {
        // Written before the switch, because entering the screen is what reads it.
        CTempFolder::WriteFile(kFile, file);
        scores->SetPendingScore(pendingScore);
        switcher.SwitchTo(scores);
    }
    // Sends character events, not key presses; Enter and Backspace act through Press instead. The
    // cast keeps a byte above 127 from turning negative on its way to a character code.
    void TypeText(const std::string& text)
    {
        for (char c : text) Type(static_cast<unsigned char>(c));
    }
};

struct QualifyCase
{
    const char* label;
    std::string file;
    uint32_t score;
    bool asks;
};

// GoogleTest calls this to print a failing parameter, which gives the label in place of the raw
// bytes of the struct.
void PrintTo(const QualifyCase& c, std::ostream* os)
{
    *os << c.label;
}

// The fixture already derives from the GoogleTest base class, so the parameter comes from
// WithParamInterface; TestWithParam would bring that base in a second time.
class HighScoreQualifyTest : public HighScoreStateTest, public ::testing::WithParamInterface<QualifyCase>
{
};

TEST_P(HighScoreQualifyTest, AsksForANameWhenAPlaceIsFreeOrTheTenthIsBeaten)
{
    EnterWith(GetParam().score, GetParam().file);
    EXPECT_EQ(scores->IsEnteringName(), GetParam().asks);
}

// Twelve entries, Pa 1200 down to Pl 100: the tenth is Pj 300.
std::string TwelveEntries()
{
    std::string file;
    for (int i = 0; i < 12; ++i)
        file += "P" + std::string(1, static_cast<char>('a' + i)) + " " + std::to_string(1200 - 100 * i);
    return file;
}

// With ten entries or more the score must be above the tenth, so of twelve entries 300 is refused
// and 301 taken, and 150 fails though it beats the twelfth. With fewer than ten, a score of 1 is
// enough, even under a lowest entry of 100. A score of 0 is not asked for, however short the
// table.
INSTANTIATE_TEST_SUITE_P(
    Scores, HighScoreQualifyTest,
    ::testing::Values(QualifyCase{"no score, no file", "", 0, false},
                      QualifyCase{"no score, full table", TenEntries(), 0, false},
                      QualifyCase{"no score, short table", "Ann 1200Bob 800", 0, false},
                      QualifyCase{"any score, empty table", "", 1, true},
                      QualifyCase{"equal to the lowest", TenEntries(), 100, false},
                      QualifyCase{"just above the lowest", TenEntries(), 101, true},
                      QualifyCase{"below the lowest of a short table", "Ann 1200Bob 800", 500, true},
                      QualifyCase{"equal to the lowest of a short table", "Ann 1200Bob 800", 800, true},
                      QualifyCase{"nine entries, any score", "Pa 900Pb 800Pc 700Pd 600Pe 500Pf 400Pg 300Ph 200Pi 100",
                                  1, true},
                      QualifyCase{"twelve entries, beats the twelfth only", TwelveEntries(), 150, false},
                      QualifyCase{"twelve entries, equal to the tenth", TwelveEntries(), 300, false},
                      QualifyCase{"twelve entries, beats the tenth", TwelveEntries(), 301, true}));

TEST_F(HighScoreStateTest, AScoreThatBeatsTheTenthOfALongerFileKeepsItsPlace)
{
    // One point above Pj's 300, so the new entry becomes the tenth, at index 9, and Pj, Pk and Pl
    // are cut.
    EnterWith(301, TwelveEntries());
    TypeText("New");
    Press(VK_RETURN);
    const auto& entries = scores->GetTable().GetEntries();
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries[9], (HighScoreEntry{"New", 301}));
    // Entering again reads the file, which proves that the entry was saved and not just held in
    // memory.
    switcher.SwitchTo(scores);
    EXPECT_EQ(scores->GetTable().GetEntries()[9], (HighScoreEntry{"New", 301}));
}

TEST_F(HighScoreStateTest, AShortTableTakesAScoreBelowEveryEntry)
{
    // 500 is under both entries, but eight places are free, so it goes to the end and nothing is
    // cut.
    EnterWith(500, "Ann 1200Bob 800");
    TypeText("Cy");
    Press(VK_RETURN);
    EXPECT_EQ(CTempFolder::ReadFile(kFile), "Ann 1200Bob 800Cy 500");
}

TEST_F(HighScoreStateTest, NoFileAtAllAsksForAnyScore)
{
    // EnterWith is not used, as it would create the file; a missing file has to count as an empty
    // table.
    scores->SetPendingScore(5);
    switcher.SwitchTo(scores);
    EXPECT_TRUE(scores->IsEnteringName());
}

struct CharCase
{
    uint32_t code;
    bool taken;
};

void PrintTo(const CharCase& c, std::ostream* os)
{
    *os << c.code;
}

class HighScoreCharTest : public HighScoreStateTest, public ::testing::WithParamInterface<CharCase>
{
};

// Two ranges of codes are taken, 64 to 91 and 97 to 122. The first reaches one past the capitals
// at each end, so '@' and '[' can stand in a name.
TEST_P(HighScoreCharTest, TakesCapitalsWithTheirNeighboursAndSmallLetters)
{
    EnterWith(5, "");
    Type(GetParam().code);
    EXPECT_EQ(scores->GetName(), GetParam().taken ? std::string(1, static_cast<char>(GetParam().code)) : "");
}

// Both ranges are tried at their edges and just outside them. 8, 13 and 27 are the characters that
// come with Backspace, Enter and Escape and must not land in the name. 'A' + 256 would pass for an
// 'A' if the code were cut to a byte before the check.
INSTANTIATE_TEST_SUITE_P(Codes, HighScoreCharTest,
                         ::testing::Values(CharCase{63, false}, CharCase{64, true}, CharCase{65, true},
                                           CharCase{90, true}, CharCase{91, true}, CharCase{92, false},
                                           CharCase{96, false}, CharCase{97, true}, CharCase{122, true},
                                           CharCase{123, false}, CharCase{'0', false}, CharCase{'9', false},
                                           CharCase{' ', false}, CharCase{8, false}, CharCase{13, false},
                                           CharCase{27, false}, CharCase{0, false}, CharCase{233, false},
                                           CharCase{'A' + 256, false}));

TEST_F(HighScoreStateTest, NameEntryEditsUpToTwentyFiveCharacters)
{
    EnterWith(5, "");
    Press(VK_BACK);  // nothing to remove
    EXPECT_EQ(scores->GetName(), "");
    // The 26th letter is dropped, not held back: the two deletions that follow remove y and x,
    // leaving 23 letters, so there is room for the Q.
    TypeText("abcdefghijklmnopqrstuvwxyZ");  // 26 letters
    EXPECT_EQ(scores->GetName(), "abcdefghijklmnopqrstuvwxy");
    Press(VK_BACK);
    Press(VK_BACK);
    EXPECT_EQ(scores->GetName(), "abcdefghijklmnopqrstuvw");
    TypeText("Q");
    EXPECT_EQ(scores->GetName(), "abcdefghijklmnopqrstuvwQ");
    Press(VK_ESCAPE);  // only Enter ends the typing
    EXPECT_TRUE(scores->IsEnteringName());
    EXPECT_EQ(Active(), scores);
}

TEST_F(HighScoreStateTest, EnterAddsAndSavesTheEntryAndStaysOnTheScreen)
{
    // 550 falls between Pe 600 and Pf 500, so Neo takes index 5, the later entries move down by
    // one and Pj 100 is cut.
    EnterWith(550, TenEntries());
    TypeText("Neo");
    EXPECT_EQ(scores->GetTable().GetEntries().size(), 10u);  // as loaded while typing
    Press(VK_RETURN);
    Type(13);  // the character that follows the Enter key

    EXPECT_EQ(Active(), scores);
    EXPECT_FALSE(scores->IsEnteringName());
    // The score is used up by the entry; left pending, it would ask for a name again on the next
    // visit.
    EXPECT_EQ(scores->GetPendingScore(), 0u);
    EXPECT_EQ(scores->GetName(), "");
    const auto& entries = scores->GetTable().GetEntries();
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries[5], (HighScoreEntry{"Neo", 550}));
    EXPECT_EQ(entries[9], (HighScoreEntry{"Pi", 200}));
    EXPECT_EQ(CTempFolder::ReadFile(kFile), "Pa 1000Pb 900Pc 800Pd 700Pe 600Neo 550Pf 500Pg 400Ph 300Pi 200");

    // With no name being typed, the same key now leaves for the menu.
    Press(VK_RETURN);
    EXPECT_EQ(Active(), CMenuState::Instance(&switcher));
}

TEST_F(HighScoreStateTest, EscapeOrEnterLeavesOnceNoNameIsTyped)
{
    // Each pass has to enter the screen anew, since the key of the pass before left it. The score
    // of 0 keeps the name entry away, and Space and the letter must then do nothing.
    for (uint32_t key : {VK_ESCAPE, VK_RETURN})
    {
        EnterWith(0, "Ann 1200");
        Press(VK_SPACE);
        Type('A');
        EXPECT_EQ(Active(), scores);
        Press(key);
        EXPECT_EQ(Active(), CMenuState::Instance(&switcher));
    }
}

TEST_F(HighScoreStateTest, AScoreThatDidNotQualifyStaysPendingForTheNextVisit)
{
    EnterWith(50, TenEntries());
    EXPECT_FALSE(scores->IsEnteringName());
    Press(VK_ESCAPE);
    // The score is read back from the screen and handed in again, so if the first visit had
    // dropped it, the last step would find 0 and not ask.
    EnterWith(0 + scores->GetPendingScore(), TenEntries());
    EXPECT_FALSE(scores->IsEnteringName());
    // The file lost an entry, so a place is free: now it asks.
    CTempFolder::WriteFile(kFile, TenEntries().substr(0, TenEntries().rfind("Pj")));
    // Cutting the text at "Pj" leaves nine entries. No score is set before this switch, so the 50
    // kept since the first visit is what makes the screen ask.
    switcher.SwitchTo(scores);
    EXPECT_TRUE(scores->IsEnteringName());
}

TEST_F(HighScoreStateTest, AHeldEnterNeitherEndsTheNameNorLeavesTheTable)
{
    // The Enter that left the game over is still down when the screen opens.
    EnterWith(500, "Ann 1200");
    // A repeat is not a fresh press: taken as one, it would save an empty name before the player
    // typed anything.
    Active()->OnKeyRepeat(VK_RETURN);
    Type(13);
    EXPECT_TRUE(scores->IsEnteringName());
    TypeText("Zo");
    Active()->OnKeyRepeat(VK_BACK);
    EXPECT_EQ(scores->GetName(), "Z") << "a held Backspace goes on deleting";
    Press(VK_RETURN);
    EXPECT_FALSE(scores->IsEnteringName());
    EXPECT_EQ(CTempFolder::ReadFile(kFile), "Ann 1200Z 500");
    // Held on, the same Enter does not leave the table; a fresh one does.
    Active()->OnKeyRepeat(VK_RETURN);
    EXPECT_EQ(Active(), scores);
    Press(VK_RETURN);
    EXPECT_EQ(Active(), CMenuState::Instance(&switcher));
}

TEST_F(HighScoreStateTest, AHeldEnterDoesNotLeaveATableWithoutAName)
{
    EnterWith(0, "Ann 1200");
    Active()->OnKeyRepeat(VK_RETURN);
    EXPECT_EQ(Active(), scores);
    // The guard against a held key is for Enter alone; a repeated Escape does leave.
    Active()->OnKeyRepeat(VK_ESCAPE);
    EXPECT_EQ(Active(), CMenuState::Instance(&switcher));
}

TEST_F(HighScoreStateTest, EmptyNameIsKeptAcrossTheFile)
{
    EnterWith(900, "Ann 1200Bob 800");
    // Enter with nothing typed is a valid end of the name and makes an entry with an empty one.
    Press(VK_RETURN);
    ASSERT_EQ(scores->GetTable().GetEntries().size(), 3u);
    EXPECT_EQ(scores->GetTable().GetEntries()[1], (HighScoreEntry{"", 900}));
    Press(VK_ESCAPE);
    switcher.SwitchTo(scores);
    EXPECT_EQ(scores->GetTable().GetEntries(), (std::vector<HighScoreEntry>{{"Ann", 1200}, {"", 900}, {"Bob", 800}}));
}

TEST_F(HighScoreStateTest, DrawsEveryRowEvenPastTheTenth)
{
    std::string file;
    // Sixteen rows are more than fit: the 14th starts at y 590, ten pixels above the lower edge,
    // and the last two lie below the window.
    for (int i = 0; i < 16; ++i) file += "Row " + std::to_string(1600 - i) + "\n";
    EnterWith(0, file);
    EXPECT_EQ(env.fonts.calls, std::vector<std::string>{"face Verdana 20"});
    const auto image = DrawScreen();
    EXPECT_EQ(image.At(5, 5), kBackground);
    EXPECT_EQ(image.At(205, 45), kScoresTitle);
    for (int k = 0; k < 14; ++k)
    {
        // Rows start 35 pixels apart, so row 0 begins at 135 and row 13 at 590.
        const int y = 135 + 35 * k;
        SCOPED_TRACE(k);
        EXPECT_EQ(image.At(100, y), kScoreRow);
        // For the 14th row y + 28 is 618, outside the image, so the sample is taken on the last
        // line, 599.
        EXPECT_EQ(image.At(699, std::min(y + 28, 599)), kScoreRow);
        EXPECT_EQ(image.At(100, y - 1), kBackground);
        EXPECT_EQ(image.At(700, y), kBackground);
        // The name at the left, the score at the right, white; the 14th row's
        // text lies below the window.
        if (k == 13)
            continue;
        // A handful of white pixels proves that there is text without tying the test to the shapes
        // of the glyphs.
        EXPECT_GT(Count(image, kWhite, 110, y, 200, std::min(y + 30, 600)), 5);
        EXPECT_GT(Count(image, kWhite, 600, y, 690, std::min(y + 30, 600)), 5);
        EXPECT_EQ(Count(image, kWhite, 200, y, 600, std::min(y + 30, 600)), 0);
    }
    // No name asked: no label and no field.
    EXPECT_EQ(Count(image, kNameLabel, 0, 0, 800, 600), 0);
    EXPECT_EQ(Count(image, kNameField, 0, 0, 800, 600), 0);
}

// A huge file shows what a small one with the same first rows shows: the rows
// below the window and the glyphs past its right edge are left out unseen.
TEST_F(HighScoreStateTest, AHugeTableLooksLikeItsVisiblePart)
{
    std::string visible;
    // These scores run from 20000 down to 19985, so they follow the 30000 of the wide name in the
    // order written.
    for (int i = 0; i < 16; ++i) visible += "Row " + std::to_string(20000 - i) + "\n";
    EnterWith(0, "Wide" + std::string(300, 'W') + " 30000 " + visible);
    const auto small = DrawScreen();

    std::string huge = "Wide" + std::string(10 * 1024 * 1024, 'W') + " 30000 " + visible;
    // Adds 19983 entries to the 17 already there, 20000 in all. All of them score 1, which is why
    // the last one kept gives a lowest score of 1.
    for (int i = 17; i < 20000; ++i) huge += "Low 1 ";
    EnterWith(0, huge);
    // The rows any screen can show, and the last for the lowest score.
    ASSERT_EQ(scores->GetTable().GetEntries().size(), CHighScoreTable::kReadRows + 1);
    EXPECT_EQ(scores->LowestScore(), 1u);
    EXPECT_TRUE(DrawScreen().rgb == small.rgb);
}

TEST_F(HighScoreStateTest, AVeryLongNameLooksLikeItsVisiblePart)
{
    EnterWith(0, "Ann 9" + std::string(" ") + std::string(300, 'W') + " 5");
    const auto small = DrawScreen();
    EnterWith(0, "Ann 9" + std::string(" ") + std::string(10 * 1024 * 1024, 'W') + " 5");
    EXPECT_TRUE(DrawScreen().rgb == small.rgb);
}

// The columns of an image that hold white in rows [top, bottom).
std::vector<bool> WhiteColumns(const CHeadlessGL::Image& image, int top, int bottom)
{
    // Only full white marks a column, so a column that holds nothing but blended glyph edges stays
    // false.
    std::vector<bool> white(800, false);
    for (int x = 0; x < 800; ++x)
        for (int y = top; y < bottom; ++y)
            if (image.At(x, y) == CHeadlessGL::Rgb{255, 255, 255})
                white[static_cast<size_t>(x)] = true;
    return white;
}

TEST_F(HighScoreStateTest, ALongNameIsCutBeforeItsScore)
{
    // Where the widest score there is begins, with a short name beside it.
    EnterWith(0, "A 4294967295");
    const std::vector<bool> shortRow = WhiteColumns(DrawScreen(), 135, 165);
    // The search starts at 200, right of the short name, so the first white column found is the
    // left edge of the score. If there is none it stops at 690 and the assertion fails.
    int scoreLeft = 200;
    while (scoreLeft < 690 && !shortRow[static_cast<size_t>(scoreLeft)]) ++scoreLeft;
    ASSERT_LT(scoreLeft, 690);

    EnterWith(0, std::string(25, 'W') + " 4294967295");
    const auto image = DrawScreen();
    const std::vector<bool> longRow = WhiteColumns(image, 135, 165);
    int nameRight = scoreLeft - 1;
    while (nameRight > 110 && !longRow[static_cast<size_t>(nameRight)]) --nameRight;
    // Cut clear of the score, yet running up close to it.
    EXPECT_LE(nameRight, scoreLeft - 6);
    // The upper bound on the gap catches a name that is cut far too early, which the check before
    // it would let through.
    EXPECT_GE(nameRight, scoreLeft - 40);
    // The score itself as it is beside a short name.
    for (int x = scoreLeft; x < 800; ++x)
        EXPECT_EQ(longRow[static_cast<size_t>(x)], shortRow[static_cast<size_t>(x)]) << x;
    // The name's start as written.
    EXPECT_GT(Count(image, kWhite, 110, 135, 130, 165), 10);
    // The cut is a matter of drawing; the table still holds all 25 letters.
    EXPECT_EQ(scores->GetTable().GetEntries().front().name, std::string(25, 'W'));
}

TEST_F(HighScoreStateTest, ALongNameBeingTypedStaysInTheFieldAndIsKeptWhole)
{
    EnterWith(5, "Ann 2");
    // 25 characters, the most a name can have; the A at the end differs from the rest, so a lost
    // last letter shows in the checks of the name.
    TypeText(std::string(24, 'W') + "A");
    const auto image = DrawScreen();
    // The field is 350 pixels from x 230; the text keeps 20 clear at both ends.
    EXPECT_EQ(Count(image, kWhite, 560, 520, 800, 570), 0);
    EXPECT_EQ(Count(image, kWhite, 230, 520, 250, 570), 0);
    EXPECT_EQ(image.At(579, 558), kNameField);
    // Its end, where the typing goes, is what shows.
    EXPECT_GT(Count(image, kWhite, 520, 530, 560, 551), 10);
    EXPECT_EQ(scores->GetName(), std::string(24, 'W') + "A");
    Press(VK_RETURN);
    EXPECT_EQ(scores->GetTable().GetEntries().front().name, std::string(24, 'W') + "A");
}

TEST_F(HighScoreStateTest, DrawsTheNameFieldWithTheTypedName)
{
    EnterWith(5, "Ann 2");
    TypeText("Zed");
    const auto image = DrawScreen();
    EXPECT_EQ(image.At(50, 525), kNameLabel);
    EXPECT_EQ(image.At(199, 563), kNameLabel);
    EXPECT_EQ(image.At(579, 558), kNameField);
    EXPECT_EQ(image.At(580, 558), kBackground);
    // The name stands on the baseline at (250, 550).
    EXPECT_GT(Count(image, kWhite, 250, 530, 300, 551), 10);
    // None of these letters reaches below the baseline, so white there would mean text drawn too
    // low.
    EXPECT_EQ(Count(image, kWhite, 230, 551, 580, 559), 0);
    EXPECT_EQ(Count(image, kWhite, 230, 530, 250, 559), 0);
}

TEST_F(HighScoreStateTest, AnyFileContentIsShownWithoutHarm)
{
    std::string junk = std::string(3000, '\xff') + " 4294967295 \x01\x02\x7f\x80 7 " + std::string(1, '\0') + " 9";
    const char tail[] = "\x00\xfe\x10 12345678901234567890 Tail 1";
    junk += std::string(tail, sizeof tail - 1);
    EnterWith(1, junk);
    ASSERT_EQ(scores->GetTable().GetEntries().size(), 3u);
    EXPECT_EQ(scores->LowestScore(), 7u);
    const auto image = DrawScreen();
    EXPECT_EQ(image.At(100, 135), kScoreRow);
    EXPECT_EQ(image.At(100, 135 + 3 * 35), kBackground);
}

// Pixels of the save line's orange text in [left, right) x [top, bottom).
int OrangeText(const CHeadlessGL::Image& image, int left, int top, int right, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
        {
            const CHeadlessGL::Rgb c = image.At(x, y);
            n += c.r > 150 && c.g > 60 && c.g < c.r - 40 && c.b < 60;
        }
    return n;
}

// What a save has to tell stays on the table below its rows until Enter or
// Escape; a save with nothing to tell shows nothing.
struct SaveLineCase
{
    const char* name;
    void (*arrange)();  // in the game's folder before the screen opens
    std::string line;   // what the screen says; empty for nothing
};

void PrintTo(const SaveLineCase& c, std::ostream* os)
{
    *os << c.name;
}

class HighScoreSaveLineTest : public HighScoreStateTest, public ::testing::WithParamInterface<SaveLineCase>
{
};

TEST_P(HighScoreSaveLineTest, StaysBelowTheTableUntilTheScreenIsLeft)
{
    GetParam().arrange();
    scores->SetPendingScore(550);
    switcher.SwitchTo(scores);
    ASSERT_TRUE(scores->IsEnteringName());
    TypeText("Neo");
    ::testing::internal::CaptureStderr();
    Press(VK_RETURN);
    const std::string said = ::testing::internal::GetCapturedStderr();
    Type(13);
    // The copy's name ends with the time of the save.
    EXPECT_EQ(scores->GetSaveLine().substr(0, GetParam().line.size()), GetParam().line);
    EXPECT_EQ(scores->GetSaveLine().empty(), GetParam().line.empty());
    EXPECT_EQ(said.empty(), GetParam().line.empty()) << said;

    const auto image = DrawScreen();
    const int rows = static_cast<int>(scores->GetTable().GetEntries().size());
    ASSERT_LE(rows, 10);
    // The rows stay white and the line stands clear of them and of the name field's place.
    EXPECT_EQ(OrangeText(image, 0, 0, 800, 530), 0);
    EXPECT_EQ(OrangeText(image, 0, 560, 800, 600), 0);
    if (GetParam().line.empty())
    {
        EXPECT_EQ(OrangeText(image, 0, 0, 800, 600), 0);
        return;
    }
    EXPECT_GT(OrangeText(image, 20, 530, 780, 560), 200);
    // Whole, not cut to the window, even with a copy's longest name.
    CBitmapFont font;
    font.Create(20, "Verdana");
    const CIntRect size = font.MeasureText(scores->GetSaveLine() + "-99");
    EXPECT_LE(size.right - size.left, 760) << scores->GetSaveLine();
    EXPECT_EQ(OrangeText(image, 0, 530, 20, 560) + OrangeText(image, 780, 530, 800, 560), 0) << "it fits the window";
    EXPECT_EQ(Count(image, kNameField, 0, 0, 800, 600), 0);

    // Other keys leave it; Escape leaves the screen, and the next visit starts clean.
    Press(VK_BACK);
    Type('A');
    EXPECT_GT(OrangeText(DrawScreen(), 20, 530, 780, 560), 200);
    Press(VK_ESCAPE);
    EXPECT_EQ(Active(), CMenuState::Instance(&switcher));
    switcher.SwitchTo(scores);
    EXPECT_EQ(scores->GetSaveLine(), "");
    EXPECT_EQ(OrangeText(DrawScreen(), 0, 0, 800, 600), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, HighScoreSaveLineTest,
    ::testing::Values(SaveLineCase{"Saved", [] { CTempFolder::WriteFile(kFile, TenEntries()); }, ""},
                      SaveLineCase{"FileIsAFolder", [] { std::filesystem::create_directory(kFile); },
                                   "Score not saved: the score file is a folder"},
                      SaveLineCase{"Damaged", [] { CTempFolder::WriteFile(kFile, TenEntries() + "Pk 5x0"); },
                                   "Damaged file kept as HighScores.txt.damaged-"},
                      SaveLineCase{"Unreadable",
                                   // A file whose every read fails (EIO), whoever runs the test.
                                   [] { std::filesystem::create_symlink("/proc/self/mem", kFile); },
                                   "Score not saved: the score file could not be read and was kept"}),
    [](const ::testing::TestParamInfo<SaveLineCase>& test) { return test.param.name; });
}  // namespace
