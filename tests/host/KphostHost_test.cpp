/*
 * Calls the host object through its function table and the memory stream through its vtable, as a
 * plugin would, then checks the effects through the C++ accessors of the owning objects. Each test
 * builds its own host or stream, so counters and recorded calls start empty and the expected
 * totals can be counted from the calls in the test body. The lock tests add threads, because
 * ownership and exclusion show only between two of them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "host/KphostHost.h"
#include "host/MemoryStream.h"

using namespace kp;

TEST(KphostHost, AnswersRequests) {
  TKphostHost host;
  TKestroPlugHost* h = host.Object();
  // From must lead from the interface pointer back to the owning object, as the plugin hands back
  // only that pointer.
  ASSERT_EQ(TKphostHost::From(h), &host);
  auto req = [&](int32_t id, intptr index = 0, intptr value = 0) {
    return h->Ops->HostRequest(h, 1, id, index, value);
  };
  EXPECT_EQ(req(hrCreateFirst), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(req(hrHostText)), "kphost");
  EXPECT_EQ(req(hrCreateLast, 0, 1), 0);
  EXPECT_EQ(req(hrMainWindow), 0);  // headless
  host.SetMainWindow(0x1234);
  EXPECT_EQ(req(hrMainWindow), 0x1234);
  // The window handle is kept in two places, the request's answer and the object's field, and
  // SetMainWindow must change both.
  EXPECT_EQ(h->AppWindow, 0x1234u);
  EXPECT_EQ(req(hrIdle), 0);
  EXPECT_EQ(req(hrIdle), 0);
  EXPECT_NE(req(hrPathManager), 0);
  EXPECT_EQ(req(hrPathManager), req(hrPathManager));
  // The host's menu entries for a parameter: the fixed list, then 0.
  for (intptr n = 0; n < TKphostHost::kParamMenuEntries; ++n) {
    const auto* e = reinterpret_cast<const THostMenuEntry*>(req(hrParamMenuEntry, 1, n));
    ASSERT_NE(e, nullptr) << n;
    EXPECT_STREQ(e->Caption, TKphostHost::kParamMenu[n].Caption);
  }
  // Parameter 9 is the last one accepted: the same request with 10 or -1 gives 0 further down.
  EXPECT_EQ(reinterpret_cast<const THostMenuEntry*>(req(hrParamMenuEntry, 9, 2))->Flags, 2);  // checked
  EXPECT_EQ(reinterpret_cast<const THostMenuEntry*>(req(hrParamMenuEntry, 0, 3))->Flags, 1);  // disabled
  EXPECT_EQ(req(hrParamMenuEntry, 1, TKphostHost::kParamMenuEntries), 0);
  EXPECT_EQ(req(hrParamMenuEntry, 10, 0), 0);  // no such parameter
  EXPECT_EQ(req(hrParamMenuEntry, -1, 0), 0);
  EXPECT_EQ(req(hrParamMenuEntry, 1, -1), 0);
  // Param is -1 until a choice arrives, since 0 is a valid parameter index.
  EXPECT_EQ(host.LastMenuChoice().Param, -1);
  EXPECT_EQ(req(hrMenuEntryChosen, 7, 2), 0);
  EXPECT_EQ(host.LastMenuChoice().Param, 7);
  EXPECT_EQ(host.LastMenuChoice().Entry, 2);
  EXPECT_EQ(req(999), 0);
  EXPECT_EQ(req(-5), 0);
  EXPECT_EQ(host.IdleCount(), 2u);
  // One request in the non-zero check and two in the comparison after it make 3.
  EXPECT_EQ(host.RequestCount(hrPathManager), 3u);
  EXPECT_EQ(host.RequestCount(999), 2u);  // out of range ids share one counter
}

TEST(KphostHost, RecordsCalls) {
  TKphostHost host;
  TKestroPlugHost* h = host.Object();
  h->Ops->ParamChanged(h, 7, 3, 66);
  h->Ops->ShowHintText(h, 7, "100%");
  // Null text is still recorded, as an empty string, so the list of hints keeps one entry per
  // call.
  h->Ops->ShowHintText(h, 7, nullptr);
  h->Ops->ControllerChanged(h, 7, 1, 4242);
  h->Ops->ControllerChanged(h, 7, 3, 1);  // no such controller
  ASSERT_EQ(host.ParamChanges().size(), 1u);
  EXPECT_EQ(host.ParamChanges()[0].Index, 3);
  EXPECT_EQ(host.ParamChanges()[0].Value, 66);
  EXPECT_EQ(host.Hints(), (std::vector<std::string>{"100%", ""}));
  EXPECT_EQ(host.Controller(1), 4242);
  EXPECT_EQ(host.Controller(0), 0);
  // The call with index 3 counts here as well as among the bad ones: two calls in all, one of them
  // bad.
  EXPECT_EQ(host.ControllerCalls(), 2u);
  EXPECT_EQ(host.BadControllerIndexCalls(), 1u);
  host.SetSongPosition(1234);
  EXPECT_EQ(h->Ops->GetSongPosition(h), 1234);
}

TEST(KphostHost, WaveTables) {
  TKphostHost host;
  TKestroPlugHost* h = host.Object();
  const int n = kWaveTableLength;
  for (int t = 0; t < kWaveTableCount; ++t) {
    ASSERT_NE(h->WaveTables[t], nullptr);
    for (int i = 0; i < n; ++i) {
      ASSERT_GE(h->WaveTables[t][i], -1.0f);
      ASSERT_LE(h->WaveTables[t][i], 1.0f);
    }
  }
  const float* sine = h->WaveTables[0];
  EXPECT_EQ(sine[0], 0.0f);
  EXPECT_FLOAT_EQ(sine[n / 4], 1.0f);
  EXPECT_FLOAT_EQ(sine[3 * n / 4], -1.0f);
  EXPECT_FLOAT_EQ(h->WaveTables[1][n / 4], 1.0f);   // triangle peak
  EXPECT_FLOAT_EQ(h->WaveTables[1][3 * n / 4], -1.0f);
  EXPECT_EQ(h->WaveTables[2][0], 1.0f);              // square
  EXPECT_EQ(h->WaveTables[2][n - 1], -1.0f);
  EXPECT_EQ(h->WaveTables[3][0], -1.0f);             // saw
  // The saw rises from -1 at the start and crosses zero halfway through the table.
  EXPECT_EQ(h->WaveTables[3][n / 2], 0.0f);
  for (int i = 0; i < n; ++i) ASSERT_EQ(h->WaveTables[4][i], 0.0f);
  // Random: the same on every run, and not constant.
  TKphostHost other;
  EXPECT_EQ(std::memcmp(h->WaveTables[5], other.Object()->WaveTables[5], n * sizeof(float)), 0);
  float lo = 1, hi = -1;
  for (int i = 0; i < n; ++i) lo = std::min(lo, h->WaveTables[5][i]), hi = std::max(hi, h->WaveTables[5][i]);
  EXPECT_LT(lo, -0.9f);
  EXPECT_GT(hi, 0.9f);
}

// Three threads, the two started here and the test's own, add 20000 each. The counter is a plain
// long, so increments that overlapped could be lost and the total would fall short of 60000.
TEST(KphostHost, LockExcludesOtherThreads) {
  TKphostHost host;
  TKestroPlugHost* h = host.Object();
  long counter = 0;  // guarded by the host's lock only
  auto work = [&] {
    for (int i = 0; i < 20000; ++i) {
      h->Ops->Lock(h);
      counter = counter + 1;
      h->Ops->Unlock(h);
    }
  };
  std::thread a(work), b(work);
  work();
  a.join();
  b.join();
  EXPECT_EQ(counter, 60000);
  EXPECT_EQ(host.HostLock().Misuse(), 0u);
}

// Two Locks by the owner need two Unlocks. After the first Unlock the lock is still held once, so
// the stray Unlock from another thread must be counted without releasing it.
TEST(KphostHost, LockReentryAndMisuse) {
  TKphostHost host;
  THostLock& l = host.HostLock();
  l.Lock();
  l.Lock();  // the owner re-enters instead of deadlocking
  l.Unlock();
  std::thread([&] { l.Unlock(); }).join();  // not the owner: ignored
  EXPECT_EQ(l.Misuse(), 1u);
  l.Unlock();
  l.Unlock();  // not held
  EXPECT_EQ(l.Misuse(), 2u);
  bool got = false;
  // A lock left held by the steps above would make this thread wait for ever, so reaching the join
  // shows that it was released.
  std::thread([&] {
    l.Lock();
    got = true;
    l.Unlock();
  }).join();
  EXPECT_TRUE(got);
}

TEST(MemoryStream, ReadHonoursByteCounts) {
  TMemoryStream s(std::vector<uint8_t>{1, 2, 3, 4, 5});
  KPStream* st = s.Stream();
  uint8_t buf[8] = {};
  uint32_t done = 99;
  EXPECT_EQ(st->Vtbl->Read(st, buf, 3, &done), 0);
  EXPECT_EQ(done, 3u);
  EXPECT_EQ(buf[2], 3);
  // Three of the five bytes are gone, so a request for 8 delivers 2.
  EXPECT_EQ(st->Vtbl->Read(st, buf, 8, &done), 1);  // S_FALSE: fewer than asked
  EXPECT_EQ(done, 2u);
  EXPECT_EQ(buf[0], 4);
  EXPECT_EQ(buf[1], 5);
  EXPECT_EQ(buf[2], 3);  // untouched past the delivered bytes
  // The count pointer may be null, and a read at the end returns 1 and leaves the position at 5.
  EXPECT_EQ(st->Vtbl->Read(st, buf, 4, nullptr), 1);
  EXPECT_EQ(s.Position(), 5u);
}

TEST(MemoryStream, WriteAppendsAndInterfaces) {
  TMemoryStream s;
  KPStream* st = s.Stream();
  uint32_t done = 0;
  const uint8_t a[3] = {9, 8, 7};
  EXPECT_EQ(st->Vtbl->Write(st, a, 3, &done), 0);
  EXPECT_EQ(done, 3u);
  EXPECT_EQ(st->Vtbl->Write(st, a, 1, nullptr), 0);
  EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{9, 8, 7, 9}));
  // The two ids differ only in their first byte, so a comparison that skipped it would accept
  // both.
  const uint8_t iidStream[16] = {0x0C, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
  const uint8_t iidOther[16] = {0x0D, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
  void* out = nullptr;
  EXPECT_EQ(st->Vtbl->QueryInterface(st, iidStream, &out), 0);
  EXPECT_EQ(out, st);
  // The successful query added a reference; releasing it leaves the stream's own one.
  EXPECT_EQ(st->Vtbl->Release(st), 1u);
  EXPECT_NE(st->Vtbl->QueryInterface(st, iidOther, &out), 0);
  // The pointer still held the stream from the first query, so null here shows that a refused
  // query clears it.
  EXPECT_EQ(out, nullptr);
}
