/*
 * Hands out reference-counted font objects, reusing one when file name and descriptor match and
 * building it otherwise. An object whose count falls to zero moves to a bounded spare queue, from
 * which it can be revived or is finally freed. Font objects hold their parsed file strongly while
 * the file map holds it weakly, so a file lives as long as some object uses it. One mutex guards
 * all three containers.
 */
#include "fontvault/FontObjectCache.h"

#include <algorithm>
#include <cstring>

namespace qfv {
namespace {

int32_t QFV_CALL OpRelease(QFV_FontObject* self) { return FontCache::Instance().Release(self); }

int32_t QFV_CALL OpRender(QFV_FontObject* self, QFV_TextBlock* block) {
  if (!self) return 0;
  try {
    return static_cast<FontObject*>(self)->Render(block);
  } catch (...) {
    return 0;  // nothing may escape into the caller's runtime
  }
}

void QFV_CALL OpMetrics(QFV_FontObject* self, QFV_FontMetrics* values) {
  if (self && values) static_cast<FontObject*>(self)->GetMetrics(values);
}

const QFV_FontObjectOps kFontOps = {OpRelease, OpRender, OpMetrics};

}  // namespace

FontCache& FontCache::Instance() {
  // Never deleted, so no static destructor can remove the cache while callers still release fonts
  // during process exit.
  static FontCache* cache = new FontCache();  // lives until the process ends
  return *cache;
}

std::shared_ptr<const FontSource> FontCache::SourceFor(const std::string& file) {
  auto it = files_.find(file);
  // An entry can outlive its source, so the weak pointer must be locked successfully before it
  // counts as a hit.
  if (it != files_.end())
    if (auto s = it->second.lock()) return s;
  std::shared_ptr<const FontSource> s(LoadFontSource(file).release());
  // A failed load is not recorded, so the next new object for that file tries again.
  if (s) files_[file] = s;
  return s;
}

QFV_FontObject* FontCache::Acquire(const char* file, const QFV_FontDescriptor* desc) {
  if (!desc) return nullptr;
  std::string name = file ? file : "";
  std::lock_guard<std::mutex> g(lock_);
  for (auto& f : fonts_)
    if (f->File() == name && std::memcmp(&f->Descriptor(), desc, sizeof *desc) == 0) {
      // A revived object must leave the spare queue, or later trimming would free it while in use.
      if (f->Refs() == 0) spare_.erase(std::remove(spare_.begin(), spare_.end(), f.get()), spare_.end());
      f->AddRef();
      return f.get();
    }
  auto f = std::make_unique<FontObject>(name, *desc, SourceFor(name));
  f->Ops = &kFontOps;
  f->AddRef();
  fonts_.push_back(std::move(f));
  return fonts_.back().get();
}

// Expects the caller to hold the mutex, which is not recursive. The object is destroyed first:
// that may drop the last strong reference to its file, and the sweep then removes the expired
// entry.
void FontCache::Free(FontObject* f) {
  fonts_.erase(std::remove_if(fonts_.begin(), fonts_.end(), [f](const std::unique_ptr<FontObject>& p) { return p.get() == f; }),
               fonts_.end());
  for (auto it = files_.begin(); it != files_.end();)
    it = it->second.expired() ? files_.erase(it) : std::next(it);
}

int32_t FontCache::Release(QFV_FontObject* font) {
  if (!font) return 0;
  std::lock_guard<std::mutex> g(lock_);
  auto f = static_cast<FontObject*>(font);
  // Only the address is compared, so a pointer to an already freed object is rejected without
  // being read.
  bool known = std::any_of(fonts_.begin(), fonts_.end(), [f](const std::unique_ptr<FontObject>& p) { return p.get() == f; });
  if (!known || f->Refs() <= 0) return 0;  // a stray or repeated release changes nothing
  int32_t left = f->DropRef();
  if (left == 0) {
    spare_.push_back(f);
    // The queue is ordered by release time. When a 17th object becomes spare, the one released
    // longest ago is freed.
    while (spare_.size() > kSpareFonts) {
      FontObject* old = spare_.front();
      spare_.pop_front();
      Free(old);
    }
  }
  return left;
}

int32_t FontCache::CleanUp() {
  std::lock_guard<std::mutex> g(lock_);
  int32_t n = int32_t(spare_.size());
  std::deque<FontObject*> spare;
  spare.swap(spare_);
  for (FontObject* f : spare) Free(f);
  return n;
}

void FontCache::Shutdown() {
  std::lock_guard<std::mutex> g(lock_);
  // The spare queue holds plain pointers into the font list, so it is emptied before their owners.
  spare_.clear();
  fonts_.clear();
  files_.clear();
}

// Leaves the Size field to the caller; FontCache_GetStats sets it afterwards.
void FontCache::Stats(QFV_CacheStats& s) {
  std::lock_guard<std::mutex> g(lock_);
  s.Fonts = uint32_t(fonts_.size());
  uint32_t files = 0;
  for (auto& kv : files_)
    if (!kv.second.expired()) ++files;
  s.Files = files;
  size_t glyphs = 0, bytes = 0;
  for (auto& f : fonts_) {
    glyphs += f->GlyphCount();
    bytes += f->GlyphBytes();
  }
  s.Glyphs = uint32_t(glyphs);
  s.GlyphBytes = uint32_t(bytes);
  s.Hits = gGlyphHits.load();
  s.Misses = gGlyphMisses.load();
}

}  // namespace qfv
