// The font cache library as the system has it, but with its message box
// handed to a function of the test, so that no dialog waits for a click.
#pragma once

#include "text/FontCacheLibraryPlatform.h"

namespace kp {
namespace test {

class TFontCacheMessageCatcher : public TFontCacheLibraryPlatform {
 public:
  using TShow = void (*)(const char16_t* Text, const char16_t* Caption);
  explicit TFontCacheMessageCatcher(TShow Show) : Show(Show) {}

  bool FontCacheLibraryLoaded() override { return SystemFontCacheLibraryPlatform().FontCacheLibraryLoaded(); }
  bool LoadFontCacheLibraryEntries() override {
    return SystemFontCacheLibraryPlatform().LoadFontCacheLibraryEntries();
  }
  void FreeFontCacheLibrary() override { SystemFontCacheLibraryPlatform().FreeFontCacheLibrary(); }
  std::u16string FontCacheLibraryFolder() override {
    return SystemFontCacheLibraryPlatform().FontCacheLibraryFolder();
  }
  void ShowSystemMessage(const char16_t* Text, const char16_t* Caption) override { Show(Text, Caption); }

 private:
  TShow Show;
};

}  // namespace test
}  // namespace kp
