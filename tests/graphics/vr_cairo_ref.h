// Helpers shared by the renderer tests: a premultiplied 32-bit image that
// both our renderer and cairo (the reference rasteriser) draw into, and the
// statistics of their difference.
#pragma once
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "graphics/vector/VectorRendererObject_p.h"

namespace kp {
namespace test {

struct Image {
  int W = 0, H = 0;
  std::vector<uint32_t> Px;
  Image(int w, int h, uint32_t fill = 0) : W(w), H(h), Px(static_cast<size_t>(w) * h, fill) {}
  uint32_t At(int x, int y) const { return Px[static_cast<size_t>(y) * W + x]; }
  int Alpha(int x, int y) const { return At(x, y) >> 24; }
};

// Our renderer attached to an image.
struct Ours {
  kp::TVectorRenderer* R;
  explicit Ours(Image& img) : R(static_cast<kp::TVectorRenderer*>(AggCreateInstance())) {
    R->Attach(img.Px.data(), img.W, img.H, img.W * 4);
  }
  ~Ours() { R->Release(); }
  kp::TVectorRenderer* operator->() { return R; }
};

// A cairo context on an image (cairo's ARGB32 is the same premultiplied
// blue-first layout on little-endian machines).
struct Ref {
  cairo_surface_t* S;
  cairo_t* C;
  explicit Ref(Image& img) {
    S = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(img.Px.data()), CAIRO_FORMAT_ARGB32,
                                            img.W, img.H, img.W * 4);
    C = cairo_create(S);
    cairo_set_tolerance(C, 0.01);
    cairo_set_fill_rule(C, CAIRO_FILL_RULE_WINDING);
    cairo_set_line_cap(C, CAIRO_LINE_CAP_BUTT);
    cairo_set_miter_limit(C, 4);
  }
  ~Ref() {
    cairo_destroy(C);
    cairo_surface_flush(S);
    cairo_surface_destroy(S);
  }
};

struct Diff {
  double Mean = 0;  // mean absolute difference over all pixels, in 1/255
  int Max = 0;
  double EdgeMean = 0;  // mean over pixels where either side is partial
  int Differing = 0;
};

// Difference of byte Channel (3 = alpha) of two images.
inline Diff Compare(const Image& a, const Image& b, int channel = 3) {
  Diff d;
  long sum = 0, edgeSum = 0, edges = 0;
  for (size_t i = 0; i < a.Px.size(); ++i) {
    int va = (a.Px[i] >> (8 * channel)) & 255, vb = (b.Px[i] >> (8 * channel)) & 255;
    int e = std::abs(va - vb);
    sum += e;
    if (e > d.Max) d.Max = e;
    if (e) ++d.Differing;
    if ((va != 0 && va != 255) || (vb != 0 && vb != 255)) {
      edgeSum += e;
      ++edges;
    }
  }
  d.Mean = static_cast<double>(sum) / a.Px.size();
  d.EdgeMean = edges ? static_cast<double>(edgeSum) / edges : 0;
  return d;
}

inline double Sum(const Image& img) {
  double s = 0;
  for (uint32_t p : img.Px) s += p >> 24;
  return s / 255;
}

}  // namespace test
}  // namespace kp
