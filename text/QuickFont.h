// Font descriptions, the named presets and text drawing. Every control draws
// its text with a TQuickFont; glyph rasterising, caching and layout are the
// font cache library's (see FontCacheLibrary.h).
#pragma once
#include <cstdint>
#include <string>

#include "framework/GraphicsTypes.h"
#include "text/FontCacheLibrary.h"
#include "text/FontObjectRef.h"
#include "base/Event.h"
#include "text/QuickFontDesc.h"

namespace kp {

class TDIB;

// What a description is derived from when a control only has a framework font.
struct TFontInfo {
  std::string Name;
  int32_t Size = 8;     // points
  int32_t Height = 0;   // pixels; negative values count by absolute value
  bool Bold = false;
  bool Italic = false;
  int32_t Color = 0;    // TColor
};

// Drawing and measuring flags the text unit itself acts on. The other bits
// are the font cache's layout flags, passed through unchanged.
enum : uint32_t {
  QF_ClipToRect = 0x40000,
  QF_MeasureOnly = 0x80000,
  QF_CalcMode1 = 0x100000,
  QF_CalcMode2 = 0x200000,
  QF_CalcMask = 0x300000,
  QF_InRect = 0x8000000,
  QF_MeasureClearMask = 0x2DFB,  // alignment and similar bits, cleared for measuring
};

// The rectangle of the text calls: four doubles (left, top, right, bottom).
struct TRectD {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class TQuickFont {
 public:
  TQuickFont();
  virtual ~TQuickFont();
  // A font holds its own font object of the cache and raises its owner's
  // OnChange, so it is not copied: CopyFrom copies the description.
  TQuickFont(const TQuickFont&) = delete;
  TQuickFont& operator=(const TQuickFont&) = delete;

  // Back to the state after construction (keeps OnChange).
  void Reset();

  // Preset name, face name or file name (see the source for the order).
  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value);
  // Names the font as the preset table registers it: no lookup, no new file,
  // no OnChange.
  void SetPresetName(const std::string& Value) { FName = Value; }
  const std::u16string& FileName() const { return FFileName; }
  void SetFileName(const std::u16string& Value);

  // The description handed to the font cache. Its setters take effect on the
  // next draw or measure (a new font object) and raise OnChange, both only
  // when the value changes; a NaN is ignored.
  const TQFDescriptor& Descriptor() const { return FDescriptor; }
  float Height() const { return FDescriptor.Height; }
  void SetHeight(double Value);
  double Size() const;
  void SetSize(double Value);
  void SetAspect(double Value);
  void SetWeight(double Value);
  void SetWeightAspect(double Value);
  void SetItalic(double Value);
  void SetSharpness(double Value);
  void SetFilter(TQFFilter Value);
  void SetHinting(TQFHinting Value);
  void SetOptions(uint32_t Value);

  // Layout parameters, handed over with every render call: setting them
  // neither renews the font object nor raises OnChange.
  double XSpacing() const { return FXSpacing; }
  void SetXSpacing(double Value) { FXSpacing = Value; }
  double YSpacing() const { return FYSpacing; }
  void SetYSpacing(double Value) { FYSpacing = Value; }
  double MaxXSpacing() const { return FMaxXSpacing; }
  void SetMaxXSpacing(double Value) { FMaxXSpacing = Value; }
  // Pixels the text is drawn lower than its rectangle says.
  double YOffset() const { return FYOffset; }
  void SetYOffset(double Value) { FYOffset = Value; }

  // A TColor; -1 until a colour is given.
  int32_t Color() const { return FColor; }
  void SetColor(int32_t Value);

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = Value; }

  // Everything but the colour, OnChange and the font object.
  void CopyFrom(const TQuickFont& Source);
  void CopyWithColor(const TQuickFont& Source);
  void AssignFont(const TFontInfo& Font);
  void UpdateFromFont(const TFontInfo* Font);

  // The colour as an opaque pixel word.
  uint32_t PixelColor() const;
  // Height is stored with a form only for descriptions that are not presets.
  bool HeightStored() const;

  int32_t LineHeight();
  double RawLineHeight();
  double GlyphHeight();
  int32_t CentreOffset();
  int32_t OddHeight(double Factor);

  void MeasureTextF(const std::u16string& Text, double& Width, double& Height, uint32_t Flags,
                    uint32_t Options = 0);
  void MeasureText(const std::u16string& Text, int32_t& Width, int32_t& Height, uint32_t Flags);
  void MeasureInRect(const std::u16string& Text, int32_t Param, TRectD& RectF, uint32_t Flags);

  // The font object, re-acquired first when the description changed.
  void* AcquiredFont();
  // Runs the render call with the layout parameters of this font filled in.
  void Render(TQFRenderBlock& Block);

 private:
  friend struct TQuickFontTestPeer;

  void Changed();
  bool StoreFloat(float& Field, double Value);
  void ReadMetrics(QFV_FontMetrics& M);

  TFontObjectRef FFontObject;
  bool FDirty = true;  // the description changed since FFontObject was acquired
  std::string FName;
  std::u16string FFileName;
  TQFDescriptor FDescriptor;
  double FXSpacing = 0;
  double FYSpacing = 1.0;
  double FMaxXSpacing = 8.0;
  double FYOffset = 0;
  TNotifyEvent FOnChange;
  int32_t FColor = -1;
};

// Drawing into a surface. Opacity: 256 is normal strength.
void DrawTextF(TDIB* Surface, TQuickFont* Font, const std::u16string& Text, TRectD& RectF,
               uint32_t Flags, uint32_t Colour, int32_t Opacity);
void DrawText(TDIB* Surface, TQuickFont* Font, const std::u16string& Text, TRect& Rect,
              uint32_t Flags, uint32_t Colour, int32_t Opacity);

// The preset table: nullptr when Name names no preset (case is ignored).
TQuickFont* FindPreset(const std::string& Name);
bool IsPresetName(const std::string& Name);
// Builds the presets over the current font folders (replacing any).
void BuildPresets();
void FreePresets();

// Unit start and end: load the font cache, build the folders and presets
// (once); free the presets and unload the library.
void InitQuickFonts();
void FreeQuickFonts();
bool QuickFontsInitialized();

}  // namespace kp
