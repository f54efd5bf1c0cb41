// What the text calls hand to the font cache and what they make of its
// answers, over a recording stand-in for the library; and the path taken
// when the library is missing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FakeFontEnv.h"
#include "QuickFontTestPeer.h"
#include "graphics/surface/DIBmp.h"
#include "tests/text/FontCacheMessageCatcher.h"

using namespace kp;

namespace {

// A font object that records every call and answers with set values.
struct FakeFont {
  // Must stay the first member: the callbacks below receive a pointer to Base and cast it straight
  // back to FakeFont.
  QFV_FontObject Base;
  // The starting 1 stands for the fixture's own hold. Each acquire adds one and each release takes
  // one off, so 2 means that a single TQuickFont holds the object.
  int Refs = 1;
  std::vector<QFV_TextBlock> Blocks;
  // Copies of the strings, since a recorded block keeps only the caller's pointer, which may be
  // stale once the call has returned.
  std::vector<std::u16string> Texts;
  QFV_FontMetrics Metrics{};
  // The rectangle written back in calc mode, relative to the block.
  double OutL = 0, OutT = 0, OutR = 0, OutB = 0;
  bool WriteBack = true;
};

// The acquire callback has no context argument, so SetUp leaves the current test's font here for
// it.
FakeFont* gFont = nullptr;
std::string gAcquiredFile;
QFV_FontDescriptor gAcquiredDesc;
int gAcquireCount = 0;

// Only counts. The object belongs to the fixture, so nothing is freed even if the count drops to
// 0.
int32_t QFV_CALL FakeRelease(QFV_FontObject* Self) { return --reinterpret_cast<FakeFont*>(Self)->Refs; }

int32_t QFV_CALL FakeRender(QFV_FontObject* Self, QFV_TextBlock* B) {
  FakeFont* F = reinterpret_cast<FakeFont*>(Self);
  // The block is copied before the write-back below, so Blocks shows the rectangle as it was
  // handed in, not the answer.
  F->Blocks.push_back(*B);
  F->Texts.emplace_back(reinterpret_cast<const char16_t*>(B->Text));
  if ((B->Flags & QFV_TF_CalcMask) && F->WriteBack) {
    B->Left = F->OutL;
    B->Top = F->OutT;
    B->Right = F->OutR;
    B->Bottom = F->OutB;
  }
  return 1;
}

void QFV_CALL FakeMetrics(QFV_FontObject* Self, QFV_FontMetrics* M) {
  *M = reinterpret_cast<FakeFont*>(Self)->Metrics;
}

const QFV_FontObjectOps kOps = {&FakeRelease, &FakeRender, &FakeMetrics};

// Whatever the file or description, every caller gets the same object with one more reference.
// Tests tell acquisitions apart by gAcquireCount and the last recorded arguments.
QFV_FontObject* QFV_CALL FakeAcquire(const char* FileName, const QFV_FontDescriptor* D) {
  ++gAcquireCount;
  gAcquiredFile = FileName;
  gAcquiredDesc = *D;
  ++gFont->Refs;
  return &gFont->Base;
}

TFontCacheEntries gEntries;

class TextCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    kp::test::SetUpFontEnv(false);
    Font.Base.Ops = &kOps;
    gFont = &Font;
    gAcquireCount = 0;
    // Starting from fresh entries leaves FakeAcquire as the only one a test sets, with nothing
    // carried over from the test before.
    gEntries = TFontCacheEntries();
    gEntries.FontCache_AcquireFont = &FakeAcquire;
    SetFontCacheEntries(&gEntries);
  }
  void TearDown() override {
    SetFontCacheEntries(nullptr);
    kp::test::TearDownFontEnv();
  }
  FakeFont Font;
};

TEST_F(TextCalls, FontObjectIsAcquiredOnceUntilTheDescriptionChanges) {
  TQuickFont F;
  F.SetName("tahoma");
  F.SetHeight(20);
  F.SetOptions(0x120);
  double W, H;
  F.MeasureTextF(u"a", W, H, 0);
  F.MeasureTextF(u"b", W, H, 0);
  EXPECT_EQ(gAcquireCount, 1);
  EXPECT_EQ(gAcquiredFile, ToAnsiFileName(u"C:\\Windows\\Fonts\\tahoma.ttf"));
  EXPECT_EQ(gAcquiredDesc.Height, 20);
  EXPECT_EQ(gAcquiredDesc.Options, 0x120u);
  EXPECT_EQ(std::memcmp(&gAcquiredDesc, &F.Descriptor(), 36), 0);
  EXPECT_FALSE(TQuickFontTestPeer::Dirty(F));
  EXPECT_EQ(Font.Refs, 2);
  // The release takes Refs from 2 to 1 and the new acquire brings it back to 2, so an old
  // reference that was not released would show up as 3.
  F.SetItalic(0.5);  // dirty: the next call releases and re-acquires
  F.MeasureTextF(u"c", W, H, 0);
  EXPECT_EQ(gAcquireCount, 2);
  EXPECT_EQ(Font.Refs, 2);
  EXPECT_EQ(gAcquiredDesc.Italic, 0.5f);
  {
    TQuickFont G;
    G.LineHeight();
    EXPECT_EQ(Font.Refs, 3);
  }
  EXPECT_EQ(Font.Refs, 2);  // released with the font
}

