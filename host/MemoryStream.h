// A memory stream with the IStream slots the saved state uses. Read honours
// the byte count: it delivers at most what is left and says how much.
#pragma once
#include <cstdint>
#include <vector>

#include "plugin/KP_HostServices.h"

namespace kp {

class TMemoryStream {
 public:
  TMemoryStream();
  explicit TMemoryStream(std::vector<uint8_t> Bytes);
  TMemoryStream(const TMemoryStream&) = delete;
  TMemoryStream& operator=(const TMemoryStream&) = delete;
  KPStream* Stream() { return &Com_.Iface; }

  const std::vector<uint8_t>& Bytes() const { return Bytes_; }
  size_t Position() const { return Pos_; }
  uint32_t ReadCalls() const { return ReadCalls_; }
  uint32_t WriteCalls() const { return WriteCalls_; }

 private:
  // The COM object: its first word is the vtable pointer; Owner leads back here.
  struct TCom {
    KPStream Iface;
    TMemoryStream* Owner;
  };
  static TMemoryStream* From(KPStream* S) { return reinterpret_cast<TCom*>(S)->Owner; }
  static int32_t KP_STDCALL QueryInterface(KPStream* This, const void* Iid, void** Out);
  static uint32_t KP_STDCALL AddRef(KPStream* This);
  static uint32_t KP_STDCALL Release(KPStream* This);
  static int32_t KP_STDCALL Read(KPStream* This, void* Buffer, uint32_t Count, uint32_t* Done);
  static int32_t KP_STDCALL Write(KPStream* This, const void* Buffer, uint32_t Count, uint32_t* Done);
  static const KPStreamVtbl kVtbl;

  TCom Com_;
  std::vector<uint8_t> Bytes_;
  size_t Pos_ = 0;
  uint32_t Refs_ = 1;
  uint32_t ReadCalls_ = 0, WriteCalls_ = 0;
};

}  // namespace kp
