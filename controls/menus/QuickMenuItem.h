// The toolkit's menu item: the framework's item with item flags, a glyph
// in the high word of ImageIndex, radio and auto-check marks, a shortcut
// text, column breaks and a hint. Any framework item may carry a glyph;
// the rest is read from TQuickMenuItem only.
#pragma once
#include <cstdint>
#include <string>

#include "framework/Menus.h"

namespace kp {

using TQuickMenuItemFlags = uint16_t;
constexpr TQuickMenuItemFlags qmfNormalCaption = 1u << 0, qmfStartEllipsis = 1u << 1,
                              qmfEndEllipsis = 1u << 2, qmfClickIfInvisible = 1u << 3, qmfNoAnim = 1u << 4,
                              qmfHideIfChild = 1u << 5, qmfDraggable = 1u << 6, qmfNoClick = 1u << 7,
                              qmfNoClose = 1u << 8;

enum TMenuBreak : uint8_t { mbNone, mbBreak, mbBarBreak };

class TQuickMenuItem : public TMenuItem {
 public:
  explicit TQuickMenuItem(TComponent* AOwner) : TMenuItem(AOwner) {}
  TQuickMenuItemFlags Flags = 0;
  bool RadioItem = false;
  bool AutoCheck = false;
  TMenuBreak Break = mbNone;
  std::u16string ShortCutText;
  std::u16string Hint;
  int32_t HelpContext = 0;
};

// The kinds of rows a menu window shows.
enum TMenuRowKind : uint8_t { mrkNormal = 0, mrkLine = 1, mrkTitle = 2 };

TMenuRowKind RowKindOf(const TMenuItem* Item);
TQuickMenuItemFlags FlagsOf(const TMenuItem* Item);
// The glyph character of the high word of ImageIndex, 0 for none.
uint32_t GlyphOf(const TMenuItem* Item);
// The image index of the low word, -1 for none.
int32_t ImageOf(const TMenuItem* Item);
// The accelerator letter ("&x"), upper-cased, or 0.
char16_t AcceleratorOf(const std::u16string& Caption);
// The caption with every "&" doubled: shown as it stands.
std::u16string DoubleAmpersands(const std::u16string& Text);
// The caption without accelerator marks ("&&" stays one "&").
std::u16string StripAccelerators(const std::u16string& Text);

}  // namespace kp
