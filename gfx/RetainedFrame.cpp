/*
 * Records a frame's draws and replays them into GL when they differ from those last shown.
 * BeginFrame and EndFrame bracket the recording; Submit and SubmitText follow the recording flag
 * they set. Both lists and the validity flag live in one shared instance.
 */
#include "gfx/RetainedFrame.h"

#include <GL/gl.h>

#include <utility>

CRetainedFrame& CRetainedFrame::Instance()
{
    // Never destroyed: textures and fonts destroyed at process exit still invalidate it.
    static CRetainedFrame* const frame = new CRetainedFrame;
    return *frame;
}

void CRetainedFrame::BeginFrame()
{
    m_recorded.Clear();
    m_recording = true;
}

bool CRetainedFrame::EndFrame()
{
    m_recording = false;
    ++m_frames;
    // The skipped list is left as it is until the next BeginFrame clears it.
    if (m_lastValid && m_recorded == m_shown)
        return false;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_recorded.Replay();
    // The lists trade places, so each keeps the buffers it has grown.
    std::swap(m_recorded, m_shown);
    m_lastValid = true;
    ++m_drawnFrames;
    return true;
}

bool CRetainedFrame::RedrawShown()
{
    // While recording, the frame in progress is left to EndFrame.
    if (!m_lastValid || m_recording)
        return false;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_shown.Replay();
    ++m_drawnFrames;
    return true;
}

void CRetainedFrame::Submit(const SDrawCommand& command)
{
    if (m_recording)
        m_recorded.Add(command);
    else
        CDrawList::Execute(command, nullptr);
}

void CRetainedFrame::SubmitText(const CBitmapFont* font, const std::string& text, int x, int y, float red, float green,
                                float blue)
{
    if (m_recording)
    {
        m_recorded.AddText(font, text, x, y, red, green, blue);
        return;
    }
    // The offset is 0 because the pointer is to this text itself, not to a list's joined text.
    CDrawList::Execute(SDrawCommand::Text(font, x, y, red, green, blue, 0, static_cast<uint32_t>(text.size())),
                       text.data());
}
