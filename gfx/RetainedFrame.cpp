/*
 * Records a frame's draw commands and replays them only when they differ from the frame shown or a
 * resource has changed since. Between BeginFrame and EndFrame, submitted commands join the
 * recording frame's list; at other times they are drawn at once.
 */
#include "gfx/RetainedFrame.h"

#include <GL/gl.h>

#include <cassert>
#include <utility>

#include "gfx/ResourceGeneration.h"

namespace
{
// Set only between a frame's BeginFrame and EndFrame, by that frame.
CRetainedFrame* g_recording = nullptr;
}  // namespace

CRetainedFrame::~CRetainedFrame()
{
    // Otherwise later submits would write into a destroyed frame.
    if (g_recording == this)
        g_recording = nullptr;
}

CRetainedFrame* CRetainedFrame::GetRecording()
{
    return g_recording;
}

void CRetainedFrame::BeginFrame()
{
    assert((!g_recording || g_recording == this) && "one frame records at a time");
    m_recorded.Clear();
    g_recording = this;
}

bool CRetainedFrame::IsShownIntact() const
{
    return m_lastValid && m_shownGeneration == GetResourceGeneration();
}

bool CRetainedFrame::EndFrame()
{
    if (g_recording == this)
        g_recording = nullptr;
    ++m_frames;
    // Equal commands are not enough: an address in them may now name another resource. On this
    // return nothing is cleared or drawn, and the shown list stays.
    if (IsShownIntact() && m_recorded == m_shown)
        return false;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_recorded.Replay();
    // The lists trade places, so each keeps the buffers it has grown.
    std::swap(m_recorded, m_shown);
    m_lastValid = true;
    // Read after the replay, so changes made up to here do not count against this frame.
    m_shownGeneration = GetResourceGeneration();
    ++m_drawnFrames;
    return true;
}

bool CRetainedFrame::RedrawShown()
{
    if (!IsShownIntact() || IsRecording())
        return false;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_shown.Replay();
    ++m_drawnFrames;
    return true;
}

void CRetainedFrame::Submit(const SDrawCommand& command)
{
    if (g_recording)
        g_recording->m_recorded.Add(command);
    else
        CDrawList::Execute(command, nullptr);
}

void CRetainedFrame::SubmitText(const CGlyphLists* glyphs, const std::string& text, int x, int y, float red,
                                float green, float blue)
{
    if (g_recording)
    {
        g_recording->m_recorded.AddText(glyphs, text, x, y, red, green, blue);
        return;
    }
    // The command covers the whole text, from offset 0, in the bytes passed beside it.
    CDrawList::Execute(SDrawCommand::Text(glyphs, x, y, red, green, blue, 0, static_cast<uint32_t>(text.size())),
                       text.data());
}
