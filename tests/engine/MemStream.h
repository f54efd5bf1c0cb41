// An in-memory KPStream for the state tests, optionally delivering reads in
// small pieces or failing after a given number of bytes.
#pragma once
#include <algorithm>
#include <cstring>
#include <vector>

#include "plugin/KP_HostServices.h"

namespace kp {
namespace test {

struct MemStream {
  kp::KPStream Stream{&kVtbl};
  std::vector<uint8_t> Data;
  size_t Pos = 0;
  uint32_t MaxChunk = 0xFFFFFFFFu;  // bytes per Read call at most
  std::vector<uint32_t> WriteSizes;
  std::vector<uint32_t> ReadSizes;

  static MemStream* Self(kp::KPStream* s) { return reinterpret_cast<MemStream*>(s); }
  static int32_t KP_STDCALL Qi(kp::KPStream*, const void*, void**) { return -1; }
  static uint32_t KP_STDCALL Ref(kp::KPStream*) { return 1; }
  static int32_t KP_STDCALL Read(kp::KPStream* s, void* buf, uint32_t n, uint32_t* done) {
    MemStream* m = Self(s);
    m->ReadSizes.push_back(n);
    size_t k = std::min<size_t>({n, m->Data.size() - m->Pos, m->MaxChunk});
    if (k) std::memcpy(buf, m->Data.data() + m->Pos, k);
    m->Pos += k;
    if (done) *done = static_cast<uint32_t>(k);
    return k == n ? 0 : 1;
  }
  static int32_t KP_STDCALL Write(kp::KPStream* s, const void* buf, uint32_t n, uint32_t* done) {
    MemStream* m = Self(s);
    const auto* b = static_cast<const uint8_t*>(buf);
    m->Data.insert(m->Data.end(), b, b + n);
    m->WriteSizes.push_back(n);
    if (done) *done = n;
    return 0;
  }
  static constexpr kp::KPStreamVtbl kVtbl = {Qi, Ref, Ref, Read, Write};
};

}  // namespace test
}  // namespace kp
