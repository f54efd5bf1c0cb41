// The pixel surface every control paints on: a device-independent bitmap in
// one of the standard Windows layouts (1, 4, 8, 16, 24 or 32 bits per pixel,
// rows top-down), with direct row access, a clip rectangle and movable origin,
// a pixel-writing mode for the drawing primitives and a lazily made vector
// renderer. 32-bit surfaces hold premultiplied alpha; a pixel word has blue in
// byte 0, green in 1, red in 2 and alpha in 3.
//
// Where the members live:
//   storage, size, depth, copy on write ........ DIBmpStorage.cpp, DIBmpConvert.cpp
//   construction, clip, origin, renderer, modes . DIBmp.cpp, DIBmpPixelMode.cpp,
//                                                 DIBmpRendererBind.cpp
//   TDIBmp frames and draw mode ................. DIBmpStrip.cpp (DrawTo in DIBmpCopy.cpp)
//   CopyTo, BlendTo, FadeTo, DrawTo ............. DIBmpCopy.cpp
//   MakeOpaque, Premultiply, Unpremultiply ...... DIBmpAlpha.cpp
//   SetDPI, Rescale ............................. DIBmpRescale.cpp
//   Expand, FillMargins, CropEmptyBorder ........ DIBmpMargins.cpp
//   BMP, PNG, TGA, streams, files ............... DIBmpBmpFile.cpp, DIBmpPng.cpp, DIBmpTga.cpp,
//                                                 DIBmpFiles.cpp
//   scratch pool, palette cache ................. DIBmpPool.cpp, DIBmpPalette.cpp
//   GDI output, DIB sections, clipboard ......... DIBmp_win.cpp (DIBmpNoGdi.cpp natively)
//   the drawing primitives (fills, shapes, gradients, FadeRect, BoxBlur and the
//   renderer-based operations) are implemented with the drawing code.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/Graphics.h"
#include "framework/GraphicsTypes.h"

namespace kp {

class TDIB;
class TPaletteItem;

// ---------------------------------------------------------------------------
// Bit-field masks of 16-bit pixels (and the 8-8-8 layout of deeper ones).

struct TDIBMasks {
  uint32_t RedMask = 0x00FF0000;
  uint32_t GreenMask = 0x0000FF00;
  uint32_t BlueMask = 0x000000FF;
  int32_t RedBits = 8, GreenBits = 8, BlueBits = 8;
  // Right shifts of red and green, left shift of blue, to place a component
  // in the top of a byte.
  int32_t RedShift = 16, GreenShift = 8, BlueShift = 0;
  // Right shifts that widen a component to 8 bits by repeating its top bits.
  int32_t RedWiden = 0, GreenWiden = 0, BlueWiden = 0;

  bool operator==(const TDIBMasks& O) const;
  bool operator!=(const TDIBMasks& O) const { return !(*this == O); }

  // The record for red, green and blue widths r, g, b (each held in 0..8).
  static TDIBMasks FromWidths(int32_t R, int32_t G, int32_t B);
  // Widths counted as the consecutive one bits of each mask.
  static TDIBMasks FromMasks(uint32_t Red, uint32_t Green, uint32_t Blue);
  static TDIBMasks Default555() { return FromWidths(5, 5, 5); }

  // Unpacks a bit-field word into an opaque pixel word 0xFFRRGGBB.
  uint32_t Unpack(uint32_t Word) const;
  // Packs the colour bytes of a pixel word.
  uint32_t Pack(uint32_t Pixel) const;
};
static_assert(sizeof(TDIBMasks) == 48, "mask record is 48 bytes");

struct TRGBQuad {
  uint8_t Blue, Green, Red, Reserved;
};

// ---------------------------------------------------------------------------
// One bitmap's storage, shared by reference count, copied on write.

class TDIBSharedImage : public TSharedImage {
 public:
  TDIBSharedImage();
  ~TDIBSharedImage() override;
  TDIBSharedImage(const TDIBSharedImage&) = delete;
  TDIBSharedImage& operator=(const TDIBSharedImage&) = delete;

