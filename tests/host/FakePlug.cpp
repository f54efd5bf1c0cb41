/*
 * Acts as a small plugin behind the host's function table, so host code can be tested with
 * predictable output. RenderEffect raises a held peak level, and Tick turns that level and a host
 * wave table into three controller values, then lets the peak decay. Parameter changes and state
 * restores pass through UpdateSection, which derives the values Tick reads and normally does so
 * under the host's lock. In torn mode it skips the lock and lets a tick land halfway. What the
 * host did is recorded in one global that each Create resets, so it describes the latest instance.
 */
#include "tests/host/FakePlug.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

namespace kp {
namespace fakeplug {

namespace {

const TKestroPlugInfo kInfo = {1, "Fake peak plug", "Fake", 0x00400020u, 10, 0, 3, 0, {}};
const int32_t kInitial[10] = {0, 179, 0, 66, 0, 0, 0, 32950, 0, 0};
const char* const kControllerNames[3] = {"Peak+LFO", "Peak", "LFO"};

std::atomic<bool> gTorn{false};
TSeen gSeen;

size_t ThreadKey() { return std::hash<std::thread::id>()(std::this_thread::get_id()); }

struct TFake {
  // Must stay the first member: the host holds a pointer to this header and F casts it back to the
  // whole object.
  TKestroPlugHeader Header;
  // Single values shared with the audio thread, as the real plugin shares them.
  std::atomic<int32_t> Params[10];
  std::atomic<bool> Mute{true}, Ramp{false};
  bool Torn = false;
  std::atomic<float> PeakLevel{0};
  std::atomic<float> Amount{0}, TensionCoef{1};
  std::atomic<int32_t> TensionSign{0};
  std::atomic<bool> InUpdate{false};
  std::atomic<uint32_t> TickCount{0};
  std::atomic<size_t> TickThread{0};
  uint32_t LFOPhase = 0;
  int32_t LastOut[3] = {0, 0, 0};

  TKestroPlugHost* Host() const { return Header.Host; }
  intptr Request(int32_t Id, intptr Index, intptr Value) {
    return Host()->Ops->HostRequest(Host(), Header.HostTag, Id, Index, Value);
  }

  void UpdateSection() {
    if (!Torn) Host()->Ops->Lock(Host());
    InUpdate.store(true);
    const int32_t p = Params[1], t = Params[2];
    // Exponential curve, 0 at p = 0 and 131072 at 256. The initial 179 gives about 65542, so a
    // full peak just reaches the top of the 0..65536 output. The sign is put back afterwards.
    float amount = float((std::exp(std::log(6.0) * std::abs(p) / 256.0) - 1) * 26214.4);
    if (p < 0) amount = -amount;
    Amount.store(amount);
    // Torn: let a tick from another thread see the half-written section.
    if (Torn && TickCount.load() > 0 && TickThread.load() != ThreadKey()) {
      const uint32_t seen = TickCount.load();
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(1);
      while (TickCount.load() == seen && std::chrono::steady_clock::now() < give_up)
        std::this_thread::yield();
    }
    if (t != 0) {
      // The coefficient is 100 at a tension of 128. ApplyTension returns 0 to coef for inputs 0 to
      // 1, so dividing the amount by coef keeps a full peak at the same output whatever the
      // tension.
      const float coef = float((std::pow(1001.0, std::abs(t) / 128.0) - 1) * 0.1);
      TensionCoef.store(coef);
      Amount.store(amount / coef);
    }
    TensionSign.store(t < 0 ? -1 : t > 0 ? 1 : 0);
    InUpdate.store(false);
    if (!Torn) Host()->Ops->Unlock(Host());
  }

