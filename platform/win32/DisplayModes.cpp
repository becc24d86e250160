/*
 * Switches the display's mode through ChangeDisplaySettingsA, behind the IDisplayModes interface;
 * the object keeps no state of its own.
 */
#include "platform/win32/DisplayModes.h"

#include "platform/win32/IncludeWindows.h"

namespace
{
// Full screen is 32 bits a pixel.
constexpr DWORD kFullScreenBitsPerPixel = 32;

class CSystemDisplayModes : public IDisplayModes
{
public:
    bool Change(int width, int height) override
    {
        DEVMODEA mode{};
        mode.dmSize = sizeof mode;
        mode.dmPelsWidth = static_cast<DWORD>(width);
        mode.dmPelsHeight = static_cast<DWORD>(height);
        mode.dmBitsPerPel = kFullScreenBitsPerPixel;
        // Windows heeds just the members flagged here, so the refresh rate is left to the system.
        mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
        // CDS_FULLSCREEN: the change is temporary.
        return ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL;
    }
    // A null mode with no flags asks for the settings in the registry.
    void Restore() override { ChangeDisplaySettingsA(nullptr, 0); }
};
}  // namespace

std::unique_ptr<IDisplayModes> CreateSystemDisplayModes()
{
    return std::make_unique<CSystemDisplayModes>();
}
