/*
 * Turns a text and a rectangle into glyph positions, underline bars and two bounding boxes.
 * LayoutText clamps the input, has Decode split the text into paragraphs of characters, breaks
 * those into lines, shortens them with Ellipsize where the flags ask for it, and places the
 * result. Line tops start at 0 and are shifted at the end, because one vertical mode must know the
 * ink extent first. The working vectors live in LayoutScratch and are overwritten by each call, so
 * two calls must not share one at the same time.
 */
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

// Shortens a line of characters to `limit` pixels with an ellipsis.
// mode: 1 end, 2 start, 3 path (middle, keeping the last path element).
void Ellipsize(Ctx& c, std::vector<LayoutChar>& line, double limit, int mode, bool force) {
  // With force the ellipsis is added even to a line that fits, to mark the lines dropped after it.
  if (!force && Width(c, line.data(), int(line.size())) <= limit) return;
  // The search below is quadratic; no more than K characters can fit, so a
  // long line is first cut to K from each end that may be kept.
  double minAdvance = 1e300;
  for (const LayoutChar& ch : line)
    minAdvance = std::min(minAdvance, ch.Advance + std::min(0.0, double(ch.Kern)) + std::min(0.0, c.xs));
  if (minAdvance > 0.25 && limit >= 0) {
    // With a limit of 100 and a smallest step of 5, k is 22, so a line of more than 45 characters
    // is cut first. In end mode 23 stay, still more than can fit.
    const size_t k = size_t(limit / minAdvance) + 2;
    if (line.size() > 2 * k + 1) {
      if (mode == 1) {
        line.resize(k + 1);
      } else if (mode == 2) {
        line.erase(line.begin(), line.end() - long(k + 1));
      } else {
        size_t sep = line.size();
        for (size_t i = line.size(); i-- > 0;)
          if (line[i].Code == '\\' || line[i].Code == '/') {
            sep = i;
            break;
          }
        // Keep the head, the last path element's tail; drop the middle.
        size_t tail = std::min(k + 1, line.size() - std::min(sep, line.size() - k - 1));
        std::vector<LayoutChar> shorter(line.begin(), line.begin() + long(k + 1));
        shorter.insert(shorter.end(), line.end() - long(tail), line.end());
        line.swap(shorter);
      }
    }
  }
  std::vector<LayoutChar> dots;
  EllipsisChars(c.font, line.empty() ? 0 : line.back().Source, dots);
  auto fits = [&](std::vector<LayoutChar>& v) {
    FixKerns(c.font, v);
    return Width(c, v.data(), int(v.size())) <= limit;
  };
  std::vector<LayoutChar> t;
  if (mode == 1) {
    size_t keep = line.size();
    while (true) {
      t.assign(line.begin(), line.begin() + long(keep));
      while (!t.empty() && t.back().Code == ' ') t.pop_back();
      for (LayoutChar d : dots) {
        // The dots carry the Source of the first character they replace, so the Extra limit in
        // LayoutText counts them with the dropped text.
        d.Source = keep < line.size() ? line[keep].Source : (line.empty() ? 0 : line.back().Source + 1);
        t.push_back(d);
      }
      // Dots alone are accepted whatever the limit. With 10-pixel characters, a 10-pixel ellipsis
      // and a limit of 50, eight characters shrink until four are left: 40 + 10.
      if (keep == 0 || fits(t)) break;
      --keep;
    }
  } else if (mode == 2) {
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
  } else {
    // Path: keep what follows the last separator, cut the part before it
    // from its end; without a separator cut the middle.
    size_t sep = line.size();
    for (size_t i = line.size(); i-- > 0;)
      if (line[i].Code == '\\' || line[i].Code == '/') {
        sep = i;
        break;
      }
    // For C:\dir\a.txt the head is C:\dir and the tail \a.txt. The head is used up before the tail
    // loses anything, so the file name survives longest.
    size_t headEnd = sep < line.size() ? sep : line.size() / 2;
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
      if (sep < line.size()) {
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

}  // namespace

void LayoutText(LayoutFont& font, const uint16_t* text, const LayoutInput& given, LayoutResult& out,
                LayoutScratch& s) {
  LayoutInput in = given;
  in.Left = Clamp(in.Left, kMaxCoord);
  in.Top = Clamp(in.Top, kMaxCoord);
  in.Right = Clamp(in.Right, kMaxCoord);
  in.Bottom = Clamp(in.Bottom, kMaxCoord);
  in.XSpacing = Clamp(in.XSpacing, kMaxSpacing);
  in.YSpacing = Clamp(in.YSpacing, kMaxSpacing, 1);
  in.MaxXSpacing = Clamp(in.MaxXSpacing, kMaxSpacing);
  out.Glyphs.clear();
  out.Underlines.clear();
  out.HasInk = false;
  out.Ink = PixelRect();
  const uint32_t flags = in.Flags;
  Ctx c{font, in, s, std::isfinite(in.XSpacing) ? in.XSpacing : 0};
  const double rectW = in.Right - in.Left, rectH = in.Bottom - in.Top;
  const bool wrap = (flags & QFV_TF_WordWrap) != 0 && rectW > 0;
  const uint32_t em = flags & QFV_TF_EllipsisMask;
  const int ellMode = (em & 0x100) ? 3 : (em & 0x80) ? 2 : (em & 0x40) ? 1 : 0;
  const double lineH = font.LineHeight();
  double ys = std::isfinite(in.YSpacing) && in.YSpacing > 0 ? in.YSpacing : 1.0;
  // The floor keeps the pitch positive, as it divides the height when lines are counted below.
  const double pitch = std::max(lineH * ys, 1e-3);
  const double maxGap = std::isfinite(in.MaxXSpacing) && in.MaxXSpacing > 0 ? in.MaxXSpacing : 0;

  size_t np = 0, nl = 0;
  Decode(font, text ? text : reinterpret_cast<const uint16_t*>(u""), (flags & QFV_TF_NoPrefix) == 0, s.Paras, np);

  // Break paragraphs into lines.
  std::vector<std::vector<LayoutChar>>& lines = s.LineChars;
  std::vector<bool>& broken = s.Broken;  // the line ends where wrapping broke it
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
        // Spaces do not trigger a break and may hang past the edge. The first character of a line
        // is taken however wide it is, so each round consumes something and the loop ends.
        if (end > start && p[end].Code != ' ' && w + add > rectW + 1e-6) break;
        w += add;
      }
      if (end >= p.size()) {
        NextSlot(lines, nl).assign(p.begin() + long(start), p.end());
        broken.push_back(false);
        break;
      }
      // With 10-pixel characters and a width of 50, "one two" overflows at the w; the cut goes
      // back to the space, which the next round skips. Without a usable space the word itself is
      // split.
      size_t cut = lastSpace != size_t(-1) && lastSpace > start ? lastSpace : end;
      std::vector<LayoutChar>& l = NextSlot(lines, nl);
      l.assign(p.begin() + long(start), p.begin() + long(cut));
      while (!l.empty() && l.back().Code == ' ') l.pop_back();
      broken.push_back(true);
      start = cut;
    }
  }

  // Too many lines for the rectangle: with an ellipsis flag the last one
  // that fits ends in an ellipsis.
  if (ellMode && nl > 1 && rectH > 0) {
    // For a height of 70 with line height and pitch 20, 1 + floor(50 / 20) = 3 lines fit. Taking
    // the minimum as a double keeps a huge quotient out of the conversion.
    size_t fit = size_t(std::min(double(nl), std::max(1.0, 1 + std::floor((rectH - lineH) / pitch + 1e-6))));
    if (fit < nl) {
      nl = fit;
      broken.resize(fit);
      Ellipsize(c, lines[nl - 1], rectW > 0 ? rectW : 0, 1, true);
    }
  }
  if (ellMode && rectW > 0)
    for (size_t i = 0; i < nl; ++i) Ellipsize(c, lines[i], rectW, wrap ? 1 : ellMode, false);

  // Widths, gaps, horizontal placement.
  s.Chars.clear();
  s.Lines.clear();
  for (size_t i = 0; i < nl; ++i) {
    LayoutLine L;
    L.First = int(s.Chars.size());
    L.Count = int(lines[i].size());
    s.Chars.insert(s.Chars.end(), lines[i].begin(), lines[i].end());
    L.Width = Width(c, lines[i].data(), L.Count);
    // The last line of a wrapped paragraph is not stretched. With 10 pixels left over and six
    // characters the gap is 10 / 5 = 2, or maxGap if that is smaller.
    if ((flags & QFV_TF_FillWidth) && L.Count > 1 && (!wrap || broken[i]) && rectW > L.Width) {
      L.Gap = std::min(maxGap, (rectW - L.Width) / (L.Count - 1));
      L.Width += L.Gap * (L.Count - 1);
    }
    uint32_t h = flags & QFV_TF_HMask;
    L.X = h == 0 ? in.Left : h == 1 ? in.Right - L.Width : in.Left + (rectW - L.Width) / 2;
    // The outer max makes the left edge win when the line is wider than the rectangle.
    if (flags & QFV_TF_KeepInside) L.X = std::max(std::min(L.X, in.Right - L.Width), in.Left);
    s.Lines.push_back(L);
  }

  // Place glyphs with line tops at 0; the vertical shift comes after.
  const int n = int(s.Lines.size());
  const bool whole = font.WholePixel();
  const int extraLimit = (flags & QFV_TF_UseExtra) && in.Extra >= 0 ? in.Extra : -1;
  double boxL = 1e300, boxR = -1e300;
  int boxLines0 = -1, boxLines1 = -1;
  bool anyBox = false;
  const int ulThick = std::max(1, int(std::lround(font.EmHeight() / 16)));
  const int ulDrop = std::max(1, int(std::lround(font.Descent() * 0.3)));
  for (int li = 0; li < n; ++li) {
    const LayoutLine& L = s.Lines[size_t(li)];
    // Rounding the product, not adding rounded pitches, keeps errors from piling up: a pitch of
    // 18.4 gives 0, 18, 37 and 55.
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
        // A pen just short of the next pixel can round up to a full kPhases; that carries into the
        // next pixel at phase 0.
        ph = FloorInt((pen - ix) * kPhases + 0.5);
        if (ph >= kPhases) {
          ++ix;
          ph = 0;
        }
      }
      // The pass for Extra near the end repeats this test to match characters with their glyphs,
      // so the two must stay the same.
      if (ch.Code != ' ' && font.DrawsGlyph(ch.Glyph)) out.Glyphs.push_back(PlacedGlyph{ch.Glyph, ix, ph, baseline});
      if (ch.Underline)
        out.Underlines.push_back(PixelRect{ix, baseline + ulDrop, ix + std::max(1, RoundInt(ch.Advance)),
                                           baseline + ulDrop + ulThick});
      if (extraLimit >= 0 && ch.Source < extraLimit) {
        boxL = std::min(boxL, pen - (k > 0 ? 0 : 0));
        boxR = std::max(boxR, pen + ch.Advance);
        if (boxLines0 < 0) boxLines0 = li;
        boxLines1 = li;
        anyBox = true;
      }
      pen += ch.Advance;
    }
  }
  // Without a limit, or with one that reaches the end of the text, the box spans whole lines.
  // Clearing anyBox also turns off the partial ink pass below.
  if (extraLimit < 0 || (extraLimit >= 0 && extraLimit >= [&] {
        int len = 0;
        if (text)
          while (text[len]) ++len;
        return len;
      }())) {
    anyBox = false;
    boxL = 1e300;
    boxR = -1e300;
    for (const LayoutLine& L : s.Lines) {
      boxL = std::min(boxL, L.X);
      boxR = std::max(boxR, L.X + L.Width);
    }
    boxLines0 = 0;
    boxLines1 = n - 1;
  } else if (!anyBox) {
    boxL = boxR = s.Lines.empty() ? in.Left : s.Lines[0].X;
    boxLines0 = boxLines1 = 0;
  }

  // Ink at line top 0.
  auto inkOf = [&](PixelRect& r) {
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
  };
  const double blockH = (n - 1) * pitch + lineH;
  double y0;
  switch (flags & QFV_TF_VMask) {
    case QFV_TF_Bottom:
      y0 = in.Bottom - blockH;
      break;
    case QFV_TF_VCentreUpper: {
      // Centres the band from the first line's cap top to the last baseline. With baseline 16, cap
      // height 12 and a height of 40, one line gets (40 - 12) / 2 - 4 = 10, leaving 14 pixels on
      // either side.
      double bandTop = font.Baseline() - font.CapHeight();
      double bandBottom = (n - 1) * pitch + font.Baseline();
      y0 = std::floor(in.Top + (rectH - (bandBottom - bandTop)) / 2 - bandTop);
      break;
    }
    case QFV_TF_VCentreGlyph: {
      PixelRect r;
      // Subtracting r.Y0 removes the ink's offset from the line top; without ink the block of
      // lines is centred instead.
      if (inkOf(r))
        y0 = in.Top + (rectH - (r.Y1 - r.Y0)) / 2 - r.Y0;
      else
        y0 = in.Top + (rectH - blockH) / 2;
      break;
    }
    case 0x00:
    case 0x08:
      y0 = in.Top;
      break;
    default:
      y0 = in.Top + (rectH - blockH) / 2;
      break;
  }
  // The top edge wins for a block taller than the rectangle.
  if (flags & QFV_TF_KeepInside) y0 = std::max(std::min(y0, in.Bottom - blockH), in.Top);
  const int dy = RoundInt(y0);
  for (PlacedGlyph& g : out.Glyphs) g.Baseline += dy;
  for (PixelRect& u : out.Underlines) {
    u.Y0 += dy;
    u.Y1 += dy;
  }
  out.BoxLeft = boxL;
  out.BoxRight = boxR;
  out.BoxTop = dy + boxLines0 * pitch;
  out.BoxBottom = dy + boxLines1 * pitch + lineH;
  if (extraLimit >= 0 && anyBox) {
    // Glyph ink of the first Extra units only.
    std::vector<PlacedGlyph> all;
    // inkOf reads out.Glyphs, so the list is swapped for one with only the glyphs before the limit
    // and put back afterwards.
    all.swap(out.Glyphs);
    int gi = 0;
    for (const LayoutLine& L : s.Lines)
      for (int k = 0; k < L.Count; ++k) {
        const LayoutChar& ch = s.Chars[size_t(L.First + k)];
        if (ch.Code == ' ' || !font.DrawsGlyph(ch.Glyph)) continue;
        if (ch.Source < extraLimit) out.Glyphs.push_back(all[size_t(gi)]);
        ++gi;
      }
    out.HasInk = inkOf(out.Ink);
    out.Glyphs.swap(all);
  } else if (in.WantInk) {
    out.HasInk = inkOf(out.Ink);
  }
}

}  // namespace qfv
