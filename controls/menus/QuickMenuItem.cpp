/*
 * Reads a row's kind, flags, glyph and image from a menu item, and the accelerator marks from its
 * caption. A plain framework item has no flags, so its caption alone decides its kind.
 */
#include "controls/menus/QuickMenuItem.h"

namespace kp {

TQuickMenuItemFlags FlagsOf(const TMenuItem* Item) {
  auto* Q = dynamic_cast<const TQuickMenuItem*>(Item);
  return Q ? Q->Flags : 0;
}

TMenuRowKind RowKindOf(const TMenuItem* Item) {
  // Tested first, so that a flagged item whose caption begins with a dash still shows as a normal
  // row.
  if (FlagsOf(Item) & qmfNormalCaption) return mrkNormal;
  if (Item->Caption == u"-") return mrkLine;
  if (!Item->Caption.empty() && Item->Caption[0] == u'-') return mrkTitle;
  return mrkNormal;
}

uint32_t GlyphOf(const TMenuItem* Item) {
  const uint32_t High = static_cast<uint32_t>(Item->ImageIndex) >> 16;
  // An ImageIndex of -1 has both words at 0xFFFF, so it means no glyph here and no image in
  // ImageOf.
  return High == 0xFFFF ? 0 : High;
}

int32_t ImageOf(const TMenuItem* Item) {
  const uint32_t Low = static_cast<uint32_t>(Item->ImageIndex) & 0xFFFF;
  return Low == 0xFFFF ? -1 : static_cast<int32_t>(Low);
}

char16_t AcceleratorOf(const std::u16string& Caption) {
  for (size_t i = 0; i + 1 < Caption.size(); ++i) {
    if (Caption[i] != u'&') continue;
    if (Caption[i + 1] == u'&') {
      // Skips the second half of a doubled mark, so "&&x" yields no accelerator.
      ++i;
      continue;
    }
    char16_t C = Caption[i + 1];
    if (C >= u'a' && C <= u'z') C = static_cast<char16_t>(C - u'a' + u'A');
    return C;
  }
  return 0;
}

std::u16string DoubleAmpersands(const std::u16string& Text) {
  std::u16string R;
  R.reserve(Text.size() + 2);
  for (char16_t C : Text) {
    R += C;
    if (C == u'&') R += u'&';
  }
  return R;
}

std::u16string StripAccelerators(const std::u16string& Text) {
  std::u16string R;
  for (size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] == u'&') {
      if (i + 1 < Text.size() && Text[i + 1] == u'&') R += u'&';
      ++i;
      if (i < Text.size() && Text[i] != u'&') R += Text[i];
      continue;
    }
    R += Text[i];
  }
  return R;
}

}  // namespace kp
