// The process-wide cache: font objects shared per file and descriptor,
// font files shared by the objects that use them.
#pragma once
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "fontvault/FontObject.h"

namespace qfv {

class FontCache {
 public:
  static FontCache& Instance();

  // Null only for a null descriptor.
  QFV_FontObject* Acquire(const char* file, const QFV_FontDescriptor* desc);
  int32_t Release(QFV_FontObject* font);
  int32_t CleanUp();  // frees every unreferenced object; returns how many
  void Stats(QFV_CacheStats& s);
  // Frees everything, referenced or not (the library is being unloaded).
  void Shutdown();

  static constexpr size_t kSpareFonts = 16;  // unreferenced objects kept for a quick re-acquire

 private:
  std::shared_ptr<const FontSource> SourceFor(const std::string& file);
  void Free(FontObject* f);

  std::mutex lock_;
  std::vector<std::unique_ptr<FontObject>> fonts_;
  std::deque<FontObject*> spare_;
  std::map<std::string, std::weak_ptr<const FontSource>> files_;
};

}  // namespace qfv
