// A font object of the font cache held by one owner. Letting go gives the
// reference back to the cache, unless the library it came from was unloaded
// since: then the object went with the library's code and is only dropped.
#pragma once
#include <cstdint>
#include <memory>

#include "fontvault/QuickFontVaultAPI.h"

namespace kp {

struct TFontObjectRelease {
  uint32_t Generation = 0;  // FontCacheGeneration when the object was acquired
  void operator()(QFV_FontObject* Object) const;
};

using TFontObjectRef = std::unique_ptr<QFV_FontObject, TFontObjectRelease>;

}  // namespace kp
