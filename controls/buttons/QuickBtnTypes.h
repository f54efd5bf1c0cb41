// The enumerations and option sets of the button family.
#pragma once
#include <cstdint>

#include "controls/base/QuickFXTypes.h"

namespace kp {

// Where the caption goes; the glyph takes the opposite side.
enum TTextAlign : uint8_t {
  ttaTopLeft,
  ttaTop,
  ttaTopRight,
  ttaRight,
  ttaBottomRight,
  ttaBottom,
  ttaBottomLeft,
  ttaLeft,
  ttaCenter,
  ttaBitmapLeft,   // caption left of the glyph
  ttaBitmapRight,  // caption right of the glyph
  ttaBitmapTop,
  ttaBitmapBottom,
};

enum TFXType : uint8_t { FX_None, FX_Blend, FX_Color, FX_HRasterBlend };
enum TPopupAlign : uint8_t { Popup_Right, Popup_Bottom, Popup_Normal, Popup_Left, Popup_Top };
enum TSysCommand : uint8_t { scNone, scSystemMenu, scMinimize, scMaximize, scCaptionize, scHelp, scClose, scModalOk };

// The FX level at full strength.
constexpr int32_t FXFull = 12288;

// The angle of the drop-down chevron (0 right, pi/2 up, counter-clockwise).
// At rest it points where the menu opens: below for Popup_Bottom and
// Popup_Normal (the combo's list, and the framework's context menu, open
// below), as a combo's arrow is read. Lit (FX level 1, hot or down with its
// menu showing) it has turned a quarter turn outward, away from the caption:
// to the right for a menu above or below, down for one beside. Without
// animations it does not turn.
float DownArrowAngle(TPopupAlign Align, float Level, bool Animated);
// The press state while no press is going on.
constexpr uint8_t PressIdle = 2;

// Members of TTransBtnOptions by bit.
enum TTransBtnOption : uint8_t {
  tbDirectClick = 0,
  tbNoRelease,
  tbNoLostFocus,
  tbShowPressed,
  tbShowDisabled,
  tbOnOver,
  tbHasDownGlyph,
  tbHasDisabledGlyph,
  tbHasOnOverGlyph,
  tbAutoOnOverGlyph,
  tbAutoDisabledGlyph,
  tbAutoSize,
  tbBorder,
  tbFocusParent,
  tbTransparent,
  tbOwnPopupProp,
  tbFlatCornersOnPopup,
  tbHiddenAnim,
  tbDownArrow,
  tbHighlight,
  tbCanEdit,
  tbSplitList,
  tbGlyphFromValue,
  tbNoText,
  tbLeftPopupAlign,
  tbTextFillWidth,
  tbTextCenterUpper,
  tbTextCenterGlyph,
  tbTextMidEllipsis,
  tbNoAutoMargins,
  tbTrashGlyph,
  tbLightenCaption,
};
using TTransBtnOptions = uint32_t;
constexpr TTransBtnOptions TbBit(TTransBtnOption O) { return 1u << O; }
template <typename... Members>
constexpr TTransBtnOptions TbSet(Members... M) {
  return (0u | ... | (1u << M));
}

// Members of TTransBtnOptions2 by bit.
enum TTransBtnOption2 : uint8_t { tbStayDown = 0, tbSorted, tbNoTree, tbKeepStateOnPopup };
using TTransBtnOptions2 = uint8_t;
constexpr TTransBtnOptions2 Tb2Bit(TTransBtnOption2 O) { return static_cast<TTransBtnOptions2>(1u << O); }

}  // namespace kp
