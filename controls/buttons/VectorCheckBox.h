// The check box that draws its own lamp (LED) where a glyph would go; the
// lamp fades between its off and on colours with the FX level.
#pragma once
#include "controls/buttons/QuickBtn.h"

namespace kp {

enum TVectorCheckBoxCheckStyle : uint8_t {
  VCS_RoundLed,
  VCS_RoundLed2,
  VCS_Flat,
  VCS_FlatRound,
  VCS_RectangleLed,
  VCS_RectangleLedVert,
  VCS_Slab,
  VCS_RoundLed3,
};
constexpr int CheckStyleCount = 8;

// The colours of a lamp at one FX level (TColor values, opaque).
struct TLedColors {
  uint32_t Body;   // between on and off colour
  uint32_t Edge;   // the body darkened
  uint32_t Gloss;  // the highlight toward which the gradients run
};

class TVectorCheckBox : public TQuickCheckBox {
 public:
  explicit TVectorCheckBox(TComponent* AOwner);

  // 0: from the font and the height.
  int32_t CheckSize() const { return FCheckSize; }
  void SetCheckSize(int32_t Value);
  TVectorCheckBoxCheckStyle CheckStyle() const { return FCheckStyle; }
  void SetCheckStyle(TVectorCheckBoxCheckStyle Value);
  TColor CheckOffColor = 4933697;    // RGB 65, 72, 75
  TColor CheckOnColor = 2642152;     // RGB 232, 80, 40
  TColor CheckGlossColor = 14745599;  // RGB 255, 255, 224
  // The lamp's side in pixels, as last computed.
  int32_t EffectiveCheckSize() const { return FGlyphW; }
  void UpdateCheckSize();
  TLedColors LedColors() const;

  void DrawGlyph(const TRect& R) override;
  void Paint() override;
  uint32_t PaintLooksDigest() const override;
  void ChangeScale(int32_t M, int32_t D) override;
  void Loaded() override;

 protected:
  void Resize() override;

 private:
  int32_t FCheckSize = 0;
  TVectorCheckBoxCheckStyle FCheckStyle = VCS_RoundLed;
};

}  // namespace kp
