// Runs a clean-up when the scope it guards ends, by return or by exception:
// the one way the library restores a state it changed for a step, or frees
// what a failed step leaves behind, without catching and rethrowing.
// Dismiss() keeps the clean-up from running (the step succeeded and what it
// made was handed on). The clean-up must not throw.
#pragma once
#include <utility>

namespace kp {

template <class F>
class TScopeGuard {
 public:
  explicit TScopeGuard(F Fn) : FFn(std::move(Fn)) {}
  ~TScopeGuard() {
    if (FActive) FFn();
  }
  TScopeGuard(const TScopeGuard&) = delete;
  TScopeGuard& operator=(const TScopeGuard&) = delete;
  void Dismiss() { FActive = false; }

 private:
  F FFn;
  bool FActive = true;
};

}  // namespace kp
