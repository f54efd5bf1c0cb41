// A bound handler: a function and the object it runs for, the way published
// events are stored. Two handlers are equal when both parts are, which is
// what lets a shared timer tell whose call it holds and cancel only that one.
// Every event of the library is one of these; TNotifyEvent is the common
// kind, called with the object that raises it.
#pragma once
#include <cstddef>

namespace kp {

template <class Signature>
struct TMethod;

template <class R, class... Args>
struct TMethod<R(Args...)> {
  using TCode = R (*)(void* Data, Args...);
  TCode Code = nullptr;
  void* Data = nullptr;

  TMethod() = default;
  TMethod(std::nullptr_t) {}
  TMethod(TCode ACode, void* AData) : Code(ACode), Data(AData) {}

  explicit operator bool() const { return Code != nullptr; }
  // An unbound handler does nothing and gives a value-initialised result.
  R operator()(Args... A) const {
    if (!Code) return R();
    return Code(Data, static_cast<Args&&>(A)...);
  }
  bool operator==(const TMethod& O) const { return Code == O.Code && Data == O.Data; }
  bool operator!=(const TMethod& O) const { return !(*this == O); }
};

// A plain notification: the sender is the object that raises it.
using TNotifyEvent = TMethod<void(void* Sender)>;

namespace detail {
template <auto M>
struct MethodOf;
template <class T, class R, class... Args, R (T::*M)(Args...)>
struct MethodOf<M> {
  using Method = TMethod<R(Args...)>;
  static R Thunk(void* Data, Args... A) { return (static_cast<T*>(Data)->*M)(static_cast<Args&&>(A)...); }
};
}  // namespace detail

// Binds a member function to its object: MakeMethod<&TForm1::ButtonClick>(Form).
template <auto M, class T>
typename detail::MethodOf<M>::Method MakeMethod(T* Object) {
  return typename detail::MethodOf<M>::Method(&detail::MethodOf<M>::Thunk, Object);
}

// The same for the common kind, where the sender is the only argument.
template <auto M, class T>
TNotifyEvent MakeNotify(T* Object) {
  return MakeMethod<M>(Object);
}

}  // namespace kp