  int32_t BitCount = 0;
  uint8_t* Header = nullptr;  // BITMAPINFO: info header, masks (16-bit), colour table
  int32_t HeaderSize = 0;
  TRGBQuad ColorTable[256] = {};
  int32_t ColorTableOffset = 40;
  THandle DC = 0;
  THandle Section = 0;
  THandle OldBitmap = 0;
  THandle PaletteHandle = 0;
  int32_t ColorCount = 0;
  uint8_t* Bits = nullptr;
  TDIBMasks Masks;
  int32_t ImageSize = 0, WidthBytes = 0, Width = 0, Height = 0;
  bool PaletteChanged = false;
  bool Compressed = false;
  bool InMemory = true;
  // False for storage over the caller's memory (CreateOnMemory).
  bool OwnsBits = true;

  // Makes the storage for W x H at depth D with palette P (ColorCount entries
  // used) and masks M. Raises EOutOfResources "DIB cannot be made" when the
  // memory or the DIB section cannot be had; the object is then left empty.
  void NewImage(int32_t W, int32_t H, int32_t D, const TRGBQuad* P, const TDIBMasks& M, bool Memory);
  // Frees pixels, section, DC and palette.
  void FreeImage();
  // The GDI palette, made through the palette cache on first use.
  THandle GetPalette();
  // Writes ColorTable into the header's colour table.
  void SyncHeaderColorTable();

 private:
  TPaletteItem* PaletteItem = nullptr;
};

// Stride of a row: ((Width * BitCount + 31) div 32) * 4.
int32_t DIBWidthBytes(int32_t Width, int32_t BitCount);

// ---------------------------------------------------------------------------
// The vector renderer. Its interface belongs to the renderer; the surface
// only holds the object and tells it about storage, origin and clip through
// the operations bound here. A null AggCreateInstance means "no renderer".

class IVectorRenderer;

struct TVectorRendererOps {
  IVectorRenderer* (*AggCreateInstance)() = nullptr;
  void (*Release)(IVectorRenderer* R) = nullptr;
  void (*Attach)(IVectorRenderer* R, void* Bits, int32_t Width, int32_t Height, int32_t Stride) = nullptr;
  void (*ResetTransform)(IVectorRenderer* R) = nullptr;
  void (*Translate)(IVectorRenderer* R, double DX, double DY) = nullptr;
  void (*SetClipBox)(IVectorRenderer* R, double X1, double Y1, double X2, double Y2) = nullptr;
};

// Binds the renderer's entry and operations (the library start-up does this
// once; tests may rebind). Surfaces made afterwards use the new binding.
void BindVectorRenderer(const TVectorRendererOps& Ops);
const TVectorRendererOps& VectorRendererOps();
// The built-in renderer, bound until something else is.
TVectorRendererOps BuiltInVectorRendererOps();

// ---------------------------------------------------------------------------

// Bit 0 of every clip and origin Flags argument: also tell the renderer.
constexpr uint32_t DF_Renderer = 1;

// Flags of Rescale and RescaleXY.
constexpr uint32_t RS_Nearest = 1;              // nearest neighbour
constexpr uint32_t RS_NoSuperSample = 2;        // Lanczos even when shrinking
constexpr uint32_t RS_ExactScale = 4;           // keep the given scales, not new/old size
constexpr uint32_t RS_ConstBorder = 0x10000;    // resample over a constant 3-pixel border
constexpr uint32_t RS_ReplicateBorder = 0x20000;  // over replicated edge pixels

// Flags of the SetGradient operations.
constexpr uint32_t GF_Eased = 1;        // colours along (t (t - 2))^2 instead of t
constexpr uint32_t GF_Exponential = 2;  // Curve bends t exponentially, not cubically

// Pixel-writing modes of the drawing operations.
enum TPixelMode : uint8_t { pmNormal = 0, pmAdd = 1, pmSubtract = 2, pmChannel = 3 };

// Pixel access routines chosen by SetPixelMode for the surface's layout.
// Weight is 0..256 (256 full strength); Colour a pixel word.
using TGetPixelProc = uint32_t (*)(const TDIB& Dib, int32_t X, int32_t Y);
using TPutPixelProc = void (*)(TDIB& Dib, int32_t X, int32_t Y, uint32_t Colour);
using TBlendPixelProc = void (*)(TDIB& Dib, int32_t X, int32_t Y, int32_t Weight, uint32_t Colour);

// Edge handling of Expand and FillMargins.
constexpr int32_t FM_Colour = 0;     // fill the margins with a colour
constexpr int32_t FM_Replicate = 1;  // repeat the outermost pixels

class TDIB : public TGraphic {
 public:
  // Create: an empty surface on the process-wide empty storage, DPI 96.
  TDIB();
  // CreateSized: W x H (each at least 1) at BitCount; InMemory picks heap
  // memory instead of a DIB section (natively every surface is in memory).
  TDIB(int32_t W, int32_t H, int32_t BitCount, bool InMemory);
  // CreateCopy: same size, depth and memory kind as Source; pixels copied
  // with CopyTo when CopyPixels.
  TDIB(const TDIB& Source, bool CopyPixels);
  ~TDIB() override;
  TDIB(const TDIB&) = delete;
  TDIB& operator=(const TDIB&) = delete;

