#pragma once

#include <memory>

// The display's mode, as the Windows back end changes it for full screen. The
// platform goes through this seam so that its handling of activation can be
// followed in tests on a screen that has only one mode.
class IDisplayModes
{
public:
    virtual ~IDisplayModes() = default;
    // Sets width x height at 32 bits a pixel for as long as the process runs (the
    // registry keeps the user's mode); false when the display cannot.
    virtual bool Change(int width, int height) = 0;
    // Gives the display back the mode kept in the registry, the desktop's.
    virtual void Restore() = 0;
};

// ChangeDisplaySettingsA.
std::unique_ptr<IDisplayModes> CreateSystemDisplayModes();
