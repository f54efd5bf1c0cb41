// gallery_text OUTDIR: writes the text sheets into OUTDIR: every font preset
// on light and dark ground, the alignment and layout flags in framed boxes,
// and every glyph of the glyph font.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fontvault/CvFontFormat.h"
#include "fontvault/CvGlyphCodes.h"
#include "fontvault/QuickFontVaultAPI.h"
#include "gallery/GallerySheet.h"
#include "gallery/GalleryTextFonts.h"
#include "text/FontPaths.h"

using namespace kp;
using gallery::CalcIn;
using gallery::DrawIn;
using gallery::OutlineD;
using gallery::TSheet;
using gallery::U16;

namespace {

// The preset table of the text unit, in the order it is built.
const char* const kPresetNames[] = {
    "P_SmallBold", "P_Small",      "P_Tiny",       "P_Tiny2",     "P_Normal",
    "P_NormalLight", "P_NormalBold", "P_Large",    "P_LargeBold", "P_TitleBar",
    "P_LargeTitleBar", "P_DigitWheel", "P_Monospaced", "P_CvGlyphs", "P_WebSymbols"};

// Pixel words.
const uint32_t kLightBack = 0xFFF2F2EE;
const uint32_t kDarkBack = 0xFF2B2E33;
const uint32_t kInkOnLight = 0xFF1E2024;
const uint32_t kInkOnDark = 0xFFECEEF0;
const uint32_t kCaptionOnLight = 0xFF5A6068;
const uint32_t kCaptionOnDark = 0xFFA8AEB4;
const uint32_t kBoxFrame = 0xFF6A8CB0;      // the rectangle handed to the text call
const uint32_t kGuide = 0xFF50565E;         // centre lines inside a box
const uint32_t kLineBox = 0xFF40C060;       // calc mode 1: laid-out line box
const uint32_t kInkBox = 0xFFFF50C0;        // calc mode 2: ink box
const uint32_t kHeading = 0xFFFFD070;

int Failures = 0;

// Reports only failures; main prints one closing line when there were none.
void Save(TSheet& Sheet, const std::string& Path) {
  if (!Sheet.Save(Path)) {
    std::fprintf(stderr, "cannot write %s\n", Path.c_str());
    ++Failures;
  }
}

// Pads with zeros to at least Digits: 0x41 with 4 gives "0041". Longer values keep all their
// digits, and eight plus the terminator fit the buffer.
std::string Hex(uint32_t V, int Digits) {
  char B[16];
  std::snprintf(B, sizeof B, "%0*X", Digits, V);
  return B;
}

std::string FileOf(const TQuickFont& F) { return NarrowLatin1(ExtractFileName(F.FileName())); }

// A preset's sample: its name and the pangram; the glyph font presets show
// their symbols as well, since they hold no letters.
std::u16string PresetSample(const std::string& Name) {
  // The name leads the sample, so each row also shows its preset's name in its own face where it
  // has letters.
  std::u16string S = U16(Name + "  The quick brown fox 0123456789");
  if (Name == "P_CvGlyphs") {
    S += u"  ";
    for (char16_t C : {u'\xF063', u'\xF064', u'\xF065', u'\xF410', u'\xF0C2', u'\xF00C', u'\xF111',
                       u'\xF105', u'\xF0C9'}) {
      S += C;
      S += u' ';
    }
  }
  return S;
}

// ---------------------------------------------------------------------------
// text_presets.png

void PresetSheet(const std::string& Out) {
  // Goes through the table twice: first for the tallest line, which gives all rows one height,
  // then to draw each preset on both grounds.
  const int N = int(std::size(kPresetNames));
  int MaxLine = 0;
  // Presets that are not found add no height; with none found the rows are 22 high and hold just
  // the notes.
  for (const char* Name : kPresetNames)
    if (TQuickFont* P = FindPreset(Name)) MaxLine = std::max(MaxLine, P->LineHeight());
  // A row is 12 for the caption, MaxLine + 4 for the sample and 6 of gap. With a MaxLine of 30 the
  // row is 52 and the sample runs from 12 to 46.
  const int RowH = MaxLine + 22, Top = 34, ColW = 620;
  TSheet Sheet(2 * ColW, Top + N * RowH + 10, kDarkBack);
  TDIB& D = Sheet.Dib();
  // The sheet starts dark all over, so only the left column needs a ground of its own.
  D.FillRect(Rect(0, 0, ColW, D.Height()), kLightBack, 256);
  Sheet.Label(10, 8, "Every font preset, light ground", kCaptionOnLight);
  Sheet.Label(ColW + 10, 8, "Every font preset, dark ground", kCaptionOnDark);
  for (int Side = 0; Side < 2; ++Side) {
    const int X0 = Side * ColW + 10;
    const uint32_t Ink = Side ? kInkOnDark : kInkOnLight;
    const uint32_t Cap = Side ? kCaptionOnDark : kCaptionOnLight;
    for (int i = 0; i < N; ++i) {
      const std::string Name = kPresetNames[i];
      const int Y = Top + i * RowH;
      TQuickFont* P = FindPreset(Name);
      // The note keeps the row in place, and the skip is needed because everything below reads
      // through P.
      if (!P) {
        Sheet.Label(X0, Y, Name + ": not in the preset table", 0xFFFF4040);
        continue;
      }
      // A text preset whose file this machine lacks (Windows fonts) is shown
      // with its own settings over the shipped regular face instead.
      const bool Missing = !FontFileExists(P->FileName());
      const bool StandIn = Missing && (P->Descriptor().Options & QFV_OPT_GlyphFont) == 0;
      char Info[240];
      // A caption longer than the buffer is cut off by snprintf, so a long file name costs only
      // the end of the label.
      std::snprintf(Info, sizeof Info, "%s  height %.0f  weight %.3g  aspect %.3g  x-spacing %.3g  %s%s",
                    Name.c_str(), P->Descriptor().Height, P->Descriptor().Weight, P->Descriptor().Aspect,
                    P->XSpacing(), FileOf(*P).c_str(),
                    StandIn ? "  (missing; OpenSans-Regular shown)"
                            : Missing ? "  (missing: draws nothing)" : "");
      Sheet.Label(X0, Y, Info, Missing ? 0xFFD06020 : Cap);
      // A local font takes the changed file name, not P, because the table's entry is read again
      // for the other ground.
      TQuickFont F;
      F.SetName(Name);
      // After SetName, so that only the file is replaced and the height, weight and spacing of the
      // preset remain.
      if (StandIn) F.SetFileName(ResolveFontFileName(u"OpenSans-Regular"));
      // Stops 10 short of the column's edge. Together with the clip flag this keeps a wide sample
      // on the left from running onto the dark half.
      const TRect R = Rect(X0, Y + 12, Side * ColW + ColW - 10, Y + 12 + MaxLine + 4);
      DrawIn(D, F, PresetSample(Name), R, QFV_TF_VCentre | QF_ClipToRect, Ink);
    }
  }
  Save(Sheet, Out + "/text_presets.png");
}

// ---------------------------------------------------------------------------
// text_alignment.png

struct TFlagName {
  uint32_t Flags;
  const char* Name;
};

// Horizontal and vertical flags use separate bits and are simply or-ed: centre 0x2 with centre
// 0x18 is 0x1A.
const TFlagName kHorz[] = {{QFV_TF_Left, "left 0x0"}, {QFV_TF_HCentre, "centre 0x2"}, {QFV_TF_Right, "right 0x1"}};
const TFlagName kVert[] = {
    {QFV_TF_Top, "top 0x00"}, {QFV_TF_VCentre, "centre 0x18"}, {QFV_TF_VCentreUpper, "upper centre 0x20"},
    {QFV_TF_VCentreGlyph, "glyph centre 0x28"}, {QFV_TF_Bottom, "bottom 0x10"}};

// A framed box with faint centre lines, its caption above it.
void Box(TSheet& Sheet, const TRect& R, const std::string& Caption) {
  // Guides come before the text, which then lies over them. For a box from 570 to 660 the
  // horizontal one is the pixel row 615.
  TDIB& D = Sheet.Dib();
  D.FillRect(Rect(R.Left, (R.Top + R.Bottom) / 2, R.Right, (R.Top + R.Bottom) / 2 + 1), kGuide, 256);
  D.FillRect(Rect((R.Left + R.Right) / 2, R.Top, (R.Left + R.Right) / 2 + 1, R.Bottom), kGuide, 256);
  // One pixel outside R on each side, so the frame covers nothing of the area the text may use.
  D.FrameRect(Rect(R.Left - 1, R.Top - 1, R.Right + 1, R.Bottom + 1), kBoxFrame, 256, 1);
  // The alignment grid passes an empty caption, as its row and column headings already name the
  // flags.
  if (!Caption.empty()) Sheet.Label(R.Left, R.Top - 12, Caption, kCaptionOnDark);
}

// One framed box with text, captioned; returns the box.
TRect Sample(TSheet& Sheet, TQuickFont& F, int X, int Y, int W, int H, const std::string& Caption,
             const std::u16string& Text, uint32_t Flags, int32_t Opacity = 256) {
  // Turns position and size into the corners that the text call takes; the same R serves the frame
  // and the text, so the frame shows exactly what was passed.
  const TRect R = Rect(X, Y, X + W, Y + H);
  Box(Sheet, R, Caption);
  DrawIn(Sheet.Dib(), F, Text, R, Flags, kInkOnDark, Opacity);
  return R;
}

// Blocks are placed by fixed numbers on a fixed surface: the last ground runs from Y = 840 to 960
// of 975. A block added or made taller needs a taller sheet.
void AlignmentSheet(const std::string& Out) {
  TSheet Sheet(1240, 975, kDarkBack);
  TDIB& D = Sheet.Dib();
  TQuickFont F;
  F.SetName("P_Normal");
  // Overrides the preset's own height, so the grid does not change with the preset table.
  F.SetHeight(20);

  // Every horizontal alignment against every vertical placement.
  Sheet.Label(10, 8, "Horizontal x vertical alignment (P_Normal at 20 px, text \"Hxg 0123\"); "
                     "frame = the rectangle passed, faint lines = its centre",
              kHeading);
  // Steps of 240 and 100 leave gaps of 20 and 24 between boxes. The grid ends at x = 840 and y =
  // 520, clear of the column at 880 and the heading at 546.
  const int BW = 220, BH = 76, GX = 140, GY = 44, SX = 240, SY = 100;
  for (int h = 0; h < 3; ++h) Sheet.Label(GX + h * SX, GY - 16, kHorz[h].Name, kHeading);
  for (int v = 0; v < 5; ++v) {
    Sheet.Label(10, GY + v * SY + BH / 2 - 4, kVert[v].Name, kHeading);
    for (int h = 0; h < 3; ++h) {
      const uint32_t Flags = kHorz[h].Flags | kVert[v].Flags;
      Sample(Sheet, F, GX + h * SX, GY + v * SY, BW, BH, "", u"Hxg 0123", Flags);
    }
  }

  // The same nine-way layout drawn with calc mode boxes around the text.
  const int CX = 880;
  Sheet.Label(CX, 8, "Calc mode around what it measured:", kHeading);
  Sheet.Label(CX, 20, "green = calc 1 (line box), pink = calc 2 (ink)", kHeading);
  // The hexadecimal in each name is the or of its flags; the last is 0x800 for word wrap, 0x18 and
  // 0x2, thus 0x81A.
  const struct {
    uint32_t Flags;
    const char* Name;
    const char16_t* Text;
  } Calc[] = {
      {QFV_TF_Left | QFV_TF_Top, "left top 0x00", u"Quick Fox"},
      {QFV_TF_HCentre | QFV_TF_VCentre, "centre centre 0x1A", u"Jumpy Quag"},
      {QFV_TF_Right | QFV_TF_Bottom, "right bottom 0x11", u"(Brackets) 42"},
      {QFV_TF_HCentre | QFV_TF_VCentreUpper, "centre upper centre 0x22", u"ABC 123"},
      {QFV_TF_HCentre | QFV_TF_VCentre | QFV_TF_WordWrap, "wrapped, centre centre 0x81A",
       u"A longer text that word wrap breaks onto two lines here"},
  };
  for (int i = 0; i < int(std::size(Calc)); ++i) {
    // Same top, pitch and height as the grid's rows, so the five boxes line up with it.
    const TRect R = Rect(CX, 44 + i * 100, CX + 340, 44 + i * 100 + BH);
    Box(Sheet, R, Calc[i].Name);
    DrawIn(D, F, Calc[i].Text, R, Calc[i].Flags, kInkOnDark);
    // Measured with the same font, text, rectangle and flags as the drawing above. Any difference
    // would make the outlines describe another layout than the one on the sheet.
    OutlineD(D, CalcIn(D, F, Calc[i].Text, R, Calc[i].Flags, QF_CalcMode1), kLineBox, 200);
    OutlineD(D, CalcIn(D, F, Calc[i].Text, R, Calc[i].Flags, QF_CalcMode2), kInkBox, 200);
  }

  // Layout options.
  TQuickFont S;
  S.SetName("P_Normal");
  S.SetHeight(16);
  int Y = 570;
  Sheet.Label(10, Y - 24,
              "Layout flags (P_Normal at 16 px); the single-line rows below add vertical centre 0x18",
              kHeading);
  const std::u16string Long = u"The quick brown fox jumps over the lazy dog, twice over and back.";
  // Clipped because the unwrapped line is wider than 260 and would otherwise run into the next
  // sample.
  Sample(Sheet, S, 10, Y, 260, 90, "no wrap 0x0 (clipped 0x40000)", Long, QF_ClipToRect);
  Sample(Sheet, S, 290, Y, 260, 90, "word wrap 0x800", Long, QFV_TF_WordWrap);
  Sample(Sheet, S, 570, Y, 260, 90, "word wrap, centred 0x81A", Long,
         QFV_TF_WordWrap | QFV_TF_VCentre | QFV_TF_HCentre);
  // Lower than its neighbours on purpose: the text needs more lines than the box holds, which is
  // what brings out the ellipsis.
  Sample(Sheet, S, 850, Y, 200, 44, "wrap + end ellipsis 0x840, 2 lines fit", Long,
         QFV_TF_WordWrap | QFV_TF_EndEllipsis);

  // 90 for the boxes above and 40 of space, in which the captions of the next row stand 12 above
  // their boxes.
  Y += 130;
  const std::u16string Path = u"C:\\Program Files\\Corvanti\\Shared\\Artwork\\Fonts\\OpenSans-Regular.ttf";
  Sample(Sheet, S, 10, Y, 260, 30, "end ellipsis 0x40", Long, QFV_TF_EndEllipsis | QFV_TF_VCentre);
  Sample(Sheet, S, 290, Y, 260, 30, "start ellipsis 0xC0", Long, QFV_TF_StartEllipsis | QFV_TF_VCentre);
  Sample(Sheet, S, 570, Y, 260, 30, "path ellipsis 0x100", Path, QFV_TF_PathEllipsis | QFV_TF_VCentre);
  // The same path without the ellipsis flag, to compare with the box on its left.
  Sample(Sheet, S, 850, Y, 260, 30, "path, no ellipsis 0x0 (clipped 0x40000)", Path,
         QFV_TF_VCentre | QF_ClipToRect);

  Y += 70;
  const std::u16string Amp = u"&File  E&xit  Save &As  Tom && Jerry";
  // Here a single ampersand marks the letter after it and a double one stands for one ampersand;
  // the next box shows the same string with every ampersand as typed.
  Sample(Sheet, S, 10, Y, 260, 30, "accelerators (no 0x8000)", Amp, QFV_TF_VCentre);
  Sample(Sheet, S, 290, Y, 260, 30, "ampersands kept 0x8000", Amp, QFV_TF_NoPrefix | QFV_TF_VCentre);
  Sample(Sheet, S, 570, Y, 260, 30, "fill width 0x2000", u"Spread out", QFV_TF_FillWidth | QFV_TF_VCentre);
  // Same text and box as the fill width sample, so the spread can be judged against normal
  // spacing.
  Sample(Sheet, S, 850, Y, 260, 30, "plain, for comparison", u"Spread out", QFV_TF_VCentre);

  // Opacity on both grounds.
  Y += 70;
  Sheet.Label(10, Y - 12, "Opacity 188 / 256 / 272 (P_Normal 16 px and P_Small), dark and light ground",
              kHeading);
  TQuickFont Small;
  Small.SetName("P_Small");
  // 256 is also the default of Sample; the other two show a value below it and one above it.
  const int32_t Opac[] = {188, 256, 272};
  for (int g = 0; g < 2; ++g) {
    // The second ground starts at 620 and ends at 1220, inside the width of 1240.
    const TRect Ground = Rect(10 + g * 610, Y, 10 + g * 610 + 600, Y + 120);
    D.FillRect(Ground, g ? kLightBack : 0xFF1A1C20, 256);
    const uint32_t Ink = g ? kInkOnLight : kInkOnDark;
    const uint32_t Cap = g ? kCaptionOnLight : kCaptionOnDark;
    for (int k = 0; k < 3; ++k) {
      // Three pairs of lines at a pitch of 38. The last starts at 84 and its small line ends at
      // 120, exactly the bottom of the ground.
      const int YY = Ground.Top + 8 + k * 38;
      Sheet.Label(Ground.Left + 8, YY + 6, "opacity " + std::to_string(Opac[k]), Cap);
      DrawIn(D, S, u"Opacity sample Hamburgefonstiv", Rect(Ground.Left + 90, YY, Ground.Right - 8, YY + 22),
             QFV_TF_VCentre, Ink, Opac[k]);
      DrawIn(D, Small, u"small text at the same opacity 0123",
             Rect(Ground.Left + 90, YY + 20, Ground.Right - 8, YY + 36), QFV_TF_VCentre, Ink, Opac[k]);
    }
  }
  Save(Sheet, Out + "/text_alignment.png");
}

// ---------------------------------------------------------------------------
// text_glyphs.png

const char* GlyphName(uint32_t Code) {
  using namespace cvglyphs;
  const struct {
    uint32_t Code;
    const char* Name;
  } Names[] = {{Space, "Space"},   {Sine, "Sine"},         {Triangle, "Triangle"},
               {Square, "Square"}, {Saw, "Saw"},           {Random, "Random"},
               {Check, "Check"},   {RadioDot, "RadioDot"}, {SubmenuArrow, "SubmenuArrow"},
               {DragMark, "DragMark"}};
  // A code that is not in the table still gets its cell, just without a name, so a glyph added to
  // the font shows up before it is named here.
  for (const auto& N : Names)
    if (N.Code == Code) return N.Name;
  return "(no name)";
}

// Returns false when the file cannot be opened or its contents are rejected; Font is assigned only
// after Read has returned.
bool ReadGlyphFont(const std::string& File, cvfont::Font& Font) {
  std::ifstream In(File, std::ios::binary);
  if (!In) return false;
  const std::vector<uint8_t> Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  try {
    // Read reports bad data by throwing. Caught here, it costs this one sheet and not the whole
    // program.
    Font = cvfont::Read(Bytes.data(), Bytes.size());
  } catch (const std::exception& E) {
    std::fprintf(stderr, "%s: %s\n", File.c_str(), E.what());
    return false;
  }
  return true;
}

// The list of codes comes from the file itself, while the drawing goes through the preset and the
// text calls. The two need not use the same file, which is why the sheet also prints the preset's
// file name.
void GlyphSheet(const std::string& Out, const std::string& GlyphFile) {
  cvfont::Font Font;
  if (!ReadGlyphFont(GlyphFile, Font)) {
    std::fprintf(stderr, "cannot read the glyph font %s\n", GlyphFile.c_str());
    ++Failures;
    return;
  }
  const int Sizes[] = {16, 24, 48};
  // One box per size, each larger than the glyph height it holds. With gaps of 12 the three take
  // 146 of the cell's 200.
  const int Boxes[] = {24, 34, 64};
  const int CellW = 200, CellH = 130, PerRow = 5;
  // Rounds up so that a part-filled row counts: 11 glyphs need 3 rows, 10 need 2.
  const int Rows = (int(Font.Glyphs.size()) + PerRow - 1) / PerRow;
  // Room for two grids, the 40 above them, the 20 between them and 20 below.
  TSheet Sheet(PerRow * CellW + 20, 40 + Rows * CellH * 2 + 40, kDarkBack);
  TDIB& D = Sheet.Dib();
  TQuickFont* Preset = FindPreset("P_CvGlyphs");
  Sheet.Label(10, 8, "Every glyph of CvGlyphsEx.cvfont (" + std::to_string(Font.Glyphs.size()) +
                         " glyphs) through P_CvGlyphs at 16, 24 and 48 px; frame = the rectangle, glyph centre 0x2A",
              kHeading);
  // Preset may be null; both tests guard against that, and a null preset is marked as missing too.
  Sheet.Label(10, 20, "preset file: " + (Preset ? FileOf(*Preset) : std::string("(no preset)")) +
                          (Preset && FontFileExists(Preset->FileName()) ? "" : "  (missing)"),
              kCaptionOnDark);
  // The same glyphs on the light ground in the lower half.
  for (int Half = 0; Half < 2; ++Half) {
    const int Y0 = 40 + Half * (Rows * CellH + 20);
    // Starts 6 above the second grid and runs to the bottom edge, covering the dark ground the
    // sheet was made with.
    if (Half) D.FillRect(Rect(0, Y0 - 6, D.Width(), D.Height()), kLightBack, 256);
    const uint32_t Ink = Half ? kInkOnLight : kInkOnDark;
    const uint32_t Cap = Half ? kCaptionOnLight : kCaptionOnDark;
    for (size_t i = 0; i < Font.Glyphs.size(); ++i) {
      const uint32_t Code = Font.Glyphs[i].Code;
      // Fills row by row: glyph 7 goes to column 2 of row 1, at X = 410 and Y0 + 130.
      const int X = 10 + int(i % PerRow) * CellW, Y = Y0 + int(i / PerRow) * CellH;
      int BX = X;
      for (int s = 0; s < 3; ++s) {
        TQuickFont G;
        G.SetName("P_CvGlyphs");
        G.SetHeight(Sizes[s]);
        // All three boxes are centred on Y + 44, whatever their size: the largest spans Y + 12 to
        // Y + 76, which leaves the two labels at 90 and 102 free.
        const TRect R = Rect(BX, Y + 64 - Boxes[s] / 2 - 20, BX + Boxes[s], Y + 64 + Boxes[s] / 2 - 20);
        D.FrameRect(Rect(R.Left - 1, R.Top - 1, R.Right + 1, R.Bottom + 1), kBoxFrame, 256, 1);
        std::u16string T;
        T += char16_t(Code);
        DrawIn(D, G, T, R, QFV_TF_VCentreGlyph | QFV_TF_HCentre, Ink);
        BX += Boxes[s] + 12;
      }
      Sheet.Label(X, Y + 90, "U+" + Hex(Code, 4) + "  adv " + std::to_string(Font.Glyphs[i].Advance), Cap);
      Sheet.Label(X, Y + 102, GlyphName(Code), Ink);
    }
  }
  Save(Sheet, Out + "/text_glyphs.png");
}

}  // namespace

int main(int argc, char** argv) {
  // Unlike the other gallery programs this one has no default folder: without exactly one argument
  // it ends with code 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: gallery_text OUTDIR\n");
    return 2;
  }
  const std::string Out = argv[1];
  if (!gallery::StartTextUnit(KP_OPEN_SANS_DIR, KP_GLYPH_FONT_FILE)) {
    std::fprintf(stderr, "gallery_text: no font cache\n");
    return 1;
  }
  // The sheets do not depend on each other, so a failure in one is counted and the next is still
  // made. All of them draw text and must stay between StartTextUnit and StopTextUnit.
  PresetSheet(Out);
  AlignmentSheet(Out);
  GlyphSheet(Out, KP_GLYPH_FONT_FILE);
  gallery::StopTextUnit();
  if (!Failures) std::printf("text sheets written to %s\n", Out.c_str());
  return Failures ? 1 : 0;
}
