// gallery_wheels OUTDIR: writes the knob sheets into OUTDIR: every rail, cap,
// gear, pointer and pause-marker style, values at min, centre and max,
// highlight levels, at 96, 144 and 192 PPI (on Windows at the screen's PPI,
// file names tagged "win_"), and magnified crops of the editor's knob for
// inspection at pixel level.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "controls/base/QuickDispMetrics.h"
#include "controls/wheels/VectorWheelPaint.h"
#include "gallery/GalleryPPI.h"
#include "gallery/GallerySheet.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"

using namespace kp;
using gallery::TSheet;

namespace {

// This and the next constant hold one colour in two byte orders and have to change together: red
// 2B sits in bits 16 to 23 of the pixel word but in the low byte of the TColor.
const uint32_t kBack = 0xFF2B2E33;      // pixel word of the sheet
const uint32_t kBackColor = 0x00332E2B;  // the same as a TColor
constexpr float kFullTurn = 4.712389f;  // both angles at the bottom: a full circle

// The name tables are indexed by the enum values of the styles, so they have to keep the enums'
// order, and a style added to an enum needs its name here before a loop reaches it.
const char* const kRailNames[] = {"None", "RulerIn", "RulerOut", "InterFillIn", "InterFill", "SolidRulerIn",
                                  "SolidRulerOut", "Gauge", "FlatGauge", "Line", "RulerInDeep"};
const char* const kCapNames[] = {"None", "Nothing", "SoftBump", "SoftBump2", "GearBumpIn", "GearBumpOut",
                                 "GearHole", "GearChrome", "SofterBump", "Bevelled", "GearGlow", "GearGlass",
                                 "GearOutline", "Chrome", "Chrome2", "Chrome3", "Chrome4", "Chrome5", "Chrome6",
                                 "ColorRing", "LEDRing", "BevelledDeep", "Flat"};
const char* const kPointerNames[] = {"None", "Dot", "GlowDot", "ShortLine", "LongLine", "LongestLine",
                                     "BevelledLine", "Hole", "LongLineDeep"};
const char* const kPauseNames[] = {"InRuler", "None", "Dot", "Arc", "Arrow", "Ruler"};
const char* const kGearNames[] = {"None", "Smooth", "Cog", "Dented"};
const char* const kTextureNames[] = {"Glossy", "AltGlossy", "BrightGlossy", "HardGlossy", "SmoothGlossy",
                                     "MidGlossy", "LinearGlossy", "UnderColor", "Glass", "Glow", "Plain",
                                     "BevelledGlossy"};

// Counts the sheets that could not be written. The run carries on after such a failure, and main
// turns a count above zero into exit code 1.
int Failures = 0;

// One of the editor's knobs: flat gauge over the full circle, soft cap, the
// rail a shade darker than the panel under it.
TVectorWheelInputs EditorKnob(int32_t Side, TVectorWheelPointerStyle Pointer) {
  // Every knob on the three sheets starts from these settings and then overrides single fields, so
  // a change here shows in all sections.
  TVectorWheelInputs w;
  w.Width = w.Height = Side;
  w.Min = 0;
  w.Max = 1000;
  w.RailStyle = VWR_FlatGauge;
  w.CapStyle = VWC_SoftBump;
  w.PointerStyle = Pointer;
  w.StartAngle = w.EndAngle = kFullTurn;
  w.DentSize = 0.08f;
  w.CapColor = 5064512;
  w.CapPressedColor = 5787978;
  w.FillColor = 3188991;
  w.FillPressedColor = 3243775;
  w.VectorOptions = OptionBit(vwPointerOnCap) | OptionBit(vwAutoRailColor);
  // The weights add up to 65536, so y is the panel's luma times 65536, and the division below
  // leaves minus a 32nd of the luma. For 43, 46 and 51 (2B, 2E, 33) y is 2993226, the luma about
  // 45.7 and the exact quotient about -1.4.
  const int32_t y = 19595 * (kBackColor & 0xFF) + 38470 * ((kBackColor >> 8) & 0xFF) + 7471 * ((kBackColor >> 16) & 0xFF);
  w.SetRailColor(AddBrightness(kBackColor, MulDivInt(y, -8, 1 << 24)));
  return w;
}

// Pos is a fraction of the range, 0 to 1. Min and Max have to be set before the call, since Value
// is computed from them: 0.35 over 0 to 1000 gives 350. DisplayPos keeps the fraction unrounded.
void SetValue(TVectorWheelInputs& W, double Pos) {
  W.Value = W.Min + int32_t(std::lround(Pos * (W.Max - W.Min)));
  W.DisplayPos = Pos;
}

// A grid of labelled cells, each holding one knob with room for markers.
class TGrid {
 public:
  TGrid(int32_t Side, int32_t Columns, const TDispMetrics& M) : Side(Side), Cols(Columns), M(M) {
    // For a side of 38 the padding is 12 + 8 = 20 all round, the cell 78 wide and 38 + 40 + 12 =
    // 90 high, the last 12 being the label's rows.
    Pad = Side / 3 + 8;
    CellW = std::max(Side + 2 * Pad, 78);
    CellH = Side + 2 * Pad + 12;
  }
  void Add(const std::string& Label, const TVectorWheelInputs& W) { Cells.push_back({Label, W}); }
  // Fills up the row in progress with blank cells and gives the text a row of its own, so the next
  // Add starts in column 0. With 9 columns, 14 knobs after a heading take two rows, the second
  // ending in 4 blanks.
  void Heading(const std::string& Text) {
    while (Cells.size() % Cols) Cells.push_back({"", {}, true});
    // A heading is marked Blank as well, which keeps Save from painting its default-made knob
    // inputs.
    Cells.push_back({Text, {}, true, true});
    while (Cells.size() % Cols) Cells.push_back({"", {}, true});
  }
  void Save(const std::string& Path, const std::string& Title) {
    const int32_t rows = int32_t((Cells.size() + Cols - 1) / Cols);
    // The extra 16 columns are margins of 8 left and right. Of the extra 40 rows, 28 lie above the
    // first cell, for the title, and 12 below the last.
    TSheet sheet(Cols * CellW + 16, rows * CellH + 40, kBack);
    sheet.Label(8, 8, Title);
    for (size_t i = 0; i < Cells.size(); ++i) {
      const Cell& c = Cells[i];
      const int32_t x = 8 + int32_t(i % Cols) * CellW, y = 28 + int32_t(i / Cols) * CellH;
      if (c.Blank) {
        if (c.IsHeading) sheet.Label(x, y + CellH / 2, c.Label, 0xFFFFD080);
        continue;
      }
      sheet.Label(x + 2, y + 2, c.Label);
      const int32_t kx = x + (CellW - c.W.Width) / 2, ky = y + 12 + Pad;
      TDIB& d = sheet.Dib();
      // The painter gets no position, so the bitmap's origin is moved to the knob's corner. It has
      // to go back to 0, 0 afterwards, because the ticks and the next cell's label use sheet
      // coordinates.
      d.SetOrigin(kx, ky, DF_Renderer);
      PaintVectorWheel(d, c.W, M, nullptr);
      d.SetOrigin(0, 0, DF_Renderer);
      // The measured outside rectangle, as four corner ticks.
      const TRect o = VectorWheelOutsideRect(c.W, M);
      if (o != Rect(0, 0, c.W.Width, c.W.Height)) {
        const TRect r = OffsetRect(o, kx, ky);
        const uint32_t mark = 0xFF6070A0;
        d.FillRect(Rect(r.Left, r.Top, r.Left + 3, r.Top + 1), mark, 256);
        d.FillRect(Rect(r.Right - 3, r.Bottom - 1, r.Right, r.Bottom), mark, 256);
      }
    }
    if (!sheet.Save(Path)) {
      std::fprintf(stderr, "cannot write %s\n", Path.c_str());
      ++Failures;
    }
  }

