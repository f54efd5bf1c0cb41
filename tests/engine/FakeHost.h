// A recording host for the engine tests: answers requests, counts locks,
// keeps hints and controller calls, and owns the six wave tables.
#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/TestPlug.h"
#include "plugin/KP_HostServices.h"
#include "plugin/PlugHelper.h"

namespace kp {
namespace test {

using namespace kp;

// Stands in for the host so that tests can check what an instance sent to it. The constructor
// fills the wave tables and the operation table; the plugin calls back through that table, and
// each callback recovers its FakeHost from the host pointer to record the call or answer it.
// PlugFixture ties one such host to one instance.
struct ControllerCall {
  int32_t Index, Value;
  bool operator==(const ControllerCall& o) const { return Index == o.Index && Value == o.Value; }
};

struct FakeHost {
  // Must stay the first member, because Self casts the address of this record straight to the
  // whole FakeHost.
  TKestroPlugHost Host{};
  THostOps Ops{};
  std::vector<int32_t> Requests;
  std::vector<std::string> Hints;
  std::vector<ControllerCall> Controllers;
  int LockDepth = 0, Locks = 0, MaxLockDepth = 0;
  int32_t SongPosition = 0;
  std::array<std::vector<float>, kWaveTableCount> Tables;

  FakeHost() {
    for (int t = 0; t < kWaveTableCount; ++t) {
      Tables[t].resize(kWaveTableLength);
      for (int i = 0; i < kWaveTableLength; ++i) {
        double x = i / double(kWaveTableLength);
        // Table 0 is one sine cycle, table 3 ramps from -1 to just under 1, and the others are
        // constant, so a reading of 0.2 throughout identifies table 2.
        Tables[t][i] = t == 0 ? float(std::sin(6.283185307179586 * x)) : t == 3 ? float(2 * x - 1) : float(t) / 10;
      }
      Host.WaveTables[t] = Tables[t].data();
    }
    Ops.HostRequest = HostRequest;
    Ops.ShowHintText = ShowHint;
    Ops.Lock = Lock;
    Ops.Unlock = Unlock;
    Ops.GetSongPosition = SongPos;
    Ops.ControllerChanged = Controller;
    Host.Ops = &Ops;
    Host.AppWindow = 0x1234;
  }
  // Host points at Ops inside this object, so a copy would still refer to the original.
  FakeHost(const FakeHost&) = delete;

  static FakeHost* Self(TKestroPlugHost* h) { return reinterpret_cast<FakeHost*>(h); }
  static intptr KP_STDCALL HostRequest(TKestroPlugHost* h, int32_t, int32_t id, intptr, intptr) {
    Self(h)->Requests.push_back(id);
    if (id == hrHostText) return reinterpret_cast<intptr>("host text");
    if (id == hrMainWindow) return static_cast<intptr>(Self(h)->MainWindow);
    return 0;
  }
  static void KP_STDCALL ShowHint(TKestroPlugHost* h, int32_t, const char* t) { Self(h)->Hints.push_back(t); }
  static void KP_STDCALL Lock(TKestroPlugHost* h) {
    FakeHost* f = Self(h);
    ++f->Locks;
    // The depth is raised before the comparison, so two nested locks give a maximum of 2.
    f->MaxLockDepth = std::max(f->MaxLockDepth, ++f->LockDepth);
  }
  static void KP_STDCALL Unlock(TKestroPlugHost* h) { --Self(h)->LockDepth; }
  static int32_t KP_STDCALL SongPos(TKestroPlugHost* h) { return Self(h)->SongPosition; }
  static void KP_STDCALL Controller(TKestroPlugHost* h, int32_t, int32_t i, int32_t v) {
    Self(h)->Controllers.push_back({i, v});
  }
  THandle MainWindow = 0x4242;
};

// Library start-up for the whole test program, then one instance per test.
struct PlugFixture {
  PlugFixture() {
    LibraryStartup(u"");
    Plug = new TTestPlug(7, &H.Host);
  }
  ~PlugFixture() {
    // H is still alive here, since members are destroyed after this body. A test that destroys the
    // instance itself must set Plug to null.
    if (Plug) Plug->Ops->DestroyPlugin(Plug);
  }
  FakeHost H;
  TTestPlug* Plug = nullptr;
};

}  // namespace test
}  // namespace kp
