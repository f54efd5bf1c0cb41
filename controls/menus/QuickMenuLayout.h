// Where the rows of one menu window go: each visible child of an item is
// measured, the rows flow down in columns that break at the work area's
// height or at a Break item, and the window's size follows.
#pragma once
#include <cstdint>
#include <vector>

#include "controls/menus/QuickMenuItem.h"
#include "controls/menus/QuickMenuProp.h"
#include "framework/GraphicsTypes.h"

namespace kp {

struct TMenuItemLayout {
  TMenuItem* Item = nullptr;
  TRect Rect;  // window coordinates, before horizontal scrolling
  int32_t Column = 0;
  float Kick = 0;   // arrow kick, 0..1
  float Slide = 0;  // text slide offset, pixels
  uint16_t Flags = 0;
  bool Selectable = false;
  bool Visible = false;
  uint8_t Kind = mrkNormal;
};

struct TMenuColumn {
  int32_t First = 0;
  int32_t Width = 0;
  int32_t Left = 0;
};

struct TMenuLayout {
  std::vector<TMenuItemLayout> Rows;  // one per child item, hidden ones too
  std::vector<TMenuColumn> Columns;
  bool HasGutter = false;
  bool HasArrows = false;
  int32_t Width = 0, Height = 0;
  // The extent of the columns; beyond MaxWidth the scroll bar is needed.
  int32_t ContentWidth = 0;
  int32_t ScrollBarHeight = 0;
  int32_t ScrollArrowWidth = 0;
  bool ScrollBarShown = false;
  int32_t Hot = -1;  // the default item when it is selectable
};

struct TMenuLayoutOptions {
  bool HideGutter = false;
  bool HideSubArrows = false;
  bool IsSubmenu = false;
  int32_t WorkHeight = 1024;
  int32_t WorkWidth = 1280;
  // The list is at least this wide (a combo's content).
  int32_t MinWidth = 0;
};

// Lays out Parent's children with Look (whose MaxGlyphWidth grows).
TMenuLayout LayoutMenu(TMenuItem* Parent, TQuickMenuProp& Look, const TMenuLayoutOptions& Options);

// Enabled, visible and not a separator line.
bool RowSelectable(const TMenuItemLayout& Row);

}  // namespace kp
