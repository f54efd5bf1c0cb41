// One plugin instance, driven through the raw operation table exactly as a
// host does: every call goes through the table the instance's first word
// points to.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "plugin/KP_PlugABI.h"

namespace kp {

class TPlugError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TPlugInstance {
 public:
  // Calls Create with the host object and Tag; throws TPlugError when the
  // plugin gives no usable instance.
  TPlugInstance(CreatePlugInstanceFn Create, TKestroPlugHost* Host, int32_t Tag);
  ~TPlugInstance();
  TPlugInstance(const TPlugInstance&) = delete;
  TPlugInstance& operator=(const TPlugInstance&) = delete;

  TKestroPlugHeader* Header() const { return P_; }
  const TKestroPlugInfo& Info() const { return *P_->Info; }
  std::string LongName() const;
  std::string QueryName(int32_t Section, int32_t Index) const;

  intptr Request(int32_t Id, intptr Index, intptr Value) const;
  int32_t ProcessParam(int32_t Index, int32_t Value, int32_t Flags) const;
  void Render(const float* Source, float* Dest, int32_t Frames) const;
  void Tick() const;
  void HostIdle() const;
  std::vector<uint8_t> SaveState() const;
  void RestoreState(const std::vector<uint8_t>& Bytes) const;

  // Save, change one byte, restore: the saved-state path for Mute and Ramp.
  void SetStateByte(size_t Offset, uint8_t Value) const;

 private:
  TKestroPlugHeader* P_ = nullptr;
};

}  // namespace kp