  // A new surface of this object's own class (a TDIBmp copies as a TDIBmp).
  virtual TDIB* CreateCopy(bool CopyPixels) const;
  // A surface over W x H pixels of memory that the caller owns, with the
  // given stride; nothing is allocated or freed.
  static std::unique_ptr<TDIB> CreateOnMemory(void* Bits, int32_t W, int32_t H, int32_t WidthBytes,
                                              int32_t BitCount);

  // --- State -------------------------------------------------------------
  // The storage this surface shows (shared with copies until written).
  const TDIBSharedImage* Image() const { return FImage.Get(); }
  // Size, depth and row stride of the storage (bytes per pixel is 0 below 8
  // bits per pixel).
  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  int32_t BitCount() const { return FBitCount; }
  int32_t BytesPerPixel() const { return FBytesPerPixel; }
  int32_t WidthBytes() const { return FWidthBytes; }
  // Bit-field masks of the storage (16-bit layouts; 8-8-8 otherwise).
  const TDIBMasks& Masks() const { return FMasks; }
  // The storage pixel that origin-relative (0, 0) names, null for an empty
  // surface. Unlike Bits() this never flushes GDI.
  uint8_t* OriginBits() const { return FBits; }
  // Position of the origin in storage coordinates.
  int32_t OriginX() const { return FOriginX; }
  int32_t OriginY() const { return FOriginY; }
  // The clip in origin-relative coordinates; never beyond the storage.
  const TRect& ClipRect() const { return FClipRect; }
  int32_t DPI() const { return FDPI; }
  // Whether 32-bit pixels hold premultiplied alpha (what the compositions
  // assume); files loaded without premultiplication say false.
  bool PremultipliedAlpha() const { return FPremultipliedAlpha; }
  void SetPremultipliedAlpha(bool Value) { FPremultipliedAlpha = Value; }
  // The pixel mode of SetPixelMode and the channel pmChannel writes (0 blue,
  // 1 green, 2 red, 3 alpha; others write nothing).
  uint8_t PixelMode() const { return FPixelMode; }
  int32_t ChannelIndex() const { return FChannelIndex; }
  void SetChannelIndex(int32_t Index) { FChannelIndex = Index; }
  // Where the 4 x 4 dither and pattern tiles start (each taken modulo 4 by
  // the drawing code). FillGradient places its own at the rectangle and
  // back at 0 afterwards, unless its flags ask to keep the one set here.
  uint8_t DitherOriginX() const { return FDitherOriginX; }
  uint8_t DitherOriginY() const { return FDitherOriginY; }
  void SetDitherOrigin(uint8_t X, uint8_t Y) {
    FDitherOriginX = X;
    FDitherOriginY = Y;
  }
  // What CropEmptyBorder took from the left and the top, summed over calls.
  int32_t CropLeft() const { return FCropLeft; }
  int32_t CropTop() const { return FCropTop; }
  // True over memory that the caller owns (CreateOnMemory).
  bool External() const { return FExternal; }
  // The pixel routines SetPixelMode chose for this layout and mode.
  TGetPixelProc GetPixelProc() const { return FGetPixelProc; }
  TPutPixelProc PutPixelProc() const { return FPutPixelProc; }
  TBlendPixelProc BlendPixelProc() const { return FBlendPixelProc; }

