// Pixel checksums of every vector frame style, each over a grid of border
// sets, amounts, scales, corners and colour sets, painted with the built-in
// renderer. The expected values were recorded from a known-good painter: a
// mismatch means a frame style paints (or measures its content) differently
// than it did, so any change here must be a deliberate change of the look.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "graphics/frames/CornerStyles.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/frames/FrameBorderStyles.h"
#include "graphics/frames/FramePaint.h"

using namespace kp;

namespace {

// Room for the largest frame: 3.5 + 36 * 1.75 = 66.5 across and 4.25 + 17 * 1.75 = 34 down, so
// painting past the edges still shows up in the sum.
constexpr int32_t kSurfaceW = 72, kSurfaceH = 40;
constexpr uint32_t kBackground = 0xFF26292Eu;

// The hash depends on order, so adding, removing or moving an entry here or in the tables below
// changes every recorded checksum. Together they give 20 * 3 * 2 * 3 * 3 = 1080 variants per
// style.
const TQuickBorderStyleEx kSets[] = {
    0,
    BsxSet(bsxSingle),
    BsxSet(bsxSingle, bsxOpaque),
    BsxSet(bsxSingle, bsxOpaque, bsxGradient),
    BsxSet(bsxSingle, bsxGradient),
    BsxSet(bsxSingle, bsxColor),
    BsxSet(bsxSingle, bsxColor, bsxMiter),
    BsxSet(bsxSingle, bsxMiter),
    BsxSet(bsxSingle, bsxRoom),
    BsxSet(bsxSingle, bsxBlackFill),
    BsxSet(bsxDouble),
    BsxSet(bsxDouble, bsxOpaque),
    BsxSet(bsxDouble, bsxOpaque, bsxGradient),
    BsxSet(bsxDouble, bsxMiter),
    BsxSet(bsxDouble, bsxColor),
    BsxSet(bsxDoubleAlt),
    BsxSet(bsxDoubleAlt, bsxOpaque),
    BsxSet(bsxDoubleAlt, bsxOpaque, bsxGradient),
    BsxSet(bsxDoubleOutline),
    BsxSet(bsxDoubleOutline, bsxOpaque),
};
const float kAmounts[] = {0, 0.3f, 1};
const float kScales[] = {1, 1.75f};
const uint8_t kCorners[] = {BC_Rounded_Medium, BC_Pad_Light, NoCorner};

struct TColours {
  uint32_t Frame, Outline, Second;
  float Brightness;
};
const TColours kColours[] = {
    {0x00805E48, 0x0030A0FF, 0x002080E0, 0},
    {0x00C0C4C8, 0x00101010, 0x00000000, 0},
    {0x00304060, 0x00E0E0E0, 0x0060C020, 0.4f},
};

// FNV-1a over 32-bit words.
struct THash {
  // The starting value is part of the recorded sums and cannot change without recording them all
  // again.
  uint64_t H = 1469598103934665603ull;
  void Add(uint32_t W) {
    H ^= W;
    // Unsigned arithmetic wraps modulo 2^64, which the hash relies on.
    H *= 1099511628211ull;
  }
  // Hashes the exact bits, so even the smallest change of a coordinate counts. A plain int
  // argument would be ambiguous between the two overloads.
  void Add(float F) {
    uint32_t w;
    std::memcpy(&w, &F, sizeof w);
    Add(w);
  }
};

// Every variant of one style: the pixels of the surface and the content
// rectangle the painter leaves in the frame.
uint64_t StyleChecksum(uint8_t Style) {
  TDIB dib(kSurfaceW, kSurfaceH, 32, true);
  THash hash;
  for (TQuickBorderStyleEx set : kSets)
    for (float amount : kAmounts)
      for (float scale : kScales)
        for (uint8_t corner : kCorners)
          for (const TColours& col : kColours) {
            // One surface serves all variants, so a full-weight fill removes the previous frame
            // before the next is painted.
            dib.FillRect(Rect(0, 0, kSurfaceW, kSurfaceH), kBackground, 256);
            // A fresh description each time, because painting changes the rectangle in it.
            TFrameDesc f;
            f.FrameColor = col.Frame;
            f.OutlineColor = col.Outline;
            f.SecondColor = col.Second;
            f.Brightness = col.Brightness;
            f.Amount = amount;
            f.Amount2 = 1 - amount;
            // Fractional positions put the edges between pixels, which brings the renderer's
            // antialiasing into the sum.
            f.Left = 3.5f, f.Top = 4.25f;
            f.Right = f.Left + 36 * scale, f.Bottom = f.Top + 17 * scale;
            SetAllCorners(f.Corners, corner);
            f.FrameStyle = Style;
            f.BorderStyleEx = set;
            f.Metrics = TFrameMetrics::ForScale(scale);
            PaintVectorFrame(f, dib);
            for (int32_t y = 0; y < kSurfaceH; ++y)
              for (int32_t x = 0; x < kSurfaceW; ++x) hash.Add(*dib.PixelWord(x, y));
            // Read after painting, so a style whose content area moves is caught even when its
            // pixels stay the same.
            hash.Add(f.Left), hash.Add(f.Top), hash.Add(f.Right), hash.Add(f.Bottom);
          }
  return hash.H;
}

struct TExpected {
  uint8_t Style;
  uint64_t Checksum;
};

// FS_SoberOutlineColor and FS_SoberOutlineTransparent share one sum: they give the same result
// over this whole grid.
const TExpected kExpected[] = {
    {FS_Sober, 0x810eac41bf23d32aull},
    {FS_SoberCombo, 0x53b73529fe2f951dull},
    {FS_SoberDarkBottom, 0x13dbfec2c51109e9ull},
    {FS_SoberFlat, 0x3c87a2a602f3d718ull},
    {FS_SoberLight, 0x309a7f70ffa5872dull},
    {FS_SoberLightFill, 0xfe8ed07571c73863ull},
    {FS_SoberGlass, 0x234738c8f538ae5bull},
    {FS_SoberPlain, 0xe7adadfd48969deeull},
    {FS_Pad, 0x2a4212273dfb526bull},
    {FS_TitleBar, 0x771ad640ae75e21bull},
    {FS_DigiWheel, 0xc928e3a78ab2990dull},
    {FS_SoberSunken, 0xb5aa31076d258626ull},
    {FS_SoberOutline, 0x6ce707012b0cc6f5ull},
    {FS_SoberOutlineSwitch, 0x55be6a268f86db3full},
    {FS_SoberOutlineColor, 0x39457cb4a4200943ull},
    {FS_SoberOutlineTransparent, 0x39457cb4a4200943ull},
    {FS_SoberOutlineFill, 0x54696fb9c810f486ull},
    {FS_SoberPlainFadeIn, 0x149e2e3160017e2aull},
    {FS_Channel, 0x1fe800aa3a37190eull},
    {FS_PanelTab, 0xc0e0cc1470d3befdull},
    {FS_DistinctArrow, 0x198a3b2545e249bfull},
    {FS_ColorBtn, 0x90f7c04b7e57706cull},
    {FS_Pad2Color, 0xa589a8bbae4f383cull},
};

}  // namespace

TEST(FrameChecksums, EveryVectorStylePaintsAsRecorded) {
  // Compares the number of rows with the span of style ids, so a style added inside that span
  // without a row here stops the test.
  ASSERT_EQ(sizeof(kExpected) / sizeof(kExpected[0]), size_t(FS_Pad2Color - FS_Sober + 1));
  for (const TExpected& e : kExpected) {
    const uint64_t sum = StyleChecksum(e.Style);
    // A failure prints the row in the form used by kExpected. The style is cast to int because a
    // uint8_t would be printed as a character, and std::hex comes after it so that it stays
    // decimal.
    EXPECT_EQ(sum, e.Checksum) << "style " << int(e.Style) << ": {" << int(e.Style) << ", 0x"
                               << std::hex << sum << "ull}";
  }
}
