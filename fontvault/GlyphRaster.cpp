/*
 * Turns one glyph outline into four coverage bitmaps, one for each quarter-pixel pen position.
 * RasterGlyph scales the points, fills a single raster at four times the horizontal resolution,
 * then averages it down once per phase, so the fill is shared. Each phase image then goes through
 * vertical emboldening, the sharpness curve, the filter and the trim. Rows are Width bytes apart
 * until Trim sets Pitch. RasterParams::Curve has no initial value, so SetSharpness must run before
 * RasterGlyph reads it.
 */
#include "fontvault/GlyphRaster.h"

#include <algorithm>
#include <cmath>

#include "fontvault/QuickFontVaultAPI.h"
#include "fontvault/StbRasterBridge.h"

namespace qfv {
namespace {

// Two is the furthest a filter spreads ink: StrongShadow blurs by one pixel and shifts by one, and
// the glows grow by one on each side and blur by one. A filter with a longer reach needs a larger
// value.
constexpr int kMargin = 2;  // free pixels around a glyph for filters and shadows

uint8_t Clamp255(float v) { return uint8_t(v <= 0 ? 0 : v >= 255 ? 255 : int(v + 0.5f)); }

// Grows (or with a negative amount shrinks) ink along a line of samples by
// `amount` samples in total, half to each side: the maximum (minimum) over
// the shifted copies, the fractional end interpolated.
void Morph1D(const uint8_t* in, uint8_t* out, int n, int step, float amount) {
  bool grow = amount > 0;
  // The reach to each side is split into whole samples and a rest: amount 3 gives half 1.5, whole
  // 1 and frac 0.5.
  float half = std::fabs(amount) / 2;
  int whole = int(half);
  float frac = half - whole;
  for (int i = 0; i < n; ++i) {
    int best = in[i * step];
    for (int k = -whole; k <= whole; ++k) {
      int j = i + k;
      int v = j >= 0 && j < n ? in[j * step] : 0;
      best = grow ? std::max(best, v) : std::min(best, v);
    }
    // The ends of the window are blended between two samples. With amount 1, a zero next to a 200
    // becomes int(0 + 200 * 0.5 + 0.5) = 100.
    if (frac > 0) {
      for (int sgn = -1; sgn <= 1; sgn += 2) {
        int j0 = i + sgn * whole, j1 = i + sgn * (whole + 1);
        int a = j0 >= 0 && j0 < n ? in[j0 * step] : 0;
        int b = j1 >= 0 && j1 < n ? in[j1 * step] : 0;
        int v = int(a + (b - a) * frac + 0.5f);
        best = grow ? std::max(best, v) : std::min(best, v);
      }
    }
    out[i * step] = uint8_t(best);
  }
}

void MorphRows(std::vector<uint8_t>& img, int w, int h, float amount) {
  if (amount == 0) return;
  // Morph1D still reads neighbours after their output is written, so it can't work in place and
  // gets a copy.
  std::vector<uint8_t> src(img);
  for (int y = 0; y < h; ++y) Morph1D(&src[size_t(y) * w], &img[size_t(y) * w], w, 1, amount);
}
void MorphColumns(std::vector<uint8_t>& img, int w, int h, float amount) {
  if (amount == 0) return;
  std::vector<uint8_t> src(img);
  for (int x = 0; x < w; ++x) Morph1D(&src[size_t(x)], &img[size_t(x)], h, w, amount);
}

int At(const std::vector<uint8_t>& img, int w, int h, int x, int y) {
  return x >= 0 && y >= 0 && x < w && y < h ? img[size_t(y) * w + x] : 0;
}

std::vector<uint8_t> Blur3(const std::vector<uint8_t>& img, int w, int h) {
  std::vector<uint8_t> out(img.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The weights are 4 for the centre, 2 for the sides and 1 for the corners, 16 in total;
      // adding 8 rounds the division.
      int s = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) s += At(img, w, h, x + dx, y + dy) * (2 - std::abs(dx)) * (2 - std::abs(dy));
      out[size_t(y) * w + x] = uint8_t((s + 8) / 16);
    }
  return out;
}

// Each output pixel looks back by (dx, dy), so positive offsets move the image right and down. The
// gain may exceed 1, hence the clamp.
std::vector<uint8_t> Shifted(const std::vector<uint8_t>& img, int w, int h, int dx, int dy, float gain) {
  std::vector<uint8_t> out(img.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out[size_t(y) * w + x] = Clamp255(At(img, w, h, x - dx, y - dy) * gain);
  return out;
}

void ApplyFilter(const RasterParams& p, GlyphImage& g) {
  const int w = g.Width, h = g.Height;
  std::vector<uint8_t>& m = g.Mask;
  switch (p.Filter) {
    case QFV_FILTER_Sharper: {
      std::vector<uint8_t> src(m);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          int c = src[size_t(y) * w + x];
          int l = At(src, w, h, x - 1, y), r = At(src, w, h, x + 1, y);
          // Even areas keep their value, since 2 * c - l - r is 0 there. At an edge with l = c =
          // 200 and r = 0 the result is 260, clamped to 255.
          m[size_t(y) * w + x] = Clamp255(c + 0.3f * (2 * c - l - r));
        }
      break;
    }
    case QFV_FILTER_Smoother: {
      std::vector<uint8_t> src(m);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          m[size_t(y) * w + x] =
              uint8_t((At(src, w, h, x - 1, y) + 2 * src[size_t(y) * w + x] + At(src, w, h, x + 1, y) + 2) / 4);
      break;
    }
    case QFV_FILTER_Blur:
      m = Blur3(m, w, h);
      break;
    case QFV_FILTER_LightShadow:
      g.Back = Shifted(m, w, h, 1, 1, 0.4f);
      break;
    case QFV_FILTER_StrongShadow:
      g.Back = Shifted(Blur3(m, w, h), w, h, 1, 1, 0.75f * 1.4f);
      break;
    case QFV_FILTER_Glow:
    case QFV_FILTER_OutGlow: {
      // The halo is made from a copy at full strength; OutGlow dims the glyph itself only
      // afterwards, from 255 to 200.
      std::vector<uint8_t> halo(m);
      MorphRows(halo, w, h, 2);
      MorphColumns(halo, w, h, 2);
      halo = Blur3(halo, w, h);
      g.Back = Shifted(halo, w, h, 0, 0, p.Filter == QFV_FILTER_Glow ? 0.45f : 0.6f);
      if (p.Filter == QFV_FILTER_OutGlow)
        for (uint8_t& v : m) v = uint8_t(v * 200 / 255);
      break;
    }
    default:
      break;
  }
}

// Cuts the image down to the rows and columns that hold ink.
void Trim(GlyphImage& g) {
  // x1 stays at -1 when no pixel is set, which marks an empty image. Back counts as ink too, or a
  // shadow reaching past the glyph would be cut.
  int x0 = g.Width, x1 = -1, y0 = g.Height, y1 = -1;
  for (int y = 0; y < g.Height; ++y)
    for (int x = 0; x < g.Width; ++x) {
      size_t i = size_t(y) * g.Width + x;
      if (g.Mask[i] || (!g.Back.empty() && g.Back[i])) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
  if (x1 < 0) {
    g = GlyphImage();
    return;
  }
  // The pitch is the width rounded up to a multiple of 4: 5 columns take 8 bytes.
  int w = x1 - x0 + 1, h = y1 - y0 + 1, pitch = (w + 3) & ~3;
  std::vector<uint8_t> m(size_t(pitch) * h, 0), b(g.Back.empty() ? 0 : size_t(pitch) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      size_t from = size_t(y + y0) * g.Width + (x + x0), to = size_t(y) * pitch + x;
      m[to] = g.Mask[from];
      if (!b.empty()) b[to] = g.Back[from];
    }
  // Moving the origin by the removed columns and rows keeps the glyph in place. Width changes only
  // now because the copy above uses it as the source stride.
  g.Left += x0;
  g.Top += y0;
  g.Width = w;
  g.Height = h;
  g.Pitch = pitch;
  g.Mask.swap(m);
  g.Back.swap(b);
}

}  // namespace

// Fills the table with c^s / (c^s + (1 - c)^s), which leaves both ends fixed. With s = 1 each
// entry maps to itself; with s = 2, entry 64 becomes 26.
void RasterParams::SetSharpness(float s) {
  // The negated test also sends NaN to 0.05.
  if (!(s > 0.05f)) s = 0.05f;
  if (s > 20) s = 20;
  for (int i = 0; i < 256; ++i) {
    double c = i / 255.0;
    double a = std::pow(c, double(s)), b = std::pow(1 - c, double(s));
    Curve[i] = uint8_t(std::lround(255 * (a + b > 0 ? a / (a + b) : c)));
  }
}

namespace {

// An outline point in pixel space: x at kPhases times the resolution, y up.
struct PixelPoint {
  uint8_t Op;
  float X, Y, CX, CY;
};

// The outline scaled, slanted and, for glyph fonts, with its box snapped to
// whole pixels; false when a coordinate is not finite.
bool ToPixelSpace(const std::vector<OutlinePoint>& outline, const RasterParams& p, std::vector<PixelPoint>& pts) {
  pts.clear();
  pts.reserve(outline.size());
  float minY = 1e30f, maxY = -1e30f;
  for (const OutlinePoint& o : outline) {
    PixelPoint f{o.Op, 0, o.Y * p.ScaleY, 0, o.CY * p.ScaleY};
    // The slant uses the scaled y before any snapping.
    f.X = (o.X * p.ScaleX + p.Shear * f.Y) * kPhases;
    f.CX = (o.CX * p.ScaleX + p.Shear * f.CY) * kPhases;
    if (!std::isfinite(f.X) || !std::isfinite(f.Y) || !std::isfinite(f.CX) || !std::isfinite(f.CY)) return false;
    minY = std::min(minY, f.Y);
    maxY = std::max(maxY, f.Y);
    pts.push_back(f);
  }
  if (p.SnapGlyphBox && maxY > minY) {
    // Stretches the box linearly onto whole rows: minY 0.3 and maxY 9.6 go to 0 and 10, so k is 10
    // / 9.3. Edges that round to the same row are set one pixel apart.
    float lo = std::floor(minY + 0.5f), hi = std::floor(maxY + 0.5f);
    if (hi <= lo) hi = lo + 1;
    float k = (hi - lo) / (maxY - minY);
    for (PixelPoint& f : pts) {
      f.Y = lo + (f.Y - minY) * k;
      f.CY = lo + (f.CY - minY) * k;
    }
  }
  return true;
}

// The coverage at kPhases times the horizontal resolution: columns
// [X0, X0 + W), rows (y down) [Top, Top + H).
struct HiResRaster {
  int X0 = 0, W = 0, Top = 0, H = 0;
  std::vector<uint8_t> Cover;
};

// False for an outline beyond any sane glyph size or too large for the
// rasteriser's 16-bit coordinates.
bool RasterHiRes(const std::vector<PixelPoint>& pts, const RasterParams& p, HiResRaster& r) {
  float bx0 = 1e30f, bx1 = -1e30f, by0 = 1e30f, by1 = -1e30f;
  for (const PixelPoint& f : pts) {
    // A curve's control point bounds it as well.
    const bool curve = f.Op == OutlineQuad;
    bx0 = std::min({bx0, f.X, curve ? f.CX : f.X});
    bx1 = std::max({bx1, f.X, curve ? f.CX : f.X});
    by0 = std::min({by0, f.Y, curve ? f.CY : f.Y});
    by1 = std::max({by1, f.Y, curve ? f.CY : f.Y});
  }
  if (bx1 - bx0 > 16000 || by1 - by0 > 4000) return false;

  const float growX = std::fabs(p.WeightX) * kPhases;
  // Leaves room for half the emboldening on each side plus a spare column, so MorphRows doesn't
  // cut off the grown ink.
  const int padX = int(std::ceil(growX / 2)) + 1;
  r.X0 = int(std::floor(bx0)) - padX;
  r.W = int(std::ceil(bx1)) + padX - r.X0 + 1;
  r.Top = int(std::floor(-by1)) - 1;
  r.H = int(std::ceil(-by0)) + 1 - r.Top + 1;
  float maxAbs = 1;
  for (const PixelPoint& f : pts) maxAbs = std::max({maxAbs, std::fabs(f.X), std::fabs(f.Y), std::fabs(f.CX), std::fabs(f.CY)});
  // Picks how many integer steps make up one sample, at most 64, so that the largest coordinate
  // fits 16 bits: maxAbs 1000 gives 32. The scale of 1 / unit passed below undoes it.
  const float unit = std::min(64.0f, std::floor(32000.0f / maxAbs));
  if (unit < 1) return false;
  std::vector<RasterVertex> rv(pts.size());
  for (size_t i = 0; i < pts.size(); ++i)
    rv[i] = RasterVertex{pts[i].Op, int16_t(std::lround(pts[i].X * unit)), int16_t(std::lround(pts[i].Y * unit)),
                         int16_t(std::lround(pts[i].CX * unit)), int16_t(std::lround(pts[i].CY * unit))};
  r.Cover.assign(size_t(r.W) * r.H, 0);
  RasterizeOutline(rv.data(), int(rv.size()), 1.0f / unit, r.W, r.H, r.W, r.X0, r.Top, r.Cover.data());
  if (p.WeightX != 0) MorphRows(r.Cover, r.W, r.H, p.WeightX * kPhases);
  return true;
}

// The glyph image of one phase: the hi-res columns averaged down to pixels,
// then the vertical emboldening, the sharpness curve, the filter and the
// trim.
void PhaseImage(const HiResRaster& r, const RasterParams& p, int ph, GlyphImage& g) {
  const int vGrow = int(std::ceil(std::fabs(p.WeightY) / 2));
  // Pixel column j (relative to the whole-pixel pen) covers hi-res
  // columns [kPhases * j - ph, kPhases * j - ph + kPhases).
  auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
  // floorDiv rounds down, where plain division would turn -1 / 4 into 0. With X0 = -3, W = 10 and
  // ph = 2, j0 is -1 and j1 is 2.
  int j0 = floorDiv(r.X0 + ph, kPhases);
  int j1 = floorDiv(r.X0 + r.W - 1 + ph, kPhases);
  int m = kMargin;
  g.Left = j0 - m;
  g.Top = r.Top - m - vGrow;
  g.Width = j1 - j0 + 1 + 2 * m;
  g.Height = r.H + 2 * m + 2 * vGrow;
  g.Mask.assign(size_t(g.Width) * g.Height, 0);
  for (int y = 0; y < r.H; ++y) {
    const uint8_t* src = &r.Cover[size_t(y) * r.W];
    uint8_t* dst = &g.Mask[size_t(y + m + vGrow) * g.Width + m];
    for (int j = j0; j <= j1; ++j) {
      int s = 0;
      for (int k = 0; k < kPhases; ++k) {
        int h = kPhases * j - ph + k - r.X0;
        if (h >= 0 && h < r.W) s += src[h];
      }
      dst[j - j0] = uint8_t((s + kPhases / 2) / kPhases);
    }
  }
  // The emboldening works on plain coverage, before the curve bends it; the filter comes after
  // both, so shadows and halos follow the finished glyph.
  if (p.WeightY != 0) MorphColumns(g.Mask, g.Width, g.Height, p.WeightY);
  for (uint8_t& v : g.Mask) v = p.Curve[v];
  ApplyFilter(p, g);
  Trim(g);
}

}  // namespace

void RasterGlyph(const std::vector<OutlinePoint>& outline, const RasterParams& p, GlyphImage (&phases)[kPhases]) {
  // Clearing first means that an early return leaves all four images empty.
  for (GlyphImage& g : phases) g = GlyphImage();
  if (outline.size() < 2) return;
  std::vector<PixelPoint> pts;
  if (!ToPixelSpace(outline, p, pts)) return;
  HiResRaster hi;
  if (!RasterHiRes(pts, p, hi)) return;
  for (int ph = 0; ph < kPhases; ++ph) PhaseImage(hi, p, ph, phases[ph]);
}

}  // namespace qfv