  // --- Size and depth ---------------------------------------------------
  // New storage (contents undefined); nothing when unchanged; a size of 0 or
  // less empties the surface.
  void SetSize(int32_t W, int32_t H, int32_t NewBitCount);
  void SetBitCount(int32_t NewBitCount);  // converts the pixels; <= 0 empties
  void Clear();                           // back to the empty storage
  // Moves the pixels into heap memory (true) or a DIB section (false).
  void SetInMemory(bool Value);
  bool InMemory() const { return FImage->InMemory; }
  int32_t ImageSize() const { return FImage->ImageSize; }
  bool Empty() const { return FImage->ImageSize == 0; }
  TRect BoundsRect() const { return Rect(0, 0, FWidth, FHeight); }
  // Gives this surface storage of its own (copy on write). Called before
  // changing storage-level state.
  void MakePrivate();
  void CanvasChanging(void* Sender) { MakePrivate(); }

  // --- Pixel memory -----------------------------------------------------
  uint8_t* ScanLine(int32_t Y) const { return FBits + static_cast<intptr_t>(Y) * FWidthBytes; }
  uint8_t* PixelPtr(int32_t X, int32_t Y) const {
    return ScanLine(Y) + static_cast<intptr_t>(X) * FBytesPerPixel;
  }
  uint8_t* Bits();  // flushes GDI first for a DIB section
  uint8_t* ScanLineFlushed(int32_t Y);
  uint32_t* PixelWord(int32_t X, int32_t Y) const {
    return reinterpret_cast<uint32_t*>(ScanLine(Y)) + X;
  }
  // The memory DC with the DIB section selected (null natively); a memory
  // surface is first moved into a section.
  THandle DC();
  // A canvas on DC; drawing through it makes the storage private.
  TCanvas& Canvas();
  THandle GetPalette() const override;

  // --- Copying and output -----------------------------------------------
  void CopyTo(TDIB& Dest, int32_t X, int32_t Y, const TRect& SrcRect);
  void BlendTo(TDIB& Dest, int32_t X, int32_t Y, const TRect& SrcRect, int32_t Opacity);
  void FadeTo(TDIB& Dest, int32_t X, int32_t Y, const TRect& SrcRect, int32_t Opacity);
  void AlphaBlendToDC(THandle DestDC, int32_t X, int32_t Y, const TRect& SrcRect, int32_t Opacity);
  void DrawToDC(THandle DestDC, int32_t X, int32_t Y, const TRect& SrcRect);
  void Draw(TCanvas& Canvas, const TRect& Rect) override;
  // Clips a copy of SrcRect to (X, Y) against Dest's ClipRect; false when
  // nothing is left.
  static bool ClipBlit(const TDIB& Dest, int32_t& X, int32_t& Y, TRect& SrcRect);

  // --- Clip and origin (origin-relative coordinates) ---------------------
  bool ClipToRect(TRect& R) const;
  void SetClipRect(const TRect& R, uint32_t Flags = 0);
  void ResetClip(uint32_t Flags = 0);
  void GetClipRect(TRect& R) const { R = FClipRect; }
  bool IntersectClip(const TRect& R, uint32_t Flags = 0);
  bool SetClipIntersection(const TRect& A, const TRect& B, uint32_t Flags = 0);
  bool ClipIsEmpty() const { return FClipRect.IsEmpty(); }
  bool ClipIntersects(const TRect& R) const;
  bool ClipWithin(const TRect& R) const;
  void MoveOrigin(int32_t DX, int32_t DY, uint32_t Flags = 0);
  void SetOrigin(int32_t X, int32_t Y, uint32_t Flags = 0) { MoveOrigin(X - FOriginX, Y - FOriginY, Flags); }

