#include <cstdint>

#include "base/KPMath.h"
#include "dsp/SoundProcs.h"

namespace kp {

// Digits are written by hand: the text never depends on the user's locale.
std::u16string FormatPercent(double x) {
  const int64_t v = Round(static_cast<Extended>(x) * 100);
  uint64_t magnitude = v < 0 ? static_cast<uint64_t>(-v) : static_cast<uint64_t>(v);
  char16_t digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char16_t>(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  std::u16string text;
  if (v < 0) text += u'-';
  while (n) text += digits[--n];
  text += u'%';
  return text;
}

}  // namespace kp
