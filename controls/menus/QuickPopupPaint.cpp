// Painting a menu window: frame band and background, then every row that
// meets the clip (separators, titles, glyph, caption, shortcut, the gutter
// mark and the submenu arrow), then the window's opacity.
#include <algorithm>
#include <cmath>

#include "base/KPMath.h"
#include "controls/base/QuickSettings.h"
#include "controls/menus/QuickPopup.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/vector/VectorRenderer.h"

namespace kp {

namespace {

// Draws one menu window into the surface its canvas supplies, in one of two ways. While the chosen
// row fades, Paint shows only the stored snapshot and returns before it touches the layout or the
// menu, which may be gone by then. Otherwise it fills frame and background, narrows the clip to
// the row area and hands the rows to a TRowPainter that lives for that one call and borrows the
// window's look and layout. The scroll bar comes after the clip is restored, and the fade by
// Opacity comes last so that it covers everything drawn before it.
uint32_t Px(TColor C) { return ColorToOpaquePixel(static_cast<uint32_t>(C)); }

// Paint fills this by position, so the field order must match its initialiser; Scale and Reveal
// are both floats and would swap unnoticed.
struct TRowPainter {
  TDIB& D;
  TQuickMenuProp& L;
  const TMenuLayout& Lay;
  float Scale;
  float Reveal;
  int32_t WindowHeight;
  int32_t Fancy;
  TQuickImageList* Images;

  void CheckMark(const TRect& G, uint32_t C) {
    const float cx = (G.Left + G.Right) / 2.0f, cy = (G.Top + G.Bottom) / 2.0f, s = 3.6f * Scale;
    const float w = 0.85f * Scale;
    D.DrawLineAA(C, 0, cx - s, cy, cx - s * 0.3f, cy + s * 0.7f, w, 1.0f);
    D.DrawLineAA(C, 0, cx - s * 0.3f, cy + s * 0.7f, cx + s, cy - s * 0.8f, w, 1.0f);
  }
  void RadioMark(const TRect& G, uint32_t C) {
    D.FillCircleAA(C, (G.Left + G.Right) / 2.0f - 0.5f, (G.Top + G.Bottom) / 2.0f - 0.5f, 0, 2.6f * Scale, 1.0f);
  }
  void DragMark(const TRect& G, uint32_t C) {
    const float cx = (G.Left + G.Right) / 2.0f;
    // Three bars 2.5 units apart: at Scale 2 around y = 10 they lie at 5, 10 and 15.
    for (int i = -1; i <= 1; ++i) {
      const float y = (G.Top + G.Bottom) / 2.0f + i * 2.5f * Scale;
      D.DrawLineAA(C, 0, cx - 3.5f * Scale, y, cx + 3.5f * Scale, y, 0.5f * Scale, 1.0f);
    }
  }
  // A small filled chevron pointing right, left edge at X.
  void Arrow(float X, float CY, uint32_t C) {
    IVectorRenderer* V = D.Renderer();
    if (!V) return;
    const float h = 3.5f * Scale, w = 3.5f * Scale;
    V->ResetPath();
    V->MoveTo(X, CY - h);
    V->LineTo(X + w, CY);
    V->LineTo(X, CY + h);
    V->ClosePolygon();
    // The top byte is forced to opaque here, which is why Arrow is given the plain TColor and not
    // the Px value the other marks get.
    V->SetFillColor((static_cast<uint32_t>(C) & 0xFFFFFF) | 0xFF000000u);
    V->DrawPath(0);
  }

