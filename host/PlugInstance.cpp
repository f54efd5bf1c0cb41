/*
 * Ties a plugin instance to a C++ object: the constructor creates it, the destructor destroys it,
 * and the calls in between go through its operation table. State travels in a temporary memory
 * stream, empty for the plugin to fill when saving and preloaded when restoring.
 */
#include "host/PlugInstance.h"

#include <cstring>

#include "host/MemoryStream.h"

namespace kp {

TPlugInstance::TPlugInstance(CreatePlugInstanceFn Create, TKestroPlugHost* Host, int32_t Tag) {
  P_ = Create(Host, Tag);
  if (!P_) throw TPlugError("CreatePlugInstance returned no instance");
  // Other methods use Ops and Info unchecked, so construction stops here if either is missing.
  if (!P_->Ops) throw TPlugError("the instance has no operation table");
  if (!P_->Info) throw TPlugError("the instance has no plugin-info record");
}

TPlugInstance::~TPlugInstance() {
  if (P_) P_->Ops->DestroyPlugin(P_);
}

std::string TPlugInstance::LongName() const {
  const char* n = P_->Info->LongName;
  // Reads at most 256 characters, even if the name has no terminator.
  return n ? std::string(n, strnlen(n, 256)) : std::string();
}

std::string TPlugInstance::QueryName(int32_t Section, int32_t Index) const {
  char buf[kQueryNameBufferSize + 1] = {};
  P_->Ops->QueryName(P_, Section, Index, 0, buf);
  buf[kQueryNameBufferSize] = 0;  // whatever the plugin did, the text ends in the buffer
  return buf;
}

intptr TPlugInstance::Request(int32_t Id, intptr Index, intptr Value) const {
  return P_->Ops->HandleRequest(P_, Id, Index, Value);
}

int32_t TPlugInstance::ProcessParam(int32_t Index, int32_t Value, int32_t Flags) const {
  return P_->Ops->ProcessParam(P_, Index, Value, Flags);
}

void TPlugInstance::Render(const float* Source, float* Dest, int32_t Frames) const {
  P_->Ops->RenderEffect(P_, Source, Dest, Frames);
}

void TPlugInstance::Tick() const { P_->Ops->Tick(P_); }

void TPlugInstance::HostIdle() const { P_->Ops->HostIdle(P_); }

std::vector<uint8_t> TPlugInstance::SaveState() const {
  TMemoryStream s;
  // The last argument gives the direction: 1 saves, 0 restores.
  P_->Ops->ExchangeState(P_, s.Stream(), 1);
  return s.Bytes();
}

void TPlugInstance::RestoreState(const std::vector<uint8_t>& Bytes) const {
  TMemoryStream s(Bytes);
  P_->Ops->ExchangeState(P_, s.Stream(), 0);
}

void TPlugInstance::SetStateByte(size_t Offset, uint8_t Value) const {
  std::vector<uint8_t> st = SaveState();
  // A state of another size would not have the expected layout, so nothing is restored. Offset is
  // not checked and must be below kStateSize.
  if (st.size() != kStateSize)
    throw TPlugError("the plugin saved " + std::to_string(st.size()) + " bytes of state, not " +
                     std::to_string(kStateSize));
  st[Offset] = Value;
  RestoreState(st);
}

}  // namespace kp
