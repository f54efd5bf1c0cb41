/*
 * Splits a hint at its first bar: "Save|Now|All" gives the short "Save" and the long "Now|All".
 */
#include "framework/Hints.h"

namespace kp {

std::u16string GetShortHint(const std::u16string& Hint) {
  const size_t Bar = Hint.find(u'|');
  return Bar == std::u16string::npos ? Hint : Hint.substr(0, Bar);
}

std::u16string GetLongHint(const std::u16string& Hint) {
  const size_t Bar = Hint.find(u'|');
  return Bar == std::u16string::npos ? Hint : Hint.substr(Bar + 1);
}

}  // namespace kp