  void Row(int32_t Index, const TRect& R, bool Hot) {
    const TMenuItemLayout& Row = Lay.Rows[size_t(Index)];
    TMenuItem* I = Row.Item;
    TColor Text = L.Text, Back = L.Background;
    if (Hot && Row.Selectable) {
      Text = L.HotText;
      Back = L.HotBackground;
      // The blend weight is 176 with Slide at 0 and 256 with Slide at 1.75 * Scale; dividing by
      // Scale keeps the shade the same at every menu size.
      if (Fancy > 2)
        Back = static_cast<TColor>(LerpColor(L.HotBackground, L.Background, Round(Row.Slide * 80 / (1.75f * Scale)) + 176));
    }
    // Tested after the hot colours, so a disabled row keeps its disabled text even when
    // highlighted; a title then overrides both.
    if (!I->Enabled) Text = L.DisabledText;
    if (Row.Kind == mrkTitle) {
      Text = L.TitleText;
      Back = L.TitleBackground;
    }
    // Paint has already laid the plain background, so only a differing colour needs a fill.
    if (Back != L.Background) D.FillRect(R, Px(Back));
    const int32_t GutterW = Lay.HasGutter ? L.GutterWidth : L.PlainLeftMargin;
    const int32_t ArrowW = Lay.HasArrows ? L.ArrowWidth : L.PlainRightMargin;
    const TRect C = Rect(R.Left + GutterW, R.Top, R.Right - ArrowW, R.Bottom);
    const uint32_t TextPx = Px(Text);

    if (Row.Kind == mrkLine) {
      D.FillRect(Rect(R.Left, R.Top + L.SeparatorGap, R.Right, R.Top + L.SeparatorGap + L.SeparatorLine),
                 Px(L.TitleBackground));
      return;
    }
    if (Row.Kind == mrkTitle) {
      uint32_t F = QFV_TF_VCentre;
      if (Row.Flags & qmfStartEllipsis) F = QFV_TF_StartEllipsis | QFV_TF_VCentre;
      if (Row.Flags & qmfEndEllipsis) F |= QFV_TF_EndEllipsis;
      if (Row.Flags & qmfNormalCaption) F |= QFV_TF_NoPrefix;
      const int32_t Indent = L.TitleIndent > 0 ? L.TitleIndent : L.TextMargin;
      TRectD TR{double(R.Left + Indent), double(R.Top), double(R.Right - Indent), double(R.Bottom)};
      // The first character only marks the row as a title and is dropped. The caption must have at
      // least that one character, as substr(1) throws on an empty string.
      DrawTextF(&D, &L.Small(), I->Caption.substr(1), TR, F, TextPx, 272);
      return;
    }
    // Reveal: lower rows fade and slide in later.
    float g = 0;
    if (Reveal > 0) {
      // With Reveal 1, Scale 1 and a window 400 high, a row ending at 100 gets q = 1 and g = 0.4:
      // its caption is drawn at 0.36 * 272, about 98, and 3.2 pixels to the left. A row ending at
      // 400 gets g = 1 and is still invisible. The floor of 256 * Scale keeps short menus from
      // hiding their first rows as strongly as tall ones.
      const float q = 4.0f * R.Bottom / std::max<float>(float(WindowHeight), 256 * Scale);
      g = std::clamp(Reveal * 0.4f * q * q, 0.0f, 1.0f);
    }
    const float Shift = -std::sqrt(g) * 5 * Scale + Row.Slide;
    // The column is reserved on rows without a glyph too, so that all captions line up.
    const int32_t GlyphCol = L.MaxGlyphWidth > 0 ? L.MaxGlyphWidth + L.GlyphGap : 0;
    const double TextLeft = C.Left + GlyphCol + L.TextMargin + Shift;
    if (const uint32_t G = GlyphOf(I)) {
      TRectD GR{TextLeft - L.GlyphGap - L.MaxGlyphWidth, double(R.Top), TextLeft - L.GlyphGap, double(R.Bottom)};
      DrawTextF(&D, &L.Glyph(), std::u16string(1, char16_t(G)), GR, QFV_TF_NoPrefix | QFV_TF_VCentreGlyph | QFV_TF_HCentre, TextPx, Round((1 - g) * (1 - g) * 226));
    }
    TRectD TR{TextLeft, double(R.Top), double(C.Right - L.TextMargin), double(R.Bottom)};
    DrawTextF(&D, I->Default ? &L.Bold() : &L.Normal(), I->Caption, TR,
              (Row.Flags & qmfNormalCaption) ? QFV_TF_NoPrefix | QFV_TF_VCentre : QFV_TF_VCentre, TextPx, Round((1 - g) * (1 - g) * 272));
    auto* Q = dynamic_cast<TQuickMenuItem*>(I);
    if (Q && !Q->ShortCutText.empty()) {
      // Shares its cell with the caption, right-aligned; only the row's width keeps the two apart.
      // It takes no part in the reveal or the slide.
      TRectD SR{double(C.Left), double(R.Top), double(C.Right - L.TextMargin), double(R.Bottom)};
      DrawTextF(&D, &L.Shortcut(), Q->ShortCutText, SR, QFV_TF_NoPrefix | QFV_TF_VCentre | QFV_TF_Right, TextPx, 188);
    }
    if (Lay.HasGutter) {
      // Uses Reveal itself rather than g, so the marks of all rows move together.
      const int32_t Off = Round(-std::sqrt(Reveal) * 1.5f * Scale);
      const TRect G = Rect(R.Left + Off, R.Top, R.Left + GutterW + Off, R.Bottom);
      // One mark per row: the drag mark wins over a check, and a check over the image.
      if (Row.Flags & qmfDraggable)
        DragMark(G, TextPx);
      else if (I->Checked || (Q && Q->AutoCheck && I->Checked))
        (Q && Q->RadioItem) ? RadioMark(G, TextPx) : CheckMark(G, TextPx);
      else if (Images && ImageOf(I) >= 0) {
        // Drawn at the menu's scale, centred in the gutter.
        const TPoint S = Images->ScaledSize(Scale);
        Images->Draw(D, G.Left + (G.Width() - S.X) / 2, G.Top + (G.Height() - S.Y) / 2, ImageOf(I), Scale);
      }
    }
    // Kick 1, set when a submenu opens, and Kick 0 both give 3 in the formula below, the resting
    // place; halfway, at 0.5, the arrow is 3 * Scale further right.
    if (Lay.HasArrows && I->Count() > 0) {
      // Centred in the arrow column at rest; a kick pushes it right and back.
      const float X = R.Right - ArrowW / 2.0f - std::fabs(6 * Row.Kick - 3) * Scale + Scale;
      Arrow(X, (R.Top + R.Bottom) / 2.0f, Text);
    }
  }
};

}  // namespace

void TQuickPopupMenuWindow::PaintScrollBar(TDIB& D) {
  // The track, an arrow at each end and the handle for the part in view,
  // in the bar's own colours; the held part is drawn in the text colour.
  const TMenuScrollBar S = ScrollBar();
  const TColor Track = static_cast<TColor>(LerpColor(FLook.TitleBackground, FLook.Background, 128));
  D.FillRect(S.Bar, Px(Track));
  auto Ink = [&](TMenuScrollPart Part) { return FScrollPress == Part ? FLook.Text : FLook.HotBackground; };
  const float Sc = FLook.Scale;
  if (IVectorRenderer* V = D.Renderer()) {
    for (const TMenuScrollPart Part : {mspLeftArrow, mspRightArrow}) {
      const TRect& A = Part == mspLeftArrow ? S.LeftArrow : S.RightArrow;
      if (A.IsEmpty()) continue;
      const float cx = (A.Left + A.Right) / 2.0f, cy = (A.Top + A.Bottom) / 2.0f, h = 3.5f * Sc;
      // The sign turns the chevron: at Sc 1 the left arrow has d = -1.75, which puts its tip 1.75
      // left of centre and its open end 1.75 right.
      const float d = Part == mspLeftArrow ? -h * 0.5f : h * 0.5f;
      V->ResetPath();
      V->MoveTo(cx - d, cy - h);
      V->LineTo(cx + d, cy);
      V->LineTo(cx - d, cy + h);
      V->ClosePolygon();
      V->SetFillColor((static_cast<uint32_t>(Ink(Part)) & 0xFFFFFF) | 0xFF000000u);
      V->DrawPath(0);
    }
  }
  const int32_t Pad = std::max(1, Round(3 * Sc));
  D.FillRect(Rect(S.Handle.Left + 1, S.Handle.Top + Pad, S.Handle.Right - 1, S.Handle.Bottom - Pad), Px(Ink(mspHandle)));
}

void TQuickPopupMenuWindow::Paint() {
  TDIB* D = QuickCanvas()->DIB;
  if (!D || D->ClipIsEmpty()) return;
  // Must stay ahead of the code below: Detach empties the layout and clears FMenu. The snapshot
  // was taken at opacity 255, so fading it here applies the opacity just once.
  if (FFading) {
    // The chosen row alone, over nothing, at the fade's opacity.
    D->FillRect(Rect(0, 0, FWidth, FHeight), 0);
    if (FSnapshot) FSnapshot->CopyTo(*D, FFadeRect.Left, FFadeRect.Top, FSnapshot->BoundsRect());
    if (Opacity < 255) D->FadeRect(FFadeRect, Opacity / 255.0f);
    return;
  }
  const int32_t B = FLook.Border;
  // Rows end above the scroll bar: with a height of 200, a bar of 16 and a border of 1, they are
  // clipped to 1 through 183.
  const int32_t Bottom = FHeight - (FLayout.ScrollBarShown ? FLayout.ScrollBarHeight : 0);
  D->FillRect(Rect(0, 0, FWidth, FHeight), Px(FLook.Frame));
  const TRect Saved = D->ClipRect();
  if (D->IntersectClip(Rect(B, B, FWidth - B, Bottom - B))) {
    D->FillRect(Rect(B, B, FWidth - B, Bottom - B), Px(FLook.Background));
    // The gaps between columns in the frame colour.
    for (size_t c = 1; c < FLayout.Columns.size(); ++c) {
      const TMenuColumn& P = FLayout.Columns[c - 1];
      const TMenuColumn& N = FLayout.Columns[c];
      // Column positions are unscrolled, so ScrollX is taken off both edges; RowRect supplies the
      // rows' own places.
      D->FillRect(Rect(P.Left + P.Width + FLook.Inset.Right - ScrollX, B, N.Left - FLook.Inset.Left - ScrollX,
                       Bottom - B),
                  Px(FLook.Frame));
    }
    TRowPainter RP{*D,      FLook,   FLayout, FLook.Scale, Reveal, FHeight, ToolkitSettings().FancyAnimations,
                   FMenu ? FMenu->Images() : nullptr};
    for (size_t i = 0; i < FLayout.Rows.size(); ++i) {
      if (!FLayout.Rows[i].Visible) continue;
      const TRect R = RowRect(static_cast<int32_t>(i));
      if (!D->ClipIntersects(R)) continue;
      // The row whose submenu is open stays highlighted after the mouse has moved into that
      // submenu.
      const bool Hot = static_cast<int32_t>(i) == FLayout.Hot || static_cast<int32_t>(i) == OpenRow;
      RP.Row(static_cast<int32_t>(i), R, Hot);
    }
  }
  // The bar lies outside the row clip and would be cut away without this.
  D->SetClipRect(Saved);
  if (FLayout.ScrollBarShown) PaintScrollBar(*D);
  if (Opacity < 255) D->FadeRect(Rect(0, 0, FWidth, FHeight), Opacity / 255.0f);
}

}  // namespace kp
