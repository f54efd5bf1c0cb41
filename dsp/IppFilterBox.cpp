// In-place box filter. The window of every output pixel reaches outside the
// ROI, and the outputs overwrite inputs that later windows still need, so the
// source area (ROI plus the window's reach) is copied aside first.
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "dsp/IppBuiltins.h"
#include "dsp/IppCheck.h"

namespace kp {
namespace builtin {

namespace {

IppStatus FilterBox(Ipp8u* pSrcDst, int step, IppiSize roi, IppiSize mask, IppiPoint anchor, int ch) {
  KP_IPP_PTR(pSrcDst);
  KP_IPP_ROI(roi);
  KP_IPP_STEP(step);
  if (mask.width <= 0 || mask.height <= 0) return ippStsMaskSizeErr;
  if (anchor.x < 0 || anchor.x >= mask.width || anchor.y < 0 || anchor.y >= mask.height)
    return ippStsAnchorErr;
  if (int64_t(roi.width) + mask.width > (1 << 28) || int64_t(roi.height) + mask.height > (1 << 28))
    return ippStsSizeErr;
  const int areaW = roi.width + mask.width - 1, areaH = roi.height + mask.height - 1;
  const size_t rowBytes = static_cast<size_t>(areaW) * ch;
  const uint32_t count = static_cast<uint32_t>(mask.width) * static_cast<uint32_t>(mask.height);
  if (count > (1u << 24)) return ippStsMaskSizeErr;  // sums must fit 32 bits
  try {
    std::vector<Ipp8u> area(rowBytes * areaH);
    const Ipp8u* origin = pSrcDst - static_cast<ptrdiff_t>(step) * anchor.y - anchor.x * ch;
    for (int y = 0; y < areaH; ++y)
      std::memcpy(&area[rowBytes * y], origin + static_cast<ptrdiff_t>(step) * y, rowBytes);
    // Column sums over the window's height, moved down one row at a time.
    std::vector<uint32_t> column(rowBytes, 0);
    for (int y = 0; y < mask.height; ++y)
      for (size_t i = 0; i < rowBytes; ++i) column[i] += area[rowBytes * y + i];
    const uint32_t half = count / 2;
    for (int y = 0; y < roi.height; ++y) {
      if (y > 0)
        for (size_t i = 0; i < rowBytes; ++i)
          column[i] += area[rowBytes * (y + mask.height - 1) + i] - area[rowBytes * (y - 1) + i];
      Ipp8u* out = pSrcDst + static_cast<ptrdiff_t>(step) * y;
      for (int c = 0; c < ch; ++c) {
        uint32_t sum = 0;
        for (int k = 0; k < mask.width; ++k) sum += column[k * ch + c];
        for (int x = 0; x < roi.width; ++x) {
          if (x > 0) sum += column[(x + mask.width - 1) * ch + c] - column[(x - 1) * ch + c];
          // Mean rounded to nearest, ties to even.
          uint32_t q = sum / count, r = sum - q * count;
          if (r > half || (r == half && (count & 1) == 0 && (q & 1))) ++q;
          out[x * ch + c] = static_cast<Ipp8u>(q);
        }
      }
    }
  } catch (const std::bad_alloc&) {
    return ippStsMemAllocErr;
  }
  return ippStsNoErr;
}

}  // namespace

IppStatus IPP_CALL ippiFilterBox_8u_C3IR(Ipp8u* pSrcDst, int srcDstStep, IppiSize dstRoiSize,
                                        IppiSize maskSize, IppiPoint anchor) {
  return FilterBox(pSrcDst, srcDstStep, dstRoiSize, maskSize, anchor, 3);
}

IppStatus IPP_CALL ippiFilterBox_8u_C4IR(Ipp8u* pSrcDst, int srcDstStep, IppiSize dstRoiSize,
                                        IppiSize maskSize, IppiPoint anchor) {
  return FilterBox(pSrcDst, srcDstStep, dstRoiSize, maskSize, anchor, 4);
}

}  // namespace builtin
}  // namespace kp
