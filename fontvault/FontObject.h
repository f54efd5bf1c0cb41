// One font object of the cache: a font file at one descriptor, with its
// glyph bitmaps cached per glyph and sub-pixel phase.
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "fontvault/FontSource.h"
#include "fontvault/GlyphRaster.h"
#include "fontvault/QuickFontVaultAPI.h"
#include "fontvault/TextLayout.h"

namespace qfv {

class FontObject final : public QFV_FontObject, private LayoutFont {
 public:
  FontObject(std::string file, const QFV_FontDescriptor& desc, std::shared_ptr<const FontSource> source);

  const std::string& File() const { return file_; }
  const QFV_FontDescriptor& Descriptor() const { return desc_; }
  bool HasGlyphs() const { return source_ != nullptr; }

  // Reference counting; the cache owns the object and frees it.
  void AddRef() { refs_.fetch_add(1); }
  int32_t DropRef() { return refs_.fetch_sub(1) - 1; }
  int32_t Refs() const { return refs_.load(); }

  int32_t Render(QFV_TextBlock* block);
  void GetMetrics(QFV_FontMetrics* m) const;
  size_t GlyphCount() const;
  size_t GlyphBytes() const;

  // The cached image of a glyph at a phase (for tests and benchmarks).
  const GlyphImage& CachedImage(int glyph, int phase) { return Image(glyph, phase); }
  int GlyphFor(uint32_t code) { return Glyph(code); }

 private:
  struct Entry {
    bool Rastered = false;
    float Advance = 0;
    GlyphImage Phases[kPhases];
  };

  int Glyph(uint32_t code) override;
  float Advance(int glyph) override;
  float Kern(int left, int right) override;
  const GlyphImage& Image(int glyph, int phase) override;
  bool WholePixel() const override { return wholePixel_; }
  bool DrawsGlyph(int glyph) const override { return source_ && (glyph > 0 || source_->DrawsMissingGlyph()); }
  int Baseline() const override { return metrics_.Baseline; }
  float LineHeight() const override { return metrics_.LineHeight; }
  float CapHeight() const override { return metrics_.CapHeight; }
  float Descent() const override { return metrics_.Descent; }
  float EmHeight() const override { return metrics_.EmHeight; }

  Entry& EntryFor(int glyph);
  int LookupCode(uint32_t code) const;

  std::string file_;
  QFV_FontDescriptor desc_;
  std::shared_ptr<const FontSource> source_;
  std::atomic<int32_t> refs_{0};
  RasterParams params_;
  QFV_FontMetrics metrics_{};
  float unitScaleX_ = 0;
  bool wholePixel_ = false, kerning_ = false, symbolMap_ = false;

  mutable std::mutex lock_;
  int32_t direct_[256];  // code -> glyph for codes below 256, -1 unknown
  std::unordered_map<uint32_t, int32_t> codes_;
  std::vector<std::unique_ptr<Entry>> entries_;
  // Kerning pairs, direct-mapped: a pair that collides is looked up again.
  struct KernSlot {
    uint32_t Key = 0xFFFFFFFFu;
    float Value = 0;
  };
  static constexpr int kKernBits = 12;
  std::vector<KernSlot> kerns_;
  size_t glyphBytes_ = 0, glyphImages_ = 0;
  std::vector<OutlinePoint> outline_;
  LayoutScratch scratch_;

  // Recent layouts: a label drawn frame after frame is laid out once.
  struct CachedLayout {
    uint64_t Hash = 0;
    bool Valid = false;
    std::u16string Text;
    LayoutInput In;
    LayoutResult Result;
  };
  static constexpr int kLayouts = 8;
  CachedLayout layouts_[kLayouts];
  int nextLayout_ = 0;
  const LayoutResult& LayoutFor(const uint16_t* text, const LayoutInput& in);
  GlyphImage empty_;
};

// Process-wide glyph cache counters.
extern std::atomic<uint32_t> gGlyphHits, gGlyphMisses;

}  // namespace qfv
