/*
 * Works out a display scale from 1 to 8 from two text settings. X11DesktopScale collects the
 * texts, one from the environment and one from the X resource database, and DesktopScaleFrom does
 * the arithmetic without needing a display.
 */
#include "platform/sdl/DesktopScale.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cmath>
#include <cstdlib>

namespace
{
// The whole number a text holds and nothing else; 0 for any other text.
long WholeNumber(const char* text)
{
    if (!text || !*text)
        return 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return *end == '\0' ? value : 0;
}

// Past this a desktop setting is a mistake, not a screen.
constexpr double kLargestScale = 8.0;
}  // namespace

double DesktopScaleFrom(const char* gdkScale, const char* xftDpi)
{
    const long windowScale = WholeNumber(gdkScale);
    if (windowScale >= 1)
        return std::fmin(static_cast<double>(windowScale), kLargestScale);
    if (!xftDpi || !*xftDpi)
        return 1.0;
    char* end = nullptr;
    const double dpi = std::strtod(xftDpi, &end);
    if (end == xftDpi || !std::isfinite(dpi))
        return 1.0;
    // Counting in quarters makes the rounding step 0.25: 120 dpi is 1.25 times 96, or 5 quarters,
    // and gives 1.25, while 101 dpi is about 4.2 quarters and gives 1.
    const double quarters = std::round(dpi / 96.0 * 4.0) / 4.0;
    return std::fmax(1.0, std::fmin(quarters, kLargestScale));
}

double X11DesktopScale(void* display)
{
    const char* xftDpi = nullptr;
    XrmDatabase database = nullptr;
    XrmValue value{};
    if (display)
        if (const char* resources = XResourceManagerString(static_cast<Display*>(display)))
        {
            XrmInitialize();
            database = XrmGetStringDatabase(resources);
            char* type = nullptr;
            if (database && XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
                xftDpi = value.addr;
        }
    // xftDpi points into the database's own memory, so it has to be read before the database is
    // destroyed.
    const double scale = DesktopScaleFrom(std::getenv("GDK_SCALE"), xftDpi);
    if (database)
        XrmDestroyDatabase(database);
    return scale;
}
