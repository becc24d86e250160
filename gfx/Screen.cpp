/*
 * Forwards fills to the retained frame and area queries to the projection, keeping no state.
 */
#include "gfx/Screen.h"

#include "gfx/Projection.h"
#include "gfx/RetainedFrame.h"

void FillRect(const CIntRect& rect, float red, float green, float blue, float alpha)
{
    // While a frame records, this fill reaches GL no sooner than EndFrame.
    CRetainedFrame::Submit(SDrawCommand::Fill(rect, red, green, blue, alpha));
}

CIntRect GetVisibleArea()
{
    return GetProjectedArea();
}
