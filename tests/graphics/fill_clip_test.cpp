// Every fill stops exactly at the clip: a surface clipped to an inner
// rectangle and filled all over must change every pixel of the clip's first
// and last column and row, and not one pixel outside. A clip edge one
// column off shows as a changed pixel outside or an untouched one inside,
// whichever way it slips; the table covers the fills of every kind (the
// rectangle modes at both depths, gradients and patterns, round rectangles,
// the anti-aliased circles, the whole-area operations and the renderer's).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "graphics/vector/VectorRenderer.h"
#include "prims_surface.h"

using namespace kp;
using kp::test::Px;
using kp::test::Surface;

namespace {

constexpr int32_t kW = 40, kH = 30;
const TRect kClip = Rect(7, 5, 29, 23);
const TRect kAll = Rect(-5, -5, kW + 5, kH + 5);
constexpr uint32_t kGround = 0x80402010;

struct FillCase {
  const char* Name;
  int32_t Bits;
  std::function<void(TDIB&)> Fill;
  uint8_t Mode = pmNormal;
};

const FillCase kCases[] = {
    {"FillRect opaque", 32, [](TDIB& D) { D.FillRect(kAll, 0xFFFFFFFF); }},
    {"FillRect opaque, 24 bits", 24, [](TDIB& D) { D.FillRect(kAll, 0xFFFFFF); }},
    {"FillRect half", 32, [](TDIB& D) { D.FillRect(kAll, 0xFFFFFFFF, 128); }},
    {"FillRect half, 24 bits", 24, [](TDIB& D) { D.FillRect(kAll, 0xFFFFFF, 128); }},
    {"FillRect add", 32, [](TDIB& D) { D.FillRect(kAll, 0x40404040); }, pmAdd},
    {"FillRect subtract, 24 bits", 24, [](TDIB& D) { D.FillRect(kAll, 0x080808); }, pmSubtract},
    {"FillRect channel", 32, [](TDIB& D) { D.FillRect(kAll, 0xFFFFFFFF); }, pmChannel},
    {"FillRect channel, 24 bits", 24, [](TDIB& D) { D.FillRect(kAll, 0xFFFFFF); }, pmChannel},
    {"FillRectF", 32, [](TDIB& D) { D.FillRectF(TRectF{-5.f, -5.f, kW + 5.f, kH + 5.f}, 0xFFFFFFFF, 256, 0); }},
    {"FillGradient", 32, [](TDIB& D) { D.FillGradient(kAll, 0xFFFFFFFF, 0xFFF0F0F0, 256, 0); }},
    {"FillGradient, 24 bits", 24, [](TDIB& D) { D.FillGradient(kAll, 0xFFFFFF, 0xF0F0F0, 256, 0); }},
    {"FillPattern", 32, [](TDIB& D) { D.FillPattern(kAll, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 2); }},
    {"FillRoundRect", 32, [](TDIB& D) { D.FillRoundRect(kAll, 2, 0xFFFFFFFF, 256, true, true, true, true); }},
    {"FillRoundRectGradient", 32,
     [](TDIB& D) { D.FillRoundRectGradient(kAll, 2, 0xFFFFFFFF, 0xFFF0F0F0, 256, true, true, true, true); }},
    {"FillCircleAA", 32, [](TDIB& D) { D.FillCircleAA(0xFFFFFFFF, 20, 15, 0, 60, 1.0f); }},
    {"FillCircleAA, 24 bits", 24, [](TDIB& D) { D.FillCircleAA(0xFFFFFF, 20, 15, 0, 60, 1.0f); }},
    {"FillGlowCircle", 32, [](TDIB& D) { D.FillGlowCircle(0xFFFFFFFF, 20, 15, 0, 80, 1.0f, 0.1f); }},
    {"FadeRect", 32, [](TDIB& D) { D.FadeRect(kAll, 0.5f); }},
    {"MakeOpaque", 32, [](TDIB& D) { D.MakeOpaque(kAll); }},
    {"FillDiscWithRing", 32,
     [](TDIB& D) {
       if (IVectorRenderer* R = D.Renderer()) {
         D.SetClipRect(kClip, DF_Renderer);
         R->SetFillColor(0xFFFFFFFF);
         R->SetLineColor(0xFFFFFFFF);
       }
       D.FillDiscWithRing(20, 15, 60, 2);
     }},
};

TEST(FillClip, EveryFillStopsExactlyAtTheClip) {
  for (const FillCase& C : kCases) {
    SCOPED_TRACE(C.Name);
    auto D = Surface(kW, kH, C.Bits, kGround);
    D->SetPixelMode(C.Mode);
    if (C.Mode == pmChannel) D->SetChannelIndex(1);
    D->SetClipRect(kClip);
    C.Fill(*D);
    int32_t Outside = 0, Untouched = 0;
    std::string Where;
    const uint32_t Ground = C.Bits == 24 ? (kGround & 0xFFFFFF) : kGround;
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < kW; ++x) {
        const bool In = x >= kClip.Left && x < kClip.Right && y >= kClip.Top && y < kClip.Bottom;
        const bool Edge = In && (x == kClip.Left || x == kClip.Right - 1 || y == kClip.Top || y == kClip.Bottom - 1);
        const bool Changed = Px(*D, x, y) != Ground;
        if (!In && Changed) {
          if (Outside++ == 0) Where += " first changed outside: " + std::to_string(x) + "," + std::to_string(y);
        } else if (Edge && !Changed) {
          if (Untouched++ == 0) Where += " first untouched on the edge: " + std::to_string(x) + "," + std::to_string(y);
        }
      }
    EXPECT_EQ(Outside, 0) << Where;
    EXPECT_EQ(Untouched, 0) << Where;
  }
}

}  // namespace
