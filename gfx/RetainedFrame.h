#pragma once

#include <cstdint>
#include <string>

#include "gfx/DrawList.h"

// The frame a window shows, kept as the list of its drawings. While a frame is
// recorded (between BeginFrame and EndFrame) every draw through gfx/ goes into a
// new list instead of into GL; at its end the new list is drawn and shown only
// when it differs from the list shown last, or when the window no longer shows
// that (Invalidate), or when a texture or glyph list went away or changed since it
// was drawn (gfx/ResourceGeneration.h): the shown list may name it by an address
// that is now another's. Outside a recorded frame draws go straight into GL.
// Owned by the window it shows in; one frame records at a time.
class CRetainedFrame
{
public:
    CRetainedFrame() = default;
    // Ends a recording still running.
    ~CRetainedFrame();

    CRetainedFrame(const CRetainedFrame&) = delete;
    CRetainedFrame& operator=(const CRetainedFrame&) = delete;

    // From now on draws are recorded into a fresh list. No other frame may be recording.
    void BeginFrame();
    // Ends the recording. When the list differs from the one shown last, or that
    // one is lost, clears the buffers and draws the list into them: true, and the
    // caller swaps. False when the window already shows this frame. Needs a
    // current GL context.
    bool EndFrame();
    bool IsRecording() const { return GetRecording() == this; }

    // The window no longer shows the last frame (exposed, resized, restored,
    // shown, its context made again): the next frame is drawn whatever it holds.
    void Invalidate() { m_lastValid = false; }

    // The window lost its picture: draws the frame shown last into the buffers
    // again at once, without waiting for the next frame (true: the caller swaps).
    // False, leaving it to the next frame, when no frame was shown yet, or it was
    // invalidated, or a resource it drew from went away. Needs a current GL context.
    bool RedrawShown();

    // The frame being recorded, or null.
    static CRetainedFrame* GetRecording();

    // Draws a command: into the frame being recorded, else at once.
    static void Submit(const SDrawCommand& command);
    // Draws a text command the same way.
    static void SubmitText(const CGlyphLists* glyphs, const std::string& text, int x, int y, float red, float green,
                           float blue);

    // Frames ended, and of those the ones drawn into the buffers.
    uint64_t GetFrameCount() const { return m_frames; }
    uint64_t GetDrawnFrameCount() const { return m_drawnFrames; }
    // The frame shown last.
    const CDrawList& GetShownList() const { return m_shown; }

private:
    // Whether the list shown last is still on screen and names only live resources.
    bool IsShownIntact() const;

    CDrawList m_recorded;
    CDrawList m_shown;
    bool m_lastValid = false;
    uint64_t m_shownGeneration = 0;  // the resource generation when m_shown was drawn
    uint64_t m_frames = 0;
    uint64_t m_drawnFrames = 0;
};
