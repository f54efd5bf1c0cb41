// Analytic-coverage scanline rasteriser. Every edge deposits, per pixel cell
// it crosses, the signed height it spans ("cover") and twice the signed area
// it leaves to its left ("area"), in 1/256 pixel units. One running sum over
// the sorted cells of a row then gives each pixel's exact coverage under the
// non-zero winding rule. Cells are sparse: only pixels that an edge touches
// get one, and the runs between them come out as constant spans.
#pragma once
#include <cstdint>
#include <vector>

#include "graphics/vector/VrGeometry_p.h"

namespace kp {

// One run of a row: Len pixels from X. Cov >= 0 is a constant coverage
// (0..255); Cov < 0 means per-pixel coverages at Covers.
struct VrSpan {
  int X = 0, Len = 0, Cov = 0;
  const uint8_t* Covers = nullptr;
};

class VrRasterizer {
 public:
  // Starts a new shape limited to the pixel box [X0, X1) x [Y0, Y1).
  void Reset(int X0, int Y0, int X1, int Y1);
  // Adds a closed polygon in surface pixels. Polygons with a non-finite
  // point are dropped whole, so a bad coordinate cannot leak coverage.
  void AddPolygon(const VrPoint* Pts, int Count);
  bool Empty() const { return Cells.empty() && CurCover == 0 && CurArea == 0; }

  // Calls Sink(Y, Spans, Count) for every row that has coverage, top down.
  template <class Fn> void Sweep(Fn&& Sink);

 private:
  struct Cell {
    int X, Y, Cover, Area;
  };
  void ClipLine(double x0, double y0, double x1, double y1);
  void Line(int x0, int y0, int x1, int y1);
  void HLine(int ey, int xa, int fya, int xb, int fyb, int sign);
  template <int Dir>
  void HRun(int ey, int ex0, int fx0, int ex1, int fx1, int64_t dxr, int dyr, int sign);
  void AddCell(int x, int y, int cover, int area) {
    if (x != CurX || y != CurY) {
      Flush();
      CurX = x;
      CurY = y;
    }
    CurCover += cover;
    CurArea += area;
  }
  void Flush() {
    if (CurCover != 0 || CurArea != 0) {
      Cells.push_back({CurX, CurY, CurCover, CurArea});
      if (CurY < MinY) MinY = CurY;
      if (CurY > MaxY) MaxY = CurY;
    }
    CurCover = CurArea = 0;
  }
  void SortCells();
  void SortRow(Cell* b, int n);
  struct Run {
    int Begin, End;
  };
  std::vector<Run> Runs;

  int BoxX0 = 0, BoxY0 = 0, BoxX1 = 0, BoxY1 = 0;
  int CurX = 0, CurY = 0, CurCover = 0, CurArea = 0;
  int MinY = 0, MaxY = -1;
  std::vector<Cell> Cells, Sorted, Scratch;
  std::vector<uint64_t> Keys;
  std::vector<Cell> Tail;
  std::vector<int> RowStart;
  std::vector<uint8_t> RowCovers;
  std::vector<VrSpan> RowSpans;
};

// Coverage of a winding value v scaled so that 1 pixel = 2 * 256 * 256.
inline int VrCoverage(int64_t v) {
  if (v < 0) v = -v;
  if (v >= 131072) return 255;
  return static_cast<int>((v * 255 + 65536) >> 17);
}

template <class Fn> void VrRasterizer::Sweep(Fn&& Sink) {
  Flush();
  if (Cells.empty()) return;
  SortCells();
  const int rows = MaxY - MinY + 1;
  const int width = BoxX1 - BoxX0;
  if (static_cast<int>(RowCovers.size()) < width + 1) RowCovers.resize(width + 1);
  for (int r = 0; r < rows; ++r) {
    const Cell* c = Sorted.data() + RowStart[r];
    const Cell* end = Sorted.data() + RowStart[r + 1];
    if (c == end) continue;
    RowSpans.clear();
    uint8_t* covers = RowCovers.data();
    int64_t acc = 0;  // winding of the pixels left of the current cell, in 1/256
    int runStart = -1, runLen = 0;  // pending per-pixel run
    auto flushRun = [&]() {
      if (runLen > 0) {
        VrSpan s;
        s.X = runStart;
        s.Len = runLen;
        s.Cov = -1;
        s.Covers = covers + (runStart - BoxX0);
        RowSpans.push_back(s);
      }
      runLen = 0;
    };
    while (c != end) {
      int x = c->X;
      int64_t cover = c->Cover, area = c->Area;
      ++c;
      while (c != end && c->X == x) {
        cover += c->Cover;
        area += c->Area;
        ++c;
      }
      if (x >= BoxX1) break;
      int64_t v = (acc + cover) * 512 - area;
      int cv = VrCoverage(v);
      acc += cover;
      if (cv) {
        if (runLen > 0 && runStart + runLen == x) {
          ++runLen;
        } else {
          flushRun();
          runStart = x;
          runLen = 1;
        }
        covers[x - BoxX0] = static_cast<uint8_t>(cv);
      }
      int next = (c != end) ? c->X : BoxX1;
      if (next > BoxX1) next = BoxX1;
      if (acc != 0 && next > x + 1) {
        int cov = VrCoverage(acc * 512);
        if (cov) {
          flushRun();
          VrSpan s;
          s.X = x + 1;
          s.Len = next - x - 1;
          s.Cov = cov;
          RowSpans.push_back(s);
        }
      }
    }
    flushRun();
    if (!RowSpans.empty()) Sink(MinY + r, RowSpans.data(), static_cast<int>(RowSpans.size()));
  }
}

}  // namespace kp