  // Reports a value only when it differs from the last one sent. With Ramp on, a call moves at
  // most 8192: from 0 towards 20000 it sends 8192, 16384, then 20000.
  void Send(int32_t I, int32_t V) {
    if (V == LastOut[I]) return;
    if (Ramp && V > LastOut[I] + 8192) LastOut[I] += 8192;
    else if (Ramp && V < LastOut[I] - 8192) LastOut[I] -= 8192;
    else LastOut[I] = V;
    Host()->Ops->ControllerChanged(Host(), Header.HostTag, I, LastOut[I]);
  }
};

TFake* F(TKestroPlugHeader* P) { return reinterpret_cast<TFake*>(P); }

// Bends the peak while keeping both ends fixed. With Coef 100 and Q 0.5, a positive sign gives
// about 90.95 and a negative one about 9.05, that is 0.91 and 0.09 once Amount's division is
// counted. Sign 0 ignores Coef, which may be left over from an earlier tension.
float ApplyTension(float Q, int32_t Sign, float Coef) {
  if (Sign > 0) return Coef - float(std::exp(std::log(Coef + 1.0) * (1.0f - Q)) - 1);
  if (Sign < 0) return float(std::exp(std::log(Coef + 1.0) * Q) - 1);
  return Q;
}

int32_t Clamp(int64_t V) { return int32_t(V < 0 ? 0 : V > 65536 ? 65536 : V); }

int32_t KP_STDCALL Destroy(TKestroPlugHeader* P) {
  delete F(P);
  return 0;
}

intptr KP_STDCALL HandleRequest(TKestroPlugHeader* P, int32_t ID, intptr Index, intptr Value) {
  TFake* f = F(P);
  switch (ID) {
    case 2:
      f->PeakLevel.store(0);
      // No clamped output equals -1, so the next tick reports all three controllers even if their
      // values have not changed.
      for (int32_t& o : f->LastOut) o = -1;
      return 0;
    case 4: gSeen.Rate = int32_t(Value); return 0;
    case 14: gSeen.Ppq = Value ? reinterpret_cast<const int32_t*>(Value)[2] : 0; return 0;
    default: return 0;
  }
}

void KP_STDCALL HostIdle(TKestroPlugHeader*) {}

void KP_STDCALL ExchangeState(TKestroPlugHeader* P, KPStream* S, int32_t Save) {
  TFake* f = F(P);
  if (Save) {
    uint8_t sw[2] = {uint8_t(f->Mute.load()), uint8_t(f->Ramp.load())};
    int32_t params[10];
    for (int i = 0; i < 10; ++i) params[i] = f->Params[i].load();
    S->Vtbl->Write(S, params, kStateParamsSize, nullptr);
    S->Vtbl->Write(S, sw, kStateSize - kStateParamsSize, nullptr);
    return;
  }
  uint8_t scratch[kStateSize];
  uint32_t got = 0, got2 = 0;
  S->Vtbl->Read(S, scratch, kStateParamsSize, &got);
  // A short parameter block leaves the instance as it was and is not counted as a restore. Missing
  // switch bytes are tolerated below: each absent one keeps its current setting.
  if (got < kStateParamsSize) return;
  S->Vtbl->Read(S, scratch + kStateParamsSize, kStateSize - kStateParamsSize, &got2);
  for (int i = 0; i < 10; ++i) {
    int32_t v;
    std::memcpy(&v, scratch + 4 * i, 4);
    f->Params[i].store(v);
  }
  if (got2 >= 1) f->Mute = scratch[kStateMuteOffset] != 0;
  if (got2 >= 2) f->Ramp = scratch[kStateRampOffset] != 0;
  // The derived values are not part of the state, so they have to be rebuilt from the restored
  // parameters.
  f->UpdateSection();
  ++gSeen.Restores;
}

void KP_STDCALL QueryName(TKestroPlugHeader*, int32_t Section, int32_t Index, int32_t, char* Name) {
  if (Section == nsControllerName && Index >= 0 && Index < 3) std::strcpy(Name, kControllerNames[Index]);
  if (Section == nsParamName && Index >= 0 && Index < 10) std::strcpy(Name, ("Param " + std::to_string(Index)).c_str());
}

int32_t KP_STDCALL NotifyEvent(TKestroPlugHeader*, int32_t, int32_t, int32_t) { return 0; }

int32_t KP_STDCALL ProcessParam(TKestroPlugHeader* P, int32_t Index, int32_t Value, int32_t Flags) {
  TFake* f = F(P);
  if (Index < 0 || Index > 9) return Value;
  // Parameters 1 and 2 have the real plugin's ranges for the Peak amount and
  // tension; the others 0..65536. Unlike the real plugin, this one holds
  // parameter 1 in its range when it stores it.
  const int32_t lo = Index == 1 ? -256 : Index == 2 ? -128 : 0, hi = Index == 1 ? 256 : Index == 2 ? 128 : 65536;
  // Maps 0..65536 linearly onto the parameter's range before any store: for parameter 1, 49152
  // becomes -256 + 384 = 128. The product needs 64 bits, since 65536 * 512 is already 2^25 and
  // 65536 * 65536 overflows 32.
  if (Flags & ppMapPosition) Value = lo + int32_t(int64_t(Value) * (hi - lo) / 65536);
  if (Index == 1 && (Flags & ppStore)) Value = std::max(lo, std::min(hi, Value));
  if (Flags & ppStore) {
    f->Params[Index] = Value;
    // Only these two feed the derived values; Tick reads the other parameters it uses directly.
    if (Index == 1 || Index == 2) f->UpdateSection();
  } else if (Flags & ppReadStored) {
    Value = f->Params[Index];
  }
  return Value;
}

void KP_STDCALL RenderEffect(TKestroPlugHeader* P, const float* Source, float* Dest, int32_t Length) {
  TFake* f = F(P);
  if (Source == Dest) ++gSeen.SameBufferRenders;
  float peak = 0;
  // Source is measured before Dest is written because both may be the same buffer. Muting silences
  // the output but not the peak, so the controllers keep moving.
  for (int32_t i = 0; i < 2 * Length; ++i) peak = std::max(peak, std::fabs(Source[i]));
  if (peak > f->PeakLevel.load()) f->PeakLevel.store(peak);
  if (f->Mute) std::memset(Dest, 0, sizeof(float) * 2 * size_t(Length));
  else if (Dest != Source) std::memcpy(Dest, Source, sizeof(float) * 2 * size_t(Length));
}

void KP_STDCALL Tick(TKestroPlugHeader* P) {
  TFake* f = F(P);
  f->TickThread.store(ThreadKey());
  // With the lock in use, a tick should not find an update under way; each one that does is
  // counted. Torn instances provoke this on purpose and are left out.
  if (f->InUpdate.load() && !f->Torn) ++gSeen.TicksInsideUpdate;
  gSeen.LastSongPosition = f->Host()->Ops->GetSongPosition(f->Host());
  const float q = ApplyTension(f->PeakLevel.load(), f->TensionSign.load(), f->TensionCoef.load());
  const int64_t peakOut = std::llround(double(q) * f->Amount.load()) + f->Params[0];
  const int32_t p8 = f->Params[8].load();
  const int32_t shape = p8 < 0 ? 0 : p8 > 4 ? 4 : p8;
  const float* table = f->Host()->WaveTables[shape == 4 ? 5 : shape];
  // The top 14 bits of the phase select one of 16384 entries. Each tick adds 2^22, or 16 entries,
  // so the unsigned phase wraps to its start after 1024 ticks.
  const float v = table[f->LFOPhase >> 18];
  // A table value of -1 adds nothing and +1 adds 256 times parameter 5, on top of the base in
  // parameter 4.
  const int64_t lfoOut = std::llround((v + 1.0) * 0.5 * f->Params[5] * 256.0) + f->Params[4];
  f->LFOPhase += 1u << 22;
  // The sum is taken before clamping, so a negative peak part can still pull the LFO part down.
  f->Send(0, Clamp(peakOut + lfoOut));
  f->Send(1, Clamp(peakOut));
  f->Send(2, Clamp(lfoOut));
  // The peak falls by 0.02 a tick unless a render raises it again, so a full peak fades in about
  // 50 ticks.
  float next = f->PeakLevel.load() - 0.02f;
  f->PeakLevel.store(next < 0 ? 0 : next);
  // Counted last, so a torn update waiting on this number resumes only after the tick has sent its
  // outputs.
  f->TickCount.fetch_add(1);
}

intptr KP_STDCALL Unused(TKestroPlugHeader*) { return 0; }

const TPlugOps kOps = {&Destroy,      &HandleRequest, &HostIdle,
                       &ExchangeState, &QueryName,     &NotifyEvent,
                       &ProcessParam, &RenderEffect,
                       {&Unused, &Unused, &Unused, &Unused, &Unused, &Unused},
                       &Tick,
                       {&Unused, &Unused, &Unused, &Unused, &Unused}};

}  // namespace

// Create copies this flag, so it must be set before the instance is made; existing ones keep their
// mode.
void SetTorn(bool Torn) { gTorn.store(Torn); }
const TSeen& Seen() { return gSeen; }

TKestroPlugHeader* KP_STDCALL Create(TKestroPlugHost* Host, int32_t Tag) {
  TFake* f = new TFake();
  std::memset(&f->Header, 0, sizeof f->Header);
  f->Header.Ops = &kOps;
  f->Header.HostTag = Tag;
  f->Header.Info = &kInfo;
  f->Header.Host = Host;
  const char* env = std::getenv("KP_FAKEPLUG_TORN");
  f->Torn = gTorn.load() || (env && *env == '1');
  // Cleared before the first request, so the answers recorded below belong to this instance.
  gSeen = TSeen();
  f->Request(hrCreateFirst, 0, 0);
  gSeen.MainWindow = f->Request(hrMainWindow, 0, 0);
  gSeen.PathManager = f->Request(hrPathManager, 0, 0);
  const char* text = reinterpret_cast<const char*>(f->Request(hrHostText, 0, 0));
  gSeen.HostText = text ? text : "";
  for (int i = 0; i < 10; ++i) f->Params[i].store(kInitial[i]);
  // Needs the host pointer and the parameters set above, since it locks through the one and
  // computes from the other.
  f->UpdateSection();
  f->Request(hrCreateLast, 0, 1);
  return &f->Header;
}

}  // namespace fakeplug
}  // namespace kp
