#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/Platform.h"

// The messages a back end has translated for the game and not yet handed out,
// in order, with the rule the frame loop relies on: as on Windows, WM_QUIT is
// the last message a drain sees, and input queued after it waits for the next
// drain (which the frame loop, ending, never starts).
class CMessageQueue
{
public:
    void Push(const PlatformMessage& message);
    void PushAll(const std::vector<PlatformMessage>& messages);
    bool IsEmpty() const;

    // A new drain begins: the wait before it calls this.
    void StartDrain();
    // False once the drain has handed out WM_QUIT.
    bool IsDrainOpen() const;
    // Takes the next message. False when the queue is empty or the drain is over.
    bool Take(PlatformMessage& message);

private:
    std::deque<PlatformMessage> m_messages;
    bool m_quitTaken = false;
};

// How the wait before a drain sleeps when a held controller direction repeats
// on the clock in untilRepeatMs (CControllerKeys::kNoRepeat for none).
struct SMessageWait
{
    uint32_t sleepMs = 0;    // never longer than the time-out
    bool forRepeat = false;  // the wait ends for the repeat and counts as woken
};

// A repeat due at the time-out or before it ends the wait (and is drained before
// the frame that follows); a later one leaves the wait to its time-out.
SMessageWait PlanMessageWait(uint32_t untilRepeatMs, uint32_t timeoutMs);
