// The saved state: ten int32 parameters, then the Mute and Ramp bytes.
#include <cstring>

#include "engine/TestPlug.h"

namespace kp {

namespace {

// One write per part; like every saver of this state, it does not ask the
// stream for the byte count.
void WriteAll(KPStream* s, const void* data, uint32_t count) { s->Vtbl->Write(s, data, count, nullptr); }

// Reads up to count bytes, accepting streams that deliver in pieces.
uint32_t ReadUpTo(KPStream* s, uint8_t* dst, uint32_t count) {
  uint32_t total = 0;
  while (total < count) {
    uint32_t done = 0;
    int32_t hr = s->Vtbl->Read(s, dst + total, count - total, &done);
    if (done > count - total) done = count - total;  // a stream claiming more than asked
    total += done;
    if (hr < 0 || done == 0) break;
  }
  return total;
}

}  // namespace

void TTestPlug::ExchangeState(KPStream* Stream, bool Save) {
  if (!Stream || !Stream->Vtbl) return;
  if (Save) {
    uint8_t params[kStateParamsSize];
    static_assert(sizeof(params) == 4 * kNumParams, "ten int32 parameters");
    for (int i = 0; i < kNumParams; ++i) {
      uint32_t v = static_cast<uint32_t>(Params[i].Get());
      for (int b = 0; b < 4; ++b) params[4 * i + b] = static_cast<uint8_t>(v >> (8 * b));
    }
    const uint8_t switches[2] = {Mute.Get(), Ramp.Get()};
    WriteAll(Stream, params, sizeof(params));
    WriteAll(Stream, switches, sizeof(switches));
    return;
  }
  // Restore into a scratch record first: a short or failed read must not
  // leave the instance half-restored.
  uint8_t scratch[kStateSize];
  uint32_t got = ReadUpTo(Stream, scratch, kStateParamsSize);
  if (got < kStateParamsSize) return;
  got += ReadUpTo(Stream, scratch + kStateParamsSize, kStateSize - kStateParamsSize);
  for (int i = 0; i < kNumParams; ++i) {
    uint32_t v = 0;
    for (int b = 0; b < 4; ++b) v |= static_cast<uint32_t>(scratch[4 * i + b]) << (8 * b);
    Params[i] = static_cast<int32_t>(v);
  }
  // The switch bytes are kept as stored (any non-zero byte is "on"), so a
  // project saves back exactly what it loaded.
  if (got > kStateMuteOffset) Mute = scratch[kStateMuteOffset];
  if (got > kStateRampOffset) Ramp = scratch[kStateRampOffset];
  for (int i = 0; i < Info->NumParams; ++i) ProcessParam(i, ProcessParam(i, 0, ppReadStored), ppStore | ppSetControl);
  if (Editor()) Editor()->SetSwitches(Mute, Ramp);
}

}  // namespace kp
