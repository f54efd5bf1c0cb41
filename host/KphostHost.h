// The host object kphost hands to the plugin: the contract's fields and all
// twenty host operations, plus what kphost records of the plugin's calls.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/WaveTables.h"
#include "plugin/KP_HostServices.h"

namespace kp {

// Receives controller changes on the thread that ticks (no allocation there).
class TControllerSink {
 public:
  virtual ~TControllerSink() = default;
  virtual void ControllerChanged(int32_t Index, int32_t Value) = 0;
};

// A lock that the plugin (main thread) and the audio thread share. Re-entry by
// the owning thread counts up instead of deadlocking, and an Unlock by a thread
// that does not own it is counted as misuse and ignored.
class THostLock {
 public:
  void Lock();
  void Unlock();
  uint32_t Misuse() const { return Misuse_.load(); }
  uint32_t Locks() const { return Locks_.load(); }

 private:
  std::mutex M_;
  std::condition_variable Free_;
  std::thread::id Owner_;
  int Depth_ = 0;
  std::atomic<uint32_t> Misuse_{0};
  std::atomic<uint32_t> Locks_{0};
};

// Holds a THostLock for a scope (also when a plugin call throws).
class THostLockGuard {
 public:
  explicit THostLockGuard(THostLock& L) : L_(&L) { L_->Lock(); }
  ~THostLockGuard() { Release(); }
  void Release() {
    if (L_) L_->Unlock();
    L_ = nullptr;
  }
  THostLockGuard(const THostLockGuard&) = delete;
  THostLockGuard& operator=(const THostLockGuard&) = delete;

 private:
  THostLock* L_;
};

class TKphostHost {
 public:
  static constexpr int kRequestIds = 128;

  TKphostHost();
  TKphostHost(const TKphostHost&) = delete;
  TKphostHost& operator=(const TKphostHost&) = delete;

  // What CreatePlugInstance receives.
  TKestroPlugHost* Object() { return &Com_.Base; }
  static TKphostHost* From(TKestroPlugHost* H);

  // The window answered to request 46; also the application window field.
  void SetMainWindow(THandle W) {
    MainWindow_ = W;
    Com_.Base.AppWindow = W;
  }
  void SetSongPosition(int32_t P) { SongPosition_.store(P, std::memory_order_relaxed); }
  int32_t SongPosition() const { return SongPosition_.load(std::memory_order_relaxed); }
  void SetControllerSink(TControllerSink* S) { Sink_.store(S); }

  // Called on every idle request of the plugin (59), on the user-interface
  // thread, also while a modal loop of the plugin's runs; empty: nothing.
  void SetIdleHandler(std::function<void()> OnIdle) { OnIdle_ = std::move(OnIdle); }

  THostLock& HostLock() { return Lock_; }
  const THostLock& HostLock() const { return Lock_; }

  // Recorded calls.
  uint32_t RequestCount(int32_t Id) const;
  uint32_t IdleCount() const { return RequestCount(59); }
  int32_t Controller(int I) const { return Controllers_[I].load(std::memory_order_relaxed); }
  uint32_t ControllerCalls() const { return ControllerCalls_.load(); }
  uint32_t BadControllerIndexCalls() const { return BadControllerIndex_.load(); }
  struct TParamChange {
    int32_t Tag, Index, Value;
  };
  std::vector<TParamChange> ParamChanges() const;
  // "13:1 29:1 ..." for every request ID received, in ID order ("other" last).
  std::string RequestSummary() const;
  std::vector<std::string> Hints() const;
  size_t HintCount() const;
  std::string LastHint() const;
  // The host's own menu for every parameter (answers to request 18): a small
  // fixed list with one disabled and one checked entry.
  static constexpr int kParamMenuEntries = 4;
  static const THostMenuEntry kParamMenu[kParamMenuEntries];
  // The last entry the plugin reported chosen (request 0): parameter and
  // entry number, -1 before any.
  struct TMenuChoice {
    int32_t Param = -1, Entry = -1;
  };
  TMenuChoice LastMenuChoice() const;

  static const char kHostText[];

 private:
  static intptr KP_STDCALL HostRequest(TKestroPlugHost* H, int32_t Tag, int32_t ID, intptr Index,
                                       intptr Value);
  static void KP_STDCALL ParamChanged(TKestroPlugHost* H, int32_t Tag, int32_t Index, int32_t Value);
  static void KP_STDCALL ShowHintText(TKestroPlugHost* H, int32_t Tag, const char* Text);
  static void KP_STDCALL Lock(TKestroPlugHost* H);
  static void KP_STDCALL Unlock(TKestroPlugHost* H);
  static int32_t KP_STDCALL GetSongPosition(TKestroPlugHost* H);
  static void KP_STDCALL ControllerChanged(TKestroPlugHost* H, int32_t Tag, int32_t Index, int32_t Value);
  static intptr KP_STDCALL Unused(TKestroPlugHost* H);
  static const THostOps kOps;

  // The contract's object first, so the plugin's pointer leads back here.
  struct TCom {
    TKestroPlugHost Base;
    TKphostHost* Owner;
  };
  TCom Com_;
  TWaveTables Tables_;
  THandle MainWindow_ = 0;
  THostLock Lock_;
  std::atomic<int32_t> SongPosition_{0};
  std::atomic<TControllerSink*> Sink_{nullptr};
  std::atomic<uint32_t> Requests_[kRequestIds + 1];  // the last counts IDs out of range
  std::atomic<int32_t> Controllers_[3];
  std::atomic<uint32_t> ControllerCalls_{0};
  std::atomic<uint32_t> BadControllerIndex_{0};
  mutable std::mutex RecordMutex_;
  std::vector<TParamChange> ParamChanges_;
  std::vector<std::string> Hints_;
  TMenuChoice MenuChoice_;
  std::function<void()> OnIdle_;
  int32_t PathManagerToken_ = 0x4B50;  // its address is the handle of request 71
};

}  // namespace kp
