#pragma once

#include "platform/IntRect.h"

// What the screens draw beside sprites and texts, and what they may know of the
// window. Needs a current GL context.

// Fills rect (screen pixels, origin top-left, y down) with the colour at opacity
// alpha, blended over what is drawn before it; leaves the colour white and
// texturing on, as every draw between sprites does.
void FillRect(const CIntRect& rect, float red, float green, float blue, float alpha);

// The part of the window that can be seen: {0, height, 0, width} of the
// projection set last, in units (pixels at one pixel a unit).
CIntRect GetVisibleArea();
