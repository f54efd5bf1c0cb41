// The shipped DLL through its real exports, the way the text unit and the
// toolkit reach it: LoadLibrary and GetProcAddress by name.
#include <gtest/gtest.h>

#include <string>

#include "base/WinApi.h"
#include "tests/common/WinInput_win.h"
#include "tests/fontvault/FontTestUtil.h"

using namespace kp::test;

namespace {

// Loads the library from the test program's own folder for each test, looks up its exports by name
// and frees it again afterwards. A failed lookup leaves a null pointer, so each test asserts on
// the export it starts from. Beyond the exports, calls go through the Ops table of the returned
// object, which is passed back as the first argument.
template <class T>
T Proc(HMODULE dll, const char* name) {
  return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
}

// Keeps the path up to and including the last separator. With no separator, npos + 1 wraps to 0
// and the result is empty.
std::wstring BinFolder() {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring p(path, n);
  return p.substr(0, p.find_last_of(L"\\/") + 1);
}

class DllExportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dll = LoadLibraryW((BinFolder() + L"QuickFontVault.dll").c_str());
    // A fatal failure here skips the test body but still runs TearDown, hence the null check
    // there.
    ASSERT_NE(dll, nullptr);
    acquire = Proc<QFV_AcquireFontProc>(dll, "FontCache_AcquireFont");
    cleanUp = Proc<QFV_CleanUpProc>(dll, "FontCache_CleanUp");
    stats = Proc<QFV_GetStatsProc>(dll, "FontCache_GetStats");
    bank = Proc<QFV_AcquireThreadBankProc>(dll, "AcquireSharedThreadBank");
    timer = Proc<QFV_AcquireAnimTimerProc>(dll, "AcquireSharedAnimTimer");
  }
  void TearDown() override {
    if (dll) FreeLibrary(dll);
  }
  HMODULE dll = nullptr;
  QFV_AcquireFontProc acquire = nullptr;
  QFV_CleanUpProc cleanUp = nullptr;
  QFV_GetStatsProc stats = nullptr;
  QFV_AcquireThreadBankProc bank = nullptr;
  QFV_AcquireAnimTimerProc timer = nullptr;
};

TEST_F(DllExportsTest, AllFiveExportsResolveByTheirPlainNames) {
  EXPECT_NE(acquire, nullptr);
  EXPECT_NE(cleanUp, nullptr);
  EXPECT_NE(stats, nullptr);
  EXPECT_NE(bank, nullptr);
  EXPECT_NE(timer, nullptr);
}

TEST_F(DllExportsTest, FontsDrawThroughTheOperationTable) {
  ASSERT_NE(acquire, nullptr);
  for (const char* file : {KP_OPEN_SANS_REGULAR, KP_OPEN_SANS_CONDLIGHT, KP_GLYPH_FONT}) {
    SCOPED_TRACE(file);
    QFV_FontDescriptor d = Neutral(16);
    QFV_FontObject* f = acquire(file, &d);
    ASSERT_NE(f, nullptr);
    // The second acquire adds a reference to the same object, so the releases below return 1, then
    // 0.
    EXPECT_EQ(acquire(file, &d), f);
    Canvas c(120, 24);
    QFV_TextBlock k = Block(&c, u"Peak 0.5 \uF063\uF00C", 2, 0, 118, 24, QFV_TF_VCentre);
    EXPECT_EQ(f->Ops->Render(f, &k), 1);
    // More than the ink of ten solid black pixels.
    EXPECT_GT(c.Ink(), 255 * 10);
    QFV_FontMetrics m;
    f->Ops->Metrics(f, &m);
    EXPECT_GT(m.LineHeight, 14);
    EXPECT_EQ(f->Ops->Release(f), 1);
    EXPECT_EQ(f->Ops->Release(f), 0);
  }
  QFV_CacheStats s{};
  s.Size = sizeof s;
  EXPECT_EQ(stats(&s), 1);
  // The three fonts have no references left but still count until cleanUp frees them.
  EXPECT_GE(s.Fonts, 3u);
  EXPECT_GE(cleanUp(), 3);
}

TEST_F(DllExportsTest, ThreadBankRunsEveryIndexOnce) {
  ASSERT_NE(bank, nullptr);
  QFV_ThreadBank* b = bank();
  ASSERT_NE(b, nullptr);
  EXPECT_GE(b->Ops->ThreadCount(b), 1);
  // Static storage lets the lambda reach the array without a capture. It also outlives a run, so
  // the counts are reset first.
  static LONG hits[64];
  for (LONG& h : hits) h = 0;
  auto job = [](void*, int32_t i) -> void { InterlockedIncrement(&hits[i]); };
  // Run takes a plain function with the QFV_CALL convention, so this wrapper receives the lambda's
  // address as ctx and calls it. The lambda is a local, so the bank must be done with it when Run
  // returns.
  struct Thunk {
    static void QFV_CALL Run(void* ctx, int32_t i) { (*static_cast<decltype(job)*>(ctx))(nullptr, i); }
  };
  EXPECT_EQ(b->Ops->Run(b, Thunk::Run, &job, 64), 64);
  for (LONG h : hits) EXPECT_EQ(h, 1);
  EXPECT_EQ(b->Ops->Run(b, nullptr, nullptr, 3), 0);
}

struct Counter {
  QFV_AnimClock* Clock;
  // MinDue starts high so that the first FramesDue value replaces it.
  int Calls = 0, MinDue = 1000;
};
void QFV_CALL CountFrames(void* obj) {
  auto* c = static_cast<Counter*>(obj);
  ++c->Calls;
  c->MinDue = std::min(c->MinDue, c->Clock->Ops->FramesDue(c->Clock));
  // Removes itself from inside its own callback, so the clock must tolerate a change to its list
  // while ticking.
  if (c->Calls == 3) c->Clock->Ops->Remove(c->Clock, CountFrames, c);
}

TEST_F(DllExportsTest, TheClockTicksOnTheThreadsMessageLoop) {
  ASSERT_NE(timer, nullptr);
  QFV_AnimClock* clock = timer();
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(timer(), clock);
  clock->Ops->SetFramePeriod(clock, 10);
  Counter c{clock};
  EXPECT_EQ(clock->Ops->Add(clock, CountFrames, &c), 1);
  // Adding the same pair again returns 2 but does not register it twice: one Remove in the
  // callback is enough for the last Remove to find nothing.
  EXPECT_EQ(clock->Ops->Add(clock, CountFrames, &c), 2);
  // A real timer: wait (bounded) until the callback removed itself.
  PumpUntil([&c] { return c.Calls >= 3; }, 10000);
  EXPECT_EQ(c.Calls, 3);
  EXPECT_GE(c.MinDue, 1);
  // The counter lives on this stack frame, so the clock must no longer hold its address when the
  // test ends.
  EXPECT_EQ(clock->Ops->Remove(clock, CountFrames, &c), 0);
}

}  // namespace
