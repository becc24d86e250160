#pragma once

// The scale an X11 desktop asks of the programs on it, which X has no one word
// for: GDK_SCALE when it is a whole number from 1 on (the desktop's window
// scale), else the Xft.dpi of the resource database over 96 (the font
// resolution desktops raise with their scaling), to the nearest quarter. Never
// below 1: a desktop at its physical resolution (Xft.dpi 88, 101) gets the
// picture pixel for pixel. gdkScale and xftDpi may be null.
double DesktopScaleFrom(const char* gdkScale, const char* xftDpi);

// The same read from the environment and from the resource database of the X
// display (a Display*) that SDL has open.
double X11DesktopScale(void* display);
