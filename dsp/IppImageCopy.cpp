// Image copies between channel layouts, bordered copies and the pixel fill.
#include <cstdint>
#include <cstring>

#include "dsp/IppBuiltins.h"
#include "dsp/IppCheck.h"
#include "dsp/SimdMoves.h"

namespace kp {
namespace builtin {

namespace {

// The step counts bytes, not pixels, so rows may carry padding. It is widened to ptrdiff_t before
// the multiplication because the product can exceed an int on a 64-bit build: step 100000 at row
// 30000 is 3000000000 bytes.
inline const Ipp8u* Row(const Ipp8u* p, int step, int y) { return p + static_cast<ptrdiff_t>(step) * y; }
inline Ipp8u* Row(Ipp8u* p, int step, int y) { return p + static_cast<ptrdiff_t>(step) * y; }

// Expands to several separate statements, so use it only at the top level of a function body;
// under an if without braces only the first check would be conditional.
#define KP_IPPI_COPY_ARGS(pSrc, srcStep, pDst, dstStep, roi) \
  KP_IPP_PTR2(pSrc, pDst);                                   \
  KP_IPP_ROI(roi);                                           \
  KP_IPP_STEP(srcStep);                                      \
  KP_IPP_STEP(dstStep)

// Works on bytes alone, so the one-, three- and four-channel entries share it and differ only in
// bpp, the bytes per pixel.
IppStatus CopyRows(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roi, int bpp) {
  KP_IPPI_COPY_ARGS(pSrc, srcStep, pDst, dstStep, roi);
  const size_t rowBytes = static_cast<size_t>(roi.width) * bpp;
  // Equal steps that match the row length mean there is no padding, so the image is one run: 640
  // pixels of 3 bytes with step 1920 and 480 rows go as 921600 bytes. With a step of 1924 this
  // path would overwrite the destination's padding, hence the row loop below.
  if (srcStep == dstStep && static_cast<size_t>(srcStep) == rowBytes) {
    simd::CopyBytes(pSrc, pDst, rowBytes * roi.height);
    return ippStsNoErr;
  }
  for (int y = 0; y < roi.height; ++y) simd::CopyBytes(Row(pSrc, srcStep, y), Row(pDst, dstStep, y), rowBytes);
  return ippStsNoErr;
}

// Copies channel c of every source pixel (sc channels apart) to channel c of
// the destination pixel (dc apart), for c < n.
IppStatus CopyChannels(const Ipp8u* pSrc, int srcStep, int sc, Ipp8u* pDst, int dstStep, int dc,
                       int n, IppiSize roi) {
  KP_IPPI_COPY_ARGS(pSrc, srcStep, pDst, dstStep, roi);
  for (int y = 0; y < roi.height; ++y) {
    const Ipp8u* s = Row(pSrc, srcStep, y);
    Ipp8u* d = Row(pDst, dstStep, y);
    // Each pointer advances by its own pixel size, and destination channels from n up keep their
    // old bytes. With sc 1, dc 4 and n 1, source byte 5 lands at destination offset 20.
    for (int x = 0; x < roi.width; ++x, s += sc, d += dc)
      for (int c = 0; c < n; ++c) d[c] = s[c];
  }
  return ippStsNoErr;
}

// The source row and its left and right bands; fill(x) gives the byte of a
// band pixel for channel c.
IppStatus CopyBorder(const Ipp8u* pSrc, int srcStep, IppiSize srcRoi, Ipp8u* pDst, int dstStep,
                     IppiSize dstRoi, int top, int left, const Ipp8u* value, int ch) {
  KP_IPP_PTR2(pSrc, pDst);
  KP_IPP_ROI(srcRoi);
  KP_IPP_ROI(dstRoi);
  KP_IPP_STEP(srcStep);
  KP_IPP_STEP(dstStep);
  // The caller gives only the top and left bands; right and bottom are whatever remains, and this
  // test keeps them from going negative. A 100-pixel source with left 10 needs a destination at
  // least 110 wide; at 120 the right band is 10.
  if (top < 0 || left < 0 || dstRoi.width < srcRoi.width + left || dstRoi.height < srcRoi.height + top)
    return ippStsSizeErr;
  const int right = dstRoi.width - srcRoi.width - left;
  for (int y = 0; y < dstRoi.height; ++y) {
    int sy = y - top;
    // Must be taken before sy is clamped, since afterwards every row would look inside.
    const bool inside = sy >= 0 && sy < srcRoi.height;
    // Clamping picks the nearest source row. With top 2, source height 3 and destination height 7,
    // rows 0 to 6 read source rows 0, 0, 0, 1, 2, 2, 2.
    sy = sy < 0 ? 0 : (sy >= srcRoi.height ? srcRoi.height - 1 : sy);
    const Ipp8u* s = Row(pSrc, srcStep, sy);
    Ipp8u* d = Row(pDst, dstStep, y);
    // Only the constant border takes this shortcut. When replicating, rows above and below go
    // through the normal path with the clamped row, which also fills the corners from the source's
    // corner pixels.
    if (value && !inside) {
      for (int x = 0; x < dstRoi.width; ++x)
        for (int c = 0; c < ch; ++c) d[x * ch + c] = value[c];
      continue;
    }
    // A null value selects replication: the side bands then repeat the first and last pixels of
    // the row, for width 5 and 3 channels at offsets 0 and 12.
    const Ipp8u* first = value ? value : s;
    const Ipp8u* last = value ? value : s + (srcRoi.width - 1) * ch;
    for (int x = 0; x < left; ++x)
      for (int c = 0; c < ch; ++c) d[x * ch + c] = first[c];
    std::memmove(d + left * ch, s, static_cast<size_t>(srcRoi.width) * ch);
    Ipp8u* r = d + (left + srcRoi.width) * ch;
    for (int x = 0; x < right; ++x)
      for (int c = 0; c < ch; ++c) r[x * ch + c] = last[c];
  }
  return ippStsNoErr;
}

}  // namespace

IppStatus IPP_CALL ippiCopy_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize) {
  return CopyRows(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}

IppStatus IPP_CALL ippiCopy_8u_C4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize) {
  return CopyRows(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}

IppStatus IPP_CALL ippiCopyManaged_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep,
                                         IppiSize roiSize, int flags) {
  return CopyRows(pSrc, srcStep, pDst, dstStep, roiSize, 1);
}

IppStatus IPP_CALL ippiCopy_8u_C1C4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep,
                                    IppiSize roiSize) {
  // The caller selects the channel by offsetting pDst: passing the pixel base plus 3 fills the
  // fourth channel and leaves the other three alone.
  return CopyChannels(pSrc, srcStep, 1, pDst, dstStep, 4, 1, roiSize);
}

