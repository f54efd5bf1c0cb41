/*
 * Turns the children of a menu item into row rectangles, columns and a window size, in passes that
 * build on one another. The first settles visibility and whether gutter and arrow columns are
 * needed, the second measures texts and the widest glyph, and the third stacks the rows into
 * columns. Rows get their left and right edges only after that, because a column's width depends
 * on its widest row. Widening to the minimum width and narrowing to the work area come last.
 */
#include "controls/menus/QuickMenuLayout.h"

#include <algorithm>

#include "base/KPMath.h"

namespace kp {

namespace {

int32_t TextWidth(TQuickFont& F, const std::u16string& S, uint32_t Flags) {
  int32_t W = 0, H = 0;
  F.MeasureText(S, W, H, Flags);
  return W;
}

// A radio or auto-check item claims the gutter even while it is unchecked, so its text need not
// shift when the mark appears.
bool NeedsGutter(const TMenuItem* I) {
  auto* Q = dynamic_cast<const TQuickMenuItem*>(I);
  return I->Checked || ImageOf(I) >= 0 || (Q && (Q->RadioItem || Q->AutoCheck));
}

TMenuBreak BreakOf(const TMenuItem* I) {
  auto* Q = dynamic_cast<const TQuickMenuItem*>(I);
  return Q ? Q->Break : mbNone;
}

}  // namespace

bool RowSelectable(const TMenuItemLayout& Row) {
  return Row.Visible && Row.Kind != mrkLine && Row.Item && Row.Item->Enabled;
}

TMenuLayout LayoutMenu(TMenuItem* Parent, TQuickMenuProp& L, const TMenuLayoutOptions& O) {
  TMenuLayout R;
  const int32_t N = Parent ? Parent->Count() : 0;
  R.Rows.resize(static_cast<size_t>(N));
  // The lowest bit is set to keep the height odd: a Scale of 2 gives 34, which becomes 35.
  R.ScrollBarHeight = std::max(1, Round(17 * L.Scale)) | 1;
  R.ScrollArrowWidth = std::max(1, Round(23 * L.Scale));
  // The options only set the starting value: a visible row with a mark or image still turns the
  // gutter on below, and one with children the arrows.
  R.HasGutter = !O.HideGutter;
  R.HasArrows = !O.HideSubArrows;
  for (int32_t i = 0; i < N; ++i) {
    TMenuItem* I = Parent->Items(i);
    TMenuItemLayout& Row = R.Rows[size_t(i)];
    Row.Item = I;
    Row.Flags = FlagsOf(I);
    Row.Kind = RowKindOf(I);
    Row.Visible = I->Visible && !(O.IsSubmenu && (Row.Flags & qmfHideIfChild));
    Row.Selectable = RowSelectable(Row);
    if (!Row.Visible) continue;
    if (NeedsGutter(I)) R.HasGutter = true;
    if (I->Count() > 0) R.HasArrows = true;
  }

  // Row sizes: the width is the text part alone, the gutter and arrow
  // columns are added per column.
  std::vector<int32_t> W(static_cast<size_t>(N), 0), H(static_cast<size_t>(N), 0);
  const int32_t Left = R.HasGutter ? L.GutterWidth : L.PlainLeftMargin;
  const int32_t Right = R.HasArrows ? L.ArrowWidth : L.PlainRightMargin;
  for (int32_t i = 0; i < N; ++i) {
    TMenuItemLayout& Row = R.Rows[size_t(i)];
    if (!Row.Visible) continue;
    TMenuItem* I = Row.Item;
    if (Row.Kind == mrkLine) {
      H[size_t(i)] = L.SeparatorLine + 2 * L.SeparatorGap;
    } else if (Row.Kind == mrkTitle) {
      H[size_t(i)] = L.SmallRowHeight;
      // Right is taken off because CloseColumn adds it to every column, so a title may run into
      // the arrow space. With a TitleIndent the gutter is taken off in the same way.
      int32_t w = TextWidth(L.Small(), I->Caption.substr(1), QFV_TF_VCentre) + 2 * L.TextMargin + 1 - Right;
      if (L.TitleIndent > 0)
        w += 2 * L.TitleIndent - Left;
      else if (!(Row.Flags & (qmfStartEllipsis | qmfEndEllipsis)))
        w += L.TextMargin;
      W[size_t(i)] = w;
    } else {
      H[size_t(i)] = L.RowHeight;
      TQuickFont& F = I->Default ? L.Bold() : L.Normal();
      int32_t w = TextWidth(F, I->Caption, (Row.Flags & qmfNormalCaption) ? QFV_TF_NoPrefix | QFV_TF_VCentre : QFV_TF_VCentre);
      auto* Q = dynamic_cast<TQuickMenuItem*>(I);
      if (Q && !Q->ShortCutText.empty()) w += TextWidth(L.Shortcut(), Q->ShortCutText, QFV_TF_NoPrefix | QFV_TF_VCentre | QFV_TF_Right) + L.ShortcutGap;
      W[size_t(i)] = w + 2 * L.TextMargin + 1;
      if (const uint32_t G = GlyphOf(I)) {
        const std::u16string S(1, static_cast<char16_t>(G));
        // The maximum is kept in the look and never shrinks here, so the glyph column can be
        // worked out only after this loop.
        L.MaxGlyphWidth = std::max(L.MaxGlyphWidth, TextWidth(L.Glyph(), S, QFV_TF_NoPrefix | QFV_TF_VCentre));
      }
    }
  }
  const int32_t GlyphColumn = L.MaxGlyphWidth > 0 ? L.MaxGlyphWidth + L.GlyphGap : 0;

  // Flow into columns.
  const int32_t Top = L.Border + L.Inset.Top;
  const int32_t Limit = O.WorkHeight - R.ScrollBarHeight;
  int32_t Y = Top, Tallest = Top, X = L.Border + L.Inset.Left;
  TMenuColumn Col;
  Col.Left = X;
  int32_t ColWidest = 0;
  bool ColEmpty = true;
  auto CloseColumn = [&](int32_t Gap) {
    Col.Width = ColWidest + Left + Right + GlyphColumn;
    R.Columns.push_back(Col);
    X = Col.Left + Col.Width + Gap;
  };
  for (int32_t i = 0; i < N; ++i) {
    TMenuItemLayout& Row = R.Rows[size_t(i)];
    if (!Row.Visible) continue;
    const TMenuBreak B = BreakOf(Row.Item);
    // With a Limit of 83, a Border of 2, Top at 4 and rows of 20, three rows end at 24, 44 and 64;
    // the fourth would end at 84, beyond 81, and opens a new column. The first visible row never
    // does, however tall it is.
    if (!ColEmpty && (B != mbNone || Y + H[size_t(i)] > Limit - L.Border)) {
      CloseColumn(B == mbBreak ? L.Inset.Left + L.Inset.Right + L.Border : L.ColumnGap);
      Col = TMenuColumn();
      Col.Left = X;
      Col.First = i;
      ColWidest = 0;
      Y = Top;
    }
    if (ColEmpty) Col.First = i;
    ColEmpty = false;
    // The open column is pushed only when it closes, so the present count is the index it will
    // get.
    Row.Column = static_cast<int32_t>(R.Columns.size());
    Row.Rect = Rect(0, Y, 0, Y + H[size_t(i)]);
    ColWidest = std::max(ColWidest, W[size_t(i)]);
    Y += H[size_t(i)];
    Tallest = std::max(Tallest, Y);
  }
  if (!ColEmpty) CloseColumn(0);

  // Every row spans its column.
  for (TMenuItemLayout& Row : R.Rows) {
    if (!Row.Visible) continue;
    const TMenuColumn& C = R.Columns[size_t(Row.Column)];
    Row.Rect.Left = C.Left;
    Row.Rect.Right = C.Left + C.Width;
  }
  const int32_t Last = R.Columns.empty() ? X : R.Columns.back().Left + R.Columns.back().Width;
  R.ContentWidth = Last + L.Inset.Right + L.Border;
  R.Width = std::max({R.ContentWidth, L.MinWidth, O.MinWidth});
  // A wider list than the content: the last column takes the room.
  if (R.Width > R.ContentWidth && !R.Columns.empty()) {
    const int32_t Extra = R.Width - R.ContentWidth;
    R.Columns.back().Width += Extra;
    for (TMenuItemLayout& Row : R.Rows)
      if (Row.Visible && Row.Column == static_cast<int32_t>(R.Columns.size()) - 1) Row.Rect.Right += Extra;
    R.ContentWidth = R.Width;
  }
  R.Height = Tallest + L.Inset.Bottom + L.Border;
  // Only the window is narrowed: ContentWidth keeps the full extent for scrolling.
  if (R.Width > O.WorkWidth) {
    R.Width = O.WorkWidth;
    R.ScrollBarShown = true;
    R.Height += R.ScrollBarHeight;
  }
  // Among several selectable default items the last one wins.
  for (int32_t i = 0; i < N; ++i)
    if (R.Rows[size_t(i)].Item->Default && R.Rows[size_t(i)].Selectable) R.Hot = i;
  return R;
}

}  // namespace kp
