/*
 * Keeps a default image size in step with an owned glyph strip: a change notification from the
 * strip re-reads its frame width and height, with width 0 for an empty strip.
 */
#include "graphics/surface/BmpLists.h"

namespace kp {

TDIBmpList::TDIBmpList() : FGlyph(new TDIBmp) {
  FGlyph->OnChange = MakeNotify<&TDIBmpList::GlyphChangedEvent>(this);
}

TDIBmpList::~TDIBmpList() { FGlyph->OnChange = nullptr; }

void TDIBmpList::SetGlyph(const TDIBmp* Value) { FGlyph->Assign(Value); }

void TDIBmpList::SetDPI(int32_t DPI, uint32_t Flags) { FGlyph->SetDPI(DPI, Flags); }

void TDIBmpList::GlyphChanged() {
  DefaultWidth = FGlyph->Empty() ? 0 : FGlyph->FrameWidth();
  DefaultHeight = FGlyph->Height();
}

}  // namespace kp
