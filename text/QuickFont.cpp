#include "text/QuickFont.h"

#include <cmath>

#include "base/KPMath.h"
#include "graphics/draw/ColorFuncs.h"
#include "text/FontPaths.h"
#include "text/SystemFonts.h"

namespace kp {

namespace {

constexpr double kPointsToPixels = 4.0 / 3.0;

float HeldHeight(double Value) {
  double V = std::fabs(Value);
  if (!(V >= 1)) V = 1;  // also NaN
  if (V > 1000) V = 1000;
  return static_cast<float>(V);
}

}  // namespace

TQuickFont::TQuickFont() { Reset(); }

TQuickFont::~TQuickFont() { ReleaseFontObject(); }

void TQuickFont::Reset() {
  Name = "arial";
  FileName = FirstFontFolder() + u"arial.ttf";
  Descriptor = TQFDescriptor();
  Descriptor.Height = HeldHeight(12 * kPointsToPixels);
  XSpacing = 0;
  YSpacing = 1.0;
  MaxXSpacing = 8.0;
  YOffset = 0;
  Color = -1;
  Dirty = true;
}

void TQuickFont::Changed() {
  if (OnChange) OnChange(this);
}

bool TQuickFont::StoreFloat(float& Field, double Value) {
  if (std::isnan(Value)) return false;
  const float F = static_cast<float>(Value);
  if (F == Field) return false;
  Field = F;
  Dirty = true;
  Changed();
  return true;
}

void TQuickFont::SetHeight(double Value) { StoreFloat(Descriptor.Height, HeldHeight(Value)); }

double TQuickFont::Size() const { return Descriptor.Height / kPointsToPixels; }

void TQuickFont::SetSize(double Value) {
  if (std::isnan(Value)) return;
  SetHeight(HeldHeight(Value * kPointsToPixels));
}

void TQuickFont::SetAspect(double Value) { StoreFloat(Descriptor.Aspect, Value); }
void TQuickFont::SetWeight(double Value) { StoreFloat(Descriptor.Weight, Value); }
void TQuickFont::SetWeightAspect(double Value) {
  StoreFloat(Descriptor.WeightAspect, Value < 0 ? 0 : Value);
}
void TQuickFont::SetItalic(double Value) { StoreFloat(Descriptor.Italic, Value); }
void TQuickFont::SetSharpness(double Value) { StoreFloat(Descriptor.Sharpness, Value); }

void TQuickFont::SetFilter(TQFFilter Value) {
  if (Descriptor.Filter == Value) return;
  Descriptor.Filter = Value;
  Dirty = true;
  Changed();
}

void TQuickFont::SetHinting(TQFHinting Value) {
  if (Descriptor.Hinting == Value) return;
  Descriptor.Hinting = Value;
  Dirty = true;
  Changed();
}

void TQuickFont::SetOptions(uint32_t Value) {
  if (Descriptor.Options == Value) return;
  Descriptor.Options = Value;
  Dirty = true;
  Changed();
}

void TQuickFont::SetFileName(const std::u16string& Value) {
  if (FileName == Value) return;
  FileName = Value;
  Dirty = true;
  Changed();
}

void TQuickFont::SetColor(int32_t Value) {
  if (Color == Value) return;
  Color = Value;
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
  SetFileName(ResolveFontFileName(F));
  Name = Value;
}

void TQuickFont::CopyFrom(const TQuickFont& Source) {
  if (&Source == this) return;
  Name = Source.Name;
  FileName = Source.FileName;
  Descriptor = Source.Descriptor;
  XSpacing = Source.XSpacing;
  YSpacing = Source.YSpacing;
  MaxXSpacing = Source.MaxXSpacing;
  YOffset = Source.YOffset;
  Dirty = true;
}

void TQuickFont::CopyWithColor(const TQuickFont& Source) {
  CopyFrom(Source);
  Color = Source.Color;
}

void TQuickFont::AssignFont(const TFontInfo& Font) {
  Reset();
  SetName(Font.Name);
  SetSize(Font.Size);
  if (Font.Height != 0) SetHeight(std::abs(static_cast<double>(Font.Height)));
  if (Font.Bold)
    SetWeight(1.0 / 3.0);
  else
    SetAspect(0.96);
  if (Font.Italic) SetItalic(0.5);
  const float H = Descriptor.Height;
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

void TQuickFont::UpdateFromFont(const TFontInfo* Font) {
  if (!Font) return;
  if (Name.empty())
    AssignFont(*Font);
  else if (Color == -1)
    SetColor(Font->Color);
}

uint32_t TQuickFont::PixelColor() const { return ColorToOpaquePixel(static_cast<uint32_t>(Color)); }

bool TQuickFont::HeightStored() const { return !IsPresetName(Name); }

void TQuickFont::ReleaseFontObject() {
  if (!FontObject) return;
  QFV_FontObject* F = static_cast<QFV_FontObject*>(FontObject);
  if (ObjectGeneration == FontCacheGeneration() && F->Ops && F->Ops->Release) F->Ops->Release(F);
  FontObject = nullptr;
}

void* TQuickFont::AcquiredFont() {
  if (FontObject && ObjectGeneration != FontCacheGeneration()) Dirty = true;  // library reloaded
  if (Dirty) {
    const TFontCacheEntries* Api = FontCache();
    if (!Api || !Api->FontCache_AcquireFont) {
      ReleaseFontObject();
      return nullptr;
    }
    ReleaseFontObject();
    const std::string Ansi = ToAnsiFileName(FileName);
    FontObject = Api->FontCache_AcquireFont(
        Ansi.c_str(), reinterpret_cast<const QFV_FontDescriptor*>(&Descriptor));
    ObjectGeneration = FontCacheGeneration();
    Dirty = false;
  }
  return FontObject;
}

void TQuickFont::Render(TQFRenderBlock& Block) {
  Block.XSpacing = XSpacing;
  Block.YSpacing = YSpacing;
  Block.MaxXSpacing = MaxXSpacing;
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
  M = QFV_FontMetrics();
  QFV_FontObject* F = static_cast<QFV_FontObject*>(AcquiredFont());
  if (F && F->Ops && F->Ops->Metrics) F->Ops->Metrics(F, &M);
}

int32_t TQuickFont::LineHeight() {
  QFV_FontMetrics M;
  ReadMetrics(M);
  return Round(static_cast<Extended>(M.LineHeight) * YSpacing);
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
  return 2 * M.Baseline - Round(M.XHeight) - 1;
}

int32_t TQuickFont::OddHeight(double Factor) {
  QFV_FontMetrics M;
  ReadMetrics(M);
  const int32_t A = Round(M.XHeight);
  const int32_t B = Round(static_cast<Extended>(M.XHeight) * 2.5 * Factor);
  return A + ((B - A) | 1);
}

namespace {

uint32_t MeasureFlags(uint32_t Flags) {
  if ((Flags & QF_CalcMask) == 0) Flags |= QF_CalcMode1;
  return (Flags & ~static_cast<uint32_t>(QF_MeasureClearMask)) | QF_MeasureOnly;
}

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
  Width = (Options & 1) ? B.Right : B.Right - B.Left;
  Height = B.Bottom - B.Top;
}

void TQuickFont::MeasureText(const std::u16string& Text, int32_t& Width, int32_t& Height,
                             uint32_t Flags) {
  TQFRenderBlock B = {};
  MeasureBlock(B, Text, Flags);
  Render(B);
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
  B.Flags = Flags | QF_InRect | QF_MeasureOnly;
  B.Extra = Param;
  Render(B);
  RectF = {B.Left, B.Top, B.Right, B.Bottom};
}

}  // namespace kp
