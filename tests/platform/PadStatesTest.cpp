/*
 * Plays timed pad states into a CControllerKeys and checks the key messages it gives. For each
 * Poll, UpdatePad takes the new state and Repeat then looks for due repeats at the same tick; both
 * append to one vector, which is compared with the case's list. The equality operator and PrintTo
 * let GoogleTest compare and show those messages. A separate test asks TimeToNextRepeat how long
 * the caller may wait.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "tests/platform/ControllerCases.h"

// Stands outside the unnamed namespace so that argument-dependent lookup finds it when EXPECT_EQ
// compares two vectors of messages. A message counts as equal only when all three of its fields
// match.
bool operator==(const PlatformMessage& a, const PlatformMessage& b)
{
    return a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam;
}

// GoogleTest picks this up by its name and argument when a comparison fails. The stream is put
// back to decimal after each hexadecimal number, so wParam and whatever is printed later come out
// in decimal.
void PrintTo(const PlatformMessage& m, std::ostream* out)
{
    *out << "{0x" << std::hex << m.message << std::dec << ", " << m.wParam << ", 0x" << std::hex << m.lParam << std::dec
         << "}";
}

namespace
{
// One poll of the pads, as the Windows back end makes it once a frame pass:
// the tick, the pad's number (XInput's user index) and what XInputGetState gave.
struct Poll
{
    // In milliseconds, unsigned and 32 bits wide, so it may run over the top and begin again at 0.
    uint32_t at;
    int pad;
    ControllerPadState state;
};

// A pad that is not connected: the first field is false, so a key the pad held before must come
// up.
constexpr ControllerPadState kGone{false, 0, 0, 0};

// A connected pad with its stick centred, so that the buttons alone decide the keys.
ControllerPadState Buttons(uint16_t buttons)
{
    return {true, buttons, 0, 0};
}
// A connected pad with no button down, so that the stick alone decides the keys.
ControllerPadState Stick(int16_t x, int16_t y)
{
    return {true, 0, x, y};
}

using PadCase = ControllerCase<Poll>;

// Each poll feeds the pad's state, then looks for due repeats, as the pump does;
// the keyboard repeats after 500 ms, then every 33 ms.
class PadStatesTest : public ::testing::TestWithParam<PadCase>
{
};

// Each case gets a fresh CControllerKeys, so no held key or repeat time leaks from one case into
// the next. Within a case the polls must come in time order, since each one builds on what the
// last left held.
TEST_P(PadStatesTest, GiveTheKeysTheirInputsStandFor)
{
    CControllerKeys keys;
    keys.SetKeyRepeat(500, 33);
    std::vector<PlatformMessage> out;
    for (const Poll& poll : GetParam().steps)
    {
        // The new state goes in before repeats are looked for, so a key let go in this poll cannot
        // repeat in it. In the held-direction case the repeats fall due at 500, 533, 566 and 599.
        // The polls at 510, 540 and 570 take the first three; the one at 600 lets the direction go
        // first, so no fourth repeat comes.
        keys.UpdatePad(poll.pad, poll.state, poll.at, out);
        keys.Repeat(poll.at, out);
    }
    // The whole list is compared in order, so a missing, surplus or misplaced message fails the
    // case.
    EXPECT_EQ(out, GetParam().messages);
}

// A key pressed at this tick is due to repeat 500 ms later, when the count has wrapped and reads
// 244. Comparing the two ticks directly would take 244 for long past, so due times have to be
// judged by unsigned differences.
constexpr uint32_t kLate = 0xFFFFFF00u;  // 256 ms before the tick count wraps

// Each row holds a name, its polls as tick, pad and state, and the expected messages. The stick
// has two limits: a direction goes down only past kStickPushed and comes up once back at
// kStickDeadZone; in between it stays as it was, so a stick trembling near one limit does not
// flicker. A key is shared by all its holders: it goes down with the first and up with the last.
// Only the pad's directions start its repeats: with A down at 0 and the pad's up joining at 100,
// the repeat is due at 600, not at 500 or 599.
INSTANTIATE_TEST_SUITE_P(
    Polls, PadStatesTest,
    ::testing::Values(
        PadCase{"a connected pad at rest gives nothing", {{0, 0, Buttons(0)}, {1000, 0, Buttons(0)}}, {}},
        PadCase{"the pad's directions",
                {{0, 0, Buttons(kPadDpadLeft)},
                 {30, 0, Buttons(kPadDpadRight)},
                 {60, 0, Buttons(kPadDpadUp)},
                 {90, 0, Buttons(kPadDpadDown)},
                 {120, 0, Buttons(0)}},
                {Down(VK_LEFT), Up(VK_LEFT), Down(VK_RIGHT), Up(VK_RIGHT), Down(VK_UP), Up(VK_UP), Down(VK_DOWN),
                 Up(VK_DOWN)}},
        PadCase{"A turns, B and Back escape, Start enters; the other buttons give nothing",
                {{0, 0, Buttons(kPadA)},
                 {30, 0, Buttons(kPadB)},
                 {60, 0, Buttons(kPadB | kPadBack)},
                 {90, 0, Buttons(kPadBack)},
                 {120, 0, Buttons(kPadStart)},
                 {150, 0, Buttons(0x4000 | 0x8000 | 0x0100 | 0x0200 | 0x0040 | 0x0080)},
                 {2000, 0, Buttons(0)}},
                {Down(VK_UP), Up(VK_UP), Down(VK_ESCAPE), Up(VK_ESCAPE), Down(VK_RETURN), Up(VK_RETURN)}},
        PadCase{"a held direction repeats after the delay, then at the rate; a button does not",
                {{0, 0, Buttons(kPadDpadRight | kPadStart)},
                 {480, 0, Buttons(kPadDpadRight | kPadStart)},
                 {510, 0, Buttons(kPadDpadRight | kPadStart)},
                 {540, 0, Buttons(kPadDpadRight | kPadStart)},
                 {570, 0, Buttons(kPadDpadRight | kPadStart)},
                 {600, 0, Buttons(kPadStart)},
                 {2000, 0, Buttons(0)}},
                {Down(VK_RIGHT), Down(VK_RETURN), Repeat(VK_RIGHT), Repeat(VK_RIGHT), Repeat(VK_RIGHT), Up(VK_RIGHT),
                 Up(VK_RETURN)}},
        PadCase{"a late poll makes one repeat, not the missed ones",
                {{0, 0, Buttons(kPadDpadDown)},
                 {800, 0, Buttons(kPadDpadDown)},
                 {832, 0, Buttons(kPadDpadDown)},
                 {833, 0, Buttons(kPadDpadDown)},
                 {840, 0, Buttons(0)}},
                {Down(VK_DOWN), Repeat(VK_DOWN), Repeat(VK_DOWN), Up(VK_DOWN)}},
        PadCase{"A held with the pad's up: one key, which repeats only while the pad holds it",
                {{0, 0, Buttons(kPadA)},
                 {100, 0, Buttons(kPadA | kPadDpadUp)},
                 {599, 0, Buttons(kPadA | kPadDpadUp)},
                 {600, 0, Buttons(kPadA | kPadDpadUp)},
                 {610, 0, Buttons(kPadA)},
                 {2000, 0, Buttons(0)}},
                {Down(VK_UP), Repeat(VK_UP), Up(VK_UP)}},
        PadCase{"the stick within the dead zone gives nothing; past it, a direction; back inside, none",
                {{0, 0, Stick(CControllerKeys::kStickDeadZone - 1000, 0)},
                 {30, 0, Stick(CControllerKeys::kStickPushed - 1000, 0)},
                 {60, 0, Stick(CControllerKeys::kStickPushed + 1000, 0)},
                 {90, 0, Stick(CControllerKeys::kStickDeadZone + 1000, 0)},
                 {120, 0, Stick(CControllerKeys::kStickDeadZone - 1000, 0)},
                 {150, 0, Stick(-32768, 0)},
                 {180, 0, Stick(0, 0)}},
                {Down(VK_RIGHT), Up(VK_RIGHT), Down(VK_LEFT), Up(VK_LEFT)}},
        PadCase{"the stick exactly at the push is at rest, one past it pushed; exactly at the dead zone it lets go",
                {{0, 0, Stick(CControllerKeys::kStickPushed, 0)},
                 {30, 0, Stick(0, 0)},
                 {60, 0, Stick(0, CControllerKeys::kStickPushed + 1)},
                 {90, 0, Stick(0, CControllerKeys::kStickDeadZone)},
                 {120, 0, Stick(0, CControllerKeys::kStickDeadZone + 1)},
                 {150, 0, Stick(0, CControllerKeys::kStickPushed + 1)},
                 {180, 0, Stick(0, CControllerKeys::kStickDeadZone + 1)},
                 {210, 0, Stick(0, 0)}},
                {Down(VK_UP), Up(VK_UP), Down(VK_UP), Up(VK_UP)}},
        PadCase{"the stick's y grows upwards",
                {{0, 0, Stick(0, 30000)}, {30, 0, Stick(0, -32768)}, {60, 0, Stick(0, 0)}},
                {Down(VK_UP), Up(VK_UP), Down(VK_DOWN), Up(VK_DOWN)}},
        PadCase{"the stick near a diagonal holds both keys, near an axis one",
                {{0, 0, Stick(23000, -23000)}, {30, 0, Stick(30000, -8000)}, {60, 0, Stick(0, 0)}},
                {Down(VK_RIGHT), Down(VK_DOWN), Up(VK_DOWN), Up(VK_RIGHT)}},
        PadCase{"a disconnect while a direction is held lets it go; back, the pad counts afresh",
                {{0, 0, Buttons(kPadDpadLeft)},
                 {500, 0, Buttons(kPadDpadLeft)},
                 {530, 0, kGone},
                 {2000, 0, kGone},
                 {2030, 0, Buttons(kPadDpadLeft)},
                 {2060, 0, Buttons(0)}},
                {Down(VK_LEFT), Repeat(VK_LEFT), Up(VK_LEFT), Down(VK_LEFT), Up(VK_LEFT)}},
        PadCase{"two pads holding one key: up when the last lets go",
                {{0, 0, Buttons(kPadDpadLeft)}, {10, 1, Stick(-30000, 0)}, {20, 0, Buttons(0)}, {30, 1, kGone}},
                {Down(VK_LEFT), Up(VK_LEFT)}},
        PadCase{"repeats keep their rhythm across the wrap of the tick count",
                {{kLate, 0, Buttons(kPadDpadDown)},
                 {kLate + 499, 0, Buttons(kPadDpadDown)},
                 {kLate + 500, 0, Buttons(kPadDpadDown)},
                 {kLate + 533, 0, Buttons(kPadDpadDown)},
                 {kLate + 540, 0, Buttons(0)}},
                {Down(VK_DOWN), Repeat(VK_DOWN), Repeat(VK_DOWN), Up(VK_DOWN)}}),
    ControllerCaseName());

TEST(ControllerKeysTest, TheWaitForTheNextRepeatEndsWhenItIsDue)
{
    CControllerKeys keys;
    keys.SetKeyRepeat(500, 33);
    std::vector<PlatformMessage> out;
    // With nothing held there is no due time, and the answer is the special value, not 0, which
    // would mean a repeat is due now.
    EXPECT_EQ(keys.TimeToNextRepeat(0), CControllerKeys::kNoRepeat);
    keys.UpdatePad(0, Buttons(kPadA), 0, out);
    EXPECT_EQ(keys.TimeToNextRepeat(0), CControllerKeys::kNoRepeat) << "buttons do not repeat";

    // This state lacks A, so A is let go as the direction goes down. The delay counts from this
    // poll: 100 + 500 puts the first repeat at 600, hence 1 ms left at 599.
    keys.UpdatePad(0, Buttons(kPadDpadRight), 100, out);
    EXPECT_EQ(keys.TimeToNextRepeat(100), 500u);
    EXPECT_EQ(keys.TimeToNextRepeat(599), 1u);
    // Past the due time the wait stays at 0; a plain unsigned 600 - 700 would wrap to a huge wait.
    EXPECT_EQ(keys.TimeToNextRepeat(700), 0u) << "overdue";
    // The repeat comes 10 ms late, but the next one is counted from when it was due: 600 + 33 =
    // 633, which is 23 ms after 610. Lateness therefore does not add up.
    keys.Repeat(610, out);
    EXPECT_EQ(keys.TimeToNextRepeat(610), 23u);
    // Letting go before 633 cancels the pending repeat.
    keys.UpdatePad(0, Buttons(0), 620, out);
    EXPECT_EQ(keys.TimeToNextRepeat(620), CControllerKeys::kNoRepeat);
}
}  // namespace
