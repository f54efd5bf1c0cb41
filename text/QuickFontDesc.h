// The record that describes to the font cache how a typeface is to be
// rasterised, and the enumerations stored in it. The layout is part of the
// contract with the font cache library: 36 bytes, handed over by address.
#pragma once
#include <cstdint>

namespace kp {

enum TQFFilter : uint16_t {
  QFF_None,
  QFF_Default,
  QFF_Sharper,
  QFF_Smoother,
  QFF_Greyscale,
  QFF_Blur,
  QFF_LightShadow,
  QFF_StrongShadow,
  QFF_Glow,
  QFF_OutGlow
};

enum TQFHinting : uint16_t { QFH_None, QFH_Default, QFH_Light, QFH_Internal, QFH_LCD };

struct TQFDescriptor {
  uint32_t Reserved = 0;  // always 0
  float Height = 16;
  float Aspect = 1;
  float Weight = 0;
  float WeightAspect = 0;
  float Italic = 0;
  float Sharpness = 1;
  uint16_t Filter = QFF_Default;
  uint16_t Hinting = QFH_Default;
  uint32_t Options = 0;

  bool operator==(const TQFDescriptor& O) const {
    return Reserved == O.Reserved && Height == O.Height && Aspect == O.Aspect &&
           Weight == O.Weight && WeightAspect == O.WeightAspect && Italic == O.Italic &&
           Sharpness == O.Sharpness && Filter == O.Filter && Hinting == O.Hinting &&
           Options == O.Options;
  }
  bool operator!=(const TQFDescriptor& O) const { return !(*this == O); }
};
static_assert(sizeof(TQFDescriptor) == 36, "the font cache reads 36 bytes");

}  // namespace kp