TEST_F(TextCalls, Metrics) {
  Font.Metrics.Baseline = 12;
  Font.Metrics.LineHeight = 15.5f;
  Font.Metrics.XHeight = 7.25f;
  TQuickFont F;
  // Spacing scales LineHeight only: 15.5 * 1.5 = 23.25 gives 23, while RawLineHeight stays at
  // 15.5.
  F.SetYSpacing(1.5);
  EXPECT_EQ(F.LineHeight(), 23);  // rnd(23.25)
  EXPECT_FLOAT_EQ(F.RawLineHeight(), 15.5f);
  EXPECT_FLOAT_EQ(F.GlyphHeight(), 7.25f);
  EXPECT_EQ(F.CentreOffset(), 2 * 12 - 7 - 1);
  // a = 7, b = rnd(7.25 * 2.5) = 18: 7 + (11 or 1) = 18
  EXPECT_EQ(F.OddHeight(1.0), 18);
  // b = rnd(7.25 * 2.5 * 0.4) = 7: 7 + (0 or 1) = 8
  EXPECT_EQ(F.OddHeight(0.4), 8);
  Font.Metrics.XHeight = 8.0f;
  F.SetHeight(30);
  // b = 20: 8 + (12 or 1) = 21
  EXPECT_EQ(F.OddHeight(1.0), 21);
}

TEST_F(TextCalls, MeasureTextFlagsAndResults) {
  TQuickFont F;
  F.SetXSpacing(0.5);
  F.SetYSpacing(1.25);
  F.SetMaxXSpacing(4);
  Font.OutL = 2;
  Font.OutT = 1;
  Font.OutR = 10.25;
  Font.OutB = 14.5;
  double W, H;
  // 0x80000 is added in every row, and 0x100000 only when the caller gives neither 0x100000 nor
  // 0x200000. Alignment bits are dropped: 0x200000 | 0x800 | 0x2 | 0x18 leaves 0x200000, which
  // becomes 0x280000. The last row shows that 0x8000 and 0x40000 pass through.
  const struct {
    uint32_t In, Out;
  } Flags[] = {
      {0, 0x180000},
      {0x2DFB, 0x180000},
      {0x200000 | 0x800 | 0x2 | 0x18, 0x280000},
      {0x300000 | 0x8000 | 0x40000, 0x3C8000},
  };
  for (const auto& C : Flags) {
    F.MeasureTextF(u"Hello", W, H, C.In);
    const QFV_TextBlock& B = Font.Blocks.back();
    // The unary plus hands the macro a copy of the field, so its reference parameter binds to a
    // temporary and not to a member of the block. The other block checks do the same.
    EXPECT_EQ(+B.Flags, C.Out) << std::hex << C.In;
    EXPECT_EQ(+B.Left, 0);
    EXPECT_EQ(+B.Top, 0);
    EXPECT_EQ(+B.Right, 1048576);
    EXPECT_EQ(+B.Bottom, 1048576);
    EXPECT_EQ(+B.Pixels, nullptr);
    EXPECT_EQ(+B.XSpacing, 0.5);
    EXPECT_EQ(+B.YSpacing, 1.25);
    EXPECT_EQ(+B.MaxXSpacing, 4);
    EXPECT_EQ(Font.Texts.back(), u"Hello");
    // Both sizes are differences of the written-back edges: 10.25 - 2 and 14.5 - 1.
    EXPECT_DOUBLE_EQ(W, 8.25);
    EXPECT_DOUBLE_EQ(H, 13.5);
  }
  F.MeasureTextF(u"Hello", W, H, 0, 1);  // Options bit 0: the right edge itself
  EXPECT_DOUBLE_EQ(W, 10.25);

  int32_t IW, IH;
  // The integer sizes come from the right and bottom edges themselves, although OutL is still 2
  // and OutT still 1. Widths round up, 10.25 to 11, but an excess as tiny as 0.0000001 adds no
  // pixel. Heights round to nearest with ties to even, so 14.5 gives 14 and 15.5 gives 16.
  const struct {
    double R, B;
    int32_t W, H;
  } Ints[] = {{10.25, 14.5, 11, 14}, {10.0, 15.5, 10, 16}, {10.0000001, 3.4, 10, 3}, {0.6, 0, 1, 0}};
  for (const auto& C : Ints) {
    Font.OutR = C.R;
    Font.OutB = C.B;
    F.MeasureText(u"x", IW, IH, 0x3);
    EXPECT_EQ(+Font.Blocks.back().Flags, 0x180000u);
    EXPECT_EQ(IW, C.W) << C.R;
    EXPECT_EQ(IH, C.H) << C.B;
  }
}

