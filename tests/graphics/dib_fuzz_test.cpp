// Seeded damage of valid BMP, TGA and PNG data: every reader either loads
// a consistent picture or raises "DIB is invalid". Run under the sanitizer
// build this also proves that no reader leaves its buffers.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "dib_helpers.h"
#include "framework/GraphicsErrors.h"
#include "graphics/surface/DIBmp.h"

using namespace kp;
using namespace kp::test;

namespace {

std::vector<uint8_t> Save(TDIB& D, bool Png) {
  TMemoryStream M;
  if (Png)
    D.SaveToPNG(M);
  else
    D.SaveToStream(M);
  return std::vector<uint8_t>(M.Memory(), M.Memory() + M.GetSize());
}

std::vector<uint8_t> Mutate(const std::vector<uint8_t>& In, std::mt19937& R) {
  std::vector<uint8_t> V = In;
  const int Edits = 1 + R() % 6;
  for (int E = 0; E < Edits && !V.empty(); ++E) {
    size_t P = R() % V.size();
    switch (R() % 6) {
      case 0:
        V[P] ^= uint8_t(1u << (R() % 8));
        break;
      case 1:
        V[P] = uint8_t(R());
        break;
      case 2:
        V[P] = (R() & 1) ? 0xFF : 0x00;
        break;
      case 3:
        V.resize(P);
        break;
      case 4:
        V.insert(V.begin() + P, uint8_t(R()));
        break;
      default:
        // Header fields are where damage hurts: aim at the first 64 bytes.
        V[P % std::min<size_t>(V.size(), 64)] = uint8_t(R());
    }
  }
  return V;
}

void Check(const std::function<void(TDIB&, TStream&)>& Read, const std::vector<uint8_t>& Seed, uint32_t Salt,
           int Rounds) {
  std::mt19937 R(0xD1B0000 + Salt);
  int Loaded = 0;
  for (int I = 0; I < Rounds; ++I) {
    std::vector<uint8_t> V = Mutate(Seed, R);
    TReadOnlyMemoryStream S(V.data(), static_cast<int64_t>(V.size()));
    TDIB D;
    try {
      Read(D, S);
    } catch (const EInvalidGraphic& E) {
      ASSERT_STREQ(E.what(), "DIB is invalid");
      continue;
    }
    if (D.Empty()) continue;
    ++Loaded;
    // What loaded is a whole, usable picture.
    ASSERT_GT(D.Width(), 0);
    ASSERT_GT(D.Height(), 0);
    ASSERT_EQ(D.ImageSize(), DIBWidthBytes(D.Width(), D.BitCount()) * D.Height());
    volatile uint8_t Sink = D.ScanLine(D.Height() - 1)[D.WidthBytes() - 1];
    (void)Sink;
    if (D.Width() <= 512 && D.Height() <= 512) D.SetBitCount(32);
  }
  EXPECT_GT(Loaded, 0);  // the mutations are not all fatal
}

}  // namespace

TEST(DibFuzz, BmpReader) {
  const auto Read = [](TDIB& D, TStream& S) { D.LoadFromStream(S); };
  int Salt = 0;
  for (int Bpp : {1, 4, 8, 16, 24, 32}) {
    TDIB D(11, 7, Bpp, true);
    Noise(D, Bpp);
    Check(Read, Save(D, false), ++Salt, 2000);
  }
  // RLE data, made by hand: runs, deltas, absolute runs, end codes.
  std::vector<uint8_t> V = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 4, 0, 0, 40, 0, 0, 0, 8, 0, 0, 0, 4, 0, 0, 0,
                            1, 0, 8, 0, 1, 0, 0, 0};
  V.resize(54 + 1024, 0);
  std::vector<uint8_t> Runs = {3, 7, 0, 3, 1, 2, 3, 0, 0, 0, 0, 0, 2, 2, 1, 2, 9, 0, 4, 5, 6, 7, 8, 0, 1};
  V.insert(V.end(), Runs.begin(), Runs.end());
  Check(Read, V, ++Salt, 4000);
  std::vector<uint8_t> V4 = V;
  V4[28] = 4;
  V4[30] = 2;
  V4.erase(V4.begin() + 54 + 64, V4.begin() + 54 + 1024);
  V4[10] = 54 + 64;
  Check(Read, V4, ++Salt, 4000);
}

TEST(DibFuzz, TgaReader) {
  const auto Read = [](TDIB& D, TStream& S) { D.LoadFromTGA(S); };
  for (int Bpp : {16, 24, 32}) {
    std::vector<uint8_t> V(18, 0);
    V[2] = 2;
    V[12] = 9;
    V[14] = 5;
    V[16] = uint8_t(Bpp);
    for (int I = 0; I < 9 * 5 * Bpp / 8; ++I) V.push_back(uint8_t(I * 31));
    Check(Read, V, 100 + Bpp, 2000);
  }
}

TEST(DibFuzz, PngReader) {
  const auto Read = [](TDIB& D, TStream& S) { D.LoadFromPNG(S); };
  TDIB A(12, 9, 32, true), B(10, 6, 24, true);
  PremulNoise(A, 1);
  Noise(B, 2);
  Check(Read, Save(A, true), 200, 2000);
  Check(Read, Save(B, true), 201, 2000);
}
