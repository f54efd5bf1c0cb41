/*
 * Holds a font description, turns it into a font object of the cache when one is needed, and
 * measures or renders text through that object. Changes to the description mark it dirty;
 * AcquiredFont, which both rendering and metrics go through, then replaces the object on the next
 * use. Spacing is not part of the description and is copied into the block at each render. Without
 * a font cache nothing is drawn and sizes come out as zero.
 */
#include "text/QuickFont.h"

#include <cmath>

#include "base/KPMath.h"
#include "graphics/draw/ColorFuncs.h"
#include "text/FontPaths.h"
#include "text/SystemFonts.h"

namespace kp {

namespace {

constexpr double kPointsToPixels = 4.0 / 3.0;

// Drops the sign and holds the height between 1 and 1000 pixels: -13 gives 13, 0.2 gives 1.
float HeldHeight(double Value) {
  double V = std::fabs(Value);
  if (!(V >= 1)) V = 1;  // also NaN
  if (V > 1000) V = 1000;
  return static_cast<float>(V);
}

}  // namespace

TQuickFont::TQuickFont() { Reset(); }

TQuickFont::~TQuickFont() = default;

// Writes the fields directly, so FOnChange is not called. Color -1 marks a color not chosen yet,
// which UpdateFromFont looks for. The height is 12 points, or 16 pixels.
void TQuickFont::Reset() {
  FName = "arial";
  FFileName = FirstFontFolder() + u"arial.ttf";
  FDescriptor = TQFDescriptor();
  FDescriptor.Height = HeldHeight(12 * kPointsToPixels);
  FXSpacing = 0;
  FYSpacing = 1.0;
  FMaxXSpacing = 8.0;
  FYOffset = 0;
  FColor = -1;
  FDirty = true;
}

void TQuickFont::Changed() {
  if (FOnChange) FOnChange(this);
}

// Field must belong to the descriptor, since a change forces a new font object. The comparison is
// made after narrowing to float, so setting 0.1 twice counts as one change. NaN is refused because
// it never equals itself and would count as a change each time.
bool TQuickFont::StoreFloat(float& Field, double Value) {
  if (std::isnan(Value)) return false;
  const float F = static_cast<float>(Value);
  if (F == Field) return false;
  Field = F;
  FDirty = true;
  Changed();
  return true;
}

void TQuickFont::SetHeight(double Value) { StoreFloat(FDescriptor.Height, HeldHeight(Value)); }

double TQuickFont::Size() const { return FDescriptor.Height / kPointsToPixels; }

void TQuickFont::SetSize(double Value) {
  // HeldHeight would turn NaN into a height of 1, so it is dropped here and the size stays.
  if (std::isnan(Value)) return;
  SetHeight(HeldHeight(Value * kPointsToPixels));
}

void TQuickFont::SetAspect(double Value) { StoreFloat(FDescriptor.Aspect, Value); }
void TQuickFont::SetWeight(double Value) { StoreFloat(FDescriptor.Weight, Value); }
void TQuickFont::SetWeightAspect(double Value) {
  StoreFloat(FDescriptor.WeightAspect, Value < 0 ? 0 : Value);
}
void TQuickFont::SetItalic(double Value) { StoreFloat(FDescriptor.Italic, Value); }
void TQuickFont::SetSharpness(double Value) { StoreFloat(FDescriptor.Sharpness, Value); }

void TQuickFont::SetFilter(TQFFilter Value) {
  if (FDescriptor.Filter == Value) return;
  FDescriptor.Filter = Value;
  FDirty = true;
  Changed();
}

void TQuickFont::SetHinting(TQFHinting Value) {
  if (FDescriptor.Hinting == Value) return;
  FDescriptor.Hinting = Value;
  FDirty = true;
  Changed();
}

void TQuickFont::SetOptions(uint32_t Value) {
  if (FDescriptor.Options == Value) return;
  FDescriptor.Options = Value;
  FDirty = true;
  Changed();
}

void TQuickFont::SetFileName(const std::u16string& Value) {
  if (FFileName == Value) return;
  FFileName = Value;
  FDirty = true;
  Changed();
}

// The color is not part of the descriptor, so the font object stays valid and is not marked dirty.
void TQuickFont::SetColor(int32_t Value) {
  if (FColor == Value) return;
  FColor = Value;
  Changed();
}

void TQuickFont::SetName(const std::string& Value) {
  if (TQuickFont* Preset = FindPreset(Value)) {
    CopyFrom(*Preset);
    return;
  }
  std::u16string F = WidenLatin1(Value);
  std::u16string Found;
  int FoundStyle = 0;
  if (FindSystemFont(F, 0, Found, FoundStyle) != 0) F = Found;
  // For a name that is no preset only the file and the name change; height, weight and the other
  // settings stay as they were.
  SetFileName(ResolveFontFileName(F));
  FName = Value;
}

// Color, change handler and font object are not copied. The dirty flag makes this font acquire a
// reference of its own.
void TQuickFont::CopyFrom(const TQuickFont& Source) {
  if (&Source == this) return;
  FName = Source.FName;
  FFileName = Source.FFileName;
  FDescriptor = Source.FDescriptor;
  FXSpacing = Source.FXSpacing;
  FYSpacing = Source.FYSpacing;
  FMaxXSpacing = Source.FMaxXSpacing;
  FYOffset = Source.FYOffset;
  FDirty = true;
}

void TQuickFont::CopyWithColor(const TQuickFont& Source) {
  CopyFrom(Source);
  FColor = Source.FColor;
}

void TQuickFont::AssignFont(const TFontInfo& Font) {
  Reset();
  SetName(Font.Name);
  SetSize(Font.Size);
  // A nonzero pixel height wins over the point size, and its sign does not matter: -12 gives 12.
  if (Font.Height != 0) SetHeight(std::abs(static_cast<double>(Font.Height)));
  if (Font.Bold)
    SetWeight(1.0 / 3.0);
  else
    SetAspect(0.96);
  if (Font.Italic) SetItalic(0.5);
  // The first match wins, so bold Tahoma at 9 has to be tested before the wider H <= 10. A preset
  // found here replaces the whole descriptor, including the weight and italic set above; the
  // "Segoe UI" branch changes only the file and perhaps the height, and so keeps them.
  const float H = FDescriptor.Height;
  if (Font.Name == "Tahoma" && H == 9 && Font.Bold)
    SetName("P_SmallBold");
  else if (Font.Name == "Tahoma" && H <= 10)
    SetName("P_Small");
  else if (Font.Name == "Tahoma" && H <= 12)
    SetName("P_Normal");
  else if (Font.Name == "MS Sans Serif")
    SetName("P_Normal");
  else if (Font.Name == "Arial" && H <= 12 && Font.Bold)
    SetName("P_NormalBold");
  else if (Font.Name == "Segoe UI") {
    SetFileName(ResolveFontFileName(u"segoeui"));
    if (H == 10)
      SetHeight(9);
    else if (H == 12)
      SetHeight(13);
  }
  SetColor(Font.Color);
}

// A font without a name takes everything from Font; a named one takes only the color, and only
// while its own is still -1.
void TQuickFont::UpdateFromFont(const TFontInfo* Font) {
  if (!Font) return;
  if (FName.empty())
    AssignFont(*Font);
  else if (FColor == -1)
    SetColor(Font->Color);
}

uint32_t TQuickFont::PixelColor() const { return ColorToOpaquePixel(static_cast<uint32_t>(FColor)); }

bool TQuickFont::HeightStored() const { return !IsPresetName(FName); }

void* TQuickFont::AcquiredFont() {
  // The old reference keeps its old stamp, so the reset below drops it without calling into the
  // unloaded library.
  if (FFontObject && FFontObject.get_deleter().Generation != FontCacheGeneration())
    FDirty = true;  // library reloaded
  if (FDirty) {
    const TFontCacheEntries* Api = FontCache();
    if (!Api || !Api->FontCache_AcquireFont) {
      // The dirty flag stays set, so a later call tries again once entries are there.
      FFontObject.reset();
      return nullptr;
    }
    FFontObject.reset();
    const std::string Ansi = ToAnsiFileName(FFileName);
    FFontObject = TFontObjectRef(
        Api->FontCache_AcquireFont(Ansi.c_str(),
                                   reinterpret_cast<const QFV_FontDescriptor*>(&FDescriptor)),
        TFontObjectRelease{FontCacheGeneration()});
    FDirty = false;
  }
  return FFontObject.get();
}

// The font's spacing overwrites whatever the caller put in the block. The box is read and written:
// callers take the measured extent from it afterwards.
void TQuickFont::Render(TQFRenderBlock& Block) {
  Block.XSpacing = FXSpacing;
  Block.YSpacing = FYSpacing;
  Block.MaxXSpacing = FMaxXSpacing;
  QFV_FontObject* F = static_cast<QFV_FontObject*>(AcquiredFont());
  if (F && F->Ops && F->Ops->Render) {
    F->Ops->Render(F, &Block);
    return;
  }
  // No font cache: nothing is drawn and the laid-out text has no extent.
  Block.Right = Block.Left;
  Block.Bottom = Block.Top;
}

void TQuickFont::ReadMetrics(QFV_FontMetrics& M) {
  // Zeroed first, so that without a font object the callers get 0 for each metric.
  M = QFV_FontMetrics();
  QFV_FontObject* F = static_cast<QFV_FontObject*>(AcquiredFont());
  if (F && F->Ops && F->Ops->Metrics) F->Ops->Metrics(F, &M);
}

int32_t TQuickFont::LineHeight() {
  QFV_FontMetrics M;
  ReadMetrics(M);
  return Round(static_cast<Extended>(M.LineHeight) * FYSpacing);
}

double TQuickFont::RawLineHeight() {
  QFV_FontMetrics M;
  ReadMetrics(M);
  return M.LineHeight;
}

double TQuickFont::GlyphHeight() {
  QFV_FontMetrics M;
  ReadMetrics(M);
  return M.XHeight;
}

int32_t TQuickFont::CentreOffset() {
  QFV_FontMetrics M;
  ReadMetrics(M);
  // With a baseline of 20 and an x-height of 10 this gives 40 - 10 - 1 = 29.
  return 2 * M.Baseline - Round(M.XHeight) - 1;
}

int32_t TQuickFont::OddHeight(double Factor) {
  QFV_FontMetrics M;
  ReadMetrics(M);
  const int32_t A = Round(M.XHeight);
  const int32_t B = Round(static_cast<Extended>(M.XHeight) * 2.5 * Factor);
  // Makes the distance from A odd, not the result: an x-height of 12 with factor 1 gives A = 12
  // and B = 30, and 18 | 1 = 19 leads to 31; 11.2 gives 11 and 28, where 17 is odd already, so 28
  // stays.
  return A + ((B - A) | 1);
}

namespace {

uint32_t MeasureFlags(uint32_t Flags) {
  // A calc mode chosen by the caller is kept; mode 1 is only the default.
  if ((Flags & QF_CalcMask) == 0) Flags |= QF_CalcMode1;
  return (Flags & ~static_cast<uint32_t>(QF_MeasureClearMask)) | QF_MeasureOnly;
}

// Lays the text out from (0, 0) in a box too large to limit it. The block only points at Text, so
// the string must live until Render has returned.
void MeasureBlock(TQFRenderBlock& B, const std::u16string& Text, uint32_t Flags) {
  B.Left = 0;
  B.Top = 0;
  B.Right = 1048576;
  B.Bottom = 1048576;
  B.Text = reinterpret_cast<const uint16_t*>(Text.c_str());
  B.Opacity = 256;
  B.Flags = MeasureFlags(Flags);
}

}  // namespace

void TQuickFont::MeasureTextF(const std::u16string& Text, double& Width, double& Height,
                              uint32_t Flags, uint32_t Options) {
  TQFRenderBlock B = {};
  MeasureBlock(B, Text, Flags);
  Render(B);
  // Option bit 1 counts from the origin, the default from the left edge of the result: Left 2 and
  // Right 40 give 40 or 38.
  Width = (Options & 1) ? B.Right : B.Right - B.Left;
  Height = B.Bottom - B.Top;
}

void TQuickFont::MeasureText(const std::u16string& Text, int32_t& Width, int32_t& Height,
                             uint32_t Flags) {
  TQFRenderBlock B = {};
  MeasureBlock(B, Text, Flags);
  Render(B);
  // Rounds up without lifting whole numbers: 30.25 becomes 30.7499999 and then 31, while 30
  // becomes 30.4999999 and stays 30.
  Width = Round(static_cast<Extended>(B.Right) + 0.5L - 1e-7L);
  Height = Round(B.Bottom);
}

void TQuickFont::MeasureInRect(const std::u16string& Text, int32_t Param, TRectD& RectF,
                               uint32_t Flags) {
  TQFRenderBlock B = {};
  B.Left = RectF.Left;
  B.Top = RectF.Top;
  B.Right = RectF.Right;
  B.Bottom = RectF.Bottom;
  B.Text = reinterpret_cast<const uint16_t*>(Text.c_str());
  B.Opacity = 256;
  // Unlike MeasureBlock, this passes the caller's flags on unchanged, so alignment acts within the
  // rectangle.
  B.Flags = Flags | QF_InRect | QF_MeasureOnly;
  B.Extra = Param;
  Render(B);
  // Without a font cache the rectangle collapses onto its left top corner.
  RectF = {B.Left, B.Top, B.Right, B.Bottom};
}

}  // namespace kp
