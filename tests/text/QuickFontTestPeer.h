// What the text unit's tests see of a font's inner state: whether its font
// object must be acquired anew, and the object it holds.
#pragma once
#include "text/QuickFont.h"

namespace kp {

struct TQuickFontTestPeer {
  static bool Dirty(const TQuickFont& F) { return F.FDirty; }
  static void SetDirty(TQuickFont& F, bool Value) { F.FDirty = Value; }
  static const QFV_FontObject* FontObject(const TQuickFont& F) { return F.FFontObject.get(); }
  // An empty name: UpdateFromFont then takes the whole framework font.
  static void ClearName(TQuickFont& F) { F.FName.clear(); }
};

}  // namespace kp
