#include "fontvault/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "fontvault/QuickFontVaultAPI.h"

namespace qfv {
namespace {

constexpr uint32_t kEllipsis = 0x2026;

// Coordinates and spacings beyond these are clamped: far outside any
// surface, and small enough that pen sums stay exact and convert to int.
constexpr double kMaxCoord = 1e7;
constexpr double kMaxSpacing = 1e5;
// Below the largest int, about 2.147e9, so FloorInt can convert a clamped value and still subtract
// one.
constexpr double kMaxPen = 1e9;

double Clamp(double v, double lim, double fallback = 0) {
  if (!std::isfinite(v)) return fallback;
  return std::min(lim, std::max(-lim, v));
}

// floor() without SSE4.1 is a library call; pen positions are clamped first
// so that the conversion is always defined.
inline int FloorInt(double v) {
  v = Clamp(v, kMaxPen);
  int i = int(v);
  // The cast truncates towards zero, so negative fractions need one less: -2.5 becomes -2, which
  // is greater, and gives -3.
  return i > v ? i - 1 : i;
}

inline int RoundInt(double v) { return FloorInt(v + 0.5); }

struct Ctx {
  LayoutFont& font;
  const LayoutInput& in;
  LayoutScratch& s;
  double xs;  // spacing between characters
};

// Kerning and spacing count only between characters, so the first one's Kern is ignored.
double Width(Ctx& c, const LayoutChar* ch, int n) {
  double w = 0;
  for (int i = 0; i < n; ++i) {
    if (i > 0) w += ch[i].Kern + c.xs;
    w += ch[i].Advance;
  }
  return w;
}

// Kern belongs to a pair of neighbours, so it is recomputed after characters are removed or dots
// inserted.
void FixKerns(LayoutFont& f, std::vector<LayoutChar>& v) {
  for (size_t i = 0; i < v.size(); ++i) v[i].Kern = i ? f.Kern(v[i - 1].Glyph, v[i].Glyph) : 0;
}

// Hands out the next pooled vector, emptied but with its capacity kept. Growing the pool moves its
// elements, so references to earlier slots end with the next call.
template <class T>
std::vector<T>& NextSlot(std::vector<std::vector<T>>& pool, size_t& n) {
  if (n == pool.size()) pool.emplace_back();
  std::vector<T>& v = pool[n++];
  v.clear();
  return v;
}

LayoutChar MakeChar(LayoutFont& f, uint32_t code, int src, bool ul) {
  LayoutChar ch{code, 0, 0, src, ul, 0};
  // A tab becomes a space four spaces wide, 20 pixels for a 5-pixel space, so wrapping, trimming
  // and drawing treat it as a space.
  if (code == '\t') {
    int sp = f.Glyph(' ');
    ch.Code = ' ';
    ch.Glyph = sp;
    ch.Advance = 4 * f.Advance(sp);
    return ch;
  }
  ch.Glyph = f.Glyph(code);
  ch.Advance = f.Advance(ch.Glyph);
  return ch;
}

void EllipsisChars(LayoutFont& f, int src, std::vector<LayoutChar>& out) {
  out.clear();
  if (f.Glyph(kEllipsis) > 0) {
    out.push_back(MakeChar(f, kEllipsis, src, false));
  } else {
    for (int i = 0; i < 3; ++i) out.push_back(MakeChar(f, '.', src, false));
  }
}

// Where an ellipsis goes when a line is too wide.
enum class EllipsisMode { None, End, Start, Path };

EllipsisMode EllipsisOf(uint32_t flags) {
  if (flags & QFV_TF_PathEllipsis) return EllipsisMode::Path;
  // The start ellipsis's own bit alone asks for it as well.
  if (flags & (QFV_TF_StartEllipsis & ~QFV_TF_EndEllipsis)) return EllipsisMode::Start;
  if (flags & QFV_TF_EndEllipsis) return EllipsisMode::End;
  return EllipsisMode::None;
}

// The last path separator of the line, or its size when it has none.
size_t LastSeparator(const std::vector<LayoutChar>& line) {
  for (size_t i = line.size(); i-- > 0;)
    if (line[i].Code == '\\' || line[i].Code == '/') return i;
  return line.size();
}

// The search for what fits is quadratic; no more than K characters can fit,
// so a long line is first cut to K from each end that may be kept.
void CutToWhatCanFit(Ctx& c, std::vector<LayoutChar>& line, double limit, EllipsisMode mode) {
  double minAdvance = 1e300;
  for (const LayoutChar& ch : line)
    minAdvance = std::min(minAdvance, ch.Advance + std::min(0.0, double(ch.Kern)) + std::min(0.0, c.xs));
  if (!(minAdvance > 0.25 && limit >= 0)) return;
  const size_t k = size_t(limit / minAdvance) + 2;
  if (line.size() <= 2 * k + 1) return;
  if (mode == EllipsisMode::End) {
    line.resize(k + 1);
  } else if (mode == EllipsisMode::Start) {
    line.erase(line.begin(), line.end() - long(k + 1));
  } else {
    const size_t sep = LastSeparator(line);
    // Keep the head, the last path element's tail; drop the middle.
    size_t tail = std::min(k + 1, line.size() - std::min(sep, line.size() - k - 1));
    std::vector<LayoutChar> shorter(line.begin(), line.begin() + long(k + 1));
    shorter.insert(shorter.end(), line.end() - long(tail), line.end());
    line.swap(shorter);
  }
}

// The candidates for each mode, from the whole line down, until one fits
// within the limit (or nothing is left to take away).
template <class Fits>
void EllipsizeEnd(const std::vector<LayoutChar>& line, const std::vector<LayoutChar>& dots, const Fits& fits,
                  std::vector<LayoutChar>& t) {
  size_t keep = line.size();
  while (true) {
    t.assign(line.begin(), line.begin() + long(keep));
    while (!t.empty() && t.back().Code == ' ') t.pop_back();
    for (LayoutChar d : dots) {
      d.Source = keep < line.size() ? line[keep].Source : (line.empty() ? 0 : line.back().Source + 1);
      t.push_back(d);
    }
    if (keep == 0 || fits(t)) break;
    --keep;
  }
}

template <class Fits>
void EllipsizeStart(const std::vector<LayoutChar>& line, const std::vector<LayoutChar>& dots, const Fits& fits,
                    std::vector<LayoutChar>& t) {
  size_t drop = 0;
  while (true) {
    t.clear();
    for (LayoutChar d : dots) {
      d.Source = line.empty() ? 0 : line[0].Source;
      t.push_back(d);
    }
    t.insert(t.end(), line.begin() + long(drop), line.end());
    if (drop >= line.size() || fits(t)) break;
    ++drop;
  }
}

// Path: keep what follows the last separator, cut the part before it from
// its end; without a separator cut the middle.
template <class Fits>
void EllipsizePath(const std::vector<LayoutChar>& line, const std::vector<LayoutChar>& dots, const Fits& fits,
                   std::vector<LayoutChar>& t) {
  const size_t sep = LastSeparator(line);
  const bool hasSep = sep < line.size();
  size_t headEnd = hasSep ? sep : line.size() / 2;
  size_t tailStart = headEnd;
  size_t head = headEnd;
  bool cutHead = true;
  while (true) {
    t.assign(line.begin(), line.begin() + long(head));
    for (LayoutChar d : dots) {
      d.Source = head < line.size() ? line[head].Source : 0;
      t.push_back(d);
    }
    t.insert(t.end(), line.begin() + long(tailStart), line.end());
    if (fits(t)) break;
    if (hasSep) {
      if (head > 0) {
        --head;
      } else if (tailStart < line.size()) {
        ++tailStart;
      } else {
        break;
      }
    } else {
      // Alternate between the two halves.
      if (cutHead && head > 0) {
        --head;
      } else if (tailStart < line.size()) {
        ++tailStart;
      } else if (head > 0) {
        --head;
      } else {
        break;
      }
      cutHead = !cutHead;
    }
  }
}

// Shortens a line of characters to `limit` pixels with an ellipsis (force:
// even when it fits).
void Ellipsize(Ctx& c, std::vector<LayoutChar>& line, double limit, EllipsisMode mode, bool force) {
  if (mode == EllipsisMode::None) return;
  if (!force && Width(c, line.data(), int(line.size())) <= limit) return;
  CutToWhatCanFit(c, line, limit, mode);
  std::vector<LayoutChar> dots;
  EllipsisChars(c.font, line.empty() ? 0 : line.back().Source, dots);
  auto fits = [&](std::vector<LayoutChar>& v) {
    FixKerns(c.font, v);
    return Width(c, v.data(), int(v.size())) <= limit;
  };
  std::vector<LayoutChar> t;
  if (mode == EllipsisMode::End)
    EllipsizeEnd(line, dots, fits, t);
  else if (mode == EllipsisMode::Start)
    EllipsizeStart(line, dots, fits, t);
  else
    EllipsizePath(line, dots, fits, t);
  line.swap(t);
}

// Leaves np at 1 or more; a line break at the end of the text adds an empty last paragraph. Source
// is the index of the first unit a character came from, so later stages can compare it with Extra.
void Decode(LayoutFont& f, const uint16_t* text, bool prefixes, std::vector<std::vector<LayoutChar>>& paras,
            size_t& np) {
  np = 0;
  std::vector<LayoutChar>* para = &NextSlot(paras, np);
  bool ul = false;
  for (int i = 0; text[i]; ++i) {
    uint32_t u = text[i];
    int src = i;
    if (u == '\r' || u == '\n') {
      if (u == '\r' && text[i + 1] == '\n') ++i;
      para = &NextSlot(paras, np);
      ul = false;
      continue;
    }
    if (u >= 0xD800 && u <= 0xDBFF && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // The pair 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. Looking one unit ahead is
      // within the text, as the current unit is not the terminator.
      u = 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      u = 0xFFFD;
    }
    // A single mark is dropped and underlines the next character; a doubled one yields one
    // ampersand.
    if (prefixes && u == '&' && !ul) {
      if (text[i + 1] == '&') {
        ++i;
      } else {
        ul = true;
        continue;
      }
    }
    para->push_back(MakeChar(f, u, src, ul));
    if (para->size() > 1) para->back().Kern = f.Kern((*para)[para->size() - 2].Glyph, para->back().Glyph);
    ul = false;
  }
}

// Coordinates and spacings beyond any surface are clamped first.
LayoutInput Clamped(const LayoutInput& given) {
  LayoutInput in = given;
  in.Left = Clamp(in.Left, kMaxCoord);
  in.Top = Clamp(in.Top, kMaxCoord);
  in.Right = Clamp(in.Right, kMaxCoord);
  in.Bottom = Clamp(in.Bottom, kMaxCoord);
  in.XSpacing = Clamp(in.XSpacing, kMaxSpacing);
  in.YSpacing = Clamp(in.YSpacing, kMaxSpacing, 1);
  in.MaxXSpacing = Clamp(in.MaxXSpacing, kMaxSpacing);
  return in;
}

// Breaks the np paragraphs into lines (wrapped at spaces to rectW when
// wrap is set) into s.LineChars; s.Broken says where wrapping broke a line.
// The number of lines.
size_t BreakLines(Ctx& c, size_t np, bool wrap, double rectW) {
  LayoutScratch& s = c.s;
  std::vector<std::vector<LayoutChar>>& lines = s.LineChars;
  std::vector<bool>& broken = s.Broken;
  size_t nl = 0;
  broken.clear();
  for (size_t pi = 0; pi < np; ++pi) {
    const std::vector<LayoutChar>& p = s.Paras[pi];
    if (!wrap) {
      NextSlot(lines, nl) = p;
      broken.push_back(false);
      continue;
    }
    size_t start = 0;
    while (true) {
      while (start < p.size() && start > 0 && p[start].Code == ' ') ++start;
      size_t end = start;
      size_t lastSpace = size_t(-1);
      double w = 0;
      for (; end < p.size(); ++end) {
        double add = p[end].Advance + (end > start ? p[end].Kern + c.xs : 0);
        if (p[end].Code == ' ') lastSpace = end;
        if (end > start && p[end].Code != ' ' && w + add > rectW + 1e-6) break;
        w += add;
      }
      if (end >= p.size()) {
        NextSlot(lines, nl).assign(p.begin() + long(start), p.end());
        broken.push_back(false);
        break;
      }
      size_t cut = lastSpace != size_t(-1) && lastSpace > start ? lastSpace : end;
      std::vector<LayoutChar>& l = NextSlot(lines, nl);
      l.assign(p.begin() + long(start), p.begin() + long(cut));
      while (!l.empty() && l.back().Code == ' ') l.pop_back();
      broken.push_back(true);
      start = cut;
    }
  }
  return nl;
}

// Too many lines for the rectangle: with an ellipsis flag the last one that
// fits ends in an ellipsis. Then every line too wide gets one. The number of
// lines left.
size_t EllipsizeLines(Ctx& c, size_t nl, EllipsisMode mode, bool wrap, double rectW, double rectH, double lineH,
                      double pitch) {
  if (mode == EllipsisMode::None) return nl;
  std::vector<std::vector<LayoutChar>>& lines = c.s.LineChars;
  if (nl > 1 && rectH > 0) {
    size_t fit = size_t(std::min(double(nl), std::max(1.0, 1 + std::floor((rectH - lineH) / pitch + 1e-6))));
    if (fit < nl) {
      nl = fit;
      c.s.Broken.resize(fit);
      Ellipsize(c, lines[nl - 1], rectW > 0 ? rectW : 0, EllipsisMode::End, true);
    }
  }
  if (rectW > 0)
    for (size_t i = 0; i < nl; ++i) Ellipsize(c, lines[i], rectW, wrap ? EllipsisMode::End : mode, false);
  return nl;
}

// Widths, gaps and horizontal placement of the lines, into s.Chars and
// s.Lines.
void PlaceLines(Ctx& c, size_t nl, bool wrap, double rectW) {
  LayoutScratch& s = c.s;
  const LayoutInput& in = c.in;
  const uint32_t flags = in.Flags;
  const double maxGap = std::isfinite(in.MaxXSpacing) && in.MaxXSpacing > 0 ? in.MaxXSpacing : 0;
  s.Chars.clear();
  s.Lines.clear();
  for (size_t i = 0; i < nl; ++i) {
    const std::vector<LayoutChar>& chars = s.LineChars[i];
    LayoutLine L;
    L.First = int(s.Chars.size());
    L.Count = int(chars.size());
    s.Chars.insert(s.Chars.end(), chars.begin(), chars.end());
    L.Width = Width(c, chars.data(), L.Count);
    if ((flags & QFV_TF_FillWidth) && L.Count > 1 && (!wrap || s.Broken[i]) && rectW > L.Width) {
      L.Gap = std::min(maxGap, (rectW - L.Width) / (L.Count - 1));
      L.Width += L.Gap * (L.Count - 1);
    }
    uint32_t h = flags & QFV_TF_HMask;
    L.X = h == QFV_TF_Left ? in.Left : h == QFV_TF_Right ? in.Right - L.Width : in.Left + (rectW - L.Width) / 2;
    if (flags & QFV_TF_KeepInside) L.X = std::max(std::min(L.X, in.Right - L.Width), in.Left);
    s.Lines.push_back(L);
  }
}

// The box that calc modes report: across the lines (BoxL, BoxR) and from
// line First to line Last.
struct LineBox {
  double BoxL = 1e300, BoxR = -1e300;
  int First = -1, Last = -1;
  bool Any = false;  // some character lies before the Extra limit
};

// Places the glyphs and underlines with line tops at 0 (the vertical shift
// comes after), and measures the box of the characters that come from the
// first extraLimit units of the text (none when extraLimit < 0).
LineBox PlaceGlyphs(Ctx& c, double pitch, int extraLimit, LayoutResult& out) {
  LayoutFont& font = c.font;
  const LayoutScratch& s = c.s;
  const int n = int(s.Lines.size());
  const bool whole = font.WholePixel();
  LineBox box;
  const int ulThick = std::max(1, int(std::lround(font.EmHeight() / 16)));
  const int ulDrop = std::max(1, int(std::lround(font.Descent() * 0.3)));
  for (int li = 0; li < n; ++li) {
    const LayoutLine& L = s.Lines[size_t(li)];
    int baseline = RoundInt(li * pitch) + font.Baseline();
    double pen = L.X;
    for (int k = 0; k < L.Count; ++k) {
      const LayoutChar& ch = s.Chars[size_t(L.First + k)];
      if (k > 0) pen += ch.Kern + c.xs + L.Gap;
      int ix, ph;
      if (whole) {
        ix = FloorInt(pen + 0.5);
        ph = 0;
      } else {
        ix = FloorInt(pen);
        ph = FloorInt((pen - ix) * kPhases + 0.5);
        if (ph >= kPhases) {
          ++ix;
          ph = 0;
        }
      }
      if (ch.Code != ' ' && font.DrawsGlyph(ch.Glyph)) out.Glyphs.push_back(PlacedGlyph{ch.Glyph, ix, ph, baseline});
      if (ch.Underline)
        out.Underlines.push_back(PixelRect{ix, baseline + ulDrop, ix + std::max(1, RoundInt(ch.Advance)),
                                           baseline + ulDrop + ulThick});
      if (extraLimit >= 0 && ch.Source < extraLimit) {
        box.BoxL = std::min(box.BoxL, pen);
        box.BoxR = std::max(box.BoxR, pen + ch.Advance);
        if (box.First < 0) box.First = li;
        box.Last = li;
        box.Any = true;
      }
      pen += ch.Advance;
    }
  }
  return box;
}

int Length(const uint16_t* text) {
  int len = 0;
  if (text)
    while (text[len]) ++len;
  return len;
}

// The box of all lines: without an Extra limit, or with one that takes in
// the whole text. With a limit that takes in no character, the empty box
// at the first line's start.
void CompleteBox(const Ctx& c, int extraLimit, const uint16_t* text, LineBox& box) {
  const std::vector<LayoutLine>& lines = c.s.Lines;
  if (extraLimit < 0 || extraLimit >= Length(text)) {
    box.Any = false;
    box.BoxL = 1e300;
    box.BoxR = -1e300;
    for (const LayoutLine& L : lines) {
      box.BoxL = std::min(box.BoxL, L.X);
      box.BoxR = std::max(box.BoxR, L.X + L.Width);
    }
    box.First = 0;
    box.Last = int(lines.size()) - 1;
  } else if (!box.Any) {
    box.BoxL = box.BoxR = lines.empty() ? c.in.Left : lines[0].X;
    box.First = box.Last = 0;
  }
}

// The pixels the placed glyphs and underlines touch; false when none.
bool InkOf(LayoutFont& font, const LayoutResult& out, PixelRect& r) {
  bool has = false;
  r = PixelRect();
  auto unite = [&](int x0, int y0, int x1, int y1) {
    if (x1 <= x0 || y1 <= y0) return;
    if (!has) {
      r = PixelRect{x0, y0, x1, y1};
      has = true;
    } else {
      r.X0 = std::min(r.X0, x0);
      r.Y0 = std::min(r.Y0, y0);
      r.X1 = std::max(r.X1, x1);
      r.Y1 = std::max(r.Y1, y1);
    }
  };
  for (const PlacedGlyph& g : out.Glyphs) {
    const GlyphImage& im = font.Image(g.Glyph, g.Phase);
    if (!im.Empty()) unite(g.X + im.Left, g.Baseline + im.Top, g.X + im.Left + im.Width, g.Baseline + im.Top + im.Height);
  }
  for (const PixelRect& u : out.Underlines) unite(u.X0, u.Y0, u.X1, u.Y1);
  return has;
}

// Where the block of lines (blockH high, placed with line tops at 0) starts
// in the rectangle, by the vertical placement flags.
double BlockTop(Ctx& c, const LayoutResult& out, double pitch, double blockH) {
  LayoutFont& font = c.font;
  const LayoutInput& in = c.in;
  const double rectH = in.Bottom - in.Top;
  const int n = int(c.s.Lines.size());
  double y0;
  switch (in.Flags & QFV_TF_VMask) {
    case QFV_TF_Bottom:
      y0 = in.Bottom - blockH;
      break;
    case QFV_TF_VCentreUpper: {
      double bandTop = font.Baseline() - font.CapHeight();
      double bandBottom = (n - 1) * pitch + font.Baseline();
      y0 = std::floor(in.Top + (rectH - (bandBottom - bandTop)) / 2 - bandTop);
      break;
    }
    case QFV_TF_VCentreGlyph: {
      PixelRect r;
      if (InkOf(font, out, r))
        y0 = in.Top + (rectH - (r.Y1 - r.Y0)) / 2 - r.Y0;
      else
        y0 = in.Top + (rectH - blockH) / 2;
      break;
    }
    case QFV_TF_Top:
    case QFV_TF_TopReserved:
      y0 = in.Top;
      break;
    default:
      y0 = in.Top + (rectH - blockH) / 2;
      break;
  }
  if (in.Flags & QFV_TF_KeepInside) y0 = std::max(std::min(y0, in.Bottom - blockH), in.Top);
  return y0;
}

// The ink of the glyphs of the first extraLimit units only.
void InkOfExtra(Ctx& c, int extraLimit, LayoutResult& out) {
  std::vector<PlacedGlyph> all;
  all.swap(out.Glyphs);
  int gi = 0;
  for (const LayoutLine& L : c.s.Lines)
    for (int k = 0; k < L.Count; ++k) {
      const LayoutChar& ch = c.s.Chars[size_t(L.First + k)];
      if (ch.Code == ' ' || !c.font.DrawsGlyph(ch.Glyph)) continue;
      if (ch.Source < extraLimit) out.Glyphs.push_back(all[size_t(gi)]);
      ++gi;
    }
  out.HasInk = InkOf(c.font, out, out.Ink);
  out.Glyphs.swap(all);
}

}  // namespace

void LayoutText(LayoutFont& font, const uint16_t* text, const LayoutInput& given, LayoutResult& out,
                LayoutScratch& s) {
  const LayoutInput in = Clamped(given);
  out.Glyphs.clear();
  out.Underlines.clear();
  out.HasInk = false;
  out.Ink = PixelRect();
  const uint32_t flags = in.Flags;
  Ctx c{font, in, s, std::isfinite(in.XSpacing) ? in.XSpacing : 0};
  const double rectW = in.Right - in.Left, rectH = in.Bottom - in.Top;
  const bool wrap = (flags & QFV_TF_WordWrap) != 0 && rectW > 0;
  const double lineH = font.LineHeight();
  double ys = std::isfinite(in.YSpacing) && in.YSpacing > 0 ? in.YSpacing : 1.0;
  const double pitch = std::max(lineH * ys, 1e-3);

  size_t np = 0;
  Decode(font, text ? text : reinterpret_cast<const uint16_t*>(u""), (flags & QFV_TF_NoPrefix) == 0, s.Paras, np);
  size_t nl = BreakLines(c, np, wrap, rectW);
  nl = EllipsizeLines(c, nl, EllipsisOf(flags), wrap, rectW, rectH, lineH, pitch);
  PlaceLines(c, nl, wrap, rectW);

  const int extraLimit = (flags & QFV_TF_UseExtra) && in.Extra >= 0 ? in.Extra : -1;
  LineBox box = PlaceGlyphs(c, pitch, extraLimit, out);
  CompleteBox(c, extraLimit, text, box);

  const int n = int(s.Lines.size());
  const double blockH = (n - 1) * pitch + lineH;
  const int dy = RoundInt(BlockTop(c, out, pitch, blockH));
  for (PlacedGlyph& g : out.Glyphs) g.Baseline += dy;
  for (PixelRect& u : out.Underlines) {
    u.Y0 += dy;
    u.Y1 += dy;
  }
  out.BoxLeft = box.BoxL;
  out.BoxRight = box.BoxR;
  out.BoxTop = dy + box.First * pitch;
  out.BoxBottom = dy + box.Last * pitch + lineH;
  if (extraLimit >= 0 && box.Any)
    InkOfExtra(c, extraLimit, out);
  else if (in.WantInk)
    out.HasInk = InkOf(font, out, out.Ink);
}

}  // namespace qfv