  // --- Renderer -----------------------------------------------------------
  // Made on first use through the bound AggCreateInstance; null without one.
  IVectorRenderer* Renderer();
  void FreeRenderer();
  // ResetTransform, then Translate(OriginX, OriginY).
  void SyncRendererOrigin();
  // Clip box = ClipRect moved by the origin.
  void SyncRendererClip();

  // --- Pixel mode ---------------------------------------------------------
  void SetPixelMode(uint8_t Mode);
  uint32_t GetPixel(int32_t X, int32_t Y) const { return FGetPixelProc(*this, X, Y); }
  void PutPixel(int32_t X, int32_t Y, uint32_t Colour) { FPutPixelProc(*this, X, Y, Colour); }
  void BlendPixel(int32_t X, int32_t Y, int32_t Weight, uint32_t Colour) {
    FBlendPixelProc(*this, X, Y, Weight, Colour);
  }
  void PutPixelClipped(int32_t X, int32_t Y, uint32_t Colour);

  // --- Format and resolution ----------------------------------------------
  void SetDPI(int32_t NewDPI, uint32_t Flags = 0);
  void Rescale(double Scale, uint32_t Flags = 0) { RescaleXY(Scale, Scale, Flags); }
  virtual void RescaleXY(double ScaleY, double ScaleX, uint32_t Flags = 0);
  void Expand(const TRect& Margins, int32_t FillMode, uint32_t Colour);
  void FillMargins(const TRect& Margins, int32_t FillMode, uint32_t Colour);
  void CropEmptyBorder();

  // --- Whole-area pixel operations ----------------------------------------
  void MakeOpaque(const TRect& R);
  void Premultiply(const TRect& R);    // not clipped
  void Unpremultiply(const TRect& R);  // not clipped
  void FadeRect(const TRect& R, float Factor);
  void BoxBlur(const TRect& R, const TPoint& MaskSize, const TPoint& Anchor);

  // --- Drawing primitives (integer Alpha: 256 full; float Alpha: 1.0 full) --
  void FillRect(const TRect& R, uint32_t Colour, int32_t Alpha = 256);
  void FrameRect(const TRect& R, uint32_t Colour, int32_t Alpha, int32_t Thickness);
  void BevelRect(const TRect& R, uint32_t LightColour, uint32_t DarkColour, int32_t Alpha);
  void FrameAndFillRect(const TRect& R, uint32_t FrameColour, uint32_t FillColour, int32_t Alpha,
                        int32_t Thickness);
  void FillGradient(const TRect& R, uint32_t TopColour, uint32_t BottomColour, int32_t Alpha,
                    uint32_t Flags);
  void FillPattern(const TRect& R, uint32_t ColourA, uint32_t ColourB, uint32_t ColourC, int32_t Pattern);
  void FillRectF(const TRectF& R, uint32_t Colour, int32_t Alpha, int32_t Curve);
  void FillRoundRect(const TRect& R, int32_t Radius, uint32_t Colour, int32_t Alpha, bool RoundTL,
                     bool RoundTR, bool RoundBL, bool RoundBR);
  void FillRoundRectGradient(const TRect& R, int32_t Radius, uint32_t TopColour, uint32_t BottomColour,
                             int32_t Alpha, bool RoundTL, bool RoundTR, bool RoundBL, bool RoundBR);
  void FrameRoundRect(const TRect& R, int32_t Radius, int32_t Thickness, uint32_t Colour, int32_t Alpha,
                      bool RoundTL, bool RoundTR, bool RoundBL, bool RoundBR);
  void FillCircleAA(uint32_t Colour, float X, float Y, float InnerRadius, float OuterRadius, float Alpha);
  void FillCircleLCD(uint32_t Colour, float X, float Y, float InnerRadius, float OuterRadius, float Alpha);
  void FillShadedCircle(uint32_t Colour, int32_t Lobes, float X, float Y, float InnerRadius,
                        float OuterRadius, float Alpha, uint8_t Flags, float Angle, float RippleFrequency,
                        float RippleDepth, float Bias);
  void FillGlowCircle(uint32_t Colour, float X, float Y, float InnerRadius, float OuterRadius, float Alpha,
                      float Falloff);
  void FillRimCircle(uint32_t Colour, bool Steep, float X, float Y, float InnerRadius, float OuterRadius,
                     float Alpha);
  void FillGlowEllipse(uint32_t Colour, float Falloff, float X, float Y, float Radius, float Aspect,
                       float Alpha);
  void DrawLineAA(uint32_t Colour, int32_t CapTrim, float X1, float Y1, float X2, float Y2, float Radius,
                  float Alpha);
  void DrawVSpanAA(int32_t X, uint32_t Colour, float PrevTop, float Top, float PrevBottom, float Bottom,
                   int32_t Curve, int32_t Alpha);

