#pragma once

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
