/*
 * Checks loading and saving of surfaces as BMP, PNG and TGA, through memory streams and temporary
 * files. Helpers build file images byte by byte, so header fields, padding and damage can be set
 * exactly; the round-trip tests instead save a surface and load it into a second one. Streams that
 * were just written must be rewound before loading. Refused input has to raise EInvalidGraphic and
 * leave the surface as it was.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "DIBTestPeer.h"
#include "dib_helpers.h"
#include "framework/GraphicsErrors.h"
#include "graphics/surface/DIBmp.h"

using namespace kp;
using namespace kp::test;

namespace {

// Low byte first, the byte order of BMP fields.
void Put16(std::vector<uint8_t>& V, uint32_t X) {
  V.push_back(uint8_t(X));
  V.push_back(uint8_t(X >> 8));
}
void Put32(std::vector<uint8_t>& V, uint32_t X) {
  Put16(V, X & 0xFFFF);
  Put16(V, X >> 16);
}

// A BMP file around an info header; Offset 0 means "right after the table".
std::vector<uint8_t> InfoBmp(int W, int H, int Bpp, int Compression, const std::vector<uint8_t>& Extra,
                             const std::vector<uint8_t>& Pixels, uint32_t Offset = 0) {
  // The layout is a 14-byte file header, a 40-byte info header, Extra (channel masks or palette),
  // filler and then the pixels. A given Offset must not be less than 54 + Extra.size(), or the
  // pixels would start later than the header says.
  std::vector<uint8_t> V = {'B', 'M'};
  uint32_t Off = Offset ? Offset : 14 + 40 + static_cast<uint32_t>(Extra.size());
  Put32(V, Off + static_cast<uint32_t>(Pixels.size()));
  Put32(V, 0);
  Put32(V, Off);
  Put32(V, 40);
  Put32(V, uint32_t(W));
  // A negative H is stored in two's complement, which in a BMP marks the rows as top-down.
  Put32(V, uint32_t(H));
  Put16(V, 1);
  Put16(V, Bpp);
  Put32(V, Compression);
  Put32(V, static_cast<uint32_t>(Pixels.size()));
  // These four fields are the two resolutions, the number of colours used and the number of
  // important ones. Zero colours used means a full table for the depth, so indexed callers pass
  // 256 or 16 entries.
  Put32(V, 0);
  Put32(V, 0);
  Put32(V, 0);
  Put32(V, 0);
  V.insert(V.end(), Extra.begin(), Extra.end());
  while (V.size() < Off) V.push_back(0xEE);
  V.insert(V.end(), Pixels.begin(), Pixels.end());
  return V;
}

std::vector<uint8_t> GreyTable(int N) {
  std::vector<uint8_t> T;
  for (int I = 0; I < N; ++I) T.insert(T.end(), {uint8_t(I), uint8_t(I), uint8_t(I), 0});
  return T;
}

void Load(TDIB& D, const std::vector<uint8_t>& Bytes) {
  TMemoryStream M(Bytes.data(), static_cast<int64_t>(Bytes.size()));
  D.LoadFromStream(M);
}

std::string Temp(const std::string& Name) { return testing::TempDir() + "dibtest_" + Name; }

std::vector<uint8_t> Bytes(TMemoryStream& M) { return std::vector<uint8_t>(M.Memory(), M.Memory() + M.GetSize()); }

}  // namespace

TEST(DibFiles, BmpRoundTripEveryDepth) {
  for (int Bpp : {1, 4, 8, 16, 24, 32}) {
    TDIB D(13, 5, Bpp, true);
    Noise(D, Bpp);
    if (Bpp <= 8) {
      for (int I = 0; I < (1 << Bpp); ++I) TDIBTestPeer::Image(D)->ColorTable[I] = TRGBQuad{uint8_t(I * 3), uint8_t(I), 7, 0};
      // The entries were written straight into the storage, so the table in its header has to be
      // brought in line before saving.
      TDIBTestPeer::Image(D)->SyncHeaderColorTable();
    }
    TMemoryStream M;
    D.SaveToStream(M);
    EXPECT_EQ(M.GetSize(), 14 + D.Image()->HeaderSize + D.ImageSize());
    uint32_t Size, Off;
    std::memcpy(&Size, M.Memory() + 2, 4);
    std::memcpy(&Off, M.Memory() + 10, 4);
    EXPECT_EQ(Size, uint32_t(M.GetSize()));
    EXPECT_EQ(Off, uint32_t(14 + D.Image()->HeaderSize));
    M.SetPosition(0);
    TDIB E;
    E.LoadFromStream(M);
    ASSERT_EQ(E.Width(), 13);
    ASSERT_EQ(E.Height(), 5);
    ASSERT_EQ(E.BitCount(), Bpp);
    for (int Y = 0; Y < 5; ++Y) {
      // Compare the used bits only: padding is not picture.
      const int Bits = 13 * Bpp;
      // At 1 bit a row has 13 used bits: one whole byte, then five bits compared under the mask
      // 0xF8. At 4 bits it has 52: six bytes and the mask 0xF0.
      ASSERT_EQ(0, std::memcmp(E.ScanLine(Y), D.ScanLine(Y), Bits / 8)) << Bpp;
      if (Bits % 8) {
        uint8_t Mask = uint8_t(0xFF << (8 - Bits % 8));
        ASSERT_EQ(E.ScanLine(Y)[Bits / 8] & Mask, D.ScanLine(Y)[Bits / 8] & Mask);
      }
    }
    // Four bytes for each of the 1 << Bpp entries.
    if (Bpp <= 8) { EXPECT_EQ(0, std::memcmp(E.Image()->ColorTable, D.Image()->ColorTable, 4 << Bpp)); }
    // And through a file.
    const std::string F = Temp("rt" + std::to_string(Bpp) + ".bmp");
    D.SaveToFile(F);
    TDIB G;
    G.LoadFromFile(F);
    EXPECT_EQ(G.BitCount(), Bpp);
    EXPECT_EQ(0, std::memcmp(G.ScanLine(4), D.ScanLine(4), 13 * Bpp / 8));
    std::remove(F.c_str());
  }
}

TEST(DibFiles, BottomUpRowsAndPixelOffset) {
  // 2 x 2, 24 bits, bottom-up: the first row in the file is the bottom one.
  std::vector<uint8_t> Px = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
  TDIB D;
  Load(D, InfoBmp(2, 2, 24, 0, {}, Px));
  // Each 6-byte row is padded to 8, so the second row starts at the 7. The vector named Px hides
  // the helper, hence the qualified call.
  EXPECT_EQ(kp::test::Px(D, 0, 1), 0x030201u);
  EXPECT_EQ(kp::test::Px(D, 1, 0), 0x0C0B0Au);
  // A gap before the pixels, announced by the file header.
  TDIB G;
  // Six filler bytes of 0xEE precede the pixels; a loader that ignored the offset field would read
  // those as colour.
  Load(G, InfoBmp(2, 2, 24, 0, {}, Px, 14 + 40 + 6));
  EXPECT_EQ(kp::test::Px(G, 0, 1), 0x030201u);
  // Converted to 32 bits: opaque everywhere.
  D.SetBitCount(32);
  for (int Y = 0; Y < 2; ++Y)
    for (int X = 0; X < 2; ++X) EXPECT_EQ(kp::test::Px(D, X, Y) >> 24, 0xFFu);
}

TEST(DibFiles, SixteenBitMasks) {
  std::vector<uint8_t> Masks;
  Put32(Masks, 0xF800);
  Put32(Masks, 0x07E0);
  Put32(Masks, 0x001F);
  std::vector<uint8_t> Px;
  Put16(Px, 0xF800);
  Put16(Px, 0x07E0);
  TDIB D;
  // Compression 3 announces channel masks after the header, here 5-6-5. Two 16-bit pixels fill
  // four bytes, so the row needs no padding.
  Load(D, InfoBmp(2, -1, 16, 3, Masks, Px));
  ASSERT_EQ(D.BitCount(), 16);
  EXPECT_EQ(D.Masks().GreenBits, 6);
  D.SetBitCount(24);
  EXPECT_EQ(kp::test::Px(D, 0, 0), 0xFF0000u);
  EXPECT_EQ(kp::test::Px(D, 1, 0), 0x00FF00u);
  // Without masks 16 bits are 5-5-5.
  std::vector<uint8_t> P2;
  Put16(P2, 0x7C00);
  // This second word is the padding of a one-pixel row to four bytes.
  Put16(P2, 0);
  TDIB E;
  Load(E, InfoBmp(1, 1, 16, 0, {}, P2));
  EXPECT_EQ(E.Masks().RedMask, 0x7C00u);
  E.SetBitCount(24);
  EXPECT_EQ(kp::test::Px(E, 0, 0), 0xFF0000u);
}

TEST(DibFiles, CoreHeader) {
  std::vector<uint8_t> V = {'B', 'M'};
  // The file size field is left at 0, so loading must not depend on it.
  Put32(V, 0);
  Put32(V, 0);
  Put32(V, 14 + 12 + 6);
  // This older header is 12 bytes long and has 16-bit width and height: 3 by 2, one plane, 1 bit.
  Put32(V, 12);
  Put16(V, 3);
  Put16(V, 2);
  Put16(V, 1);
  Put16(V, 1);
  V.insert(V.end(), {10, 20, 30, 40, 50, 60});  // two 3-byte entries, blue first
  V.insert(V.end(), {0x40, 0, 0, 0, 0xA0, 0, 0, 0});  // bottom row 010, top row 101
  TDIB D;
  Load(D, V);
  ASSERT_EQ(D.Width(), 3);
  ASSERT_EQ(D.BitCount(), 1);
  EXPECT_EQ(TDIBTestPeer::Image(D)->ColorTable[1].Blue, 40);
  EXPECT_EQ(TDIBTestPeer::Image(D)->ColorTable[1].Red, 60);
  D.SetBitCount(24);
  // The top row 101 starts with entry 1, stored as blue 40, green 50, red 60, which reads
  // 0x3C3228. The pixel beside it uses entry 0.
  EXPECT_EQ(kp::test::Px(D, 0, 0), 0x3C3228u);
  EXPECT_EQ(kp::test::Px(D, 1, 0), 0x1E140Au);
  EXPECT_EQ(kp::test::Px(D, 1, 1), 0x3C3228u);
}

TEST(DibFiles, RunLengthEncoded) {
  // RLE8, 6 x 2 bottom-up: bottom row 7 7 7 1 2 3, top row . . 9 9 . .
  std::vector<uint8_t> R8 = {3, 7, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 2, 0, 2, 9, 0, 1};
  TDIB D;
  // 3,7 repeats 7 three times. 0,3 copies the next three bytes, and a zero pads them to an even
  // count. 0,0 ends the row, 0,2,2,0 skips two pixels to the right, 2,9 writes two nines and 0,1
  // ends the picture.
  Load(D, InfoBmp(6, 2, 8, 1, GreyTable(256), R8));
  ASSERT_EQ(D.BitCount(), 8);
  const uint8_t Top[6] = {0, 0, 9, 9, 0, 0}, Bottom[6] = {7, 7, 7, 1, 2, 3};
  for (int X = 0; X < 6; ++X) {
    EXPECT_EQ(D.ScanLine(0)[X], Top[X]) << X;
    EXPECT_EQ(D.ScanLine(1)[X], Bottom[X]) << X;
  }
  // RLE4, 8 x 1: a run of alternating nibbles, then an absolute run.
  std::vector<uint8_t> R4 = {5, 0xAB, 0, 3, 0x12, 0x30, 0, 1};
  TDIB E;
  // The run of five gives A B A B A and the absolute part adds 1 2 3, so the third byte is 0xA1,
  // half from each.
  Load(E, InfoBmp(8, 1, 4, 2, GreyTable(16), R4));
  ASSERT_EQ(E.BitCount(), 4);
  EXPECT_EQ(E.ScanLine(0)[0], 0xAB);
  EXPECT_EQ(E.ScanLine(0)[1], 0xAB);
  EXPECT_EQ(E.ScanLine(0)[2], 0xA1);
  EXPECT_EQ(E.ScanLine(0)[3], 0x23);
  // Runs past the edge are cut, never written outside.
  std::vector<uint8_t> Wild = {255, 1, 0, 2, 200, 200, 255, 3, 0, 255, 1};
  TDIB F;
  // The first run asks for 255 pixels in a row of 4, the skip goes far outside, and the last
  // absolute run promises 255 bytes but has one. Loading must still not raise.
  Load(F, InfoBmp(4, 2, 8, 1, GreyTable(256), Wild));
  EXPECT_EQ(F.ScanLine(1)[3], 1);
}

TEST(DibFiles, DamageRaisesAndKeepsTheSurface) {
  // Starts from a valid surface each time; the unchanged storage pointer shows that a failed load
  // did not replace the picture.
  auto Expect = [](const std::vector<uint8_t>& B) {
    TDIB D(2, 2, 32, true);
    const TDIBSharedImage* S = D.Image();
    try {
      Load(D, B);
      ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphic& E) {
      EXPECT_STREQ(E.what(), "DIB is invalid");
    }
    EXPECT_EQ(D.Image(), S);
  };
  // Two 6-byte rows, each padded to 8, make 16 bytes.
  std::vector<uint8_t> Good = InfoBmp(2, 2, 24, 0, {}, std::vector<uint8_t>(16, 1));
  std::vector<uint8_t> BadMagic = Good;
  BadMagic[0] = 'X';
  Expect(BadMagic);
  Expect({'B', 'M', 0, 0});                        // short file header
  Expect(std::vector<uint8_t>(Good.begin(), Good.end() - 1));  // pixels cut short
  std::vector<uint8_t> BigHeader = Good;
  BigHeader[14] = 108;                             // a header size we do not read
  Expect(BigHeader);
  std::vector<uint8_t> BadDepth = Good;
  // Byte 28 is the low byte of the depth: 14 for the file header plus 14 into the info header.
  BadDepth[28] = 7;
  Expect(BadDepth);
  // A width of zero is refused.
  Expect(InfoBmp(0, 2, 24, 0, {}, {}));
  Expect(InfoBmp(2, 2, 24, 1, {}, std::vector<uint8_t>(16)));  // RLE8 needs 8 bits
  // An empty stream changes nothing and raises nothing.
  TDIB D(2, 2, 32, true);
  TMemoryStream Empty;
  D.LoadFromStream(Empty);
  EXPECT_EQ(D.Width(), 2);
}

TEST(DibFiles, PngRoundTripsKeepColourAlphaAndDpi) {
  TDIB D(7, 4, 32, true);
  PremulNoise(D, 9);
  SetPx(D, 0, 0, 0xFF102030);
  SetPx(D, 1, 0, 0);
  TDIBTestPeer::SetDPIField(D, 144);
  TMemoryStream M;
  D.SaveToPNG(M);
  // The resolution chunk: 144 dpi is 5669 pixels per metre.
  std::vector<uint8_t> B = Bytes(M);
  // The signature (8) and the header chunk (25) end at byte 33. The resolution chunk takes 21
  // more, with its name at 37 and the horizontal value at 41, high byte first.
  ASSERT_GT(B.size(), 33u + 21u);
  EXPECT_EQ(0, std::memcmp(&B[37], "pHYs", 4));
  EXPECT_EQ((B[41] << 24) | (B[42] << 16) | (B[43] << 8) | B[44], 5669);
  M.SetPosition(0);
  TDIB E;
  E.LoadFromPNG(M);
  ASSERT_EQ(E.BitCount(), 32);
  EXPECT_EQ(E.DPI(), 144);
  EXPECT_EQ(kp::test::Px(E, 0, 0), 0xFF102030u);
  EXPECT_EQ(kp::test::Px(E, 1, 0), 0u);
  // PNG stores straight alpha, so colours are divided by alpha on saving and multiplied again on
  // loading; that rounding may cost one step.
  for (int Y = 0; Y < 4; ++Y)
    for (int X = 0; X < 7; ++X)
      for (int K = 0; K < 4; ++K)
        ASSERT_NEAR(E.PixelPtr(X, Y)[K], D.PixelPtr(X, Y)[K], 1) << X << "," << Y;
  // 24 bits exactly, through a file; low resolutions are saved as 96.
  TDIB F(5, 3, 24, true);
  Noise(F, 10);
  TDIBTestPeer::SetDPIField(F, 72);
  const std::string Name = Temp("rt.png");
  F.SaveToFile(Name);
  TDIB G;
  G.LoadFromFile(Name);
  std::remove(Name.c_str());
  ASSERT_EQ(G.BitCount(), 24);
  EXPECT_EQ(G.DPI(), 96);
  for (int Y = 0; Y < 3; ++Y) EXPECT_EQ(0, std::memcmp(G.ScanLine(Y), F.ScanLine(Y), 15));
  // Straight alpha stays straight when asked.
  TDIB S(1, 1, 32, true);
  SetPx(S, 0, 0, 0x80404040);  // premultiplied: straight 0x80808080
  TMemoryStream M2;
  S.SaveToPNG(M2);
  M2.SetPosition(0);
  TDIB T;
  // Must be set before loading, since it decides whether the loader multiplies the colours by
  // alpha.
  T.SetPremultipliedAlpha(false);
  T.LoadFromPNG(M2);
  // Saving computes 0x40 * 255 / 0x80 = 127.5, which is stored as 127 = 0x7F.
  EXPECT_EQ(kp::test::Px(T, 0, 0), 0x807F7F7Fu);
}

TEST(DibFiles, PngGreyLosesItsAlpha) {
  const uint8_t GA[4] = {100, 10, 200, 255};  // two grey + alpha pixels
  std::vector<uint8_t> Png;
  stbi_write_png_to_func([](void* C, void* D, int N) {
    auto* V = static_cast<std::vector<uint8_t>*>(C);
    // Appending keeps the result whole even if the writer delivers it in several pieces.
    V->insert(V->end(), static_cast<uint8_t*>(D), static_cast<uint8_t*>(D) + N);
  }, &Png, 2, 1, 2, GA, 4);
  TMemoryStream M(Png.data(), static_cast<int64_t>(Png.size()));
  TDIB D;
  D.LoadFromPNG(M);
  ASSERT_EQ(D.BitCount(), 24);
  // Grey 100 is 0x64 in each channel: the alpha of 10 is dropped, not blended in.
  EXPECT_EQ(kp::test::Px(D, 0, 0), 0x646464u);
  EXPECT_EQ(kp::test::Px(D, 1, 0), 0xC8C8C8u);
  EXPECT_EQ(D.DPI(), 96);
}

namespace {

std::vector<uint8_t> Tga(int W, int H, int Bpp, bool TopDown, const std::vector<uint8_t>& Px, int Type = 2) {
  std::vector<uint8_t> V(18, 0);
  // The loader has to skip these three bytes, which follow the 18-byte header, to find the pixels.
  V[0] = 3;  // identification field
  // Type 2 is uncompressed true colour; 1 is colour-mapped and 10 is run-length encoded.
  V[2] = uint8_t(Type);
  V[12] = uint8_t(W);
  V[13] = uint8_t(W >> 8);
  V[14] = uint8_t(H);
  V[15] = uint8_t(H >> 8);
  V[16] = uint8_t(Bpp);
  // Bit 0x20 puts the first stored row at the top; without it the rows run from the bottom up.
  V[17] = TopDown ? 0x20 : 0;
  V.insert(V.end(), {'i', 'd', '!'});
  V.insert(V.end(), Px.begin(), Px.end());
  return V;
}

void LoadTga(TDIB& D, const std::vector<uint8_t>& B) {
  TMemoryStream M(B.data(), static_cast<int64_t>(B.size()));
  D.LoadFromTGA(M);
}

}  // namespace

TEST(DibFiles, TgaTrueColour) {
  struct Case {
    int Bpp;
    bool TopDown;
  } Cases[] = {{24, false}, {24, true}, {32, false}, {32, true}, {16, true}, {15, false}};
  for (const Case& C : Cases) {
    // 15 bits round up to two bytes, so that picture loads as a 16-bit surface.
    const int B = (C.Bpp + 7) / 8;
    std::vector<uint8_t> Px(static_cast<size_t>(2 * 2 * B));
    for (size_t I = 0; I < Px.size(); ++I) Px[I] = uint8_t(I * 17 + 1);
    if (C.Bpp == 32)
      for (size_t I = 3; I < Px.size(); I += 4) Px[I] = 255;  // opaque: premultiplying changes nothing
    TDIB D;
    LoadTga(D, Tga(2, 2, C.Bpp, C.TopDown, Px));
    ASSERT_EQ(D.BitCount(), B * 8) << C.Bpp;
    const int FirstRow = C.TopDown ? 0 : 1;
    EXPECT_EQ(0, std::memcmp(D.ScanLine(FirstRow), Px.data(), 2 * B)) << C.Bpp;
    EXPECT_EQ(0, std::memcmp(D.ScanLine(1 - FirstRow), Px.data() + 2 * B, 2 * B)) << C.Bpp;
  }
  // 32-bit alpha is premultiplied after loading.
  TDIB A;
  LoadTga(A, Tga(1, 1, 32, false, {200, 100, 50, 128}));
  // Each colour becomes c * 128 / 255: 200 gives 100 (0x64), 100 gives 50 (0x32) and 50 gives 25
  // (0x19).
  EXPECT_EQ(kp::test::Px(A, 0, 0), 0x80193264u);
  // Compressed or colour-mapped types and short files are refused.
  for (auto Bad : {Tga(1, 1, 24, false, {1, 2, 3}, 10), Tga(1, 1, 24, false, {1, 2, 3}, 1),
                   Tga(2, 2, 24, false, {1, 2, 3}), Tga(1, 1, 8, false, {1})}) {
    TDIB D;
    EXPECT_THROW(LoadTga(D, Bad), EInvalidGraphic);
    EXPECT_TRUE(D.Empty());
  }
}

TEST(DibFiles, ByExtension) {
  TDIB D(3, 2, 24, true);
  Noise(D, 12);
  // The mixed case shows that the extension is matched without regard to it.
  for (const char* Ext : {".bmp", ".DIB", ".Png"}) {
    const std::string Name = Temp(std::string("ext") + Ext);
    D.SaveToFile(Name);
    TDIB E;
    E.LoadFromFile(Name);
    std::remove(Name.c_str());
    ASSERT_EQ(E.Width(), 3) << Ext;
    // Nine bytes are the three pixels; the padding after them is not compared.
    EXPECT_EQ(0, std::memcmp(E.ScanLine(1), D.ScanLine(1), 9)) << Ext;
  }
  const std::string T = Temp("a.tga");
  std::vector<uint8_t> B = Tga(1, 1, 24, false, {9, 8, 7});
  FILE* F = std::fopen(T.c_str(), "wb");
  std::fwrite(B.data(), 1, B.size(), F);
  std::fclose(F);
  TDIB G;
  G.LoadFromFile(T);
  std::remove(T.c_str());
  // TGA pixels are stored blue first, so 9, 8, 7 reads as 0x070809.
  EXPECT_EQ(kp::test::Px(G, 0, 0), 0x070809u);
  TDIB H;
  EXPECT_THROW(H.LoadFromFile(Temp("x.unknown")), EInvalidGraphic);
  // The strip class is registered for ".dib" and clipboard format 8.
  EXPECT_NE(TPicture::FindFileFormat("dib"), nullptr);
  EXPECT_EQ(TPicture::FileFormatDescription("DIB"), "Device Independent Bitmap");
  EXPECT_NE(TPicture::FindClipboardFormat(8), nullptr);
}

TEST(DibFiles, FormPropertyBytes) {
  TDIB D(2, 2, 8, true);
  Noise(D, 13);
  TMemoryStream M;
  D.WriteData(M);
  // The property format leaves out the 14-byte file header that SaveToStream writes.
  EXPECT_EQ(M.GetSize(), D.Image()->HeaderSize + D.ImageSize());
  M.SetPosition(0);
  TDIB E;
  E.ReadData(M);
  EXPECT_EQ(E.BitCount(), 8);
  EXPECT_EQ(E.ScanLine(1)[1], D.ScanLine(1)[1]);
}

TEST(DibFiles, StreamStopsAtTheEndOfThePicture) {
  TDIB A(3, 2, 24, true), B(2, 5, 8, true);
  Noise(A, 30);
  Noise(B, 31);
  TMemoryStream M;
  A.SaveToStream(M);
  B.SaveToStream(M);
  M.SetPosition(0);
  TDIB C, D;
  // Each load must consume its picture exactly, row padding included. Otherwise the second would
  // not start at its own "BM" mark, or bytes would remain at the end.
  C.LoadFromStream(M);
  D.LoadFromStream(M);
  EXPECT_EQ(C.Width(), 3);
  EXPECT_EQ(D.Width(), 2);
  EXPECT_EQ(D.Height(), 5);
  EXPECT_EQ(D.ScanLine(4)[1], B.ScanLine(4)[1]);
  EXPECT_EQ(M.Remaining(), 0);
}
