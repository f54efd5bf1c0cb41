/*
 * Backs a COM-style stream with a byte vector, so that a plugin can save into it or load from it
 * through a hand-built function table. Each table entry receives the interface pointer, which From
 * turns into the owning object through the TCom that begins with it. Read and Write share one
 * position that starts at 0 and has no seek, so bytes just written are read back through a new
 * stream built from them.
 */
#include "host/MemoryStream.h"

#include <cstring>

namespace kp {

namespace {

constexpr int32_t kSOk = 0;
constexpr int32_t kSFalse = 1;
constexpr int32_t kENoInterface = int32_t(0x80004002u);
constexpr int32_t kEPointer = int32_t(0x80004003u);
constexpr int32_t kEMediumFull = int32_t(0x80030070u);
// A saved state is a few bytes; a runaway writer stops here.
constexpr size_t kMaxBytes = size_t(64) << 20;

// IUnknown, ISequentialStream and IStream, in their in-memory byte order.
constexpr uint8_t kIidUnknown[16] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                     0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
constexpr uint8_t kIidStream[16] = {0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                    0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
constexpr uint8_t kIidSequential[16] = {0x30, 0x3A, 0x73, 0x0C, 0x1C, 0x2A, 0xCE, 0x11,
                                        0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D};

}  // namespace

const KPStreamVtbl TMemoryStream::kVtbl = {&TMemoryStream::QueryInterface, &TMemoryStream::AddRef,
                                           &TMemoryStream::Release, &TMemoryStream::Read,
                                           &TMemoryStream::Write};

TMemoryStream::TMemoryStream() : Com_{{&kVtbl}, this} {}
TMemoryStream::TMemoryStream(std::vector<uint8_t> Bytes) : Com_{{&kVtbl}, this}, Bytes_(std::move(Bytes)) {}

int32_t KP_STDCALL TMemoryStream::QueryInterface(KPStream* This, const void* Iid, void** Out) {
  if (!Out) return kEPointer;
  *Out = nullptr;
  if (!Iid) return kENoInterface;
  if (std::memcmp(Iid, kIidUnknown, 16) && std::memcmp(Iid, kIidStream, 16) &&
      std::memcmp(Iid, kIidSequential, 16))
    return kENoInterface;
  *Out = This;
  // A successful query hands out a counted reference, as COM requires.
  AddRef(This);
  return kSOk;
}

// The stream lives on the host's stack or heap; counting is kept for checks only.
uint32_t KP_STDCALL TMemoryStream::AddRef(KPStream* This) { return ++From(This)->Refs_; }
uint32_t KP_STDCALL TMemoryStream::Release(KPStream* This) {
  TMemoryStream* s = From(This);
  // The count stops at 1 and nothing is deleted, because the C++ owner ends the object's life.
  return s->Refs_ > 1 ? --s->Refs_ : 1;
}

int32_t KP_STDCALL TMemoryStream::Read(KPStream* This, void* Buffer, uint32_t Count, uint32_t* Done) {
  TMemoryStream* s = From(This);
  ++s->ReadCalls_;
  // With 10 bytes stored and the position at 8, a request for 4 copies 2, reports 2 and returns
  // kSFalse.
  size_t left = s->Bytes_.size() - s->Pos_;
  size_t n = Count < left ? Count : left;
  if (n && !Buffer) {
    if (Done) *Done = 0;
    return kEPointer;
  }
  if (n) std::memcpy(Buffer, s->Bytes_.data() + s->Pos_, n);
  s->Pos_ += n;
  if (Done) *Done = uint32_t(n);
  return n == Count ? kSOk : kSFalse;
}

int32_t KP_STDCALL TMemoryStream::Write(KPStream* This, const void* Buffer, uint32_t Count, uint32_t* Done) {
  TMemoryStream* s = From(This);
  ++s->WriteCalls_;
  // A refused write leaves bytes and position unchanged; nothing is stored in part. A null buffer
  // is accepted only with a count of 0.
  if ((Count && !Buffer) || Count > kMaxBytes - s->Pos_) {
    if (Done) *Done = 0;
    return Buffer ? kEMediumFull : kEPointer;
  }
  // Grows only past the end, so a write inside loaded bytes overwrites them in place.
  if (s->Pos_ + Count > s->Bytes_.size()) s->Bytes_.resize(s->Pos_ + Count);
  if (Count) std::memcpy(s->Bytes_.data() + s->Pos_, Buffer, Count);
  s->Pos_ += Count;
  if (Done) *Done = Count;
  return kSOk;
}

}  // namespace kp
