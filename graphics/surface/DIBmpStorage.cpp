// Storage of a surface: the mask record, the BITMAPINFO block, heap pixels or
// a DIB section, the palette and the process-wide empty storage.
#include <cstdlib>
#include <cstring>
#include <limits>

#include "dsp/IppPrims.h"
#include "framework/GraphicsErrors.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/surface/DIBmpPalette_p.h"
#include "graphics/surface/DIBmpPlatform.h"

namespace kp {

// Builds and frees the storage behind a surface. NewImage fills one header block with the bitmap
// description and its masks or colours, then gets the pixels from the heap or from a DIB section;
// FreeImage undoes both, and also runs before a rebuild, after a failed pixel allocation and on
// destruction. The colours are held twice, in ColorTable and in the header; SyncHeaderColorTable
// copies the first to the second and marks the palette that GetPalette hands out as outdated. The
// mask record converts packed pixels to and from 32-bit ones.
const char* const SInvalidDIB = "DIB is invalid";
const char* const SPoolInvalidDIB = "Invalid DIB";
const char* const SCannotMake = "%s cannot be made";

namespace {

int32_t Clamp8(int32_t V) { return V < 0 ? 0 : (V > 8 ? 8 : V); }

// Right shift by N, or left shift by -N.
inline uint32_t ShiftRight(uint32_t V, int32_t N) { return N >= 0 ? (V >> N) : (V << -N); }

int32_t ConsecutiveOnes(uint32_t Mask) {
  // A zero mask has no lowest set bit, so the first loop would never end.
  if (Mask == 0) return 0;
  while (!(Mask & 1)) Mask >>= 1;
  int32_t N = 0;
  // Counts the lowest run only: 0x07E0 gives 6, and bits above a gap are ignored.
  while (Mask & 1) {
    ++N;
    Mask >>= 1;
  }
  return N;
}

void PutLE32(uint8_t* P, uint32_t V) {
  P[0] = static_cast<uint8_t>(V);
  P[1] = static_cast<uint8_t>(V >> 8);
  P[2] = static_cast<uint8_t>(V >> 16);
  P[3] = static_cast<uint8_t>(V >> 24);
}

void PutLE16(uint8_t* P, uint16_t V) {
  P[0] = static_cast<uint8_t>(V);
  P[1] = static_cast<uint8_t>(V >> 8);
}

std::string CannotMakeDIB() {
  std::string S = SCannotMake;
  S.replace(S.find("%s"), 2, "DIB");
  return S;
}

}  // namespace

// The shift and widen fields follow from the widths in FromWidths, so they need no comparison.
bool TDIBMasks::operator==(const TDIBMasks& O) const {
  return RedMask == O.RedMask && GreenMask == O.GreenMask && BlueMask == O.BlueMask &&
         RedBits == O.RedBits && GreenBits == O.GreenBits && BlueBits == O.BlueBits;
}

TDIBMasks TDIBMasks::FromWidths(int32_t R, int32_t G, int32_t B) {
  R = Clamp8(R);
  G = Clamp8(G);
  B = Clamp8(B);
  TDIBMasks M;
  M.RedMask = ((1u << R) - 1) << (G + B);
  M.GreenMask = ((1u << G) - 1) << B;
  M.BlueMask = (1u << B) - 1;
  M.RedBits = R;
  M.GreenBits = G;
  M.BlueBits = B;
  // For widths 5, 6, 5 the masks are 0xF800, 0x07E0 and 0x001F and the shifts 8, 3 and 3. Red and
  // green move right to the top of a byte, blue moves left; a negative shift reverses the
  // direction in ShiftRight.
  M.RedShift = R + G + B - 8;
  M.GreenShift = G + B - 8;
  M.BlueShift = 8 - B;
  M.RedWiden = 8 - R;
  M.GreenWiden = 8 - G;
  M.BlueWiden = 8 - B;
  return M;
}

// Takes only the widths from the masks: the fields are laid out anew with red highest and blue
// lowest.
TDIBMasks TDIBMasks::FromMasks(uint32_t Red, uint32_t Green, uint32_t Blue) {
  return FromWidths(ConsecutiveOnes(Red), ConsecutiveOnes(Green), ConsecutiveOnes(Blue));
}

uint32_t TDIBMasks::Unpack(uint32_t W) const {
  uint32_t R = ShiftRight(W & RedMask, RedShift) & 0xFF;
  uint32_t G = ShiftRight(W & GreenMask, GreenShift) & 0xFF;
  uint32_t B = ShiftRight(W & BlueMask, -BlueShift) & 0xFF;
  // Repeat the top bits into the low ones: a component of n bits placed at
  // the top of the byte is or-ed with itself shifted right by n (= 8 - widen);
  // shifting by the widen amount itself would smear middle bits instead.
  if (RedBits > 0 && RedBits < 8) R |= R >> RedBits;
  // With 6 bits, full green arrives as 0xFC and becomes 0xFC | 0x03 = 0xFF, so full intensity
  // stays full.
  if (GreenBits > 0 && GreenBits < 8) G |= G >> GreenBits;
  if (BlueBits > 0 && BlueBits < 8) B |= B >> BlueBits;
  return 0xFF000000u | (R << 16) | (G << 8) | B;
}

// Cuts the low bits without rounding and ignores the alpha byte: with widths 5, 6, 5, 0xFF8040
// becomes 0xFC08.
uint32_t TDIBMasks::Pack(uint32_t P) const {
  uint32_t R = (P >> 16) & 0xFF, G = (P >> 8) & 0xFF, B = P & 0xFF;
  return (ShiftRight(R, -RedShift) & RedMask) | (ShiftRight(G, -GreenShift) & GreenMask) |
         (ShiftRight(B, BlueShift) & BlueMask);
}

int32_t DIBWidthBytes(int32_t Width, int32_t BitCount) {
  // Rows are padded to whole 32-bit words: 5 pixels of 24 bits give (120 + 31) / 32 = 4 words, or
  // 16 bytes.
  int64_t Bits = static_cast<int64_t>(Width) * BitCount + 31;
  return static_cast<int32_t>((Bits / 32) * 4);
}

TDIBSharedImage::TDIBSharedImage() {}

TDIBSharedImage::~TDIBSharedImage() { FreeImage(); }

void TDIBSharedImage::FreeImage() {
  if (PaletteItem) {
    PaletteManager().Release(PaletteItem);
    PaletteItem = nullptr;
  }
  PaletteHandle = 0;
  // A section's pixels belong to its bitmap and must not reach free; heap pixels are freed only
  // when this object owns them.
  if (Section) {
    sys::FreeDibSection(*this);
  } else if (Bits && OwnsBits) {
    std::free(Bits);
  }
  Bits = nullptr;
  DC = Section = OldBitmap = 0;
  std::free(Header);
  Header = nullptr;
  HeaderSize = 0;
  ImageSize = WidthBytes = Width = Height = 0;
  BitCount = 0;
  ColorCount = 0;
  OwnsBits = true;
}

void TDIBSharedImage::NewImage(int32_t W, int32_t H, int32_t D, const TRGBQuad* P, const TDIBMasks& M,
                               bool Memory) {
  // The old storage goes before the arguments are checked, so a throw leaves the image without
  // pixels.
  FreeImage();
  int64_t Stride = DIBWidthBytes(W, D);
  int64_t Size = Stride * H;
  const bool Depth = D == 1 || D == 4 || D == 8 || D == 16 || D == 24 || D == 32;
  if (!Depth || W <= 0 || H <= 0 || Size <= 0 || Size > std::numeric_limits<int32_t>::max()) {
    throw EOutOfResources(CannotMakeDIB());
  }
  BitCount = D;
  ColorCount = D <= 8 ? (1 << D) : 0;
  // 16-bit images carry three 4-byte masks after the 40-byte header, so their header block ends at
  // 52; an 8-bit image needs 40 + 4 * 256 = 1064 bytes.
  ColorTableOffset = D == 16 ? 52 : 40;
  HeaderSize = ColorTableOffset + 4 * ColorCount;
  Header = static_cast<uint8_t*>(std::malloc(HeaderSize));
  if (!Header) {
    HeaderSize = 0;
    BitCount = 0;
    throw EOutOfResources(CannotMakeDIB());
  }
  ippsZero_8u(Header, HeaderSize);
  Width = W;
  Height = H;
  WidthBytes = static_cast<int32_t>(Stride);
  ImageSize = static_cast<int32_t>(Size);
  Masks = D == 16 ? M : TDIBMasks();
  std::memset(ColorTable, 0, sizeof(ColorTable));
  // P must not point to this image's own ColorTable, which has just been cleared.
  if (ColorCount && P) std::memcpy(ColorTable, P, 4 * ColorCount);
  PutLE32(Header + 0, 40);
  PutLE32(Header + 4, static_cast<uint32_t>(W));
  // A negative height marks the rows as top-down, so Bits starts with the top row.
  PutLE32(Header + 8, static_cast<uint32_t>(-H));
  PutLE16(Header + 12, 1);
  PutLE16(Header + 14, static_cast<uint16_t>(D));
  // 3 is BI_BITFIELDS, which tells GDI to read the masks written below.
  PutLE32(Header + 16, D == 16 ? 3 : 0);
  PutLE32(Header + 20, static_cast<uint32_t>(ImageSize));
  if (D == 16) {
    PutLE32(Header + 40, Masks.RedMask);
    PutLE32(Header + 44, Masks.GreenMask);
    PutLE32(Header + 48, Masks.BlueMask);
  }
  // Must come before the section is created, because GDI reads the colours from the header.
  SyncHeaderColorTable();
  Compressed = false;
  OwnsBits = true;
  InMemory = Memory || !sys::HasDibSections();
  if (InMemory) {
    Bits = static_cast<uint8_t*>(std::calloc(1, static_cast<size_t>(ImageSize)));
    if (!Bits) {
      FreeImage();
      throw EOutOfResources(CannotMakeDIB());
    }
  } else if (!sys::CreateDibSection(*this)) {
    FreeImage();
    throw EOutOfResources(CannotMakeDIB());
  }
  PaletteChanged = ColorCount > 0;
}

void TDIBSharedImage::SyncHeaderColorTable() {
  if (Header && ColorCount) std::memcpy(Header + ColorTableOffset, ColorTable, 4 * ColorCount);
  PaletteChanged = ColorCount > 0;
}

THandle TDIBSharedImage::GetPalette() {
  if (ColorCount == 0) return 0;
  // The image holds its cached item until the colours change or FreeImage runs. A failed Acquire
  // leaves PaletteItem null, so the next call tries again.
  if (PaletteChanged || !PaletteItem) {
    if (PaletteItem) PaletteManager().Release(PaletteItem);
    PaletteItem = PaletteManager().Acquire(ColorTable, ColorCount);
    PaletteChanged = false;
  }
  PaletteHandle = PaletteItem ? PaletteItem->Palette : 0;
  return PaletteHandle;
}

namespace {

struct TEmptyImageHolder {
  TDIBSharedImage* Image;
  TEmptyImageHolder() : Image(new TDIBSharedImage) { Image->Reference(); }
  // Surfaces still alive keep their reference; the storage goes with the last.
  ~TEmptyImageHolder() { Image->Release(); }
};

}  // namespace

TDIBSharedImage* EmptyDIBImage() {
  static TEmptyImageHolder Holder;
  return Holder.Image;
}

}  // namespace kp
