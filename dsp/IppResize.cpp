// Resampling with square pixels. A destination pixel (i, j) covers the square
// [i, i+1) x [j, j+1); its centre maps back to the source point
// ((i + 0.5 - xShift) / xFactor, (j + 0.5 - yShift) / yFactor). Only
// destination pixels of dstRoi whose centre maps into srcRoi are written;
// only pixels of srcRoi (cut to the image) are read, edges repeating.
//
// The filter is separable: per axis a table of source taps and weights for
// every destination column (row); rows are filtered horizontally into float
// lines, then combined vertically.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "dsp/IppBuiltins.h"
#include "dsp/IppCheck.h"

namespace kp {
namespace builtin {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Taps of one axis: destination index DstFirst + k takes Count[k] source
// indexes and weights from position Start[k] of Index and Weight (indexes
// already clamped into the ROI, so edge indexes may repeat).
struct AxisTaps {
  int DstFirst = 0, DstCount = 0;
  std::vector<int> Count, Start;
  std::vector<int> Index;
  std::vector<float> Weight;
};

double Lanczos3(double x) {
  x = std::fabs(x);
  if (x < 1e-9) return 1.0;
  if (x >= 3.0) return 0.0;
  const double px = kPi * x;
  return 3.0 * std::sin(px) * std::sin(px / 3.0) / (px * px);
}

double Cubic(double x) {  // Catmull-Rom
  x = std::fabs(x);
  if (x < 1.0) return (1.5 * x - 2.5) * x * x + 1.0;
  if (x < 2.0) return ((-0.5 * x + 2.5) * x - 4.0) * x + 2.0;
  return 0.0;
}

int BaseMode(int interpolation) { return interpolation & 0xFFFF; }

bool KnownMode(int mode) {
  return mode == IPPI_INTER_NN || mode == IPPI_INTER_LINEAR || mode == IPPI_INTER_CUBIC ||
         mode == IPPI_INTER_SUPER || mode == IPPI_INTER_LANCZOS;
}

// lo..hi: the source ROI on this axis (cut to the image), dLo..dHi the
// destination ROI. Returns false when no destination pixel maps inside.
bool BuildAxis(int lo, int hi, int dLo, int dHi, double factor, double shift, int mode, AxisTaps& t) {
  // Destination centres c = i + 0.5 with lo <= (c - shift) / factor < hi.
  const double cLo = factor * lo + shift, cHi = factor * hi + shift;
  auto clampD = [dLo, dHi](double v) { return v < dLo - 1.0 ? dLo - 1.0 : (v > dHi ? double(dHi) : v); };
  int first = static_cast<int>(std::max<double>(dLo, clampD(std::ceil(cLo - 0.5))));
  int last = static_cast<int>(std::min<double>(dHi - 1, clampD(std::ceil(cHi - 0.5) - 1)));
  // The estimate may be off by one either way through rounding; settle it
  // with the exact test of the mapping.
  auto inside = [=](int i) {
    const double c = (i + 0.5 - shift) / factor;
    return c >= lo && c < hi;
  };
  while (first > dLo && inside(first - 1)) --first;
  while (first <= last && !inside(first)) ++first;
  while (last < dHi - 1 && inside(last + 1)) ++last;
  while (first <= last && !inside(last)) --last;
  if (first > last) return false;
  t.DstFirst = first;
  t.DstCount = last - first + 1;
  auto clampIndex = [lo, hi](int i) { return i < lo ? lo : (i >= hi ? hi - 1 : i); };
  for (int i = first; i <= last; ++i) {
    const double centre = (i + 0.5 - shift) / factor;  // continuous source coordinate
    const int start = static_cast<int>(t.Index.size());
    auto add = [&](int index, double w) {
      t.Index.push_back(clampIndex(index));
      t.Weight.push_back(static_cast<float>(w));
    };
    if (mode == IPPI_INTER_NN) {
      add(static_cast<int>(std::floor(centre)), 1.0);
    } else if (mode == IPPI_INTER_SUPER) {
      // Exact area average over the footprint of the destination pixel.
      double a = std::max<double>(lo, (i - shift) / factor), b = std::min<double>(hi, (i + 1 - shift) / factor);
      double total = 0;
      int i0 = static_cast<int>(std::floor(a));
      for (int s = i0; s < b; ++s) {
        double w = std::min<double>(b, s + 1) - std::max<double>(a, s);
        if (w > 0) {
          add(s, w);
          total += w;
        }
      }
      if (total <= 0) {
        add(static_cast<int>(std::floor(centre)), 1.0);
        total = 1;
      }
      for (size_t k = start; k < t.Weight.size(); ++k) t.Weight[k] = static_cast<float>(t.Weight[k] / total);
    } else {
      const double x = centre - 0.5;  // in source index units
      const int radius = mode == IPPI_INTER_LINEAR ? 1 : mode == IPPI_INTER_CUBIC ? 2 : 3;
      const int base = static_cast<int>(std::floor(x));
      double total = 0;
      double w[6];
      int n = 0;
      for (int s = base - radius + 1; s <= base + radius; ++s, ++n) {
        double d = x - s;
        w[n] = mode == IPPI_INTER_LINEAR ? std::max(0.0, 1.0 - std::fabs(d))
               : mode == IPPI_INTER_CUBIC ? Cubic(d)
                                          : Lanczos3(d);
        total += w[n];
      }
      n = 0;
      for (int s = base - radius + 1; s <= base + radius; ++s, ++n)
        if (w[n] != 0.0) add(s, w[n] / total);
    }
    t.Start.push_back(start);
    t.Count.push_back(static_cast<int>(t.Index.size()) - start);
  }
  return true;
}

IppStatus Resize(const Ipp8u* pSrc, IppiSize srcSize, int srcStep, IppiRect srcRoi, Ipp8u* pDst,
                 int dstStep, IppiRect dstRoi, double xFactor, double yFactor, double xShift,
                 double yShift, int interpolation, const Ipp8u* pBuffer, int ch) {
  KP_IPP_PTR2(pSrc, pDst);
  KP_IPP_PTR(pBuffer);
  KP_IPP_ROI(srcSize);
  KP_IPP_ROI(srcRoi);
  KP_IPP_ROI(dstRoi);
  KP_IPP_STEP(srcStep);
  KP_IPP_STEP(dstStep);
  if (!(xFactor > 0) || !(yFactor > 0) || !std::isfinite(xFactor) || !std::isfinite(yFactor))
    return ippStsResizeFactorErr;
  if (!std::isfinite(xShift) || !std::isfinite(yShift)) return ippStsBadArgErr;
  const int mode = BaseMode(interpolation);
  if (!KnownMode(mode)) return ippStsInterpolationErr;
  // The readable source: the ROI cut to the image.
  const int x0 = std::max(srcRoi.x, 0), y0 = std::max(srcRoi.y, 0);
  const int x1 = static_cast<int>(std::min<int64_t>(int64_t(srcRoi.x) + srcRoi.width, srcSize.width));
  const int y1 = static_cast<int>(std::min<int64_t>(int64_t(srcRoi.y) + srcRoi.height, srcSize.height));
  if (x0 >= x1 || y0 >= y1) return ippStsNoOperation;
  if (dstRoi.x < 0 || dstRoi.y < 0) return ippStsSizeErr;
  try {
    AxisTaps tx, ty;
    if (!BuildAxis(x0, x1, dstRoi.x, dstRoi.x + dstRoi.width, xFactor, xShift, mode, tx) ||
        !BuildAxis(y0, y1, dstRoi.y, dstRoi.y + dstRoi.height, yFactor, yShift, mode, ty))
      return ippStsNoErr;  // nothing of the destination ROI maps into the source
    // Horizontally filtered source rows, made on demand in a ring that holds
    // the widest window of source rows one destination row needs (windows
    // only move down, so a row is never needed again once it drops out).
    int span = 1;
    for (int k = 0; k < ty.DstCount; ++k) {
      const int* idx = &ty.Index[ty.Start[k]];
      const auto mm = std::minmax_element(idx, idx + ty.Count[k]);
      span = std::max(span, *mm.second - *mm.first + 1);
    }
    const int lineLen = tx.DstCount * ch;
    std::vector<float> lines(static_cast<size_t>(span) * lineLen);
    std::vector<int> held(span, -1);
    std::vector<float> acc(lineLen);
    auto line = [&](int sy) -> const float* {
      const int slot = sy % span;
      float* l = &lines[static_cast<size_t>(slot) * lineLen];
      if (held[slot] != sy) {
        held[slot] = sy;
        const Ipp8u* s = pSrc + static_cast<ptrdiff_t>(srcStep) * sy;
        for (int k = 0; k < tx.DstCount; ++k) {
          float v[4] = {0, 0, 0, 0};
          for (int n = 0; n < tx.Count[k]; ++n) {
            const Ipp8u* p = s + tx.Index[tx.Start[k] + n] * ch;
            const float w = tx.Weight[tx.Start[k] + n];
            for (int c = 0; c < ch; ++c) v[c] += w * p[c];
          }
          for (int c = 0; c < ch; ++c) l[k * ch + c] = v[c];
        }
      }
      return l;
    };
    for (int k = 0; k < ty.DstCount; ++k) {
      std::fill(acc.begin(), acc.end(), 0.0f);
      for (int n = 0; n < ty.Count[k]; ++n) {
        const float* l = line(ty.Index[ty.Start[k] + n]);
        const float w = ty.Weight[ty.Start[k] + n];
        for (int i = 0; i < lineLen; ++i) acc[i] += w * l[i];
      }
      Ipp8u* d = pDst + static_cast<ptrdiff_t>(dstStep) * (ty.DstFirst + k) + tx.DstFirst * ch;
      for (int i = 0; i < lineLen; ++i) {
        float v = acc[i] + 0.5f;
        d[i] = static_cast<Ipp8u>(v <= 0.0f ? 0 : (v >= 255.0f ? 255 : static_cast<int>(v)));
      }
    }
  } catch (const std::bad_alloc&) {
    return ippStsMemAllocErr;
  }
  return ippStsNoErr;
}

}  // namespace

IppStatus IPP_CALL ippiResizeSqrPixel_8u_C1R(const Ipp8u* pSrc, IppiSize srcSize, int srcStep,
                                            IppiRect srcRoi, Ipp8u* pDst, int dstStep,
                                            IppiRect dstRoi, double xFactor, double yFactor,
                                            double xShift, double yShift, int interpolation,
                                            Ipp8u* pBuffer) {
  return Resize(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi, xFactor, yFactor, xShift,
                yShift, interpolation, pBuffer, 1);
}

IppStatus IPP_CALL ippiResizeSqrPixel_8u_C3R(const Ipp8u* pSrc, IppiSize srcSize, int srcStep,
                                            IppiRect srcRoi, Ipp8u* pDst, int dstStep,
                                            IppiRect dstRoi, double xFactor, double yFactor,
                                            double xShift, double yShift, int interpolation,
                                            Ipp8u* pBuffer) {
  return Resize(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi, xFactor, yFactor, xShift,
                yShift, interpolation, pBuffer, 3);
}

IppStatus IPP_CALL ippiResizeSqrPixel_8u_C4R(const Ipp8u* pSrc, IppiSize srcSize, int srcStep,
                                            IppiRect srcRoi, Ipp8u* pDst, int dstStep,
                                            IppiRect dstRoi, double xFactor, double yFactor,
                                            double xShift, double yShift, int interpolation,
                                            Ipp8u* pBuffer) {
  return Resize(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi, xFactor, yFactor, xShift,
                yShift, interpolation, pBuffer, 4);
}

// Our resampler keeps its working memory to itself; the caller's buffer only
// has to exist, so a small fixed size is enough.
IppStatus IPP_CALL ippiResizeGetBufSize(IppiRect srcRoi, IppiRect dstRoi, int nChannel,
                                       int interpolation, int* pBufferSize) {
  KP_IPP_PTR(pBufferSize);
  KP_IPP_ROI(srcRoi);
  KP_IPP_ROI(dstRoi);
  if (nChannel != 1 && nChannel != 3 && nChannel != 4) return ippStsBadArgErr;
  if (!KnownMode(BaseMode(interpolation))) return ippStsInterpolationErr;
  *pBufferSize = 64;
  return ippStsNoErr;
}

}  // namespace builtin
}  // namespace kp
