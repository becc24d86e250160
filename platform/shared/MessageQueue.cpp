/*
 * Hands messages out first in, first out, and closes the drain once WM_QUIT has been taken.
 * Whatever lies behind it stays queued until StartDrain opens the next drain.
 */
#include "platform/shared/MessageQueue.h"

#include "platform/MessageCodes.h"

void CMessageQueue::Push(const PlatformMessage& message)
{
    m_messages.push_back(message);
}

void CMessageQueue::PushAll(const std::vector<PlatformMessage>& messages)
{
    m_messages.insert(m_messages.end(), messages.begin(), messages.end());
}

bool CMessageQueue::IsEmpty() const
{
    return m_messages.empty();
}

void CMessageQueue::StartDrain()
{
    m_quitTaken = false;
}

bool CMessageQueue::IsDrainOpen() const
{
    return !m_quitTaken;
}

bool CMessageQueue::Take(PlatformMessage& message)
{
    if (m_quitTaken || m_messages.empty())
        return false;
    message = m_messages.front();
    m_messages.pop_front();
    if (message.message == WM_QUIT)
        m_quitTaken = true;
    return true;
}

SMessageWait PlanMessageWait(uint32_t untilRepeatMs, uint32_t timeoutMs)
{
    SMessageWait wait;
    // A tie goes to the repeat: 30 ms against a time-out of 30 sleeps 30 for the repeat, 31 sleeps
    // 30 without it.
    wait.forRepeat = untilRepeatMs <= timeoutMs;
    wait.sleepMs = wait.forRepeat ? untilRepeatMs : timeoutMs;
    return wait;
}