TEST_F(TextCalls, MeasureInRect) {
  TQuickFont F;
  Font.OutL = 3;
  Font.OutT = 4;
  Font.OutR = 5;
  Font.OutB = 6;
  TRectD R{10, 20, 110, 220};
  // Unlike MeasureTextF, this keeps the alignment bit 0x2 and passes the caller's rectangle as it
  // is. The answer is copied back without any shift, and the second argument travels in Extra.
  F.MeasureInRect(u"abc", 2, R, 0x100002);
  const QFV_TextBlock& B = Font.Blocks.back();
  EXPECT_EQ(+B.Flags, 0x8180002u);
  EXPECT_EQ(+B.Extra, 2);
  EXPECT_EQ(+B.Left, 10);
  EXPECT_EQ(+B.Top, 20);
  EXPECT_EQ(+B.Right, 110);
  EXPECT_EQ(+B.Bottom, 220);
  EXPECT_EQ(R.Left, 3);
  EXPECT_EQ(R.Top, 4);
  EXPECT_EQ(R.Right, 5);
  EXPECT_EQ(R.Bottom, 6);
}

class DrawCalls : public TextCalls {
 protected:
  void SetUp() override {
    // The override replaces the base SetUp, so without this call no fake library would be
    // installed.
    TextCalls::SetUp();
    Surface = std::make_unique<TDIB>(100, 80, 32, true);
  }
  std::unique_ptr<TDIB> Surface;
  // Destroyed before the base fixture's Font, so the fake object it may still hold a reference to
  // outlives it.
  TQuickFont F;
};

TEST_F(DrawCalls, BlockCarriesTheClipBoxAndRelativeRectangle) {
  Surface->SetClipRect(Rect(10, 20, 60, 70));
  F.SetYOffset(3);
  F.SetXSpacing(1);
  TRectD R{15.5, 25, 55, 65.25};
  DrawTextF(Surface.get(), &F, u"Text", R, 0x12, 0xFF112233, 200);
  ASSERT_EQ(Font.Blocks.size(), 1u);
  const QFV_TextBlock& B = Font.Blocks[0];
  // The pixel address is the clip box's corner, not the surface's, and the rectangle is made
  // relative to that corner. The stride remains that of the whole surface, 100 pixels of 4 bytes.
  EXPECT_EQ(+B.Pixels, Surface->PixelPtr(10, 20));
  EXPECT_EQ(+B.Stride, 400);
  EXPECT_EQ(+B.ClipWidth, 50);
  EXPECT_EQ(+B.ClipHeight, 50);
  EXPECT_DOUBLE_EQ(+B.Left, 5.5);
  // The Y offset of 3 is taken off the clip top, which moves the text down: 25 - 17 = 8, where 25
  // - 20 would give 5.
  EXPECT_DOUBLE_EQ(+B.Top, 25 - (20 - 3));
  EXPECT_DOUBLE_EQ(+B.Right, 45);
  EXPECT_DOUBLE_EQ(+B.Bottom, 65.25 - 17);
  EXPECT_EQ(Font.Texts[0], u"Text");
  EXPECT_EQ(+B.Color, 0xFF112233u);
  EXPECT_EQ(+B.Opacity, 200);
  EXPECT_EQ(+B.Flags, 0x12u);
  EXPECT_EQ(+B.XSpacing, 1);
  EXPECT_EQ(R.Left, 15.5);  // not calc mode: the rectangle stays
  EXPECT_EQ(Surface->ClipRect(), Rect(10, 20, 60, 70));
}

