// A 32-bit value shared between the audio, tick and user-interface threads
// without a lock: every access is one relaxed atomic load or store, which on
// x86 is an ordinary move, so the real-time paths pay nothing for it.
#pragma once
#include <atomic>

namespace kp {

template <class T> class TShared {
 public:
  TShared(T v = T()) : FValue(v) {}
  TShared(const TShared& o) : FValue(o.Get()) {}
  TShared& operator=(const TShared& o) {
    Set(o.Get());
    return *this;
  }
  TShared& operator=(T v) {
    Set(v);
    return *this;
  }
  operator T() const { return Get(); }
  T Get() const { return FValue.load(std::memory_order_relaxed); }
  void Set(T v) { FValue.store(v, std::memory_order_relaxed); }

 private:
  std::atomic<T> FValue;
  static_assert(sizeof(T) <= sizeof(void*), "shared values are single machine words");
};

}  // namespace kp