 private:
  struct Cell {
    std::string Label;
    TVectorWheelInputs W;
    bool Blank = false, IsHeading = false;
  };
  int32_t Side, Cols, Pad, CellW, CellH;
  // Held by reference: the metrics have to outlive the grid, as Save reads them.
  const TDispMetrics& M;
  std::vector<Cell> Cells;
};

const double kValues[] = {0, 0.5, 1};
const char* const kValueNames[] = {"min", "centre", "max"};

void EditorSheet(const std::string& Dir, int32_t PPI, const TDispMetrics& M, int32_t Side) {
  TGrid g(Side, 9, M);
  g.Heading("editor knobs: flat gauge, soft bump, dot and short line");
  for (TVectorWheelPointerStyle p : {VWP_Dot, VWP_ShortLine})
    for (int i = 0; i < 3; ++i) {
      TVectorWheelInputs w = EditorKnob(Side, p);
      SetValue(w, kValues[i]);
      g.Add(std::string(kPointerNames[p]) + " " + kValueNames[i], w);
    }
  for (double v : {0.25, 0.5, 0.75}) {
    TVectorWheelInputs w = EditorKnob(Side, VWP_ShortLine);
    w.Options |= OptionBit(wwCentered);
    SetValue(w, v);
    g.Add("centred " + std::to_string(int(v * 100)), w);
  }
  for (double v : {0.0, 0.3, 0.99}) {
    TVectorWheelInputs w = EditorKnob(Side, VWP_Dot);
    w.Options |= OptionBit(wwEndless);
    SetValue(w, v);
    g.Add("endless " + std::to_string(int(v * 100)), w);
  }
  for (double v : {0.25, 0.75}) {
    TVectorWheelInputs w = EditorKnob(Side, VWP_Dot);
    w.Options |= OptionBit(wwRight);
    SetValue(w, v);
    g.Add("right " + std::to_string(int(v * 100)), w);
  }
  g.Heading("highlight: FXLevel 0, 0.5, 1 (dot, short line); shown disabled");
  for (TVectorWheelPointerStyle p : {VWP_Dot, VWP_ShortLine})
    for (float fx : {0.0f, 0.5f, 1.0f}) {
      TVectorWheelInputs w = EditorKnob(Side, p);
      SetValue(w, 0.35);
      w.FXLevel = fx;
      char b[32];
      std::snprintf(b, sizeof b, "FX %.1f", fx);
      g.Add(b, w);
    }
  {
    TVectorWheelInputs w = EditorKnob(Side, VWP_Dot);
    SetValue(w, 0.35);
    w.Options |= OptionBit(wwShowDisabled);
    w.PauseValues = {500};
    w.PauseStepStyle = VWPS_Dot;
    g.Add("disabled", w);
  }
  g.Heading("pause markers: on a pause, off it, and hidden while a press passes them");
  // Relies on the enum running without gaps from Dot to Ruler in the order of kPauseNames; InRuler
  // and None come before Dot and are left out.
  for (int s = VWPS_Dot; s <= VWPS_Ruler; ++s) {
    for (int k = 0; k < 2; ++k) {
      TVectorWheelInputs w = EditorKnob(Side, VWP_Dot);
      w.PauseStepStyle = TVectorWheelPauseStepStyle(s);
      w.PauseValues = {0, 250, 500, 750};
      // 0.5 gives value 500, which is one of the pauses; 0.6 gives 600, between the pauses at 500
      // and 750.
      SetValue(w, k == 0 ? 0.5 : 0.6);
      w.FXLevel = 1;
      g.Add(std::string(kPauseNames[s]) + (k == 0 ? " on" : " off"), w);
    }
  }
  {
    TVectorWheelInputs w = EditorKnob(Side, VWP_Dot);
    w.PauseStepStyle = VWPS_Ruler;
    w.PauseValues = {0, 250, 500, 750};
    SetValue(w, 0.6);
    // All else equals the "Ruler off" cell, value 600 included, so comparing the two cells shows
    // what these flags alone change.
    w.Pressed = w.IgnorePauses = true;
    w.FXLevel = 1;
    g.Add("Ruler hidden", w);
  }
  g.Heading("the phase knob: ruler rail with its detents in the ruler, endless");
  for (double v : {0.0, 0.25, 0.3}) {
    TVectorWheelInputs w = EditorKnob(Side, VWP_ShortLine);
    w.RailStyle = VWR_RulerIn;
    w.PauseStepStyle = VWPS_InRuler;
    w.GearSize = 0.75f;
    w.CapShadowSize = 0.4f;
    w.Max = 65535;
    w.Options |= OptionBit(wwEndless) | OptionBit(wwRulerPauses);
    w.RulerTicks = BuildRulerSteps(4, 4, 0);
    // Adds 16384, 32768 and 49152, the quarters of 65536; the insert below puts 0 in front, which
    // keeps the list ascending.
    for (int i = 1; i < 4; ++i) w.PauseValues.push_back(i * 16384);
    w.PauseValues.insert(w.PauseValues.begin(), 0);
    // SetValue would scale by Max, 65535, and turn 0.75 into 49151, one short of the detent at
    // 49152. With 65536, 0.25 lands on the detent 16384 and 0.3 gives 19661, off it. v has to stay
    // below 1, which would give 65536, above Max.
    w.Value = int32_t(std::lround(v * 65536));
    w.DisplayPos = v;
    g.Add("phase " + std::to_string(int(v * 100)), w);
  }
  g.Save(Dir + "/wheels_editor_" + gallery::SheetTag(PPI) + ".png",
         "editor knobs at " + std::to_string(PPI) + " PPI, side " + std::to_string(Side));
}

void StyleSheet(const std::string& Dir, int32_t PPI, const TDispMetrics& M, int32_t Side) {
  // Twelve columns fit four rails at three values each in a row, and the twelve textures of one
  // gear style in the last section; another width would split these groups.
  TGrid g(Side, 12, M);
  g.Heading("rails (default sweep with the gap at the bottom): min, centre, max; rulers with vwFillRuler");
  for (int r = 0; r < kVectorWheelRailStyles; ++r)
    for (int i = 0; i < 3; ++i) {
      TVectorWheelInputs w = EditorKnob(Side, VWP_ShortLine);
      // EditorKnob has closed the circle, so the default angles are taken from a fresh object.
      w.StartAngle = TVectorWheelInputs().StartAngle;
      w.EndAngle = TVectorWheelInputs().EndAngle;
      w.RailStyle = TVectorWheelRailStyle(r);
      w.RulerTicks = BuildRulerSteps(5, 4, 0);
      w.VectorOptions |= OptionBit(vwFillRuler);
      SetValue(w, kValues[i]);
      g.Add(std::string(kRailNames[r]) + " " + (i == 0 ? "0" : i == 1 ? "1/2" : "1"), w);
    }
  g.Heading("gauge rails over the full circle");
  for (int r : {VWR_Gauge, VWR_FlatGauge, VWR_Line})
    for (int i = 0; i < 3; ++i) {
      TVectorWheelInputs w = EditorKnob(Side, VWP_Dot);
      w.RailStyle = TVectorWheelRailStyle(r);
      SetValue(w, kValues[i]);
      g.Add(std::string(kRailNames[r]) + " " + kValueNames[i], w);
    }
  g.Heading("caps without a gear, value 0.35");
  for (int c = 0; c < kVectorWheelCapStyles; ++c) {
    TVectorWheelInputs w = EditorKnob(Side, VWP_ShortLine);
    w.CapStyle = TVectorWheelCapStyle(c);
    SetValue(w, 0.35);
    g.Add(kCapNames[c], w);
  }
  g.Heading("caps in a cog gear (CapSize 0.8), pointer on the cap");
  for (int c = 0; c < kVectorWheelCapStyles; ++c) {
    TVectorWheelInputs w = EditorKnob(Side, VWP_ShortLine);
    w.CapStyle = TVectorWheelCapStyle(c);
    w.GearStyle = VWG_Cog;
    w.CapSize = 0.8f;
    w.DentSize = 0.15f;
    SetValue(w, 0.35);
    g.Add(kCapNames[c], w);
  }
  g.Heading("pointers on the cap, then off the cap on a smooth gear");
  for (int gear = 0; gear < 2; ++gear)
    for (int p = 0; p < kVectorWheelPointerStyles; ++p) {
      TVectorWheelInputs w = EditorKnob(Side, TVectorWheelPointerStyle(p));
      // The first pass keeps the pointer on the cap, as EditorKnob sets it; the second adds a gear
      // and clears that option bit.
      if (gear) {
        w.GearStyle = VWG_Smooth;
        w.CapSize = 0.7f;
        w.DentSize = 0.15f;
        w.VectorOptions &= ~OptionBit(vwPointerOnCap);
      }
      SetValue(w, 0.35);
      g.Add(kPointerNames[p], w);
    }
  g.Heading("gears by style and texture");
  for (int s = 1; s < kVectorWheelGearStyles; ++s)
    for (int t = 0; t < kVectorWheelGearTextures; ++t) {
      TVectorWheelInputs w = EditorKnob(Side, VWP_Dot);
      w.GearStyle = TVectorWheelGearStyle(s);
      w.GearTexture = TVectorWheelGearTexture(t);
      w.CapSize = 0.75f;
      w.DentSize = 0.16f;
      w.DentCount = 9;
      w.GearColor = 0xFF6A6258;
      SetValue(w, 0.35);
      g.Add(std::string(kGearNames[s]) + " " + kTextureNames[t], w);
    }
  g.Save(Dir + "/wheels_styles_" + gallery::SheetTag(PPI) + ".png",
         "knob styles at " + std::to_string(PPI) + " PPI, side " + std::to_string(Side));
}

// Nearest-neighbour enlargements of the editor knob for pixel inspection,
// one sheet per scale.
void ZoomSheet(const std::string& Dir, int32_t PPI) {
  TDispMetrics m;
  m.SetPPI(PPI);
  const int32_t zoom = PPI <= 96 ? 8 : PPI <= 144 ? 6 : 4;
  // Has to stay the same formula as in main, so that the enlarged knob has the size the other
  // sheets show.
  const int32_t side = EvenSizeAfterScale(38, m.ScaleRound(38), m.ScaleRound(38)).X;
  struct Shot {
    double Pos;
    TVectorWheelPointerStyle Pointer;
    uint32_t Options;
    bool Pauses;
  };
  const Shot shots[] = {{0, VWP_Dot, 0, false},
                        {0.5, VWP_ShortLine, OptionBit(wwCentered), false},
                        {0.3, VWP_ShortLine, 0, false},
                        {1, VWP_Dot, 0, true}};
  // A side of 38 gives a margin of 9 and a tile of 56; at zoom 8 a tile is 448 pixels wide and the
  // sheet 8 + 4 * 456 = 1832. The 4 in the width has to match the number of shots.
  const int32_t margin = side / 4, tile = side + 2 * margin;
  TSheet sheet(8 + 4 * (tile * zoom + 8), tile * zoom + 16, kBack);
  int32_t x = 8;
  for (const Shot& s : shots) {
    TVectorWheelInputs w = EditorKnob(side, s.Pointer);
    w.Options |= s.Options;
    SetValue(w, s.Pos);
    if (s.Pauses) {
      w.PauseStepStyle = VWPS_Ruler;
      w.PauseValues = {250, 500, 1000};
    }
    TDIB d(tile, tile, 32, true);
    d.FillRect(d.BoundsRect(), kBack, 256);
    d.SetOrigin(margin, margin, DF_Renderer);
    PaintVectorWheel(d, w, m, nullptr);
    d.SetOrigin(0, 0, DF_Renderer);
    // Each pixel of the tile becomes a block of zoom by zoom: at zoom 8, pixel 3, 2 of the first
    // tile fills the 8 by 8 block that starts at 32, 24.
    for (int32_t yy = 0; yy < tile; ++yy)
      for (int32_t xx = 0; xx < tile; ++xx)
        sheet.Dib().FillRect(Bounds(x + xx * zoom, 8 + yy * zoom, zoom, zoom), *d.PixelWord(xx, yy), 256);
    x += tile * zoom + 8;
  }
  if (!sheet.Save(Dir + "/wheels_zoom_" + gallery::SheetTag(PPI) + ".png")) ++Failures;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : "out/gallery";
  // Accepts a folder that exists and makes missing parents; on failure this overload throws, which
  // ends the program before a sheet is made.
  std::filesystem::create_directories(dir);
  gallery::BindRenderer();
  for (int32_t ppi : gallery::SheetPPIs()) {
    TDispMetrics m;
    m.SetPPI(ppi);
    // A 38-pixel knob scaled, kept even so its centre stays on a pixel corner.
    const int32_t side = EvenSizeAfterScale(38, m.ScaleRound(38), m.ScaleRound(38)).X;
    EditorSheet(dir, ppi, m, side);
    StyleSheet(dir, ppi, m, side);
    ZoomSheet(dir, ppi);
  }
  return Failures ? 1 : 0;
}
