// Which windows accept dropped files: the event assigned before the window
// is made, assigned and cleared while it exists, and a window without it.
#include <gtest/gtest.h>

#include "controls/base/QuickControls.h"
#include "controls/base/QuickDropPlatform.h"

using namespace kp;

namespace {
struct TSink {
  int Drops = 0;
  void Dropped(void*, TStrings&, TPoint) { ++Drops; }
};
}  // namespace

TEST(DropFiles, TheWindowAcceptsFilesWhileTheEventIsAssigned) {
  TComponent Owner(nullptr);
  TSink Sink;
  auto* Early = new TExtraQuickCustomControl(&Owner);
  auto* Late = new TExtraQuickCustomControl(&Owner);
  auto* None = new TExtraQuickCustomControl(&Owner);
  Early->OnDropFiles = MakeMethod<&TSink::Dropped>(&Sink);
  Late->SetOnDropFiles(MakeMethod<&TSink::Dropped>(&Sink));  // no window yet: nothing to tell
  for (auto* C : {Early, Late, None}) {
    C->SetBounds(0, 0, 40, 30);
    C->HandleNeeded();
    ASSERT_TRUE(C->HandleAllocated());
  }
  EXPECT_TRUE(sys::AcceptsFiles(Early->Handle()));
  EXPECT_TRUE(sys::AcceptsFiles(Late->Handle()));
  EXPECT_FALSE(sys::AcceptsFiles(None->Handle()));

  Early->SetOnDropFiles(nullptr);
  EXPECT_FALSE(sys::AcceptsFiles(Early->Handle()));
  None->SetOnDropFiles(MakeMethod<&TSink::Dropped>(&Sink));
  EXPECT_TRUE(sys::AcceptsFiles(None->Handle()));
  EXPECT_EQ(Sink.Drops, 0);
}
