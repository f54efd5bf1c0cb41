// A host for the Windows tests that drive the plugin DLL as a host does:
// the host record the DLL reads (word 0 its operation table, word 3 the
// application window, words 4..9 the wave tables), stdcall callbacks that
// record what the plugin tells the host, and small helpers over the raw
// 32-bit table of an instance. Each test reads the record's vectors and
// counters for what it cares about.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/WinApi.h"

namespace kp {
namespace test {

#define KP_RAW_STDCALL __attribute__((stdcall))

// One controller call: the host's tag, the controller's index, the value.
struct RawHostCall {
  int32_t Slot, A, B;
};

// The host record. Words and Ops come first and are what the DLL reads;
// everything after them is the test's own.
struct RawHost {
  uint32_t Words[10] = {};
  void* Ops[20] = {};
  const char* Name = "test host";       // the answer to request 29
  std::map<int32_t, intptr_t> Answers;  // other requests' answers; 0 otherwise
  std::vector<int32_t> Requests;        // ids of the requests made
  std::vector<int32_t> Changed;         // parameter indexes told changed
  std::vector<std::string> Hints;
  std::vector<RawHostCall> Controllers;
  std::vector<float> Tables[6];
  int Locked = 0;    // locks minus unlocks
  int32_t Song = 0;  // the song position answered
};

namespace rawhost {
inline RawHost* H(void* p) { return static_cast<RawHost*>(p); }
inline intptr_t KP_RAW_STDCALL Request(void* h, int32_t, int32_t id, intptr_t, intptr_t) {
  RawHost& Ho = *H(h);
  Ho.Requests.push_back(id);
  if (id == 29) return reinterpret_cast<intptr_t>(Ho.Name);
  const auto It = Ho.Answers.find(id);
  return It == Ho.Answers.end() ? 0 : It->second;
}
inline void KP_RAW_STDCALL ParamChanged(void* h, int32_t, int32_t index, int32_t) { H(h)->Changed.push_back(index); }
inline void KP_RAW_STDCALL ShowHint(void* h, int32_t, const char* text) { H(h)->Hints.push_back(text); }
inline void KP_RAW_STDCALL Lock(void* h) { ++H(h)->Locked; }
inline void KP_RAW_STDCALL Unlock(void* h) { --H(h)->Locked; }
inline int32_t KP_RAW_STDCALL SongPos(void* h) { return H(h)->Song; }
inline void KP_RAW_STDCALL Controller(void* h, int32_t tag, int32_t index, int32_t value) {
  H(h)->Controllers.push_back({tag, index, value});
}
}  // namespace rawhost

// Fills in the operation table and the words: Window as the application
// window, six silent wave tables (a test may write their samples after).
inline void InitRawHost(RawHost& h, uint32_t Window = 0) {
  h.Ops[0] = reinterpret_cast<void*>(rawhost::Request);
  h.Ops[1] = reinterpret_cast<void*>(rawhost::ParamChanged);
  h.Ops[2] = reinterpret_cast<void*>(rawhost::ShowHint);
  h.Ops[7] = reinterpret_cast<void*>(rawhost::Lock);
  h.Ops[8] = reinterpret_cast<void*>(rawhost::Unlock);
  h.Ops[16] = reinterpret_cast<void*>(rawhost::SongPos);
  h.Ops[19] = reinterpret_cast<void*>(rawhost::Controller);
  h.Words[0] = reinterpret_cast<uint32_t>(h.Ops);
  h.Words[3] = Window;
  for (int t = 0; t < 6; ++t) {
    h.Tables[t].assign(16384, 0.0f);
    h.Words[4 + t] = reinterpret_cast<uint32_t>(h.Tables[t].data());
  }
}
inline void InitRawHost(RawHost& h, HWND Window) { InitRawHost(h, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(Window))); }

using RawCreate = void*(KP_RAW_STDCALL*)(void*, int32_t);
using RawRequest = intptr_t(KP_RAW_STDCALL*)(void*, int32_t, intptr_t, intptr_t);
using RawDestroy = void(KP_RAW_STDCALL*)(void*);

// The library's instance factory, or null.
inline RawCreate CreateOf(HMODULE Dll) {
  return reinterpret_cast<RawCreate>(reinterpret_cast<void*>(GetProcAddress(Dll, "CreatePlugInstance")));
}

// An instance's operation table: its first word.
inline void** Table(void* Inst) { return *reinterpret_cast<void***>(Inst); }
inline intptr_t Request(void* Inst, int32_t Id, intptr_t Index, intptr_t Value) {
  return reinterpret_cast<RawRequest>(Table(Inst)[1])(Inst, Id, Index, Value);
}
inline intptr_t Request(void* Inst, int32_t Id, intptr_t Value) { return Request(Inst, Id, 0, Value); }
inline void Destroy(void* Inst) { reinterpret_cast<RawDestroy>(Table(Inst)[0])(Inst); }

}  // namespace test
}  // namespace kp
