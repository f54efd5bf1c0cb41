// A bound notification handler: a function and the object it runs for, the way
// published events are stored. Two events are equal when both parts are, which
// is what lets the shared timer tell whose call it holds.
#pragma once

namespace kp {

struct TNotifyEvent {
  using TCode = void (*)(void* Data, void* Sender);
  TCode Code = nullptr;
  void* Data = nullptr;

  TNotifyEvent() = default;
  TNotifyEvent(TCode ACode, void* AData) : Code(ACode), Data(AData) {}

  explicit operator bool() const { return Code != nullptr; }
  void operator()(void* Sender) const {
    if (Code) Code(Data, Sender);
  }
  bool operator==(const TNotifyEvent& O) const { return Code == O.Code && Data == O.Data; }
  bool operator!=(const TNotifyEvent& O) const { return !(*this == O); }
};

namespace detail {
template <class T, void (T::*M)(void*)>
void NotifyThunk(void* Data, void* Sender) {
  (static_cast<T*>(Data)->*M)(Sender);
}
}  // namespace detail

// Binds a member function: MakeNotify<&TForm1::ButtonClick>(Form).
template <auto M, class T>
TNotifyEvent MakeNotify(T* Object) {
  return TNotifyEvent(&detail::NotifyThunk<T, M>, Object);
}

}  // namespace kp
