// Windows bitmap data: the DIB without file header (form property,
// clipboard) and BMP files. Damaged data raises "DIB is invalid" and leaves
// the surface as it was.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "framework/GraphicsErrors.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/surface/DIBmpPixels_p.h"
#include "graphics/surface/DIBmpPlatform.h"

namespace kp {

namespace {

// Pictures larger than this are taken as damage, not as data.
constexpr int32_t kMaxDimension = 32768;
constexpr int64_t kMaxImageBytes = int64_t(256) << 20;

[[noreturn]] void Invalid() { throw EInvalidGraphic(SInvalidDIB); }

uint32_t LE32(const uint8_t* P) { return P[0] | (P[1] << 8) | (P[2] << 16) | (uint32_t(P[3]) << 24); }
uint16_t LE16(const uint8_t* P) { return static_cast<uint16_t>(P[0] | (P[1] << 8)); }

// Guards each header, mask, palette and pixel read, so truncated data fails before ReadBuffer
// runs. N may equal what remains, and a negative N is refused too.
void Need(TStream& S, int64_t N) {
  if (N < 0 || S.Remaining() < N) Invalid();
}

// Expands RLE8 (Nibbles false) or RLE4 data into the top-down rows of D.
// BottomUp: the data's first line is the picture's last row.
void ExpandRLE(const std::vector<uint8_t>& Data, TDIBSharedImage& D, bool Nibbles, bool BottomUp) {
  const int32_t W = D.Width, H = D.Height;
  int32_t X = 0, Line = 0;
  size_t P = 0;
  // Advances X even when the pixel falls outside the picture, so an overlong absolute run is
  // dropped at the right edge and never wraps into the next row.
  auto Put = [&](uint32_t Index) {
    if (X < W && Line < H) {
      int32_t Row = BottomUp ? H - 1 - Line : Line;
      dibpx::WriteIndex(D.Bits + static_cast<intptr_t>(Row) * D.WidthBytes, X, D.BitCount, Index);
    }
    ++X;
  };
  const size_t N = Data.size();
  while (P + 1 < N && Line < H) {
    uint8_t Count = Data[P], Value = Data[P + 1];
    P += 2;
    if (Count > 0) {
      // An encoded run in RLE4 alternates the two nibbles, high one first: count 5 with value 0x27
      // gives 2, 7, 2, 7, 2.
      for (int32_t I = 0; I < Count && X < W; ++I)
        Put(Nibbles ? ((I & 1) ? (Value & 0x0F) : (Value >> 4)) : Value);
      continue;
    }
    if (Value == 0) {  // end of line
      X = 0;
      ++Line;
    } else if (Value == 1) {  // end of bitmap
      break;
    } else if (Value == 2) {  // delta
      // The two bytes after a delta move right and on by whole lines from the current position. A
      // jump past the last line ends the outer loop, and one past the right edge makes Put drop
      // pixels until the line ends.
      if (P + 1 >= N) break;
      X += Data[P];
      Line += Data[P + 1];
      P += 2;
    } else {  // absolute run, padded to a word
      // Value counts pixels, not bytes: 5 pixels take 3 bytes in RLE4, plus 1 pad byte. When the
      // data ends inside the run, the length is cut to what is left and the available pixels are
      // still written.
      size_t Bytes = Nibbles ? (Value + 1u) / 2 : Value;
      if (P + Bytes > N) Bytes = N - P;
      for (int32_t I = 0; I < Value; ++I) {
        size_t B = Nibbles ? P + I / 2 : P + I;
        if (B >= P + Bytes) break;
        Put(Nibbles ? ((I & 1) ? (Data[B] & 0x0F) : (Data[B] >> 4)) : Data[B]);
      }
      P += Bytes + (Bytes & 1);
    }
  }
}

}  // namespace

// A bare DIB has no file header to say where its pixels start. -1 is never beyond the stream
// position, so the pixels are read right after the colour table.
void TDIB::ReadData(TStream& Stream) { ReadDIB(Stream, -1); }

// Everything is parsed into a separate storage object, and SetImage is reached only after the last
// read, so an exception on the way leaves the current picture untouched.
void TDIB::ReadDIB(TStream& Stream, int64_t PixelsAt) {
  try {
    uint8_t H[40] = {};
    Need(Stream, 4);
    Stream.ReadBuffer(H, 4);
    const uint32_t HdrSize = LE32(H);
    int32_t W, Ht, Bpp, Compression = 0, ClrUsed = 0;
    bool Core = false;
    if (HdrSize == 12) {
      Need(Stream, 8);
      Stream.ReadBuffer(H + 4, 8);
      Core = true;
      W = LE16(H + 4);
      // The 16-bit height is sign-extended so that a negative value marks top-down rows here as
      // well.
      Ht = static_cast<int16_t>(LE16(H + 6));
      Bpp = LE16(H + 10);
    } else if (HdrSize == 40) {
      Need(Stream, 36);
      Stream.ReadBuffer(H + 4, 36);
      W = static_cast<int32_t>(LE32(H + 4));
      Ht = static_cast<int32_t>(LE32(H + 8));
      Bpp = LE16(H + 14);
      Compression = static_cast<int32_t>(LE32(H + 16));
      ClrUsed = static_cast<int32_t>(LE32(H + 32));
    } else {
      Invalid();
    }
    const bool BottomUp = Ht > 0;
    // INT32_MIN has no positive counterpart, so it becomes 0 and is rejected by the size test
    // below.
    const int32_t AbsH = Ht == INT32_MIN ? 0 : (Ht < 0 ? -Ht : Ht);
    if (W <= 0 || AbsH <= 0 || W > kMaxDimension || AbsH > kMaxDimension) Invalid();
    if (Bpp != 1 && Bpp != 4 && Bpp != 8 && Bpp != 16 && Bpp != 24 && Bpp != 32) Invalid();
    const bool RLE8 = Compression == 1, RLE4 = Compression == 2;
    if ((RLE8 && Bpp != 8) || (RLE4 && Bpp != 4) || (Compression == 3 && Bpp != 16 && Bpp != 32) ||
        Compression < 0 || Compression > 3)
      Invalid();
    // Held in 64 bits because two legal sides can still multiply past 32 bits: 32768 x 32768 at 32
    // bits is 4 GB. The same size at 1 bit is 128 MB and passes the limit.
    const int64_t Stride = DIBWidthBytes(W, Bpp);
    if (Stride * AbsH > kMaxImageBytes) Invalid();
    TDIBMasks M = TDIBMasks::Default555();
    // The three masks lie between the header and the colour table, so they must be read before the
    // palette.
    if (Compression == 3) {
      uint8_t MB[12];
      Need(Stream, 12);
      Stream.ReadBuffer(MB, 12);
      M = TDIBMasks::FromMasks(LE32(MB), LE32(MB + 4), LE32(MB + 8));
    }
    // Colour table: the header's count, or 2^Bpp for indexed pictures.
    int64_t Entries = ClrUsed != 0 ? ClrUsed : (Bpp <= 8 ? (1 << Bpp) : 0);
    // Deeper pictures may carry up to 65536 entries. They are all read to keep the stream in step,
    // but only the first 256 are kept.
    if (Entries < 0 || Entries > 256) {
      if (Bpp <= 8 || Entries < 0 || Entries > 65536) Invalid();
    }
    const int32_t EntrySize = Core ? 3 : 4;
    std::vector<uint8_t> Pal(static_cast<size_t>(Entries * EntrySize));
    Need(Stream, static_cast<int64_t>(Pal.size()));
    Stream.ReadBuffer(Pal.data(), static_cast<int64_t>(Pal.size()));
    TRGBQuad Table[256] = {};
    for (int64_t I = 0; I < std::min<int64_t>(Entries, 256); ++I) {
      const uint8_t* E = &Pal[static_cast<size_t>(I * EntrySize)];
      Table[I] = TRGBQuad{E[0], E[1], E[2], 0};
    }

    // Some writers leave a gap between the colour table and the pixels.
    if (PixelsAt > Stream.GetPosition() && PixelsAt < Stream.GetSize()) Stream.SetPosition(PixelsAt);
    auto S = std::make_unique<TDIBSharedImage>();
    S->NewImage(W, AbsH, Bpp, Table, M, true);
    if (RLE8 || RLE4) {
      int64_t N = Stream.Remaining();
      // The header's image size only shortens the read. When it is 0 or larger than the rest of
      // the stream, everything left is taken as RLE data.
      const int64_t SizeImage = LE32(H + 20);
      if (SizeImage > 0 && SizeImage < N) N = SizeImage;
      std::vector<uint8_t> Data(static_cast<size_t>(N));
      Stream.ReadBuffer(Data.data(), N);
      ExpandRLE(Data, *S, RLE4, BottomUp);
    } else {
      Need(Stream, Stride * AbsH);
      if (!BottomUp) {
        Stream.ReadBuffer(S->Bits, Stride * AbsH);
      } else {
        // Storage rows run top-down, so a bottom-up picture is filled from its last row to its
        // first.
        for (int32_t Y = AbsH - 1; Y >= 0; --Y)
          Stream.ReadBuffer(S->Bits + static_cast<intptr_t>(Y) * Stride, Stride);
      }
    }
    // Loaded pixels live in memory until a DC is asked for.
    SetImage(S.release());
    Changed();
  } catch (const EStreamError&) {
    Invalid();
  }
}

void TDIB::WriteData(TStream& Stream) {
  if (Empty()) return;
  // GDI may still hold queued drawing for a DIB section, which must land in the pixels before they
  // are read directly.
  sys::FlushGdi();
  Stream.WriteBuffer(FImage->Header, FImage->HeaderSize);
  // Rows with another stride are repacked to the standard one. A 3-pixel row at 24 bits has 9
  // bytes of pixels and is written as 12, the rest staying zero when the source row is shorter.
  if (FExternal || FImage->WidthBytes != DIBWidthBytes(FWidth, FBitCount)) {
    const int32_t Stride = DIBWidthBytes(FWidth, FBitCount);
    std::vector<uint8_t> Row(static_cast<size_t>(Stride), 0);
    for (int32_t Y = 0; Y < FHeight; ++Y) {
      std::memcpy(Row.data(), FImage->Bits + static_cast<intptr_t>(Y) * FImage->WidthBytes,
                  static_cast<size_t>(std::min(Stride, FImage->WidthBytes)));
      Stream.WriteBuffer(Row.data(), Stride);
    }
  } else {
    Stream.WriteBuffer(FImage->Bits, FImage->ImageSize);
  }
}

void TDIB::LoadFromStream(TStream& Stream) {
  if (Stream.Remaining() <= 0) return;
  // The pixel offset in the file header counts from the start of the bitmap, so the base is added
  // for a BMP that begins partway into a stream.
  const int64_t Base = Stream.GetPosition();
  uint8_t F[14];
  if (Stream.Read(F, 14) != 14) Invalid();
  if (LE16(F) != 0x4D42) Invalid();
  ReadDIB(Stream, Base + LE32(F + 10));
}

void TDIB::SaveToStream(TStream& Stream) {
  if (Empty()) return;
  uint8_t F[14] = {'B', 'M'};
  const uint32_t HS = static_cast<uint32_t>(FImage->HeaderSize);
  // Computed from the standard stride, which is also what WriteData writes, rather than from the
  // stride in memory.
  const uint32_t Size = HS + 14 + static_cast<uint32_t>(DIBWidthBytes(FWidth, FBitCount) * FHeight);
  const uint32_t Off = HS + 14;
  std::memcpy(F + 2, &Size, 4);
  std::memcpy(F + 10, &Off, 4);
  Stream.WriteBuffer(F, 14);
  WriteData(Stream);
}

}  // namespace kp
