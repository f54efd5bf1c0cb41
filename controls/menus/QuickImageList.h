// TQuickImageList: a list of equal-sized 32-bit premultiplied images, the
// pictures menus draw in their gutter. The images are held as one strip at
// 96 PPI; drawing at another display scale resamples the whole strip once
// and keeps it until the scale changes again.
#pragma once
#include <cstdint>
#include <memory>

#include "framework/Component.h"
#include "framework/GraphicsTypes.h"

namespace kp {

class TDIB;
class TDIBmp;

class TQuickImageList : public TComponent {
 public:
  explicit TQuickImageList(TComponent* AOwner, int32_t Width = 16, int32_t Height = 16);
  ~TQuickImageList() override;

  // The size of one image at 96 PPI.
  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  int32_t Count() const { return FCount; }
  // Appends an image of Width x Height premultiplied pixel words, top row
  // first; returns its index.
  int32_t Add(const uint32_t* Pixels);
  // Appends every image of a 32-bit strip of images of this list's size
  // side by side (a partial last one is left out); returns the first index.
  int32_t AddStrip(const TDIB& Strip);
  void Clear();

  // The size of an image drawn at Scale (1: 96 PPI): the 96-PPI size
  // times Scale, rounded, at least 1.
  TPoint ScaledSize(float Scale) const;
  // Blends image Index over Dest with its top-left corner at (X, Y), sized
  // for Scale; Opacity 256 is full strength. Nothing for an index out of
  // range.
  void Draw(TDIB& Dest, int32_t X, int32_t Y, int32_t Index, float Scale, int32_t Opacity = 256);

 private:
  TDIBmp& StripFor(float Scale);
  int32_t FWidth, FHeight;
  int32_t FCount = 0;
  std::unique_ptr<TDIBmp> FStrip;
  std::unique_ptr<TDIBmp> FScaled;
  TPoint FScaledSize{0, 0};
};

}  // namespace kp
