/*
 * Answers the plugin's calls into the host and records them. The plugin calls through the kOps
 * table with the pointer it was given, and the callbacks that do work turn it back into the host
 * object with From. Counters and controller values are atomics; parameter changes, hints and the
 * menu choice share RecordMutex_ and are read back as copies. The lock offered to the plugin is
 * separate from both.
 */
#include "host/KphostHost.h"

namespace kp {

// M_ is held just long enough to change Owner_ and Depth_; the lock itself counts as held while
// Depth_ is above 0. A re-entry raises Depth_ without counting in Locks_.
void THostLock::Lock() {
  std::unique_lock<std::mutex> g(M_);
  const std::thread::id me = std::this_thread::get_id();
  if (Depth_ > 0 && Owner_ == me) {
    ++Depth_;
    return;
  }
  // Waiting gives up M_, so the owner can get into Unlock. The condition is tested again on
  // waking, as one release may wake several waiters.
  Free_.wait(g, [this] { return Depth_ == 0; });
  Owner_ = me;
  Depth_ = 1;
  Locks_.fetch_add(1, std::memory_order_relaxed);
}

void THostLock::Unlock() {
  std::unique_lock<std::mutex> g(M_);
  if (Depth_ == 0 || Owner_ != std::this_thread::get_id()) {
    Misuse_.fetch_add(1);
    return;
  }
  // Two nested Lock calls need two Unlock calls: Depth_ goes 2, 1, 0, and waiters are woken at 0.
  if (--Depth_ == 0) {
    Owner_ = std::thread::id();
    g.unlock();
    Free_.notify_all();
  }
}

const char TKphostHost::kHostText[] = "kphost";

const THostMenuEntry TKphostHost::kParamMenu[kParamMenuEntries] = {
    {"Edit events", 0},
    {"Link to controller...", 0},
    {"Record automation", 2},            // checked
    {"Init song with this position", 1},  // disabled
};

// The slots are filled by position, so the order here must match THostOps; the numbers count slots
// from 0.
const THostOps TKphostHost::kOps = {
    &TKphostHost::HostRequest,
    &TKphostHost::ParamChanged,
    &TKphostHost::ShowHintText,
    reinterpret_cast<void*>(&TKphostHost::Unused),  // 3
    reinterpret_cast<void*>(&TKphostHost::Unused),  // 4
    reinterpret_cast<void*>(&TKphostHost::Unused),  // 5
    reinterpret_cast<void*>(&TKphostHost::Unused),  // 6
    &TKphostHost::Lock,
    &TKphostHost::Unlock,
    reinterpret_cast<void*>(&TKphostHost::Unused),  // 9
    reinterpret_cast<void*>(&TKphostHost::Unused),  // 10
    reinterpret_cast<void*>(&TKphostHost::Unused),  // 11
    reinterpret_cast<void*>(&TKphostHost::Unused),  // 12
    reinterpret_cast<void*>(&TKphostHost::Unused),  // 13
    reinterpret_cast<void*>(&TKphostHost::Unused),  // 14
    reinterpret_cast<void*>(&TKphostHost::Unused),  // 15
    &TKphostHost::GetSongPosition,
    reinterpret_cast<void*>(&TKphostHost::Unused),  // 17
    reinterpret_cast<void*>(&TKphostHost::Unused),  // 18
    &TKphostHost::ControllerChanged,
};

// Requests_ and Controllers_ have no initialisers in the class, so they are zeroed here, before
// the plugin can call in.
TKphostHost::TKphostHost() : Com_{} {
  Com_.Base.Ops = &kOps;
  Com_.Owner = this;
  for (int i = 0; i < kWaveTableCount; ++i) Com_.Base.WaveTables[i] = Tables_.Table(i);
  for (auto& r : Requests_) r.store(0);
  for (auto& c : Controllers_) c.store(0);
}

// Base is the first member of TCom, so both share one address. This holds only for a pointer that
// came from Object().
TKphostHost* TKphostHost::From(TKestroPlugHost* H) { return reinterpret_cast<TCom*>(H)->Owner; }

// IDs such as -1, 128 and 500 share the last slot, so asking for one of them gives their joint
// count.
uint32_t TKphostHost::RequestCount(int32_t Id) const {
  return Requests_[Id >= 0 && Id < kRequestIds ? Id : kRequestIds].load();
}

// Request 13 once and request 200 twice give "13:1 other:2"; no requests give "none".
std::string TKphostHost::RequestSummary() const {
  std::string s;
  for (int i = 0; i <= kRequestIds; ++i) {
    const uint32_t n = Requests_[i].load();
    if (!n) continue;
    if (!s.empty()) s += ' ';
    s += (i == kRequestIds ? std::string("other") : std::to_string(i)) + ":" + std::to_string(n);
  }
  return s.empty() ? "none" : s;
}

std::vector<TKphostHost::TParamChange> TKphostHost::ParamChanges() const {
  std::lock_guard<std::mutex> g(RecordMutex_);
  return ParamChanges_;
}

std::vector<std::string> TKphostHost::Hints() const {
  std::lock_guard<std::mutex> g(RecordMutex_);
  return Hints_;
}

size_t TKphostHost::HintCount() const {
  std::lock_guard<std::mutex> g(RecordMutex_);
  return Hints_.size();
}

std::string TKphostHost::LastHint() const {
  std::lock_guard<std::mutex> g(RecordMutex_);
  return Hints_.empty() ? std::string() : Hints_.back();
}

TKphostHost::TMenuChoice TKphostHost::LastMenuChoice() const {
  std::lock_guard<std::mutex> g(RecordMutex_);
  return MenuChoice_;
}

intptr KP_STDCALL TKphostHost::HostRequest(TKestroPlugHost* H, int32_t Tag, int32_t ID, intptr Index,
                                           intptr Value) {
  TKphostHost* h = From(H);
  h->Requests_[ID >= 0 && ID < kRequestIds ? ID : kRequestIds].fetch_add(1, std::memory_order_relaxed);
  switch (ID) {
    case hrHostText: return reinterpret_cast<intptr>(kHostText);
    case hrMainWindow: return intptr(h->MainWindow_);
    case hrPathManager: return reinterpret_cast<intptr>(&h->PathManagerToken_);
    case hrParamMenuEntry:
      // The same entries for every parameter the plugin has; none past the end.
      if (Index < 0 || Index >= 10 || Value < 0 || Value >= kParamMenuEntries) return 0;
      return reinterpret_cast<intptr>(&kParamMenu[Value]);
    case hrMenuEntryChosen: {
      std::lock_guard<std::mutex> g(h->RecordMutex_);
      h->MenuChoice_ = {int32_t(Index), int32_t(Value)};
      return 0;
    }
    // Runs without RecordMutex_, so the handler can call Hints() and the other readers without
    // deadlocking.
    case hrIdle:
      if (h->OnIdle_) h->OnIdle_();
      return 0;
    default: return 0;  // hrCreateFirst, hrCreateLast, anything else
  }
}

void KP_STDCALL TKphostHost::ParamChanged(TKestroPlugHost* H, int32_t Tag, int32_t Index, int32_t Value) {
  TKphostHost* h = From(H);
  std::lock_guard<std::mutex> g(h->RecordMutex_);
  h->ParamChanges_.push_back({Tag, Index, Value});
}

void KP_STDCALL TKphostHost::ShowHintText(TKestroPlugHost* H, int32_t Tag, const char* Text) {
  TKphostHost* h = From(H);
  std::lock_guard<std::mutex> g(h->RecordMutex_);
  // A null text is recorded as an empty hint, since a std::string cannot be built from null.
  h->Hints_.emplace_back(Text ? Text : "");
}

void KP_STDCALL TKphostHost::Lock(TKestroPlugHost* H) { From(H)->Lock_.Lock(); }
void KP_STDCALL TKphostHost::Unlock(TKestroPlugHost* H) { From(H)->Lock_.Unlock(); }

int32_t KP_STDCALL TKphostHost::GetSongPosition(TKestroPlugHost* H) { return From(H)->SongPosition(); }

void KP_STDCALL TKphostHost::ControllerChanged(TKestroPlugHost* H, int32_t Tag, int32_t Index,
                                               int32_t Value) {
  TKphostHost* h = From(H);
  // Counted before the index check, so a call with a bad index is in both counters.
  h->ControllerCalls_.fetch_add(1, std::memory_order_relaxed);
  if (Index < 0 || Index > 2) {
    h->BadControllerIndex_.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  // Stored before the sink is called, so a sink that reads Controller() finds the new value. The
  // sink pointer is loaded once, so the test and the call use the same one.
  h->Controllers_[Index].store(Value, std::memory_order_relaxed);
  if (TControllerSink* s = h->Sink_.load()) s->ControllerChanged(Index, Value);
}

intptr KP_STDCALL TKphostHost::Unused(TKestroPlugHost* H) { return 0; }

}  // namespace kp