  // --- Operations built on the renderer -----------------------------------
  void TransformAbout(double CX, double CY, double SX, double SY, double DX, double DY);
  void RotateAbout(double CX, double CY, double Angle, double DX, double DY);
  void FillDiscWithRing(double X, double Y, double Radius, double RingWidth);
  void SetGradient(uint32_t Colour1, uint32_t Colour2, double Curve, uint32_t Flags, int32_t Index);
  void SetGradient3(uint32_t Colour1, uint32_t Colour2, uint32_t Colour3, int32_t Split, double Curve1,
                    double Curve2, uint32_t Flags, int32_t Index);
  void SetGradientShade(uint32_t Colour, uint32_t Flags, int32_t StartOffset, int32_t EndOffset,
                        double Curve, int32_t Index);
  void SetGradientStep(uint32_t Colour, int32_t Split, int32_t StartOffset, int32_t EndOffset, double Curve,
                       int32_t Index);

  // --- TGraphic -------------------------------------------------------------
  void Assign(const TGraphic* Source) override;
  void Assign(const TPicture& Source) { Assign(Source.GetGraphic()); }
  bool GetEmpty() const override { return Empty(); }
  int32_t GetWidth() const override { return FWidth; }
  int32_t GetHeight() const override { return FHeight; }
  void SetWidth(int32_t Value) override;
  void SetHeight(int32_t Value) override;
  void LoadFromStream(TStream& Stream) override;
  void SaveToStream(TStream& Stream) override;
  void LoadFromFile(const std::string& FileName) override;
  void SaveToFile(const std::string& FileName) override;
  void LoadFromClipboardFormat(uint16_t Format, THandle Data, THandle Palette) override;
  void SaveToClipboardFormat(uint16_t& Format, THandle& Data, THandle& Palette) override;
  // A DIB without file header: core (12-byte) or info (40-byte) header,
  // masks, colour table, pixels (RLE4 and RLE8 expanded).
  void ReadData(TStream& Stream) override;
  void WriteData(TStream& Stream) override;
  void LoadFromPNG(TStream& Stream);
  void SaveToPNG(TStream& Stream);
  void LoadFromTGA(TStream& Stream);
  // CF_DIB through the system clipboard (Windows).
  void LoadFromClipboard();
  void SaveToClipboard();

  void Changed() override;

 protected:
  // Attaches to storage S (taking a reference) and refreshes the copied
  // fields, the origin, the clip and the renderer.
  void SetImage(TDIBSharedImage* S);
  // Refreshes the fields copied from Image and tells the renderer.
  void ImageChanged();
  // Hands the renderer the storage's rows (32-bit storage only).
  void AttachRenderer();
  // ReadData, skipping ahead to PixelsAt (a stream position) before the
  // pixel rows when that lies beyond the colour table.
  void ReadDIB(TStream& Stream, int64_t PixelsAt);
  // Makes the storage private with the given memory kind.
  void EnsurePrivate(bool Memory);
  // Fresh storage of W x H at depth D with the current palette and masks M.
  void NewStorage(int32_t W, int32_t H, int32_t D, const TDIBMasks& M, bool Memory);

 private:
  friend struct TDIBTestPeer;        // the tests' view of the internals
  friend struct TScratchPoolAccess;  // the scratch pool marks free surfaces in the clip

