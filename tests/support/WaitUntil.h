#pragma once

#include <chrono>
#include <thread>

// Asks `done` again and again, `pause` apart, until it says true or `timeout` has
// passed since the first ask; whether it said true. For waiting on what a test can
// see (a file's size, a window, a process's end) rather than for a fixed time:
// the time-out is generous, for loaded machines, and costs nothing when all goes well.
template <class Done>
bool WaitUntil(Done&& done, std::chrono::steady_clock::duration timeout,
               std::chrono::steady_clock::duration pause = std::chrono::milliseconds(2))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(pause);
    }
    return true;
}
