// TDIBmpList: a component that owns one glyph strip and remembers its frame
// size as the default size of the images it hands out.
#pragma once
#include <cstdint>
#include <memory>

#include "graphics/surface/DIBmp.h"

namespace kp {

class TDIBmpList {
 public:
  TDIBmpList();
  virtual ~TDIBmpList();
  TDIBmpList(const TDIBmpList&) = delete;
  TDIBmpList& operator=(const TDIBmpList&) = delete;

  TDIBmp& Glyph() { return *FGlyph; }
  // Takes a copy of Value (shared storage, strip and draw mode).
  void SetGlyph(const TDIBmp* Value);
  void SetDPI(int32_t DPI, uint32_t Flags = 0);

  int32_t DefaultWidth = 0;
  int32_t DefaultHeight = 0;

 private:
  void GlyphChanged();
  void GlyphChangedEvent(void* Sender) { GlyphChanged(); }
  std::unique_ptr<TDIBmp> FGlyph;
};

}  // namespace kp
