// Colour arithmetic on 32-bit colour words: byte swaps between colours and
// pixel words, brightness, scaling, mixing, HSL conversion and the shade
// records the frame painters use. Bytes 0..2 are the colour bytes, byte 3 the
// alpha. All byte arithmetic is integer arithmetic on a 256 scale.
#pragma once
#include <cstdint>

namespace kp {

// Exchanges bytes 0 and 2 and keeps byte 3: turns a TColor (red low) into a
// pixel word (blue low) and back.
uint32_t ColorToPixel(uint32_t Colour);
// The same with byte 3 set to 0xFF.
uint32_t ColorToOpaquePixel(uint32_t Colour);

// (byte0 * 19595 + byte1 * 38470 + byte2 * 7471) shr 16 of a TColor.
int32_t Luminance(uint32_t Colour);

// Adds the signed 16-bit Delta to bytes 0..2, each clamped to 0..255.
uint32_t AddBrightness(uint32_t Colour, int32_t Delta);

// Every byte (ScaleColor) or bytes 0..2 (ScaleColorRGB) times Factor / 256,
// clamped to 255; Factor is held inside 0..65535.
uint32_t ScaleColor(uint32_t Colour, int32_t Factor);
uint32_t ScaleColorRGB(uint32_t Colour, int32_t Factor);

// Per byte B + floor((A - B) * Weight / 256), clamped: 256 gives A, 0 gives B.
uint32_t LerpColor(uint32_t A, uint32_t B, int32_t Weight);

// A * B / C through a 64-bit intermediate, truncated toward zero. A zero
// divisor gives 0 and a quotient outside 32 bits saturates.
int32_t MulDivInt(int32_t A, int32_t B, int32_t C);

// Conversion between a TColor and hue, lightness and saturation in 0..1.
void ColorToHSL(uint32_t Colour, double& H, double& L, double& S);
uint32_t HSLToColor(double S, double L, double H);
// The lightness of A with the hue of B and B's saturation, limited to
// MaxSaturation.
uint32_t ColorizeHSL(uint32_t A, uint32_t B, double MaxSaturation);

// Darker and lighter variants, each moved by an amount scaled by the colour's
// luminance.
void ShadeColors(uint32_t Colour, uint32_t& Darker, uint32_t& Lighter, int32_t DarkAmount,
                 int32_t LightAmount);

// A colour with its darker and lighter variant and the brightness scale that
// made them.
struct TShadeRec {
  uint32_t Colour = 0;
  uint32_t Darker = 0;
  uint32_t Lighter = 0;
  float Scale = 0;
};
void InitShade(TShadeRec& Shade, uint32_t Colour, float Amount);
// The shade's colour brightened by Scale * Factor.
uint32_t ShadeColor(const TShadeRec& Shade, float Factor);

// An opaque copy of A darkened until its luminance is at most its own times
// (256 - AmountA) / 256 and B's times (256 - AmountB) / 256.
uint32_t ContrastColor(uint32_t A, uint32_t B, int32_t AmountA, int32_t AmountB);

}  // namespace kp