TEST_F(DrawCalls, CalcModesMoveTheResultBack) {
  Surface->SetClipRect(Rect(10, 20, 60, 70));
  F.SetYOffset(3);
  Font.OutL = 1;
  Font.OutT = 2;
  Font.OutR = 30;
  Font.OutB = 12;
  const struct {
    uint32_t Flags;
    double YBase;
  } Cases[] = {{0x100000, 17}, {0x300000, 17}, {0x200000, 20}};
  // Results move back by the clip's left edge, 1 + 10 = 11. With 0x100000 set the vertical base is
  // 17, so the Y offset cancels out; with 0x200000 alone it is 20 and the offset stays in the
  // result, giving a top of 22 instead of 19.
  for (const auto& C : Cases) {
    TRectD R{15, 25, 55, 65};
    DrawTextF(Surface.get(), &F, u"T", R, C.Flags, 0, 256);
    EXPECT_DOUBLE_EQ(R.Left, 11);
    EXPECT_DOUBLE_EQ(R.Top, 2 + C.YBase) << std::hex << C.Flags;
    EXPECT_DOUBLE_EQ(R.Right, 40);
    EXPECT_DOUBLE_EQ(R.Bottom, 12 + C.YBase);
  }
}

TEST_F(DrawCalls, OpacityBelowOneDrawsNothingButCalcStillMeasures) {
  TRectD R{0, 0, 50, 50};
  DrawTextF(Surface.get(), &F, u"T", R, 0, 0, 0);
  DrawTextF(Surface.get(), &F, u"T", R, 0, 0, -5);
  EXPECT_TRUE(Font.Blocks.empty());
  Font.OutR = 9;
  Font.OutB = 7;
  // Calc mode draws nothing, so an opacity of 0 must not stop it from reaching the font object.
  DrawTextF(Surface.get(), &F, u"T", R, QF_CalcMode1, 0, 0);
  ASSERT_EQ(Font.Blocks.size(), 1u);
  EXPECT_EQ(R.Right, 9);
  EXPECT_EQ(R.Bottom, 7);
}

TEST_F(DrawCalls, ClipFlagIntersectsAndRestores) {
  Surface->SetClipRect(Rect(10, 10, 90, 70));
  TRectD R{20.4, 30.6, 50.5, 41.5};
  DrawTextF(Surface.get(), &F, u"T", R, QF_ClipToRect, 0, 256);
  ASSERT_EQ(Font.Blocks.size(), 1u);
  const QFV_TextBlock& B = Font.Blocks[0];
  // Each coordinate rounded to nearest, ties to even: (20, 31, 50, 42).
  EXPECT_EQ(+B.Pixels, Surface->PixelPtr(20, 31));
  EXPECT_EQ(+B.ClipWidth, 30);
  EXPECT_EQ(+B.ClipHeight, 11);
  // The clip is rounded but the text is not, so the rectangle keeps its fraction against the
  // rounded corner: 20.4 - 20 = 0.4 and 30.6 - 31 = -0.4.
  EXPECT_NEAR(+B.Left, 0.4, 1e-9);
  EXPECT_NEAR(+B.Top, -0.4, 1e-9);
  EXPECT_EQ(Surface->ClipRect(), Rect(10, 10, 90, 70));

  // Outside the clip: nothing, calc mode zeros the rectangle, clip kept.
  TRectD Out{95, 75, 120, 90};
  DrawTextF(Surface.get(), &F, u"T", Out, QF_ClipToRect, 0, 256);
  TRectD OutCalc{95, 75, 120, 90};
  DrawTextF(Surface.get(), &F, u"T", OutCalc, QF_ClipToRect | QF_CalcMode1, 0, 256);
  // Still the single block from the first call: neither of the two calls outside the clip reached
  // the font object.
  EXPECT_EQ(Font.Blocks.size(), 1u);
  EXPECT_EQ(OutCalc.Left, 0);
  EXPECT_EQ(OutCalc.Top, 0);
  EXPECT_EQ(OutCalc.Right, 0);
  EXPECT_EQ(OutCalc.Bottom, 0);
  EXPECT_EQ(Out.Left, 95);
  EXPECT_EQ(Surface->ClipRect(), Rect(10, 10, 90, 70));
}

TEST_F(DrawCalls, OriginMovesThePixelAddress) {
  Surface->MoveOrigin(5, 4);
  Surface->SetClipRect(Rect(0, 0, 20, 10));
  TRectD R{0, 0, 20, 10};
  DrawTextF(Surface.get(), &F, u"T", R, 0, 0, 256);
  ASSERT_EQ(Font.Blocks.size(), 1u);
  // The clip box starts at the moved origin, so the block must get the address that ScanLine(0)
  // gives after the move.
  EXPECT_EQ(+Font.Blocks[0].Pixels, Surface->ScanLine(0));
}

