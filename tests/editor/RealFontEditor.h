// A plugin instance with its real editor form, drawn with the real fonts,
// for the tests that look at what the editor paints. The host answers every
// request with 0 and records the parameter changes it is told.
#pragma once
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "editor/SynthFormSeam.h"
#include "engine/EditorFactory.h"
#include "engine/TestPlug.h"
#include "plugin/PlugHelper.h"
#include "tests/common/TestFonts.h"

namespace kp {
namespace test {

struct NullHost {
  TKestroPlugHost Object{};
  THostOps Ops{};
  std::vector<std::pair<int32_t, int32_t>> Changes;  // (index, value) told changed
  NullHost() {
    Ops.HostRequest = &Request;
    Ops.ParamChanged = &Changed;
    Object.Ops = &Ops;
  }
  static intptr KP_STDCALL Request(TKestroPlugHost*, int32_t, int32_t, intptr, intptr) { return 0; }
  static void KP_STDCALL Changed(TKestroPlugHost* H, int32_t, int32_t I, int32_t V) {
    reinterpret_cast<NullHost*>(H)->Changes.push_back({I, V});
  }
};

struct RealFontEditor : ::testing::Test {
  NullHost H;
  TTestPlug* P = nullptr;
  TSynthEditorForm* F = nullptr;
  void SetUp() override {
    StartTestFonts();
    LibraryStartup(u"");
    SetEditorMaker(&MakeSynthFormSeam);
    P = new TTestPlug(1, &H.Object);
    F = static_cast<TSynthFormSeam*>(P->Editor())->Form();
  }
  void TearDown() override {
    P->Ops->DestroyPlugin(P);
    SetEditorMaker(nullptr);
    StopTestFonts();
  }
};

}  // namespace test
}  // namespace kp
