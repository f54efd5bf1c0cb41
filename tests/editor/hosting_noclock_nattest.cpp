// A process whose font cache offers no animation clock: no frames come, so
// a shown editor leaves the idle time to the message hook.
#include <gtest/gtest.h>

#include "editor/SynthFormSeam.h"
#include "engine/EditorFactory.h"
#include "engine/TestPlug.h"
#include "framework/IdleTime.h"
#include "framework/WinControl.h"
#include "plugin/PlugHelper.h"
#include "text/FontCacheLibrary.h"

using namespace kp;

TEST(HostingWithoutClock, AShownEditorLeavesTheIdleTimeToTheHook) {
  TFontCacheEntries Cache;  // no shared animation timer
  SetFontCacheEntries(&Cache);
  LibraryStartup(u"");
  SetEditorMaker(&MakeSynthFormSeam);
  TKestroPlugHost Host{};
  THostOps Ops{};
  Host.Ops = &Ops;
  auto* P = new TTestPlug(1, &Host);
  TWinControl Parent(nullptr);
  Parent.SetBounds(0, 0, 600, 300);
  P->HandleRequest(prEditorParent, 0, intptr(Parent.Handle()));
  ASSERT_NE(P->EditorHandle, 0u);
  EXPECT_FALSE(IdleFromFrames());
  P->HandleRequest(prEditorParent, 0, 0);
  P->Ops->DestroyPlugin(P);
  SetEditorMaker(nullptr);
}
