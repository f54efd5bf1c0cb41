/*
 * Turns a font source and a descriptor into measured or drawn text. The constructor reduces the
 * descriptor to fixed raster parameters and metrics; glyph lookups, advances, kerning, images and
 * layouts are then filled in on demand. Render takes the object's lock, obtains a layout through
 * LayoutFor, and either writes the measured box back or blends the glyph images into the caller's
 * pixels. The layout code receives this object as its LayoutFont, so the private lookup methods
 * run under that same lock.
 */
#include "fontvault/FontObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "fontvault/GlyphBlend.h"

namespace qfv {

std::atomic<uint32_t> gGlyphHits{0}, gGlyphMisses{0};

namespace {

constexpr size_t kMaxGlyphBytes = 16u << 20;  // per font; beyond it the cache starts afresh

float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

// Every numeric field is replaced if not finite and most are clamped, so the arithmetic below
// works on sane values. The object is usable without a source: the default SourceMetrics then
// supply the figures.
FontObject::FontObject(std::string file, const QFV_FontDescriptor& desc, std::shared_ptr<const FontSource> source)
    : file_(std::move(file)), desc_(desc), source_(std::move(source)) {
  std::fill(std::begin(direct_), std::end(direct_), -1);
  kerns_.assign(size_t(1) << kKernBits, KernSlot{});
  // The sign of Height is ignored: -20 and 20 both give 20. The result stays within 1 to 1000.
  const float height = std::min(1000.0f, std::max(1.0f, Finite(std::fabs(desc.Height), 16)));
  float aspect = Finite(desc.Aspect, 1);
  if (aspect <= 0) aspect = 1;
  aspect = std::min(20.0f, std::max(0.05f, aspect));
  const float weight = std::min(16.0f, std::max(-4.0f, Finite(desc.Weight, 0)));
  const float weightAspect = std::min(16.0f, std::max(0.0f, Finite(desc.WeightAspect, 0)));
  const float italic = std::min(2.0f, std::max(-2.0f, Finite(desc.Italic, 0)));
  float sharp = Finite(desc.Sharpness, 1);
  if (sharp <= 0) sharp = 1;

  SourceMetrics sm;
  if (source_) sm = source_->Metrics();
  const float scale = height / sm.UnitsPerEm;
  float scaleY = scale;
  const float xh = sm.XHeight * scale;
  if (xh > 0.5f && (desc.Hinting == QFV_HINT_Default || desc.Hinting == QFV_HINT_LCD ||
                    desc.Hinting == QFV_HINT_Light)) {
    // Stretches the font vertically so that the x-height fills whole pixels: 7.4 becomes 7 by
    // scaling with 7 / 7.4. Light hinting accepts only shifts under a quarter pixel, so it takes
    // 7.2 to 7 but leaves 7.4 alone.
    float target = std::max(1.0f, std::floor(xh + 0.5f));
    if (desc.Hinting != QFV_HINT_Light || std::fabs(target - xh) < 0.25f) scaleY = scale * target / xh;
  }
  params_.ScaleX = scale * aspect;
  params_.ScaleY = scaleY;
  params_.Shear = italic * QFV_ITALIC_SHEAR;
  params_.WeightX = weight;
  params_.WeightY = weight * weightAspect;
  params_.SnapGlyphBox = desc.Hinting == QFV_HINT_Internal;
  params_.Filter = desc.Filter;
  params_.Back = desc.Filter == QFV_FILTER_LightShadow || desc.Filter == QFV_FILTER_StrongShadow ? BackKind::Shadow
                 : desc.Filter == QFV_FILTER_Glow || desc.Filter == QFV_FILTER_OutGlow         ? BackKind::Glow
                                                                                               : BackKind::None;
  params_.SetSharpness(sharp);
  unitScaleX_ = scale * aspect;
  wholePixel_ = (desc.Options & QFV_OPT_GlyphFont) != 0 || height > 64;
  symbolMap_ = (desc.Options & QFV_OPT_SymbolMap) != 0;
  kerning_ = source_ && source_->HasKerning() && (desc.Options & QFV_OPT_GlyphFont) == 0;

  metrics_.EmHeight = height;
  // Baseline, line height and descent use the unsnapped scale, so hinting does not change line
  // spacing; x-height and cap height follow the snapped one.
  metrics_.Baseline = int(std::floor(sm.Ascent * scale + 0.5f));
  metrics_.LineHeight = (sm.Ascent + sm.Descent + sm.LineGap) * scale;
  metrics_.XHeight = sm.XHeight * scaleY;
  metrics_.CapHeight = sm.CapHeight * scaleY;
  metrics_.Descent = sm.Descent * scale;
  // Averages the advances of the letters a to z that the font has. If it has none, half the height
  // times the aspect stands in.
  float sum = 0;
  int count = 0;
  if (source_)
    for (uint32_t c = 'a'; c <= 'z'; ++c) {
      int g = source_->GlyphIndex(c);
      if (g > 0) {
        sum += source_->Advance(g) * unitScaleX_;
        ++count;
      }
    }
  metrics_.AvgWidth = count ? sum / count : height * 0.5f * aspect;
}

void FontObject::GetMetrics(QFV_FontMetrics* m) const {
  if (m) *m = metrics_;
}

size_t FontObject::GlyphCount() const {
  std::lock_guard<std::mutex> g(lock_);
  return glyphImages_;
}
size_t FontObject::GlyphBytes() const {
  std::lock_guard<std::mutex> g(lock_);
  return glyphBytes_;
}

// Needs a non-null source_. For symbol fonts a missing code is retried in the range at 0xF000 and
// then as its low byte: 0x2022 tries 0xF022, then 0x22.
int FontObject::LookupCode(uint32_t code) const {
  int g = source_->GlyphIndex(code);
  if (g == 0 && symbolMap_) {
    g = source_->GlyphIndex(0xF000u | (code & 0xFFu));
    if (g == 0) g = source_->GlyphIndex(code & 0xFFu);
  }
  return g;
}

// Codes below 256 use the flat table, where -1 means not looked up yet; the rest go to the map. A
// result of 0 is remembered too, so missing characters are not searched for again.
int FontObject::Glyph(uint32_t code) {
  if (!source_) return 0;
  if (code < 256) {
    if (direct_[code] < 0) direct_[code] = LookupCode(code);
    return direct_[code];
  }
  auto it = codes_.find(code);
  if (it != codes_.end()) return it->second;
  int g = LookupCode(code);
  codes_.emplace(code, g);
  return g;
}

// The table is sized on first use with at least one slot, and an index outside it falls back to
// glyph 0. Entries are allocated separately and stay in place, so the returned reference lasts.
FontObject::Entry& FontObject::EntryFor(int glyph) {
  if (entries_.empty()) entries_.resize(size_t(std::max(1, source_ ? source_->GlyphCount() : 1)));
  if (glyph < 0 || size_t(glyph) >= entries_.size()) glyph = 0;
  std::unique_ptr<Entry>& e = entries_[size_t(glyph)];
  if (!e) {
    e = std::make_unique<Entry>();
    e->Advance = source_ ? source_->Advance(glyph) * unitScaleX_ : 0;
  }
  return *e;
}

float FontObject::Advance(int glyph) {
  if (!source_) return 0;
  return EntryFor(glyph).Advance;
}

float FontObject::Kern(int left, int right) {
  if (!kerning_ || left <= 0 || right <= 0 || left > 0xFFFF || right > 0xFFFF) return 0;
  // Left goes in the high half and right in the low: 5 and 7 give 0x00050007. The range check
  // above keeps the halves from overlapping. The top 12 bits of the product then select one of
  // 4096 slots.
  const uint32_t key = (uint32_t(left) << 16) | uint32_t(right);
  KernSlot& slot = kerns_[(key * 2654435761u) >> (32 - kKernBits)];
  if (slot.Key != key) {
    slot.Key = key;
    slot.Value = source_->Kern(left, right) * unitScaleX_;
  }
  return slot.Value;
}

// All phases of a glyph are rasterised together on its first use. A later call may blank images
// returned earlier when the budget is exceeded, so finish with one image before asking for the
// next.
const GlyphImage& FontObject::Image(int glyph, int phase) {
  if (!source_) return empty_;
  Entry& e = EntryFor(glyph);
  if (!e.Rastered) {
    gGlyphMisses.fetch_add(1, std::memory_order_relaxed);
    // Checked before the new glyph is added, so the total can pass the limit by one glyph's
    // images. Advances survive the reset, and cached layouts stay valid because they refer to
    // glyphs by index and phase.
    if (glyphBytes_ > kMaxGlyphBytes) {
      for (auto& old : entries_)
        if (old && old->Rastered) {
          old->Rastered = false;
          for (GlyphImage& im : old->Phases) im = GlyphImage();
        }
      glyphBytes_ = glyphImages_ = 0;
    }
    source_->Shape(glyph, outline_);
    RasterGlyph(outline_, params_, e.Phases);
    e.Rastered = true;
    for (const GlyphImage& im : e.Phases) {
      glyphBytes_ += im.Bytes();
      ++glyphImages_;
    }
  } else {
    gGlyphHits.fetch_add(1, std::memory_order_relaxed);
  }
  return e.Phases[phase >= 0 && phase < kPhases ? phase : 0];
}

namespace {

bool SameInput(const LayoutInput& a, const LayoutInput& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom && a.Flags == b.Flags &&
         a.XSpacing == b.XSpacing && a.YSpacing == b.YSpacing && a.MaxXSpacing == b.MaxXSpacing &&
         a.Extra == b.Extra && a.WantInk == b.WantInk;
}

}  // namespace

// The text must end with a zero unit. The returned reference holds until its slot is reused, which
// takes eight further misses.
const LayoutResult& FontObject::LayoutFor(const uint16_t* text, const LayoutInput& in) {
  size_t len = 0;
  uint64_t h = 1469598103934665603ull;
  for (; text[len]; ++len) h = (h ^ text[len]) * 1099511628211ull;
  auto mix = [&h](const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  mix(&in.Left, sizeof in.Left);
  mix(&in.Top, sizeof in.Top);
  mix(&in.Right, sizeof in.Right);
  mix(&in.Flags, sizeof in.Flags);
  // The hash is just a quick filter: it leaves out Bottom and the spacings, so the full input and
  // text are compared before a hit counts.
  for (CachedLayout& c : layouts_)
    if (c.Valid && c.Hash == h && SameInput(c.In, in) && c.Text.size() == len &&
        std::memcmp(c.Text.data(), text, len * sizeof(char16_t)) == 0)
      return c.Result;
  CachedLayout& c = layouts_[nextLayout_];
  nextLayout_ = (nextLayout_ + 1) % kLayouts;
  // Marked invalid until the layout is complete; if LayoutText throws, the half-filled slot can't
  // be matched later.
  c.Valid = false;
  LayoutText(*this, text, in, c.Result, scratch_);
  c.Text.assign(reinterpret_cast<const char16_t*>(text), len);
  c.In = in;
  c.Hash = h;
  c.Valid = true;
  return c.Result;
}

// With a calc flag set, the block's rectangle is replaced by the measured one and no pixels are
// touched; otherwise the text is drawn. Returns 0 for a null block, null text or a font without a
// source, and 1 even when there was nothing to draw.
int32_t FontObject::Render(QFV_TextBlock* b) {
  if (!b) return 0;
  std::lock_guard<std::mutex> guard(lock_);
  const uint32_t flags = b->Flags;
  const bool calc = (flags & QFV_TF_CalcMask) != 0;
  LayoutInput in;
  in.Left = b->Left;
  in.Top = b->Top;
  in.Right = b->Right;
  in.Bottom = b->Bottom;
  // Infinities and NaN become 0 here, before the coordinates are used for layout, cache comparison
  // or rounding.
  for (double* v : {&in.Left, &in.Top, &in.Right, &in.Bottom})
    if (!std::isfinite(*v)) *v = 0;
  in.Flags = flags;
  in.XSpacing = b->XSpacing;
  in.YSpacing = b->YSpacing;
  in.MaxXSpacing = b->MaxXSpacing;
  in.Extra = b->Extra;
  in.WantInk = calc;
  if (!b->Text || !source_) {
    if (calc) {
      b->Right = b->Left;
      b->Bottom = b->Top;
    }
    return 0;
  }
  // Skips the layout when no pixel could change. It also guarantees an opacity of at least 1
  // further down.
  if (!calc && (b->Opacity < 1 || !b->Pixels || (flags & QFV_TF_NoTarget) || !b->Text[0])) return 1;
  const LayoutResult& layout = LayoutFor(b->Text, in);
  if (calc) {
    // Mode 2 returns the ink bounds, mode 3 the union of layout box and ink, and other values the
    // layout box. Without ink, mode 2 gives an empty rectangle at the box's top left corner.
    const uint32_t mode = (flags & QFV_TF_CalcMask) >> 20;
    double l = layout.BoxLeft, t = layout.BoxTop, r = layout.BoxRight, bt = layout.BoxBottom;
    if (mode == 2) {
      if (layout.HasInk) {
        l = layout.Ink.X0;
        t = layout.Ink.Y0;
        r = layout.Ink.X1;
        bt = layout.Ink.Y1;
      } else {
        r = l;
        bt = t;
      }
    } else if (mode == 3 && layout.HasInk) {
      l = std::min(l, double(layout.Ink.X0));
      t = std::min(t, double(layout.Ink.Y0));
      r = std::max(r, double(layout.Ink.X1));
      bt = std::max(bt, double(layout.Ink.Y1));
    }
    b->Left = l;
    b->Top = t;
    b->Right = r;
    b->Bottom = bt;
    return 1;
  }
  BlendTarget tg;
  tg.Pixels = static_cast<uint8_t*>(b->Pixels);
  tg.Stride = b->Stride;
  tg.Bits24 = (flags & QFV_TF_Pixels24) != 0;
  tg.X1 = std::max(0, b->ClipWidth);
  tg.Y1 = std::max(0, b->ClipHeight);
  if (flags & QFV_TF_ClipToRect) {
    // Rounds halves upward, so 10.5 gives 11 and 2.4 gives 2. The limits come first because
    // converting a double beyond the range of int is undefined.
    auto rnd = [](double v) { return int(std::max(-1e9, std::min(1e9, std::floor(v + 0.5)))); };
    tg.X0 = std::max(tg.X0, rnd(in.Left));
    tg.Y0 = std::max(tg.Y0, rnd(in.Top));
    tg.X1 = std::min(tg.X1, rnd(in.Right));
    tg.Y1 = std::min(tg.Y1, rnd(in.Bottom));
  }
  if (tg.X0 >= tg.X1 || tg.Y0 >= tg.Y1) return 1;
  const int opacity = std::min(b->Opacity, 4096);
  // Shadows and glows are drawn for the whole text before any glyph face; in a single pass, a
  // glyph's shadow could cover the face of its neighbour. Shadows use colour 0, glows the text
  // colour.
  if (params_.Back != BackKind::None) {
    const uint32_t backColor = params_.Back == BackKind::Shadow ? 0u : b->Color;
    for (const PlacedGlyph& g : layout.Glyphs) {
      const GlyphImage& im = Image(g.Glyph, g.Phase);
      if (!im.Back.empty())
        BlendMask(tg, im.Back.data(), im.Width, im.Height, im.Pitch, g.X + im.Left, g.Baseline + im.Top, backColor, opacity);
    }
  }
  for (const PlacedGlyph& g : layout.Glyphs) {
    const GlyphImage& im = Image(g.Glyph, g.Phase);
    if (!im.Empty())
      BlendMask(tg, im.Mask.data(), im.Width, im.Height, im.Pitch, g.X + im.Left, g.Baseline + im.Top, b->Color, opacity);
  }
  for (const PixelRect& u : layout.Underlines) BlendRect(tg, u.X0, u.Y0, u.X1, u.Y1, b->Color, opacity);
  return 1;
}

}  // namespace qfv
