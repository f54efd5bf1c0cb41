/*
 * Paints the bevelled classic frames and borders from the outside in, through the abstract
 * TClassicPainter. PaintClassicStyle picks a routine by style, and each ring is drawn before the
 * rectangle is inset for the next one. Styles that draw on the surface directly call Flush on the
 * painter first, so the order of painting is kept. Right and bottom edges are exclusive
 * throughout, so the last pixel of a rectangle lies at Right - 1, Bottom - 1.
 */
#include "graphics/frames/FrameClassic_p.h"

#include <algorithm>
#include <cmath>

#include "base/KPMath.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/frames/FrameDesc.h"

namespace kp {

namespace {

constexpr uint32_t kBlack = 0;

TRect Inset(const TRect& R, int32_t D) { return Rect(R.Left + D, R.Top + D, R.Right - D, R.Bottom - D); }

uint32_t SC(const TShadeRec& S, float F) { return ShadeColor(S, F); }

// Bevel lighter/darker, the top-left pixel in ShadeColor TopLeft, inset,
// bevel Second/Third with the pixel just outside the face's bottom-right
// corner in ShadeColor Corner; returns the face inside.
TRect RaisedBevels(TClassicPainter& P, TRect R, const TShadeRec& S, float TopLeft, uint32_t Second,
                   uint32_t Third, float Corner) {
  P.Bevel(R, S.Lighter, S.Darker);
  P.Pixel(R.Left, R.Top, SC(S, TopLeft));
  R = Inset(R, 1);
  P.Bevel(R, Second, Third);
  R = Inset(R, 1);
  // This recolours the last pixel of the second bevel, so it must follow that bevel. A 20 by 20
  // rectangle at 0 leaves a face of 2 to 18, and pixel (18, 18) is the bevel's corner.
  P.Pixel(R.Right, R.Bottom, SC(S, Corner));
  return R;
}

// The classic face of FS_Classic3D, FS_Classic3D2 and FS_ClassicFlat2.
void ClassicFace(TClassicPainter& P, TRect R, bool Down, const TShadeRec& S) {
  // The height is taken before the bevels shrink R, so the split depends on the whole button. For
  // H 21 raised, the face has 17 rows, split into 9 light, 1 middle and 7 darker ones; pressed it
  // has 19, split 9, 1 and 9.
  const int32_t H = R.Height();
  if (!Down) {
    R = RaisedBevels(P, R, S, 1.65f, kBlack, SC(S, 0.25f), 0.55f);
  } else {
    P.Bevel(R, S.Darker, SC(S, -0.72f));
    R = Inset(R, 1);
  }
  if (R.IsEmpty()) return;
  const int32_t n1 = std::max(0, Round((H - 3) / 2.0));
  // The limits keep the bands inside a low face: at H 5 raised, the single face row goes to the
  // top band and the other two are empty.
  const int32_t y1 = std::min(R.Bottom, R.Top + n1);
  const int32_t y2 = std::min(R.Bottom, y1 + 1);
  P.Fill(Rect(R.Left, R.Top, R.Right, y1), AddBrightness(S.Colour, Down ? 4 : 5));
  P.Fill(Rect(R.Left, y1, R.Right, y2), AddBrightness(S.Colour, -2));
  P.Fill(Rect(R.Left, y2, R.Right, R.Bottom), AddBrightness(S.Colour, -4));
}

void ClassicFlat(TClassicPainter& P, TRect R, bool Down, const TShadeRec& S, bool OldStyle) {
  // OldStyle matters only for the pressed look; raised buttons are the same in both styles.
  if (!Down) {
    R = RaisedBevels(P, R, S, 1.75f, SC(S, -0.3f), SC(S, 0.25f), 0.55f);
    P.Fill(R, S.Colour);
    return;
  }
  if (OldStyle) {
    P.Fill(Rect(R.Left, R.Top, R.Right, R.Top + 1), S.Darker);
    P.Fill(Rect(R.Left, R.Top + 1, R.Left + 1, R.Bottom), S.Darker);
    P.Fill(Rect(R.Left + 1, R.Top + 1, R.Right, R.Bottom), S.Colour);
    return;
  }
  P.Fill(Rect(R.Left, R.Top, R.Left + 1, R.Bottom), kBlack);
  P.Fill(Rect(R.Left, R.Top, R.Right, R.Top + 1), kBlack);
  R.Left += 1;
  R.Top += 1;
  // The dark frame starts inside the black lines at the left and top, while at the right and
  // bottom it forms the outermost edge.
  P.Frame(R, S.Darker);
  P.Fill(Inset(R, 1), S.Colour);
}

void VerticalGradient(TClassicPainter& P, const TRect& R, uint32_t TopC, uint32_t BottomC) {
  const int32_t n = R.Height();
  for (int32_t i = 0; i < n; ++i) {
    // The weight runs from 0 in the first row to 256 in the last, so 5 rows get 0, 64, 128, 192
    // and 256. A single row takes 0, which avoids a division by zero.
    const int32_t wgt = n > 1 ? Round(256.0 * i / (n - 1)) : 0;
    P.Fill(Rect(R.Left, R.Top + i, R.Right, R.Top + i + 1), LerpColor(BottomC, TopC, wgt));
  }
}

void ClassicGradient(TClassicPainter& P, TRect R, bool Down, const TShadeRec& S) {
  if (!Down) {
    P.Fill(Rect(R.Left, R.Bottom - 1, R.Right, R.Bottom), kBlack);
    // The column stops one row early because the bottom line already covers the corner.
    P.Fill(Rect(R.Right - 1, R.Top, R.Right, R.Bottom - 1), kBlack);
    R.Right -= 1;
    R.Bottom -= 1;
    P.Bevel(R, S.Lighter, S.Darker);
    R = Inset(R, 1);
    P.Bevel(R, SC(S, -0.3f), SC(S, 0.25f));
    R = Inset(R, 1);
    VerticalGradient(P, R, SC(S, -0.1f), SC(S, 0.55f));
    // R is now the face, so this pixel is the corner of the inner bevel, just outside the
    // gradient.
    P.Pixel(R.Right, R.Bottom, SC(S, 0.5f));
    return;
  }
  P.Frame(R, kBlack);
  P.Fill(Rect(R.Left + 1, R.Top + 1, R.Left + 2, R.Bottom - 1), S.Darker);
  P.Fill(Rect(R.Left + 1, R.Top + 1, R.Right - 1, R.Top + 2), S.Darker);
  VerticalGradient(P, Rect(R.Left + 2, R.Top + 2, R.Right - 1, R.Bottom - 1), SC(S, -0.5f),
                   SC(S, 0.5f));
}

void Glass(TClassicPainter& P, const TRect& R, bool Down, const TShadeRec& S) {
  const uint32_t base = Down ? AddBrightness(S.Colour, 16) : S.Colour;
  const int32_t n = R.Height();
  for (int32_t i = 0; i < n; ++i) {
    // h runs from -1 to 1, so the brightness follows a parabola that peaks in the middle: 7 rows
    // gain 0, 8, 12, 14, 12, 8 and 0. A single row gets the full 14.
    const double h = n > 1 ? 2.0 * i / (n - 1) - 1.0 : 0.0;
    P.Fill(Rect(R.Left, R.Top + i, R.Right, R.Top + i + 1),
           AddBrightness(base, Round((1 - h * h) * 14)));
  }
}

void Glass2(TClassicPainter& P, TRect R, bool Down, const TShadeRec& S) {
  // Pressing swaps only the colours of this outer ring; the inner ring and the black middle stay
  // the same.
  P.Bevel(R, Down ? kBlack : SC(S, 0.7f), Down ? SC(S, 0.7f) : kBlack);
  R = Inset(R, 1);
  // The highlight: a bright upper rim fading into a dark lower one.
  P.Bevel(R, SC(S, 2.0f), SC(S, -0.7f));
  R = Inset(R, 1);
  P.Fill(R, kBlack);
}

}  // namespace

// The painter takes TColor values and converts them here. Code that calls the surface directly,
// such as FS_Plain, has to convert them itself.
void TDIBClassicPainter::Bevel(const TRect& R, uint32_t Light, uint32_t Dark) {
  Surface.BevelRect(R, ColorToOpaquePixel(Light), ColorToOpaquePixel(Dark), 256);
}
void TDIBClassicPainter::Fill(const TRect& R, uint32_t Colour) {
  Surface.FillRect(R, ColorToOpaquePixel(Colour), 256);
}
void TDIBClassicPainter::Pixel(int32_t X, int32_t Y, uint32_t Colour) {
  Surface.PutPixelClipped(X, Y, ColorToOpaquePixel(Colour));
}
void TDIBClassicPainter::Frame(const TRect& R, uint32_t Colour) {
  Surface.FrameRect(R, ColorToOpaquePixel(Colour), 256, 1);
}

void PaintClassicStyle(TClassicPainter& P, TDIB& Surface, uint8_t Style, TRect R, bool Down,
                       const TShadeRec& S, int32_t MainLineWidth) {
  if (R.IsEmpty()) return;
  switch (Style) {
    case FS_Classic3D:
    case FS_Classic3D2:
      P.Frame(R, kBlack);
      R = Inset(R, 1);
      if (Down) {
        R.Left += 1;
        R.Top += 1;
      }
      if (!R.IsEmpty()) ClassicFace(P, R, Down, S);
      break;
    case FS_ClassicFlat:
      ClassicFlat(P, R, Down, S, false);
      break;
    case FS_ClassicFlatOld:
      ClassicFlat(P, R, Down, S, true);
      break;
    case FS_ClassicFlat2: {
      P.Flush();
      // The face goes through a painter of its own on the surface, whatever kind P is.
      TDIBClassicPainter dp(Surface);
      ClassicFace(dp, R, Down, S);
      break;
    }
    case FS_ClassicGradient:
      ClassicGradient(P, R, Down, S);
      break;
    case FS_Raised:
      P.Bevel(R, Down ? S.Darker : S.Lighter, Down ? S.Lighter : S.Darker);
      P.Fill(Inset(R, 1), S.Colour);
      break;
    case FS_Engraved:
      P.Bevel(R, S.Darker, S.Lighter);
      R = Inset(R, 1);
      // The outer ring is sunken in both states. Raised adds a full inner bevel, pressed only
      // black top and left lines, so a 20 by 20 frame has a face of 16 by 16 or 17 by 17.
      if (!Down) {
        P.Bevel(R, S.Lighter, S.Darker);
        R = Inset(R, 1);
      } else {
        P.Fill(Rect(R.Left, R.Top, R.Right, R.Top + 1), kBlack);
        P.Fill(Rect(R.Left, R.Top + 1, R.Left + 1, R.Bottom), kBlack);
        R.Left += 1;
        R.Top += 1;
      }
      P.Fill(R, S.Colour);
      break;
    case FS_Plain:
      P.Flush();
      Surface.FillRect(R, ColorToOpaquePixel(S.Colour), 256);
      break;
    case FS_FlatBorder: {
      P.Flush();
      // A line width of 0 would leave no frame, so at least one pixel is used.
      const int32_t t = std::max(1, MainLineWidth);
      Surface.FrameRect(R, 0xFF000000u, 256, t);
      R = Inset(R, t);
      const uint32_t base = ColorToOpaquePixel(S.Colour);
      if (!Down) {
        Surface.FrameAndFillRect(R, ColorToOpaquePixel(SC(S, 1.4f)), base, 256, t);
      } else {
        const uint32_t dark = ColorToOpaquePixel(S.Darker);
        Surface.FillRect(R, base, 256);
        // The dark strips go over the fill, so they must come after it. The left strip starts
        // below the top one, and the min calls keep both inside a frame smaller than t.
        Surface.FillRect(Rect(R.Left, R.Top, R.Right, std::min(R.Bottom, R.Top + t)), dark, 256);
        Surface.FillRect(Rect(R.Left, R.Top + t, std::min(R.Right, R.Left + t), R.Bottom), dark, 256);
      }
      break;
    }
    case FS_Glass:
      Glass(P, R, Down, S);
      break;
    case FS_Glass2:
      Glass2(P, R, Down, S);
      break;
    default:
      break;
  }
}

void PaintClassicBorder(TClassicPainter& P, uint8_t Style, const TRect& R, const TShadeRec& S) {
  if (R.IsEmpty()) return;
  switch (Style) {
    case bsRaised:
      P.Bevel(R, S.Lighter, S.Darker);
      P.Pixel(R.Left, R.Top, SC(S, 1.75f));
      break;
    case bsSingle:
    case bsDouble:
      P.Bevel(R, S.Darker, S.Lighter);
      // A sunken border is light at the bottom right, so its highlight sits there instead of at
      // the top left.
      P.Pixel(R.Right - 1, R.Bottom - 1, SC(S, 1.75f));
      break;
    case bsFlatSingle:
    case bsFlatDouble:
      P.Bevel(R, S.Lighter, S.Lighter);
      break;
    default:
      break;
  }
  // bsBlack has no case above and gets its only line here. The double styles add a black frame
  // inside the bevel already drawn.
  if (Style == bsBlack) P.Frame(R, kBlack);
  if (Style == bsDouble || Style == bsFlatDouble) P.Frame(Inset(R, 1), kBlack);
}

}  // namespace kp
