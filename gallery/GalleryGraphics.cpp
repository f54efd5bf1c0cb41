// gallery_graphics OUTDIR: writes the graphics sheets into OUTDIR.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "gallery/GallerySheet.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/frames/CornerStyles.h"
#include "graphics/frames/FrameBorderStyles.h"
#include "graphics/frames/FramePaint.h"
#include "graphics/vector/VectorRenderer.h"

using namespace kp;
using gallery::TSheet;

namespace {

// Indexed by the frame style number itself, so the order has to follow the FS_ constants.
// VectorFrames and Classic read different stretches of the same table, and a name left out would
// shift every label after it.
const char* const kFrameNames[] = {
    "Transparent", "Bitmap", "Classic3D", "Classic3D2", "ClassicFlat", "ClassicFlat2",
    "ClassicGradient", "Raised", "Engraved", "Plain", "FlatBorder", "Glass", "Glass2",
    "ClassicFlatOld", "VectorTransparent", "Sober", "SoberCombo", "SoberDarkBottom", "SoberFlat",
    "SoberLight", "SoberLightFill", "SoberGlass", "SoberPlain", "Pad", "TitleBar", "DigiWheel",
    "SoberSunken", "SoberOutline", "SoberOutlineSwitch", "SoberOutlineColor",
    "SoberOutlineTransparent", "SoberOutlineFill", "SoberPlainFadeIn", "Channel", "PanelTab",
    "DistinctArrow", "ColorBtn", "Pad2Color"};

// Indexed by corner style from 0 to CornerStyleCount - 1. The table needs at least that many
// entries, or Corners reads past its end.
const char* const kCornerNames[] = {
    "Square", "Rounded_Light", "Rounded_Medium", "Rounded_Full", "Rounded_Full_MoreRoom",
    "Rounded_Full_H", "Rounded_Full_V", "Rounded_Rel_Light", "Balloon_Light", "Balloon_Medium",
    "Balloon_Full", "CRT", "Pad_Soft", "Pad_Light", "Pad_Medium", "Pad_Full", "Pad_Cut", "Bulge_H",
    "Bulge_V", "Drop_H", "Drop_V", "Bean", "Bean_H", "Bean_V", "Bean_Alt_H", "Cushion_Light_H",
    "Cushion_Medium_H", "Drop_In_H", "Arrow_In_H", "Arrow_In_V", "Arrow_Out_H", "Arrow_Out_V",
    "Skew_H", "Skew_V", "AltSkew_H", "AltSkew_V", "SharpSkew_H", "SharpSkew_V"};

// Indexed by border style in the same way. Classic reads BorderStyleCount entries.
const char* const kBorderNames[] = {
    "None", "Unknown", "Raised", "Rounded", "Black", "Single", "FlatSingle", "OpaqueSingle",
    "MiterSingle", "OpaqueMiterSingle", "ColorSingle", "ColorMiterSingle", "RoomSingle", "Double",
    "FlatDouble", "OpaqueDouble", "MiterDouble", "ColorDouble", "OutlineDouble", "OpaqueDoubleAlt"};

constexpr double kPi = 3.14159265358979323846;
// The same colour as the sheets' default background 0xFF2B2E33, with red and blue swapped: a
// TColor keeps red in its low byte, a pixel word in bits 16 to 23.
const uint32_t kBackColor = 0x00332E2B;  // TColor of the sheet's background

int Failures = 0;

// A sheet that cannot be written is counted and reported but stops nothing. The remaining sheets
// are still drawn, and main turns the count into the exit code.
void Save(TSheet& Sheet, const std::string& Path) {
  if (!Sheet.Save(Path)) {
    std::fprintf(stderr, "cannot write %s\n", Path.c_str());
    ++Failures;
  }
}

// Marks the content rectangle a painter left behind with four corner ticks.
void MarkContent(TDIB& D, const TFrameDesc& F) {
  const uint32_t c = 0xFFFF40C0;
  // Right and Bottom are exclusive, so one is taken off to get the last pixel inside. A content
  // rectangle from 4 to 88 gives l = 4 and r = 87.
  const int l = int(std::lround(F.Left)), t = int(std::lround(F.Top));
  const int r = int(std::lround(F.Right)) - 1, b = int(std::lround(F.Bottom)) - 1;
  // An empty rectangle has no corners to mark: Left and Right both 10 give r = 9, which is below
  // l.
  if (r < l || b < t) return;
  D.FillRect(Rect(l, t, l + 3, t + 1), c, 160);
  D.FillRect(Rect(l, t, l + 1, t + 3), c, 160);
  D.FillRect(Rect(r - 2, b, r + 1, b + 1), c, 160);
  D.FillRect(Rect(r, b - 2, r + 1, b + 1), c, 160);
}

// Fills a frame description from position and size. Scale reaches only the metrics, so L, T, W and
// H have to come in already scaled. All four corners get the same style; Corners changes single
// ones afterwards.
TFrameDesc Desc(float L, float T, float W, float H, uint8_t Style, uint8_t Corner,
                TQuickBorderStyleEx Set, float Amount, float Scale) {
  TFrameDesc f;
  f.FrameColor = 0x00805E48;
  f.OutlineColor = kBackColor;
  f.SecondColor = 0x002080E0;
  // The range test relies on the outline styles having consecutive numbers. They get an orange
  // outline, since one in the background colour could not be seen on the sheet.
  if (Style >= FS_SoberOutline && Style <= FS_SoberOutlineFill) f.OutlineColor = 0x0030A0FF;
  if (Style == FS_Pad) f.SecondColor = 0;
  f.Left = L, f.Top = T, f.Right = L + W, f.Bottom = T + H;
  SetAllCorners(f.Corners, Corner);
  f.FrameStyle = Style;
  f.BorderStyleEx = Set;
  f.Amount = Amount;
  f.Amount2 = Amount;
  f.Metrics = TFrameMetrics::ForScale(Scale);
  return f;
}

// One column of the vector frame sheet: the border options and the amount that every frame style
// is painted with there.
struct TColumn {
  const char* Name;
  TQuickBorderStyleEx Set;
  float Amount;
};

// Columns with the same option set differ only in Amount, as the three "opaque" ones do with 0, 1
// and 0.5. VectorFrames takes the count from the array, so a new entry widens the sheet by itself.
const TColumn kColumns[] = {
    {"none", 0, 0},
    {"single", BsxSet(bsxSingle), 0},
    {"opaque", BsxSet(bsxSingle, bsxOpaque), 0},
    {"opaque a=1", BsxSet(bsxSingle, bsxOpaque), 1},
    {"opaque a=.5", BsxSet(bsxSingle, bsxOpaque), 0.5f},
    {"dbl opaque", BsxSet(bsxDouble, bsxOpaque), 0},
    {"dbl op a=1", BsxSet(bsxDouble, bsxOpaque), 1},
    {"dbl alt", BsxSet(bsxDoubleAlt, bsxOpaque), 0},
    {"dbl outline", BsxSet(bsxDoubleOutline, bsxOpaque), 0},
    {"gradient", BsxSet(bsxSingle, bsxOpaque, bsxGradient), 0},
    {"color miter", BsxSet(bsxSingle, bsxColor, bsxMiter), 0},
    {"room", BsxSet(bsxSingle, bsxRoom), 0},
    {"black fill", BsxSet(bsxSingle, bsxBlackFill), 0},
};

// Paints a grid with one row for each style from FS_Sober to FS_Pad2Color and one column for each
// entry of kColumns.
void VectorFrames(const std::string& Dir, float Scale, const char* File) {
  const int cols = sizeof(kColumns) / sizeof(kColumns[0]);
  // Only the cells grow with Scale. The label margins lx and ty stay, because the bitmap font has
  // one size. With 13 columns at scale 1 the sheet is 150 + 13 * 92 + 10 = 1356 pixels wide.
  const int cw = int(92 * Scale), ch = int(34 * Scale), lx = 150, ty = 20;
  TSheet sheet(lx + cols * cw + 10, ty + (FS_Pad2Color - FS_Sober + 1) * ch + 10);
  TDIB& d = sheet.Dib();
  for (int c = 0; c < cols; ++c) sheet.Label(lx + c * cw + 2, 6, kColumns[c].Name);
  for (int st = FS_Sober; st <= FS_Pad2Color; ++st) {
    const int y = ty + (st - FS_Sober) * ch;
    sheet.Label(4, y + ch / 2 - 4, std::to_string(st) + " " + kFrameNames[st]);
    for (int c = 0; c < cols; ++c) {
      // Each frame stands 4 pixels inside its cell, so a cell of 92 x 34 holds a frame of 84 x 26.
      // The description is built anew for each cell because painting changes its rectangle.
      TFrameDesc f = Desc(float(lx + c * cw + 4), float(y + 4), cw - 8.0f, ch - 8.0f, uint8_t(st),
                          st == FS_Pad || st == FS_Pad2Color ? BC_Pad_Light : BC_Rounded_Medium,
                          kColumns[c].Set, kColumns[c].Amount, Scale);
      PaintVectorFrame(f, d);
      // Has to follow the painter: before it, f still holds the outer rectangle and not the
      // content.
      MarkContent(d, f);
    }
  }
  Save(sheet, Dir + "/graphics_" + File);
}

void Corners(const std::string& Dir) {
  // Each style four times: on all corners of a wide frame, on the left
  // corners only, on the top corners of a tall frame and on the top-left
  // corner of a square one (the _H styles are made for left or right ends,
  // the _V styles for top or bottom ends).
  const int perRow = 4, cw = 300, ch = 104;
  // Rounds up so that a last row that is only partly filled still gets its space: 38 styles at 4 a
  // row make (38 + 3) / 4 = 10 rows.
  const int rows = (CornerStyleCount + perRow - 1) / perRow;
  TSheet sheet(perRow * cw + 10, rows * ch + 10);
  TDIB& d = sheet.Dib();
  struct Sample {
    float X, W, H;
    bool On[4];
  };
  // The flags run clockwise from the top left corner, so the first and last together are the left
  // side and the first two the top. The last sample ends at 224 + 60 = 284, inside the cell width
  // of 300.
  const Sample samples[] = {{0, 100, 36, {true, true, true, true}},
                            {106, 70, 36, {true, false, false, true}},
                            {182, 36, 84, {true, true, false, false}},
                            {224, 60, 60, {true, false, false, false}}};
  for (int st = 0; st < CornerStyleCount; ++st) {
    // Style 9 falls into column 1 of row 2, which puts its cell at x = 306, y = 214.
    const int x = 6 + (st % perRow) * cw, y = 6 + (st / perRow) * ch;
    sheet.Label(x, y, std::to_string(st) + " " + kCornerNames[st]);
    for (const Sample& sm : samples) {
      // All corners start out square, and only those switched on in the sample then take the style
      // under test.
      TFrameDesc f = Desc(x + sm.X, y + 16.0f, sm.W, sm.H, FS_Sober, BC_Square, BsxSet(bsxSingle, bsxOpaque), 0, 1);
      for (int c = 0; c < 4; ++c)
        if (sm.On[c]) SetCorner(f.Corners, c, uint8_t(st));
      // The frame rectangle, to see what the outline takes away.
      d.FrameRect(Rect(int(f.Left), int(f.Top), int(f.Right), int(f.Bottom)), 0xFF4A4F58, 256, 1);
      PaintVectorFrame(f, d);
      MarkContent(d, f);
    }
  }
  Save(sheet, Dir + "/graphics_corners.png");
}

// Paints the classic frames, each up and down, on the left and the border styles on the right. One
// shade record serves both halves, so their colours can be compared.
void Classic(const std::string& Dir) {
  TSheet sheet(700, 400, 0xFFD4D0C8);
  TDIB& d = sheet.Dib();
  TShadeRec shade;
  InitShade(shade, 0x00C8D0D4, 86);
  const uint32_t ink = 0xFF202020;
  for (int st = FS_Classic3D; st <= FS_ClassicFlatOld; ++st) {
    const int y = 8 + (st - FS_Classic3D) * 30;
    sheet.Label(6, y + 8, std::to_string(st) + " " + kFrameNames[st], ink);
    for (int down = 0; down < 2; ++down) {
      // The up state stands at x 150 to 230 and the down state 90 pixels further right, above the
      // two words of the label at the bottom.
      PaintClassicFrame(uint8_t(st), d, Rect(150 + down * 90, y, 230 + down * 90, y + 24), down, shade, 2);
    }
  }
  for (int bs = 0; bs < BorderStyleCount; ++bs) {
    // Ten styles to a column: style 13 lands at x = 520, y = 98. The sheet is wide enough for two
    // such columns; a third would start at x = 700, its right edge.
    const int x = 340 + (bs / 10) * 180, y = 8 + (bs % 10) * 30;
    sheet.Label(x, y + 8, std::to_string(bs) + " " + kBorderNames[bs], ink);
    // The face is filled first, because the border is painted over it.
    d.FillRect(Rect(x + 120, y, x + 170, y + 24), ColorToOpaquePixel(shade.Colour), 256);
    PaintBorderDIB(uint8_t(bs), d, Rect(x + 120, y, x + 170, y + 24), shade);
  }
  sheet.Label(150, 380, "up        down", ink);
  Save(sheet, Dir + "/graphics_frames_classic.png");
}

// Each row changes one setting of DrawChevron, and each column turns the shape by a further 45
// degrees. The bottom row varies the size at one fixed angle.
void Chevrons(const std::string& Dir) {
  TSheet sheet(560, 260);
  TDIB& d = sheet.Dib();
  const char* rows[] = {"fill", "fill exact", "notched .5", "stroke 1.5", "aspect 0.6"};
  for (int r = 0; r < 5; ++r) {
    sheet.Label(6, 20 + r * 48, rows[r]);
    for (int a = 0; a < 8; ++a) {
      const float angle = float(a * kPi / 4);
      const float cx = 110 + a * 56.0f, cy = 22 + r * 48.0f;
      // A small mark, 3 pixels wide, at the centre handed to DrawChevron. It shows how far the
      // shape sits from that point.
      d.FillRect(Rect(int(cx) - 1, int(cy), int(cx) + 2, int(cy) + 1), 0xFF606060, 256);
      uint32_t flags = r == 1 ? CHV_ExactSize : r == 3 ? CHV_Stroke : 0;
      // The same argument serves two rows: 0.5 without a flag for the notched shape and 1.5 with
      // CHV_Stroke for the stroked one. The other rows pass 0.
      const float width = r == 2 ? 0.5f : r == 3 ? 1.5f : 0;
      // The exact row asks for 15.5 where the others ask for 15, so a size that is not a whole
      // number gets tried too.
      DrawChevron(d, 0xFFE8E8E8, flags, cx, cy, r == 1 ? 15.5f : 15, r == 4 ? 0.6f : 1, width, angle);
    }
  }
  // Sizes grow by 2 and (s - 3) * 28 then steps by 56, which puts the eight sizes under the eight
  // angle columns.
  for (int s = 3; s <= 17; s += 2) DrawChevron(d, 0xFF40C0FF, 0, 110 + (s - 3) * 28.0f, 240, float(s), 1, 0, float(3 * kPi / 2));
  Save(sheet, Dir + "/graphics_chevrons.png");
}

// Drives the vector renderer directly. Every shape follows the same order: reset the path, build
// it, set colours or gradient, then draw. Without the reset the previous shape would be drawn
// again with the new one.
void Renderer(const std::string& Dir) {
  TSheet sheet(640, 420);
  TDIB& d = sheet.Dib();
  IVectorRenderer* R = d.Renderer();
  // A surface without a renderer has nothing to show here, and the sheet is left out.
  if (!R) return;
  // Joins: mitre, bevel, round, at three widths.
  sheet.Label(10, 6, "joins 0 1 2, widths 1 4 9");
  for (int j = 0; j < 3; ++j)
    for (int w = 0; w < 3; ++w) {
      // Three widths stand 60 pixels apart within each join group of 200, so join 2 at the middle
      // width starts at x = 480. The open path peaks at y = 30, where the join shows.
      const double x = 20 + j * 200 + w * 60, y = 30;
      R->ResetPath();
      R->MoveTo(x, y + 60);
      R->LineTo(x + 20, y);
      R->LineTo(x + 40, y + 60);
      R->SetLineJoin(j);
      R->SetLineWidth(w == 0 ? 1 : w == 1 ? 4 : 9);
      R->SetLineColor(0xFFE0E0E0);
      R->DrawPath(1);
    }
  // The arc shape further down is stroked as well, so the join is set here and does not hang on
  // where the loop ended.
  R->SetLineJoin(2);
  // Curves and arcs filled.
  sheet.Label(10, 110, "cubic, quad, arc, ring (two ellipses)");
  R->ResetPath();
  R->MoveTo(20, 200);
  R->CubicTo(40, 120, 120, 240, 140, 140);
  R->LineTo(140, 200);
  R->ClosePolygon();
  R->SetFillColor(0xFF40A0FF);
  R->DrawPath(0);
  R->ResetPath();
  R->MoveTo(170, 200);
  R->QuadTo(220, 100, 270, 200);
  R->ClosePolygon();
  R->SetFillColor(0xC060FF60);
  R->DrawPath(0);
  R->ResetPath();
  R->MoveTo(300, 170);
  R->ArcTo(40, 25, 0.3, true, true, 380, 170);
  R->ClosePolygon();
  R->SetFillColor(0xFF3060FF);
  R->SetLineColor(0xFFFFFFFF);
  R->SetLineWidth(1.5);
  R->DrawPath(5);
  R->ResetPath();
  // Both ellipses go into one path with opposite last arguments, so the inner one cuts a hole and
  // leaves the ring named in the label.
  R->AddEllipse(470, 170, 40, 40, 1);
  R->AddEllipse(470, 170, 28, 20, 0);
  R->SetFillColor(0xFFFFC040);
  R->DrawPath(0);
  d.FillDiscWithRing(580, 170, 20, 6);
  // Gradients.
  sheet.Label(10, 236, "linear shade, gradient3, radial aspect 2, circular, step");
  R->ResetPath();
  R->MoveTo(20, 250);
  R->LineTo(130, 250);
  R->LineTo(130, 400);
  R->LineTo(20, 400);
  R->ClosePolygon();
  // A gradient takes two calls before DrawPath: the surface gets the colours, then the renderer
  // gets the geometry. The line from y = 250 to 400 spans exactly the height of the box.
  d.SetGradientShade(0xFF805E48, 0, 60, -60, 0, 1);
  R->SetLinearGradient(20, 250, 20, 400, 1);
  R->DrawPath(0);
  R->ResetPath();
  R->MoveTo(150, 250);
  R->LineTo(260, 250);
  R->LineTo(260, 400);
  R->LineTo(150, 400);
  R->ClosePolygon();
  d.SetGradient3(0xFF0000FF, 0xFFFFFFFF, 0xFFFF0000, 128, 0.5, -0.5, 0, 1);
  R->SetLinearGradient(150, 250, 150, 400, 1);
  R->DrawPath(0);
  R->ResetPath();
  R->AddEllipse(340, 325, 70, 35, 1);
  d.SetGradient(0xFFFFFFFF, 0xFF202080, 0, 0, 1);
  // Radius 35 with aspect 2 matches the ellipse above, which reaches 70 across and 35 down from
  // the same centre.
  R->SetRadialGradient(340, 325, 35, 0, 2, 1);
  R->DrawPath(0);
  R->ResetPath();
  R->AddEllipse(470, 325, 50, 50, 1);
  // Both ends have the same colour and only the alpha byte falls from FF to 00, so the disc fades
  // into the background.
  d.SetGradient(0xFF40FFFF, 0x0040FFFF, 0.5, 2, 1);
  R->SetCircularGradient(470, 325, 50, 1);
  R->DrawPath(0);
  R->ResetPath();
  R->MoveTo(540, 260);
  R->LineTo(630, 260);
  R->LineTo(630, 400);
  R->LineTo(540, 400);
  R->ClosePolygon();
  d.SetGradientStep(0xFF404040, 100, 120, -20, 0, 1);
  R->SetLinearGradient(540, 260, 540, 400, 1);
  R->DrawPath(0);
  Save(sheet, Dir + "/graphics_renderer.png");
}

void Prims(const std::string& Dir) {
  TSheet sheet(640, 470);
  TDIB& d = sheet.Dib();
  sheet.Label(10, 6, "FillCircleAA discs r = 0.5 .. 20, rings");
  float x = 14;
  for (float r : {0.5f, 1.0f, 1.5f, 2.5f, 4.0f, 6.0f, 9.0f, 14.0f, 20.0f}) {
    d.FillCircleAA(0xFFE0E0E0, x + r, 45, 0, r, 1);
    // Moves on by the diameter and a gap of 12, so discs of any size keep the same distance. After
    // the first, with r = 0.5, x goes from 14 to 27.
    x += 2 * r + 12;
  }
  x = 14;
  // Inner radii against a fixed outer radius of 20; the last one leaves a ring 1 pixel thick.
  for (float ri : {1.5f, 4.0f, 8.0f, 14.0f, 17.0f, 19.0f}) {
    d.FillCircleAA(0xFF40C0FF, x + 20, 100, ri, 20, 1);
    x += 52;
  }
  sheet.Label(10, 130, "glow circles, rim circles, shaded circles, glow ellipse");
  d.FillGlowCircle(0xFFFF8040, 40, 175, 6, 30, 1, 1);
  d.FillGlowCircle(0xFFFF8040, 110, 175, 14, 30, 1, 2);
  d.FillRimCircle(0xFFE0E0E0, false, 180, 175, 18, 28, 1);
  d.FillRimCircle(0xFFE0E0E0, true, 250, 175, 18, 28, 1);
  d.FillShadedCircle(0xFF808890, 0, 320, 175, 0, 28, 1, 0, 0, 0, 0, 0);
  d.FillShadedCircle(0xFF808890, 6, 390, 175, 10, 28, 1, 1, 0.5f, 6, 0.3f, 0);
  d.FillGlowEllipse(0xFF60FF60, 1, 500, 175, 26, 2, 1);
  sheet.Label(10, 216, "DrawLineAA radius 0.5 1 2 4, every 15 degrees");
  for (int i = 0; i < 4; ++i) {
    // Gives 0.5, 1, 2 and 4 for i from 0 to 3. The first case stands apart because a shift cannot
    // make a half.
    const float rad = i == 0 ? 0.5f : float(1 << (i - 1));
    const float cx = 70 + i * 150.0f, cy = 290;
    for (int a = 0; a < 24; ++a) {
      const float t = float(a * kPi / 12);
      // The lines start 12 pixels off the centre, so the thick ones do not run together into a
      // blot there.
      d.DrawLineAA(0xFFE0E0E0, 0, cx + 12 * std::cos(t), cy + 12 * std::sin(t), cx + 60 * std::cos(t),
                   cy + 60 * std::sin(t), rad, 1);
    }
  }
  sheet.Label(10, 360, "FillRoundRect, gradient, FrameRoundRect, FillRectF, FillGradient");
  d.FillRoundRect(Rect(10, 380, 110, 440), 12, 0xFF5070A0, 256, true, true, false, true);
  d.FillRoundRectGradient(Rect(130, 380, 230, 440), 10, 0xFFA0C0E0, 0xFF304060, 256, true, true, true, true);
  d.FrameRoundRect(Rect(250, 380, 350, 440), 14, 3, 0xFFE0E0E0, 256, true, false, true, true);
  TRectF rf;
  // Edges off the pixel grid, to show what FillRectF does with pixels that are only partly
  // covered.
  rf.Left = 370.3f, rf.Top = 380.6f, rf.Right = 440.8f, rf.Bottom = 439.4f;
  d.FillRectF(rf, 0xFFFFC040, 256, 0);
  d.FillGradient(Rect(460, 380, 620, 440), 0xFF202020, 0xFF8090A0, 256, 0);
  Save(sheet, Dir + "/graphics_prims.png");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : ".";
  std::error_code ec;
  // With the error code the call does not throw. A folder that could not be made shows up later as
  // sheets that fail to save.
  std::filesystem::create_directories(dir, ec);
  // Has to come before the first sheet, since the binding holds only for surfaces made after it.
  gallery::BindRenderer();
  VectorFrames(dir, 1.0f, "frames_vector.png");
  VectorFrames(dir, 2.0f, "frames_vector_2x.png");
  Corners(dir);
  Classic(dir);
  Chevrons(dir);
  Renderer(dir);
  Prims(dir);
  if (Failures) return 1;
  std::printf("gallery sheets written to %s\n", dir.c_str());
  return 0;
}
