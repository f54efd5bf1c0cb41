// PNG pictures through stb: straight alpha is premultiplied after loading
// and taken back before saving; the resolution travels in the pHYs chunk.
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "base/KPMath.h"
#include "framework/GraphicsErrors.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/surface/DIBmpPixels_p.h"
#include "graphics/surface/DIBmpPlatform.h"

namespace kp {

namespace {

constexpr int64_t kMaxPixels = int64_t(64) << 20;
constexpr double kInchesPerMetre = 39.37007874;

uint32_t BE32(const uint8_t* P) { return (uint32_t(P[0]) << 24) | (P[1] << 16) | (P[2] << 8) | P[3]; }

void PutBE32(uint8_t* P, uint32_t V) {
  P[0] = static_cast<uint8_t>(V >> 24);
  P[1] = static_cast<uint8_t>(V >> 16);
  P[2] = static_cast<uint8_t>(V >> 8);
  P[3] = static_cast<uint8_t>(V);
}

// The CRC that PNG chunks carry, worked out a byte at a time from a table that the first call
// fills.
uint32_t Crc32(const uint8_t* P, size_t N) {
  static uint32_t Table[256];
  static bool Made = false;
  if (!Made) {
    for (uint32_t I = 0; I < 256; ++I) {
      uint32_t C = I;
      for (int K = 0; K < 8; ++K) C = (C & 1) ? 0xEDB88320u ^ (C >> 1) : C >> 1;
      Table[I] = C;
    }
    Made = true;
  }
  uint32_t C = 0xFFFFFFFFu;
  for (size_t I = 0; I < N; ++I) C = Table[(C ^ P[I]) & 0xFF] ^ (C >> 8);
  return C ^ 0xFFFFFFFFu;
}

[[noreturn]] void Invalid() { throw EInvalidGraphic(SInvalidDIB); }

struct TPngInfo {
  int64_t Width = 0, Height = 0;
  bool HasPhys = false;
  uint32_t PpmX = 0;
  uint8_t Unit = 0;
};

// Walks the chunks up to the image data. False when the signature or the
// header is missing.
bool ScanChunks(const std::vector<uint8_t>& D, TPngInfo& Info) {
  static const uint8_t Sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // The least that can hold a header: 8 bytes of signature, 8 of chunk length and type, and 13 of
  // IHDR body.
  if (D.size() < 8 + 8 + 13 || std::memcmp(D.data(), Sig, 8) != 0) return false;
  size_t P = 8;
  bool Header = false;
  while (P + 8 <= D.size()) {
    const uint32_t Len = BE32(&D[P]);
    const uint8_t* Type = &D[P + 4];
    // Len comes from the file and may be huge. It is compared with the bytes that remain, which
    // cannot go below zero because the loop condition has checked P + 8.
    if (Len > D.size() - P - 8) break;
    const uint8_t* Body = &D[P + 8];
    if (std::memcmp(Type, "IHDR", 4) == 0 && Len >= 13) {
      Info.Width = BE32(Body);
      Info.Height = BE32(Body + 4);
      Header = true;
    } else if (std::memcmp(Type, "pHYs", 4) == 0 && Len >= 9) {
      Info.HasPhys = true;
      Info.PpmX = BE32(Body);
      Info.Unit = Body[8];
    } else if (std::memcmp(Type, "IDAT", 4) == 0 || std::memcmp(Type, "IEND", 4) == 0) {
      break;
    }
    if (Len > D.size() - P - 12) break;
    // A chunk takes 12 bytes besides its body: length, type and CRC, 4 each.
    P += 12 + static_cast<size_t>(Len);
  }
  return Header;
}

// Empty IDAT chunks carry nothing; the decoder would copy zero bytes into a
// buffer it has not made yet, so they are taken out first.
void DropEmptyDataChunks(std::vector<uint8_t>& D) {
  // Starts behind the signature, which ScanChunks must have checked before.
  size_t P = 8;
  while (P + 12 <= D.size()) {
    const uint32_t Len = BE32(&D[P]);
    if (Len > D.size() - P - 12) break;
    if (Len == 0 && std::memcmp(&D[P + 4], "IDAT", 4) == 0) {
      D.erase(D.begin() + static_cast<std::ptrdiff_t>(P), D.begin() + static_cast<std::ptrdiff_t>(P + 12));
      // P stays where it is, because the next chunk has moved into the gap.
      continue;
    }
    P += 12 + static_cast<size_t>(Len);
  }
}

void AppendBE32(std::vector<uint8_t>& V, uint32_t X) {
  uint8_t B[4];
  PutBE32(B, X);
  V.insert(V.end(), B, B + 4);
}

}  // namespace

// Reads the rest of the stream as one PNG. The picture is built in Tmp and taken over only at the
// end, so a failure throws and leaves this surface as it was.
void TDIB::LoadFromPNG(TStream& Stream) {
  const int64_t N = Stream.Remaining();
  if (N <= 0 || N > (int64_t(1) << 30)) Invalid();
  std::vector<uint8_t> Data(static_cast<size_t>(N));
  Stream.ReadBuffer(Data.data(), N);
  TPngInfo Info;
  if (!ScanChunks(Data, Info)) Invalid();
  // Checked from the header before the decoder allocates anything. A side of 32768 is allowed, but
  // not for both: 8192 by 8192 just reaches kMaxPixels.
  if (Info.Width <= 0 || Info.Height <= 0 || Info.Width > 32768 || Info.Height > 32768 ||
      Info.Width * Info.Height > kMaxPixels)
    Invalid();
  DropEmptyDataChunks(Data);
  int W = 0, H = 0, Comp = 0;
  // The final 0 asks for the file's own number of channels, which Comp returns.
  stbi_uc* Px = stbi_load_from_memory(Data.data(), static_cast<int>(Data.size()), &W, &H, &Comp, 0);
  if (!Px) Invalid();
  std::unique_ptr<stbi_uc, void (*)(void*)> Hold(Px, stbi_image_free);
  if (W <= 0 || H <= 0 || Comp < 1 || Comp > 4) Invalid();
  // Only four channels keep their alpha; grey with alpha (Comp 2) becomes a 24-bit picture.
  const int32_t Depth = Comp == 4 ? 32 : 24;
  std::unique_ptr<TDIB> Tmp(new TDIB(W, H, Depth, true));
  for (int32_t Y = 0; Y < H; ++Y) {
    const stbi_uc* S = Px + static_cast<size_t>(Y) * W * Comp;
    uint8_t* D = Tmp->ScanLine(Y);
    for (int32_t X = 0; X < W; ++X, S += Comp) {
      switch (Comp) {
        case 4:
          // The decoder delivers red first and the surface stores blue first, so the two are
          // swapped.
          D[4 * X] = S[2];
          D[4 * X + 1] = S[1];
          D[4 * X + 2] = S[0];
          D[4 * X + 3] = S[3];
          break;
        case 3:
          D[3 * X] = S[2];
          D[3 * X + 1] = S[1];
          D[3 * X + 2] = S[0];
          break;
        default:  // grey, with its alpha dropped
          D[3 * X] = D[3 * X + 1] = D[3 * X + 2] = S[0];
      }
    }
  }
  if (Depth == 32 && FPremultipliedAlpha) Tmp->Premultiply(Tmp->BoundsRect());
  int32_t NewDPI = 96;
  // Unit 1 means pixels per metre; with other units the DPI stays 96. A density of 11811 gives
  // 300, while 2835 gives 72 and is raised to 96.
  if (Info.HasPhys && Info.Unit == 1) {
    const int64_t D = Round(static_cast<double>(Info.PpmX) / 39.37);
    NewDPI = static_cast<int32_t>(std::max<int64_t>(96, std::min<int64_t>(D, 1 << 20)));
  }
  SetImage(Tmp->FImage.Get());
  FDPI = NewDPI;
  Changed();
}

// Builds the whole file in memory, adds the resolution and writes it to the stream in one piece.
// An empty surface writes nothing.
void TDIB::SaveToPNG(TStream& Stream) {
  if (Empty()) return;
  sys::FlushGdi();
  // 32-bit pictures keep their alpha (straight again); the others are RGB.
  const int Comp = FBitCount == 32 ? 4 : 3;
  std::vector<uint8_t> Px(static_cast<size_t>(FWidth) * FHeight * Comp);
  for (int32_t Y = 0; Y < FHeight; ++Y) {
    const uint8_t* Row = FImage->Bits + static_cast<intptr_t>(Y) * FImage->WidthBytes;
    uint8_t* D = &Px[static_cast<size_t>(Y) * FWidth * Comp];
    for (int32_t X = 0; X < FWidth; ++X, D += Comp) {
      uint32_t C = dibpx::ReadColour(*FImage, Row, X);
      uint32_t A = C >> 24;
      uint32_t R = (C >> 16) & 0xFF, G = (C >> 8) & 0xFF, B = C & 0xFF;
      // Alpha 0 would divide by zero and 255 changes nothing, so both are passed over. Red 64 at
      // alpha 128 becomes 127; red 200 at alpha 100 would give 510 and is held at 255.
      if (Comp == 4 && FPremultipliedAlpha && A != 0 && A != 255) {
        R = std::min<uint32_t>(255, R * 255 / A);
        G = std::min<uint32_t>(255, G * 255 / A);
        B = std::min<uint32_t>(255, B * 255 / A);
      }
      D[0] = static_cast<uint8_t>(R);
      D[1] = static_cast<uint8_t>(G);
      D[2] = static_cast<uint8_t>(B);
      if (Comp == 4) D[3] = static_cast<uint8_t>(A);
    }
  }
  std::vector<uint8_t> Png;
  // The encoder may deliver its output in several pieces, so each is appended.
  auto Sink = [](void* Ctx, void* Data, int Size) {
    auto* V = static_cast<std::vector<uint8_t>*>(Ctx);
    V->insert(V->end(), static_cast<uint8_t*>(Data), static_cast<uint8_t*>(Data) + Size);
  };
  // The size test also guards the insertion at offset 33 below.
  if (!stbi_write_png_to_func(Sink, &Png, FWidth, FHeight, Comp, Px.data(), FWidth * Comp) || Png.size() < 33)
    throw EOutOfResources("PNG cannot be made");
  // pHYs after IHDR (signature 8 + IHDR chunk 25 bytes).
  const uint32_t Ppm = static_cast<uint32_t>(Round(std::max(FDPI, 96) * kInchesPerMetre));
  std::vector<uint8_t> Chunk;
  // The body has 9 bytes: two densities of 4 bytes and the unit.
  AppendBE32(Chunk, 9);
  const uint8_t Type[4] = {'p', 'H', 'Y', 's'};
  Chunk.insert(Chunk.end(), Type, Type + 4);
  AppendBE32(Chunk, Ppm);
  AppendBE32(Chunk, Ppm);
  Chunk.push_back(1);
  // The CRC covers the type and the body, 4 + 9 = 13 bytes, but not the length in front of them.
  AppendBE32(Chunk, Crc32(Chunk.data() + 4, 13));
  Png.insert(Png.begin() + 33, Chunk.begin(), Chunk.end());
  Stream.WriteBuffer(Png.data(), static_cast<int64_t>(Png.size()));
}

}  // namespace kp
