#pragma once

#include <cstdint>
#include <string>

#include "gfx/DrawList.h"

// The frame the window shows, kept as the list of its drawings. While a frame is
// recorded (between BeginFrame and EndFrame) every draw through gfx/ goes into a
// new list instead of into GL; at its end the new list is drawn and shown only
// when it differs from the list shown last, or when the window no longer shows
// that (Invalidate). Outside a recorded frame draws go straight into GL.
class CRetainedFrame
{
public:
    static CRetainedFrame& Instance();

    // From now on draws are recorded into a fresh list.
    void BeginFrame();
    // Ends the recording. When the list differs from the one shown last, or that
    // one was invalidated, clears the buffers and draws the list into them: true,
    // and the caller swaps. False when the window already shows this frame.
    // Needs a current GL context.
    bool EndFrame();
    bool IsRecording() const { return m_recording; }

    // The window no longer shows the last frame (exposed, resized, restored,
    // shown, its context made again), or something a frame drew from changed:
    // the next frame is drawn whatever it holds.
    void Invalidate() { m_lastValid = false; }

    // The window lost its picture: draws the frame shown last into the buffers
    // again at once, without waiting for the next frame (true: the caller swaps).
    // False, leaving it to the next frame, when no frame was shown yet or it was
    // invalidated. Needs a current GL context.
    bool RedrawShown();

    // Draws a command: into the frame being recorded, else at once.
    void Submit(const SDrawCommand& command);
    // Draws a text command the same way.
    void SubmitText(const CBitmapFont* font, const std::string& text, int x, int y, float red, float green, float blue);

    // Frames ended, and of those the ones drawn into the buffers.
    uint64_t GetFrameCount() const { return m_frames; }
    uint64_t GetDrawnFrameCount() const { return m_drawnFrames; }
    // The frame shown last.
    const CDrawList& GetShownList() const { return m_shown; }

private:
    CRetainedFrame() = default;

    CDrawList m_recorded;
    CDrawList m_shown;
    bool m_recording = false;
    bool m_lastValid = false;
    uint64_t m_frames = 0;
    uint64_t m_drawnFrames = 0;
};
