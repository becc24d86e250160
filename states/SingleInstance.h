#pragma once

class CStateSwitcher;

// The single instance of a screen, built in static storage on the first call with
// that call's switcher; later calls ignore the argument. A constructor that throws
// leaves the instance unbuilt and the next call tries again. Instances are
// destroyed at process exit in the reverse order of their construction (C++ does
// exactly this for function-local statics).
template <class TState>
TState* SingleInstance(CStateSwitcher* switcher)
{
    static TState instance(switcher);
    return &instance;
}