// Three-byte pixels go four at a time through three 32-bit words.
IppStatus IPP_CALL ippiCopy_8u_C3AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep,
                                     IppiSize roiSize) {
  KP_IPPI_COPY_ARGS(pSrc, srcStep, pDst, dstStep, roiSize);
  for (int y = 0; y < roiSize.height; ++y) {
    const Ipp8u* s = Row(pSrc, srcStep, y);
    Ipp8u* d = Row(pDst, dstStep, y);
    int x = 0;
    // The bound keeps the 12-byte read and 16-byte write within the row; a width of 10 takes two
    // passes and leaves two pixels to the loop below.
    for (; x + 4 <= roiSize.width; x += 4, s += 12, d += 16) {
      uint32_t w[3], p[4];
      std::memcpy(w, s, 12);
      // The destination is loaded first because whole words are stored back, and each fourth byte
      // must keep its value.
      std::memcpy(p, d, 16);
      const uint32_t a = 0xFF000000u, c = 0x00FFFFFFu;
      p[0] = (p[0] & a) | (w[0] & c);
      // The shifts rely on little-endian words. Pixel 1 is source bytes 3 to 5: byte 3 is the top
      // of w[0], bytes 4 and 5 the low half of w[1].
      p[1] = (p[1] & a) | (w[0] >> 24) | ((w[1] & 0xFFFFu) << 8);
      p[2] = (p[2] & a) | (w[1] >> 16) | ((w[2] & 0xFFu) << 16);
      p[3] = (p[3] & a) | (w[2] >> 8);
      std::memcpy(d, p, 16);
    }
    for (; x < roiSize.width; ++x, s += 3, d += 4) {
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
    }
  }
  return ippStsNoErr;
}

