#pragma once

// What the game matrix reports to the screen that plays it.
class CMatrixEventsListener
{
public:
    virtual ~CMatrixEventsListener() = default;

    // Once per full row found when a tetrad locks, inside that StepDown.
    virtual void OnFullRowFound() = 0;
    // Once when the blinking rows have been taken out (count 1 to 4), inside Draw,
    // before the next tetrad comes in.
    virtual void OnRowsCleared(int count) = 0;
    // When the tetrad that becomes current does not fit; the game-over mark is already set.
    virtual void OnSpawnBlocked() = 0;
};
