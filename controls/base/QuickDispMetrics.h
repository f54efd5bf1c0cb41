// Display scaling record every control holds: the effective pixels per inch,
// the snapped scale and the line widths derived from it. Sizes in layouts are
// given at 96 PPI and multiplied by Scale.
#pragma once
#include <cstdint>

namespace kp {

class TDispMetrics {
 public:
  TDispMetrics();
  virtual ~TDispMetrics() = default;

  void SetPPI(int32_t APPI, int32_t ATruePPI);
  void SetPPI(int32_t APPI) { SetPPI(APPI, APPI); }
  void SetLineScale(float X);

  int32_t ScaleRound(float X) const;
  float ScaleF(float X) const { return X * Scale; }
  int32_t TrueScaleRound(float X) const;
  float TrueScaleF(float X) const { return X * TrueScale; }
  float UnscaleF(float X) const { return X * InvScale; }

  int32_t PPI = 96;
  float Scale = 1;
  float InvScale = 1;
  int32_t TruePPI = 96;
  float TrueScale = 1;
  int32_t LineWidth = 1;
  int32_t ThinLineWidth = 1;
  float LineWidthF = 1;
  float ThinLineWidthF = 1;
  float LineScale = 1;
  float HalfLineScale = 1;
  int32_t IntScale = 1;
  int32_t TwiceTrueScale = 2;

  // Bit 0 of the user's "PPI flags" setting: lines scale fully with the
  // display (set by default) rather than at half rate.
  static uint32_t PPIFlags;
};

}  // namespace kp
