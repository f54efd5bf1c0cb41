// The audio path: measuring, passing through and muting.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "FakeHost.h"

using namespace kp::test;

// Feeds short stereo blocks to RenderEffect and checks both the samples written and the level left
// in PeakLevel. The fixture makes a new instance for each test, and it starts out muted, so a test
// that expects its input to come through clears Mute first.
class Audio : public ::testing::Test, public PlugFixture {
 protected:
  // Samples are interleaved, left first. Frame 0 carries both channels at full value, so the peak
  // of a non-empty block is the larger magnitude: Block(19, 0.3, -0.75) peaks at 0.75. The right
  // channel is silent except on every fifth frame.
  std::vector<float> Block(int frames, float left, float right) {
    std::vector<float> b(2 * frames);
    for (int i = 0; i < frames; ++i) {
      b[2 * i] = (i % 3 == 0) ? left : left / 4;
      b[2 * i + 1] = (i % 5 == 0) ? right : 0.0f;
    }
    return b;
  }
};

TEST_F(Audio, MutedClearsInPlaceAndOutOfPlace) {
  auto in = Block(37, 0.5f, -0.25f);
  auto out = Block(37, 9.0f, 9.0f);
  Plug->RenderEffect(in.data(), out.data(), 37);
  for (float v : out) ASSERT_EQ(v, 0.0f);
  Plug->RenderEffect(in.data(), in.data(), 37);
  for (float v : in) ASSERT_EQ(v, 0.0f);
}

TEST_F(Audio, UnmutedCopiesOrLeavesInPlaceUntouched) {
  Plug->Mute = false;
  auto in = Block(37, 0.5f, -0.25f);
  auto keep = in;
  // One extra frame of 7.0 sits behind the 74 samples to catch a write past the end.
  std::vector<float> out(2 * 37 + 2, 7.0f);
  Plug->RenderEffect(in.data(), out.data(), 37);
  for (int i = 0; i < 2 * 37; ++i) ASSERT_EQ(out[i], keep[i]) << i;
  EXPECT_EQ(out[74], 7.0f) << "nothing past the block";
  Plug->RenderEffect(in.data(), in.data(), 37);
  EXPECT_EQ(in, keep);
}

TEST_F(Audio, LouderChannelRaisesThePeakByAbsoluteValue) {
  auto in = Block(19, 0.3f, -0.75f);
  Plug->RenderEffect(in.data(), in.data(), 19);
  EXPECT_FLOAT_EQ(Plug->PeakLevel, 0.75f);
  auto quieter = Block(19, 0.1f, 0.1f);
  Plug->RenderEffect(quieter.data(), quieter.data(), 19);
  EXPECT_FLOAT_EQ(Plug->PeakLevel, 0.75f) << "the follower only rises in the audio path";
}

TEST_F(Audio, NoAmountAndNoEditorSkipsTheMeasurement) {
  Plug->ProcessParam(piPeakAmount, 0, ppStore);
  auto in = Block(16, 0.9f, 0.9f);
  std::vector<float> out(in.size());
  Plug->RenderEffect(in.data(), out.data(), 16);
  EXPECT_EQ(Plug->PeakLevel, 0.0f);
  Plug->HandleRequest(prEditorParent, 0, 0x55);  // editor shown: measured again
  Plug->RenderEffect(in.data(), out.data(), 16);
  EXPECT_FLOAT_EQ(Plug->PeakLevel, 0.9f);
}

TEST_F(Audio, InfiniteSamplesDoNotLatchTheFollower) {
  auto in = Block(16, 0.5f, 0.25f);
  // Sample 5 is the right channel of frame 2; the expected 0.5 comes from the left channel of
  // frame 0.
  in[5] = std::numeric_limits<float>::infinity();
  std::vector<float> out(in.size());
  Plug->RenderEffect(in.data(), out.data(), 16);
  EXPECT_FLOAT_EQ(Plug->PeakLevel, 0.5f) << "the finite channel still counts";
  // Both channels of frame 2 are now infinite, with opposite signs, so the negative side is
  // covered too.
  in[4] = -std::numeric_limits<float>::infinity();
  Plug->RenderEffect(in.data(), out.data(), 16);
  EXPECT_FLOAT_EQ(Plug->PeakLevel, 0.5f);
}

TEST_F(Audio, EmptyAndMissingBuffersWriteNothing) {
  std::vector<float> out(8, 3.0f);
  Plug->RenderEffect(out.data(), out.data(), 0);
  Plug->RenderEffect(out.data(), out.data(), -5);
  // A valid source without an output is not measured either, as the zero PeakLevel at the end
  // shows.
  Plug->RenderEffect(out.data(), nullptr, 4);
  for (float v : out) EXPECT_EQ(v, 3.0f);
  Plug->RenderEffect(nullptr, out.data(), 4);  // muted: silence even without a source
  for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], 0.0f) << i;
  EXPECT_EQ(Plug->PeakLevel, 0.0f);
}
