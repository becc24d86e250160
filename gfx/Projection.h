#pragma once

#include "platform/IntRect.h"

// The standing OpenGL state and the 2-D projection every frame is drawn in.
// Need a current GL context.

// 2-D texturing, flat shading, black clear colour, alpha blending; never a depth test.
void InitGLState();

// Viewport over the whole client area of pixelWidth x pixelHeight pixels and a
// projection with the origin at its top-left, y down, of scale pixels a unit (1:
// one unit per pixel), so the picture is anchored top-left and parts of the
// client area it does not cover show the clear colour. Leaves the model-view
// matrix current. A client area with no pixels (a minimised window) sets nothing.
void SetProjection(int pixelWidth, int pixelHeight, float scale);

// Full screen: a picture of width x height units at the largest whole number of
// pixels a unit with which it fits the client area of pixelWidth x pixelHeight
// pixels (1 where it does not fit at all), centred; the rest of the client area
// shows the clear colour. A client area with no pixels sets nothing.
void SetCentredProjection(int pixelWidth, int pixelHeight, int width, int height);

// The area the projection set last covers: {0, height, 0, width} in units.
CIntRect GetProjectedArea();

// The pixels a unit of the projection set last through this file (1 before any).
float GetPixelsPerUnit();
// Whether a unit is a whole number of pixels: pictures are then drawn in blocks
// of pixels, sampled at the texels' centres.
bool IsWholePixelsPerUnit();
