// The look of the toolkit's popup menus: fonts, colours and metrics. One
// default look serves the whole process (rebuilt for the popup display
// metrics); every open menu window works on a copy of its own.
#pragma once
#include <cstdint>
#include <memory>

#include "controls/base/QuickDispMetrics.h"
#include "framework/Control.h"
#include "framework/GraphicsTypes.h"
#include "text/QuickFont.h"

namespace kp {

class TQuickMenuProp {
 public:
  TQuickMenuProp();
  ~TQuickMenuProp();
  TQuickMenuProp(const TQuickMenuProp&) = delete;
  TQuickMenuProp& operator=(const TQuickMenuProp&) = delete;
  void Assign(const TQuickMenuProp& Source);

  TQuickFont& Normal() { return *FFonts[0]; }
  TQuickFont& Bold() { return *FFonts[1]; }
  TQuickFont& Small() { return *FFonts[2]; }
  TQuickFont& Shortcut() { return *FFonts[3]; }
  TQuickFont& Glyph() { return *FFonts[4]; }
  TQuickFont& SmallGlyph() { return *FFonts[5]; }

  TColor Frame = 0, Background = 0, Text = 0, HotBackground = 0, HotText = 0, DisabledText = 0,
         TitleBackground = 0, TitleText = 0, Accent = 0;
  int32_t Opacity = 255;
  int32_t OpacityStep = 40;
  // Which side submenus open on, shared by the windows of one menu.
  bool* FlipFlag = nullptr;
  float Scale = 1;
  TRect Inset;
  int32_t MinWidth = 0, RowHeight = 0, TextMargin = 0, Border = 2, ColumnGap = 0, GutterWidth = 0,
          PlainLeftMargin = 0, ArrowWidth = 0, PlainRightMargin = 0, MaxGlyphWidth = 0, GlyphGap = 0,
          TitleIndent = 0, SmallRowHeight = 0, SeparatorLine = 1, SeparatorGap = 0, ShortcutGap = 0;

  // The colour rule; the short form takes HotText = H + 136 and black text.
  void SetColors(TColor B, TColor H, int32_t Mode, TColor T, TColor X);
  void SetColors(TColor B, TColor H, int32_t Mode);
  // Background and highlight take the hue of Colour (saturation <= 0.3).
  void Tint(TColor Colour);
  // The look of a coloured button's own popup.
  void DeriveFrom(TColor Background, TColor Highlight);
  // Texts toward their backgrounds (W 0..256), as disabled buttons show.
  void Fade(int32_t W);
  // The default look for metrics M and a translucency level.
  void BuildDefault(const TDispMetrics& M, int32_t TranslucencyLevel);

 private:
  std::unique_ptr<TQuickFont> FFonts[6];
};

// The process's default look, built on first use for PopupMetrics.
TQuickMenuProp& DefaultMenuProp();
// Rebuilds it (after the popup metrics or the menu settings changed).
void RebuildDefaultMenuProp();

// The menu translucency level: 0 (opaque), 1 (no composition query) or 2.
int32_t MenuTranslucencyLevel();
// From the settings and what the system says of desktop composition (-1:
// the system offers no query, 0 off, 1 on).
int32_t MenuTranslucencyLevelFor(int32_t MenuTransparency, int32_t FancyAnimations, int32_t Composition);

}  // namespace kp