IppStatus IPP_CALL ippiCopy_8u_AC4C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep,
                                     IppiSize roiSize) {
  KP_IPPI_COPY_ARGS(pSrc, srcStep, pDst, dstStep, roiSize);
  for (int y = 0; y < roiSize.height; ++y) {
    const Ipp8u* s = Row(pSrc, srcStep, y);
    Ipp8u* d = Row(pDst, dstStep, y);
    int x = 0;
    for (; x + 4 <= roiSize.width; x += 4, s += 16, d += 12) {
      uint32_t p[4], w[3];
      std::memcpy(p, s, 16);
      // Packs the colour bytes, again in little-endian order: w[0] takes source bytes 0, 1, 2, 4,
      // w[1] takes 5, 6, 8, 9 and w[2] takes 10, 12, 13, 14. Bytes 3, 7, 11 and 15 are masked or
      // shifted out.
      w[0] = (p[0] & 0x00FFFFFFu) | (p[1] << 24);
      w[1] = ((p[1] >> 8) & 0xFFFFu) | (p[2] << 16);
      w[2] = ((p[2] >> 16) & 0xFFu) | (p[3] << 8);
      std::memcpy(d, w, 12);
    }
    for (; x < roiSize.width; ++x, s += 4, d += 3) {
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
    }
  }
  return ippStsNoErr;
}

IppStatus IPP_CALL ippiCopyConstBorder_8u_C3R(const Ipp8u* pSrc, int srcStep, IppiSize srcRoiSize,
                                             Ipp8u* pDst, int dstStep, IppiSize dstRoiSize,
                                             int topBorderHeight, int leftBorderWidth,
                                             const Ipp8u value[3]) {
  // Checked here because CopyBorder reads a null value as a request to replicate edges, so it
  // could not report the error itself.
  KP_IPP_PTR(value);
  return CopyBorder(pSrc, srcStep, srcRoiSize, pDst, dstStep, dstRoiSize, topBorderHeight,
                    leftBorderWidth, value, 3);
}

IppStatus IPP_CALL ippiCopyConstBorder_8u_C4R(const Ipp8u* pSrc, int srcStep, IppiSize srcRoiSize,
                                             Ipp8u* pDst, int dstStep, IppiSize dstRoiSize,
                                             int topBorderHeight, int leftBorderWidth,
                                             const Ipp8u value[4]) {
  KP_IPP_PTR(value);
  return CopyBorder(pSrc, srcStep, srcRoiSize, pDst, dstStep, dstRoiSize, topBorderHeight,
                    leftBorderWidth, value, 4);
}

IppStatus IPP_CALL ippiCopyReplicateBorder_8u_C3R(const Ipp8u* pSrc, int srcStep, IppiSize srcRoiSize,
                                                 Ipp8u* pDst, int dstStep, IppiSize dstRoiSize,
                                                 int topBorderHeight, int leftBorderWidth) {
  // The null value makes CopyBorder repeat the source's edge pixels.
  return CopyBorder(pSrc, srcStep, srcRoiSize, pDst, dstStep, dstRoiSize, topBorderHeight,
                    leftBorderWidth, nullptr, 3);
}

IppStatus IPP_CALL ippiCopyReplicateBorder_8u_C4R(const Ipp8u* pSrc, int srcStep, IppiSize srcRoiSize,
                                                 Ipp8u* pDst, int dstStep, IppiSize dstRoiSize,
                                                 int topBorderHeight, int leftBorderWidth) {
  return CopyBorder(pSrc, srcStep, srcRoiSize, pDst, dstStep, dstRoiSize, topBorderHeight,
                    leftBorderWidth, nullptr, 4);
}

IppStatus IPP_CALL ippiSet_8u_C3R(const Ipp8u value[3], Ipp8u* pDst, int dstStep, IppiSize roiSize) {
  KP_IPP_PTR2(value, pDst);
  KP_IPP_ROI(roiSize);
  KP_IPP_STEP(dstStep);
  // One row of the pattern, then byte copies of it.
  Ipp8u* first = pDst;
  // A three-byte pattern cannot be filled bytewise with one value, so row 0 is built pixel by
  // pixel and must be complete before it serves as the source below.
  for (int x = 0; x < roiSize.width; ++x)
    for (int c = 0; c < 3; ++c) first[x * 3 + c] = value[c];
  // Starts at 1 because row 0 is the template; an image one row high is already done.
  for (int y = 1; y < roiSize.height; ++y)
    simd::CopyBytes(first, Row(pDst, dstStep, y), static_cast<size_t>(roiSize.width) * 3);
  return ippStsNoErr;
}

}  // namespace builtin
}  // namespace kp
