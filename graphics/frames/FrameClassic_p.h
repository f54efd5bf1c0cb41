// The classic frame styles, written once over a small set of one-pixel
// painting operations: Windows paints them with GDI on the surface's device
// context, other systems with the surface's own primitives.
#pragma once
#include "framework/GraphicsTypes.h"
#include "graphics/draw/ColorFuncs.h"

namespace kp {

class TDIB;

// Colours are TColor values (red in byte 0), painted opaque.
class TClassicPainter {
 public:
  virtual ~TClassicPainter() = default;
  // Top row and left column in Light, then bottom row and right column in Dark.
  virtual void Bevel(const TRect& R, uint32_t Light, uint32_t Dark) = 0;
  virtual void Fill(const TRect& R, uint32_t Colour) = 0;
  virtual void Pixel(int32_t X, int32_t Y, uint32_t Colour) = 0;
  // A one-pixel frame.
  virtual void Frame(const TRect& R, uint32_t Colour) = 0;
  // Called before the routines that use the surface primitives directly.
  virtual void Flush() {}
};

// The painter over the surface primitives.
class TDIBClassicPainter : public TClassicPainter {
 public:
  explicit TDIBClassicPainter(TDIB& S) : Surface(S) {}
  void Bevel(const TRect& R, uint32_t Light, uint32_t Dark) override;
  void Fill(const TRect& R, uint32_t Colour) override;
  void Pixel(int32_t X, int32_t Y, uint32_t Colour) override;
  void Frame(const TRect& R, uint32_t Colour) override;

 private:
  TDIB& Surface;
};

// Paints classic style 2..13 with P (FS_ClassicFlat2, FS_Plain and
// FS_FlatBorder always with the surface primitives); other values draw nothing.
void PaintClassicStyle(TClassicPainter& P, TDIB& Surface, uint8_t Style, TRect R, bool Down,
                       const TShadeRec& Shade, int32_t MainLineWidth);

// The borders of PaintBorder and PaintBorderDIB.
void PaintClassicBorder(TClassicPainter& P, uint8_t Style, const TRect& R, const TShadeRec& Shade);

}  // namespace kp
