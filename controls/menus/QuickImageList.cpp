/*
 * Grows one strip of images side by side and blends single cells out of it. AddStrip feeds Add
 * image by image, and Add rebuilds the strip one cell wider. Draw asks StripFor for a strip at the
 * wanted size, made on demand and dropped whenever the images change.
 */
#include "controls/menus/QuickImageList.h"

#include <algorithm>

#include "base/KPMath.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

// At least 1 each way, since StripFor divides by both.
TQuickImageList::TQuickImageList(TComponent* AOwner, int32_t Width, int32_t Height)
    : TComponent(AOwner), FWidth(std::max(1, Width)), FHeight(std::max(1, Height)) {}

TQuickImageList::~TQuickImageList() = default;

int32_t TQuickImageList::Add(const uint32_t* Pixels) {
  auto Grown = std::make_unique<TDIBmp>((FCount + 1) * FWidth, FHeight, 32, true);
  Grown->FillRect(Grown->BoundsRect(), 0);
  if (FStrip) FStrip->CopyTo(*Grown, 0, 0, FStrip->BoundsRect());
  for (int32_t y = 0; y < FHeight; ++y)
    std::copy(Pixels + y * FWidth, Pixels + (y + 1) * FWidth, Grown->PixelWord(FCount * FWidth, y));
  Grown->SetCvCount(FCount + 1);
  FStrip = std::move(Grown);
  // The resampled strip lacks the new image; the next scaled Draw makes another.
  FScaled.reset();
  return FCount++;
}

// A strip of the wrong depth or too low adds nothing, yet the result is still the current count.
// From a taller one the top rows are taken.
int32_t TQuickImageList::AddStrip(const TDIB& Strip) {
  const int32_t First = FCount;
  if (Strip.BitCount() != 32 || Strip.Height() < FHeight) return First;
  std::vector<uint32_t> One(static_cast<size_t>(FWidth) * FHeight);
  // With 16-pixel images a 40-pixel strip gives two: 32 fits, 48 does not.
  for (int32_t k = 0; (k + 1) * FWidth <= Strip.Width(); ++k) {
    for (int32_t y = 0; y < FHeight; ++y)
      std::copy(Strip.PixelWord(k * FWidth, y), Strip.PixelWord(k * FWidth, y) + FWidth, One.begin() + y * FWidth);
    Add(One.data());
  }
  return First;
}

void TQuickImageList::Clear() {
  FStrip.reset();
  FScaled.reset();
  FCount = 0;
}

TPoint TQuickImageList::ScaledSize(float Scale) const {
  return Point(std::max(1, Round(FWidth * Scale)), std::max(1, Round(FHeight * Scale)));
}

// Needs a non-null FStrip, which Draw checks first. The reference holds until the images or the
// scaled size change.
TDIBmp& TQuickImageList::StripFor(float Scale) {
  const TPoint S = ScaledSize(Scale);
  if (S.X == FWidth && S.Y == FHeight) return *FStrip;
  if (FScaled && FScaledSize.X == S.X && FScaledSize.Y == S.Y) return *FScaled;
  // Each image resampled on its own over a clear border, so that no image
  // bleeds into its neighbour.
  auto Scaled = std::make_unique<TDIBmp>(*FStrip, true);
  Scaled->SetCvCount(FCount);
  // The ratios come from the rounded size, not from Scale: 16 at 1.3 gives 21, so 21/16, and cells
  // stay whole pixels wide as Draw expects.
  Scaled->RescaleXY(double(S.Y) / FHeight, double(S.X) / FWidth, RS_ConstBorder);
  // The filter may overshoot: keep every colour within its alpha, as
  // premultiplied pixels must be.
  for (int32_t y = 0; y < Scaled->Height(); ++y) {
    uint8_t* P = reinterpret_cast<uint8_t*>(Scaled->PixelWord(0, y));
    for (int32_t x = 0; x < Scaled->Width(); ++x, P += 4)
      for (int c = 0; c < 3; ++c) P[c] = std::min(P[c], P[3]);
  }
  FScaled = std::move(Scaled);
  FScaledSize = S;
  return *FScaled;
}

void TQuickImageList::Draw(TDIB& Dest, int32_t X, int32_t Y, int32_t Index, float Scale, int32_t Opacity) {
  if (Index < 0 || Index >= FCount || !FStrip) return;
  TDIBmp& S = StripFor(Scale);
  const TPoint Size = ScaledSize(Scale);
  S.BlendTo(Dest, X, Y, Rect(Index * Size.X, 0, (Index + 1) * Size.X, Size.Y), Opacity);
}

}  // namespace kp
