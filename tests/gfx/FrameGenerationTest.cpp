// The retained frame alone, without the sprites and fonts above it: which frame
// records, and a frame shown before a resource went away is never trusted again,
// for its commands may name the freed address. Fills stand for any drawing; GL
// calls find no context and do nothing.

#include <gtest/gtest.h>

#include "gfx/ResourceGeneration.h"
#include "gfx/RetainedFrame.h"

namespace
{
void RecordFrame(CRetainedFrame& frame, float shade)
{
    frame.BeginFrame();
    CRetainedFrame::Submit(SDrawCommand::Fill({0, 600, 0, 800}, 0.0f, 0.0f, 0.0f, shade));
}

TEST(FrameGenerationTest, AResourceGoneLosesTheShownFrame)
{
    CRetainedFrame frame;
    RecordFrame(frame, 0.5f);
    EXPECT_TRUE(frame.EndFrame());
    RecordFrame(frame, 0.5f);
    EXPECT_FALSE(frame.EndFrame());
    EXPECT_TRUE(frame.RedrawShown());

    BumpResourceGeneration();
    // Exposed now, the window waits for the next frame rather than replay the old one.
    EXPECT_FALSE(frame.RedrawShown());
    RecordFrame(frame, 0.5f);
    EXPECT_TRUE(frame.EndFrame()) << "the same commands may name another resource now";
    RecordFrame(frame, 0.5f);
    EXPECT_FALSE(frame.EndFrame());
    EXPECT_TRUE(frame.RedrawShown());
    EXPECT_EQ(frame.GetFrameCount(), 4u);
    EXPECT_EQ(frame.GetDrawnFrameCount(), 4u);
}

TEST(FrameGenerationTest, DrawsGoToTheFrameRecordingOnly)
{
    EXPECT_EQ(CRetainedFrame::GetRecording(), nullptr);
    CRetainedFrame shown, other;
    RecordFrame(shown, 0.25f);
    EXPECT_EQ(CRetainedFrame::GetRecording(), &shown);
    EXPECT_TRUE(shown.IsRecording());
    EXPECT_FALSE(other.IsRecording());
    CRetainedFrame::Submit(SDrawCommand::Fill({0, 10, 0, 10}, 1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_FALSE(shown.RedrawShown()) << "nothing shown yet";
    EXPECT_TRUE(shown.EndFrame());
    EXPECT_EQ(shown.GetShownList().GetSize(), 2u);
    EXPECT_EQ(CRetainedFrame::GetRecording(), nullptr);

    // Outside a recording a draw goes into GL at once and into no list.
    CRetainedFrame::Submit(SDrawCommand::Fill({0, 10, 0, 10}, 1.0f, 1.0f, 1.0f, 1.0f));
    RecordFrame(other, 0.25f);
    EXPECT_TRUE(other.EndFrame());
    EXPECT_EQ(other.GetShownList().GetSize(), 1u);
    EXPECT_EQ(shown.GetShownList().GetSize(), 2u);

    // A frame that goes while it records leaves no recording behind.
    {
        CRetainedFrame gone;
        gone.BeginFrame();
    }
    EXPECT_EQ(CRetainedFrame::GetRecording(), nullptr);
}
}  // namespace
