/*
 * Tests the message queue's order and its drains, and the plan for how long to wait for messages.
 * Each queue case is a small program of one-character steps, run on a fresh CMessageQueue, and the
 * takes are written down as a string to compare. Taking WM_QUIT closes the current drain: the
 * queue then gives nothing, even if more is waiting, until StartDrain opens the next. The wait
 * cases call PlanMessageWait alone and need no queue.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/MessageCodes.h"
#include "platform/shared/ControllerKeys.h"
#include "platform/shared/MessageQueue.h"

namespace
{
// A sequence of steps on one queue, written one character a step:
//   k, c, q   push WM_KEYDOWN, WM_CHAR, WM_QUIT
//   t         take one message (what it gave is written down: k, c, q, or - for nothing)
//   d         start a new drain (what the wait before a drain does)
struct QueueCase
{
    const char* name;
    const char* steps;
    // Holds one character for each t in the steps, so the two strings can be checked against each
    // other by eye.
    const char* taken;
};

void PrintTo(const QueueCase& c, std::ostream* out)
{
    *out << c.name << " (" << c.steps << ")";
}

class MessageQueueTest : public ::testing::TestWithParam<QueueCase>
{
};

TEST_P(MessageQueueTest, HandsOutInOrderAndEndsADrainAtTheQuitMessage)
{
    CMessageQueue queue;
    std::string taken;
    for (const char* step = GetParam().steps; *step; ++step)
    {
        switch (*step)
        {
            case 'k':
                queue.Push(PlatformMessage{WM_KEYDOWN, VK_LEFT, 1});
                break;
            case 'c':
                queue.Push(PlatformMessage{WM_CHAR, 'a', 1});
                break;
            case 'q':
                queue.Push(PlatformMessage{WM_QUIT, 0, 0});
                break;
            case 'd':
                queue.StartDrain();
                break;
            case 't':
            {
                PlatformMessage message;
                if (!queue.Take(message))
                    taken += '-';
                else if (message.message == WM_KEYDOWN)
                    taken += 'k';
                else if (message.message == WM_CHAR)
                    taken += 'c';
                else if (message.message == WM_QUIT)
                    taken += 'q';
                else
                    taken += '?';
                // A character was appended just above, so the string is not empty here. The drain
                // must be closed as soon as the quit message is handed out, not at the next take.
                if (taken.back() == 'q')
                {
                    EXPECT_FALSE(queue.IsDrainOpen());
                }
                break;
            }
            default:
                // Leaves the test at once, so a mistyped step cannot pass as one that does
                // nothing.
                FAIL() << "unknown step " << *step;
        }
    }
    EXPECT_EQ(taken, GetParam().taken);
}

// In "kqcttdtt" the first two takes give k and q; c stays queued behind the quit until d, then
// comes out, and the last take finds nothing. In "kttqtct" the empty take does not close the
// drain, so the q pushed afterwards is still given, but the c after it is not.
INSTANTIATE_TEST_SUITE_P(Sequences, MessageQueueTest,
                         ::testing::Values(QueueCase{"EmptyGivesNothing", "t", "-"},
                                           QueueCase{"InOrder", "kcttt", "kc-"},
                                           QueueCase{"QuitEndsTheDrain", "kqctttt", "kq--"},
                                           QueueCase{"InputAfterQuitWaitsForTheNextDrain", "kqcttdtt", "kqc-"},
                                           QueueCase{"QuitPushedLateStillComesLast", "kttqtct", "k-q-"},
                                           QueueCase{"QuitAloneEndsAnEmptyDrain", "qtkt", "q-"},
                                           QueueCase{"TwoQuitsTwoDrains", "qqttdtt", "q-q-"},
                                           QueueCase{"ANewDrainWithoutAQuitChangesNothing", "kdtdt", "k-"}),
                         [](const ::testing::TestParamInfo<QueueCase>& test) { return std::string(test.param.name); });

struct WaitCase
{
    const char* name;
    uint32_t untilRepeat;
    uint32_t timeout;
    uint32_t sleep;
    // Tells a wait that ends for a repeat from one that runs out, which the sleep alone cannot:
    // with a time-out of 30, repeats due in 30 and in 31 both sleep 30, but only the first sets
    // this.
    bool forRepeat;
};

void PrintTo(const WaitCase& c, std::ostream* out)
{
    *out << c.name;
}

class MessageWaitTest : public ::testing::TestWithParam<WaitCase>
{
};

// Both back ends wait this way for a held controller direction: a repeat due at
// the time-out or sooner ends the wait and is drained before the frame.
TEST_P(MessageWaitTest, ARepeatDueByTheTimeOutEndsTheWait)
{
    const SMessageWait wait = PlanMessageWait(GetParam().untilRepeat, GetParam().timeout);
    EXPECT_EQ(wait.sleepMs, GetParam().sleep);
    EXPECT_EQ(wait.forRepeat, GetParam().forRepeat);
}

// The sleep is the smaller of the two times: 12 against 30 sleeps 12 for the repeat. With a
// time-out of 0 there is no sleep, and only a repeat already due counts; one due in 5 does not.
INSTANTIATE_TEST_SUITE_P(Waits, MessageWaitTest,
                         ::testing::Values(WaitCase{"NoRepeat", CControllerKeys::kNoRepeat, 30, 30, false},
                                           WaitCase{"RepeatAfterTheTimeOut", 31, 30, 30, false},
                                           WaitCase{"RepeatAtTheTimeOut", 30, 30, 30, true},
                                           WaitCase{"RepeatBefore", 12, 30, 12, true},
                                           WaitCase{"RepeatDueNow", 0, 30, 0, true},
                                           WaitCase{"NoTimeOutRepeatDueNow", 0, 0, 0, true},
                                           WaitCase{"NoTimeOutRepeatLater", 5, 0, 0, false}),
                         [](const ::testing::TestParamInfo<WaitCase>& test) { return std::string(test.param.name); });
}  // namespace
