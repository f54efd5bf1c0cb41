// A held font object goes back to the cache once when let go, and not at all
// when it was acquired before the library was last unloaded.
#include <gtest/gtest.h>

#include "text/FontCacheLibrary.h"
#include "text/FontObjectRef.h"

using namespace kp;

namespace {

struct CountedObject {
  QFV_FontObject Base;
  int Releases = 0;
};

int32_t QFV_CALL CountRelease(QFV_FontObject* Self) {
  return ++reinterpret_cast<CountedObject*>(Self)->Releases;
}

const QFV_FontObjectOps kCounting = {&CountRelease, nullptr, nullptr};
const QFV_FontObjectOps kNoRelease = {nullptr, nullptr, nullptr};

TEST(FontObjectRef, ReleasedOnceUnlessItsLibraryWasUnloaded) {
  const uint32_t Now = FontCacheGeneration();
  const struct {
    const char* What;
    uint32_t Generation;
    const QFV_FontObjectOps* Ops;
    int Releases;
  } kCases[] = {
      {"acquired under the current library", Now, &kCounting, 1},
      {"acquired before an unload", Now - 1, &kCounting, 0},
      {"an object without a release entry", Now, &kNoRelease, 0},
  };
  for (const auto& C : kCases) {
    CountedObject O;
    O.Base.Ops = C.Ops;
    { TFontObjectRef Ref(&O.Base, TFontObjectRelease{C.Generation}); }
    EXPECT_EQ(O.Releases, C.Releases) << C.What;
  }
}

}  // namespace