  // The counted reference to the storage: one reference taken when a
  // storage is attached, given back when another replaces it or the surface
  // goes. Every Reference and Release of a surface's storage is here.
  class TImageRef {
   public:
    TImageRef() = default;
    TImageRef(TImageRef&& O) noexcept : P(O.P) { O.P = nullptr; }
    TImageRef& operator=(TImageRef&&) = delete;
    TImageRef(const TImageRef&) = delete;
    ~TImageRef() { Reset(nullptr); }
    void Reset(TDIBSharedImage* S) {
      if (S) S->Reference();
      TDIBSharedImage* Old = P;
      P = S;
      if (Old) Old->Release();
    }
    TDIBSharedImage* Get() const { return P; }
    TDIBSharedImage* operator->() const { return P; }
    TDIBSharedImage& operator*() const { return *P; }

   private:
    TDIBSharedImage* P = nullptr;
  };
  // Gives a renderer back through the bound Release operation.
  struct TRendererRelease {
    void operator()(IVectorRenderer* R) const;
  };

  TImageRef FImage;
  uint8_t* FBits = nullptr;  // pixel at the origin (no GDI flush; see Bits())
  std::unique_ptr<IVectorRenderer, TRendererRelease> FRenderer;
  std::unique_ptr<TCanvas> FCanvas;
  int32_t FOriginX = 0, FOriginY = 0;
  int32_t FBitCount = 0, FBytesPerPixel = 0, FWidthBytes = 0, FWidth = 0, FHeight = 0;
  const TDIBMasks* FMaskRef = nullptr;
  TDIBMasks FMasks;
  int32_t FDPI = 96;
  uint8_t FPixelMode = pmNormal;
  int32_t FChannelIndex = 0;
  bool FPremultipliedAlpha = true;
  uint8_t FDitherOriginX = 0, FDitherOriginY = 0;
  TRect FClipRect;
  uint8_t* FHeader = nullptr;
  TRGBQuad* FColorTableRef = nullptr;
  int32_t FCropLeft = 0, FCropTop = 0;
  bool FExternal = false;
  uint8_t* FExternalBits = nullptr;
  TGetPixelProc FGetPixelProc = nullptr;
  TPutPixelProc FPutPixelProc = nullptr;
  TBlendPixelProc FBlendPixelProc = nullptr;
};

// ---------------------------------------------------------------------------

enum TDIBmpDrawMode : uint8_t { dmNormal, dmTransparent, dmBlend, dmAlphaBlend };

// A surface that is also a horizontal strip of glyph frames.
class TDIBmp : public TDIB {
 public:
  using TDIB::TDIB;
  TDIB* CreateCopy(bool CopyPixels) const override;

  // Positive n: n equal frames; negative -w: frames of w pixels.
  int32_t CvCount = 1;
  TDIBmpDrawMode DrawMode = dmNormal;

  int32_t FrameCount() const;
  int32_t FrameWidth() const { return FrameBounds(0).Width(); }
  TRect FrameBounds(int32_t Index) const;
  void SetCvCount(int32_t Value);
  void SetDrawMode(TDIBmpDrawMode Value);

  // Honours DrawMode (dmAlphaBlend composes 32-bit pictures, the rest copy).
  void DrawTo(TDIB& Dest, int32_t X, int32_t Y, const TRect& SrcRect);
  void RescaleXY(double ScaleY, double ScaleX, uint32_t Flags = 0) override;
  void Assign(const TGraphic* Source) override;
};

// ---------------------------------------------------------------------------
// Scratch pool of 32-bit surfaces for off-screen painting.

TDIB* AcquireScratchDIB(int32_t W, int32_t H, bool InMemory);
void ReleaseScratchDIB(TDIB* Dib);
// Number of pool surfaces (free or taken).
int32_t ScratchDIBCount();
// Frees every pool surface (unit end; tests).
void FreeScratchDIBs();

// The process-wide empty storage.
TDIBSharedImage* EmptyDIBImage();

// Palette entries to RGB words and back for GDI, used by the palette cache.
uint32_t PaletteChecksum(const TRGBQuad* Entries, int32_t Count);

// Error texts.
extern const char* const SInvalidDIB;      // "DIB is invalid"
extern const char* const SPoolInvalidDIB;  // "Invalid DIB"
extern const char* const SCannotMake;      // "%s cannot be made"

}  // namespace kp