TEST_F(DrawCalls, IntegerRectangleRoundsCalcResults) {
  Font.OutL = 1.5;
  Font.OutT = 2.5;
  Font.OutR = 10.49;
  Font.OutB = 7.51;
  TRect R = Rect(0, 0, 40, 30);
  DrawText(Surface.get(), &F, u"T", R, QF_CalcMode1, 0, 256);
  // Rounded to nearest with ties to even: 1.5 and 2.5 both give 2, 10.49 gives 10 and 7.51 gives
  // 8.
  EXPECT_EQ(R, Rect(2, 2, 10, 8));
  TRect Same = Rect(0, 0, 40, 30);
  DrawText(Surface.get(), &F, u"T", Same, 0, 0, 256);
  EXPECT_EQ(Same, Rect(0, 0, 40, 30));
  EXPECT_EQ(+Font.Blocks.back().Right, 40);
}

TEST_F(DrawCalls, SurfacesThatCannotTakeGlyphsGetNone) {
  TDIB Eight(10, 10, 8, true);
  TRectD R{0, 0, 10, 10};
  DrawTextF(&Eight, &F, u"T", R, 0, 0, 256);
  EXPECT_TRUE(Font.Blocks.empty());
  TDIB TwentyFour(10, 10, 24, true);
  DrawTextF(&TwentyFour, &F, u"T", R, 0x2, 0, 256);
  ASSERT_EQ(Font.Blocks.size(), 1u);
  // A 24-bit surface is accepted, but the block must say so through an extra flag beside the
  // caller's own 0x2.
  EXPECT_EQ(+Font.Blocks[0].Flags, 0x2u | QFV_TF_Pixels24);
  DrawTextF(nullptr, &F, u"T", R, 0, 0, 256);
  TRectD C{1, 2, 3, 4};
  // Without a font there is nothing to measure, so calc mode must clear the rectangle and not
  // leave the caller's values as a result.
  DrawTextF(Surface.get(), nullptr, u"T", C, QF_CalcMode1, 0, 256);
  EXPECT_EQ(C.Right, 0);
}

// --- Without the library ---------------------------------------------------

std::u16string gBoxText, gBoxCaption;
int gBoxCount = 0;
void RecordBox(const char16_t* Text, const char16_t* Caption) {
  ++gBoxCount;
  gBoxText = Text;
  gBoxCaption = Caption;
}
kp::test::TFontCacheMessageCatcher gCatchBox(&RecordBox);

TEST(MissingLibrary, MessageTextsAndNoOpCalls) {
  kp::test::SetUpFontEnv(false);
  SetFontCacheEntries(nullptr);
  SetFontCacheLibraryPlatform(&gCatchBox);
  ReportMissingFontCache();
  EXPECT_EQ(gBoxCount, 1);
  EXPECT_EQ(gBoxText, u"QuickFontVault DLL not found!");
  EXPECT_EQ(gBoxCaption, u"Failed to load QuickFontVault");

  TQuickFont F;
  F.SetName("P_Normal");
  double W = -1, H = -1;
  F.MeasureTextF(u"Hello", W, H, 0);
  EXPECT_EQ(W, 0);
  EXPECT_EQ(H, 0);
  int32_t IW = -1, IH = -1;
  F.MeasureText(u"Hello", IW, IH, 0);
  EXPECT_EQ(IW, 0);
  EXPECT_EQ(IH, 0);
  EXPECT_EQ(F.LineHeight(), 0);
  EXPECT_EQ(F.GlyphHeight(), 0);
  TDIB S(20, 20, 32, true);
  S.FillRect(S.BoundsRect(), 0xFF808080, 256);
  TRectD R{0, 0, 20, 20};
  DrawTextF(&S, &F, u"Hello", R, 0, 0xFFFFFFFF, 256);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(*S.PixelWord(x, y), 0xFF808080u);
  // The corner lies away from 0 and only the differences are checked, so the test demands an empty
  // rectangle but not where it ends up.
  TRectD C{3, 4, 20, 20};
  DrawTextF(&S, &F, u"Hello", C, QF_CalcMode1, 0, 256);
  EXPECT_EQ(C.Right - C.Left, 0);
  EXPECT_EQ(C.Bottom - C.Top, 0);
  EXPECT_EQ(TQuickFontTestPeer::FontObject(F), nullptr);
  SetFontCacheLibraryPlatform(nullptr);
  kp::test::TearDownFontEnv();
}

}  // namespace
