#include "graphics/vector/VrRasterizer_p.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <emmintrin.h>

namespace kp {

namespace {

constexpr int kShift = 8;
constexpr int kOne = 1 << kShift;
constexpr int kMask = kOne - 1;

// Floor division with a non-negative remainder, for b > 0.
inline void FloorDivMod(int64_t a, int64_t b, int64_t& q, int64_t& r) {
  q = a / b;
  r = a % b;
  if (r < 0) {
    --q;
    r += b;
  }
}

// The exact floor of (First + n * Step) / Den for n = 1, 2, ... as whole
// steps: each Next() is the difference to the one before, Lift or Lift + 1,
// with the remainder carried so that no error builds up along an edge.
struct FloorStepper {
  int64_t Lift, Mod, Rem, Den;
  // Rem: the remainder of First / Den (0 <= Rem < Den).
  FloorStepper(int64_t Step, int64_t ADen, int64_t ARem) : Rem(ARem), Den(ADen) { FloorDivMod(Step, Den, Lift, Mod); }
  int Next() {
    int d = static_cast<int>(Lift);
    Rem += Mod;
    if (Rem >= Den) {
      Rem -= Den;
      ++d;
    }
    return d;
  }
};

// Rounds to nearest; the callers keep v within the box.
inline int ToFixed(double v) { return _mm_cvtsd_si32(_mm_set_sd(v * kOne)); }

}  // namespace

void VrRasterizer::Reset(int X0, int Y0, int X1, int Y1) {
  BoxX0 = X0;
  BoxY0 = Y0;
  BoxX1 = std::max(X0, X1);
  BoxY1 = std::max(Y0, Y1);
  Cells.clear();
  CurX = INT_MIN;
  CurY = INT_MIN;
  CurCover = CurArea = 0;
  MinY = INT_MAX;
  MaxY = INT_MIN;
}

void VrRasterizer::AddPolygon(const VrPoint* Pts, int Count) {
  if (Count < 3 || BoxX1 <= BoxX0 || BoxY1 <= BoxY0) return;
  for (int i = 0; i < Count; ++i)
    if (!VrFinite(Pts[i])) return;
  // Polygons wholly outside the box in y, or right of it, add nothing.
  double minx = Pts[0].X, maxx = minx, miny = Pts[0].Y, maxy = miny;
  for (int i = 1; i < Count; ++i) {
    minx = std::min(minx, Pts[i].X);
    maxx = std::max(maxx, Pts[i].X);
    miny = std::min(miny, Pts[i].Y);
    maxy = std::max(maxy, Pts[i].Y);
  }
  if (maxy <= BoxY0 || miny >= BoxY1 || minx >= BoxX1) return;
  const bool inside = minx >= BoxX0 && maxx <= BoxX1 && miny >= BoxY0 && maxy <= BoxY1;
  for (int i = 0; i < Count; ++i) {
    const VrPoint& a = Pts[i];
    const VrPoint& b = Pts[i + 1 == Count ? 0 : i + 1];
    if (inside)
      Line(ToFixed(a.X), ToFixed(a.Y), ToFixed(b.X), ToFixed(b.Y));
    else
      ClipLine(a.X, a.Y, b.X, b.Y);
  }
}

// Cuts an edge to the box. Parts above or below it are dropped; parts right
// of it affect no pixel inside and are dropped too; parts left of it are
// moved onto the left border, where they still carry their cover. The edge
// is followed by its y, which stays exact however long the edge is.
void VrRasterizer::ClipLine(double x0, double y0, double x1, double y1) {
  if (y0 == y1) return;
  const double by0 = BoxY0, by1 = BoxY1, bx0 = BoxX0, bx1 = BoxX1;
  if ((y0 <= by0 && y1 <= by0) || (y0 >= by1 && y1 >= by1)) return;
  if (x0 >= bx1 && x1 >= bx1) return;
  // Halved differences cannot overflow for finite ends.
  const double hdy = y1 * 0.5 - y0 * 0.5, hdx = x1 * 0.5 - x0 * 0.5;
  auto xAt = [&](double y) {
    if (y == y0) return x0;
    if (y == y1) return x1;
    double s = (y * 0.5 - y0 * 0.5) / hdy;
    return x0 * (1 - s) + x1 * s;
  };
  double ys[4];
  int n = 0;
  ys[n++] = std::min(std::max(y0, by0), by1);
  if (hdx != 0) {
    for (double bx : {bx0, bx1}) {
      double s = (bx * 0.5 - x0 * 0.5) / hdx;
      if (s > 0 && s < 1) {
        double y = y0 * (1 - s) + y1 * s;
        if (y > by0 && y < by1) ys[n++] = y;
      }
    }
  }
  ys[n++] = std::min(std::max(y1, by0), by1);
  // Order the inner crossings along the edge's direction.
  if (n == 4 && ((y1 > y0) != (ys[1] < ys[2]))) std::swap(ys[1], ys[2]);
  for (int i = 0; i + 1 < n; ++i) {
    const double ya = ys[i], yb = ys[i + 1];
    if (ya == yb) continue;
    const double xm = xAt((ya + yb) * 0.5);
    if (xm >= bx1) continue;
    double xa, xb;
    if (xm <= bx0) {
      xa = xb = bx0;
    } else {
      xa = std::min(std::max(xAt(ya), bx0), bx1);
      xb = std::min(std::max(xAt(yb), bx0), bx1);
    }
    Line(ToFixed(xa), ToFixed(ya), ToFixed(xb), ToFixed(yb));
  }
}

void VrRasterizer::Line(int x0, int y0, int x1, int y1) {
  if (y0 == y1) return;
  int sign = 1;
  if (y0 > y1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
    sign = -1;
  }
  const int ey0 = y0 >> kShift, ey1 = (y1 - 1) >> kShift;
  const int fy0 = y0 & kMask;
  const int fy1 = y1 - (ey1 << kShift);
  if (ey0 == ey1) {
    HLine(ey0, x0, fy0, x1, fy1, sign);
    return;
  }
  const int64_t dx = static_cast<int64_t>(x1) - x0, dy = static_cast<int64_t>(y1) - y0;
  int64_t q, rem;
  FloorDivMod(dx * (kOne - fy0), dy, q, rem);
  int xcur = x0 + static_cast<int>(q);
  HLine(ey0, x0, fy0, xcur, kOne, sign);
  if (ey0 + 1 < ey1) {
    FloorStepper step(dx * kOne, dy, rem);
    for (int ey = ey0 + 1; ey < ey1; ++ey) {
      const int xn = xcur + step.Next();
      HLine(ey, xcur, 0, xn, kOne, sign);
      xcur = xn;
    }
  }
  HLine(ey1, xcur, 0, x1, fy1, sign);
}

// The part of an edge inside one pixel row, from (xa, fya) to (xb, fyb),
// fya < fyb in 1/256 of the row. The row's height is shared out among the
// cells the edge crosses, cell by cell in the direction it runs.
void VrRasterizer::HLine(int ey, int xa, int fya, int xb, int fyb, int sign) {
  const int ex0 = xa >> kShift, ex1 = xb >> kShift;
  const int fx0 = xa & kMask, fx1 = xb & kMask;
  const int dyr = fyb - fya;
  if (ex0 == ex1) {
    AddCell(ex0, ey, sign * dyr, sign * dyr * (fx0 + fx1));
    return;
  }
  if (xb > xa)
    HRun<1>(ey, ex0, fx0, ex1, fx1, static_cast<int64_t>(xb) - xa, dyr, sign);
  else
    HRun<-1>(ey, ex0, fx0, ex1, fx1, static_cast<int64_t>(xa) - xb, dyr, sign);
}

// An edge crossing cells ex0 to ex1 of row ey in direction Dir, dxr wide
// (in 1/256 pixel, > 0). Running right, the edge leaves each cell at its
// right side and enters the next at its left; running left the other way
// round.
template <int Dir>
void VrRasterizer::HRun(int ey, int ex0, int fx0, int ex1, int fx1, int64_t dxr, int dyr, int sign) {
  constexpr int enter = Dir > 0 ? 0 : kOne, leave = kOne - enter;
  int64_t q, rem;
  FloorDivMod(static_cast<int64_t>(Dir > 0 ? kOne - fx0 : fx0) * dyr, dxr, q, rem);
  int d = static_cast<int>(q);
  AddCell(ex0, ey, sign * d, sign * d * (fx0 + leave));
  int used = d;
  if (ex0 + Dir != ex1) {
    FloorStepper step(static_cast<int64_t>(kOne) * dyr, dxr, rem);
    for (int ex = ex0 + Dir; ex != ex1; ex += Dir) {
      d = step.Next();
      AddCell(ex, ey, sign * d, sign * d * kOne);
      used += d;
    }
  }
  d = dyr - used;
  AddCell(ex1, ey, sign * d, sign * d * (enter + fx1));
}

// Counting sort by row, then by column within each row.
void VrRasterizer::SortCells() {
  const int rows = MaxY - MinY + 1;
  RowStart.assign(rows + 1, 0);
  for (const Cell& c : Cells) ++RowStart[c.Y - MinY + 1];
  for (int r = 0; r < rows; ++r) RowStart[r + 1] += RowStart[r];
  Sorted.resize(Cells.size());
  // RowStart[r] is used as a write cursor, then restored.
  std::vector<int>& pos = RowStart;
  for (const Cell& c : Cells) Sorted[pos[c.Y - MinY]++] = c;
  for (int r = rows; r > 0; --r) pos[r] = pos[r - 1];
  pos[0] = 0;
  for (int r = 0; r < rows; ++r) SortRow(Sorted.data() + RowStart[r], RowStart[r + 1] - RowStart[r]);
}

// The cells of a row come as runs, one per edge crossing it, each running
// left or right. Short rows get an insertion sort; longer ones are cut into
// their runs, which are placed in order of their first columns and merged
// where they interleave; rows of very many runs sort packed keys.
void VrRasterizer::SortRow(Cell* b, int n) {
  if (n < 2) return;
  if (n <= 12) {
    for (Cell* i = b + 1; i < b + n; ++i) {
      Cell v = *i;
      Cell* j = i;
      while (j > b && (j - 1)->X > v.X) {
        *j = *(j - 1);
        --j;
      }
      *j = v;
    }
    return;
  }
  Runs.clear();
  for (int i = 0; i < n;) {
    int j = i + 1;
    if (j < n && b[j].X < b[i].X) {
      while (j < n && b[j].X < b[j - 1].X) ++j;
      std::reverse(b + i, b + j);
    } else {
      while (j < n && b[j].X >= b[j - 1].X) ++j;
    }
    Runs.push_back({i, j});
    i = j;
  }
  if (Runs.size() == 1) return;
  Scratch.assign(b, b + n);
  if (Runs.size() > 64) {
    Keys.resize(n);
    for (int i = 0; i < n; ++i)
      Keys[i] = (static_cast<uint64_t>(static_cast<uint32_t>(b[i].X) ^ 0x80000000u) << 32) | static_cast<uint32_t>(i);
    std::sort(Keys.begin(), Keys.end());
    for (int i = 0; i < n; ++i) b[i] = Scratch[static_cast<uint32_t>(Keys[i])];
    return;
  }
  for (size_t i = 1; i < Runs.size(); ++i) {
    Run v = Runs[i];
    size_t j = i;
    while (j > 0 && b[Runs[j - 1].Begin].X > b[v.Begin].X) {
      Runs[j] = Runs[j - 1];
      --j;
    }
    Runs[j] = v;
  }
  // Append the runs in order of their first column; a run that starts
  // before the end of what is placed merges with that tail only (the two
  // sides of a thin line share their columns, other runs lie apart).
  int len = 0;
  for (const Run& r : Runs) {
    const Cell* src = Scratch.data() + r.Begin;
    const int rl = r.End - r.Begin;
    int p = len;
    while (p > 0 && b[p - 1].X > src[0].X) --p;
    if (p == len) {
      std::copy(src, src + rl, b + len);
    } else {
      Tail.assign(b + p, b + len);
      std::merge(Tail.begin(), Tail.end(), src, src + rl, b + p,
                 [](const Cell& l, const Cell& r2) { return l.X < r2.X; });
    }
    len += rl;
  }
}

}  // namespace kp
