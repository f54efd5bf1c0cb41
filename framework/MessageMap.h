// The per-class message table. Each control class that handles messages
// lists them once, message number to member handler; a message is looked up
// from the most derived class towards the base, so a class overrides the
// handling of a message by listing it again, and reaches the inherited
// handling by calling the base class's handler by name. Messages no class
// lists go to DefaultHandler.
//
//   class TMyControl : public TControl {
//     KP_MESSAGES();
//     void WMPaint(TMessage& M);
//   };
//   KP_BEGIN_MESSAGES(TMyControl, TControl)
//     KP_MESSAGE(WM_PAINT, WMPaint)
//   KP_END_MESSAGES(TMyControl, TControl)
#pragma once
#include <cstddef>
#include <cstdint>

#include "framework/Messages.h"

namespace kp {

class TControl;

struct TMessageEntry {
  uint32_t Msg;
  void (*Handler)(TControl* Self, TMessage& Message);
};

struct TMessageTable {
  const TMessageTable* Parent;
  const TMessageEntry* Entries;
  size_t Count;
  // The handler of Msg in this class or the nearest base that lists it.
  const TMessageEntry* Find(uint32_t Msg) const {
    for (const TMessageTable* T = this; T; T = T->Parent)
      for (size_t i = 0; i < T->Count; ++i)
        if (T->Entries[i].Msg == Msg) return &T->Entries[i];
    return nullptr;
  }
};

template <class T, void (T::*M)(TMessage&)>
void MessageThunk(TControl* Self, TMessage& Message) {
  (static_cast<T*>(Self)->*M)(Message);
}

}  // namespace kp

// In the class body (leaves the access at protected).
#define KP_MESSAGES()                                   \
 public:                                                \
  static const ::kp::TMessageTable* ClassMessages();    \
  const ::kp::TMessageTable* MessageTable() const override { return ClassMessages(); } \
                                                        \
 protected:

#define KP_BEGIN_MESSAGES(Class, Base)                  \
  const ::kp::TMessageTable* Class::ClassMessages() {   \
    using TSelf = Class;                                \
    static const ::kp::TMessageEntry Entries[] = {
#define KP_MESSAGE(Msg, Method) {Msg, &::kp::MessageThunk<TSelf, &TSelf::Method>},
#define KP_END_MESSAGES(Class, Base)                                                       \
  };                                                                                      \
  static const ::kp::TMessageTable Table{Base::ClassMessages(), Entries,                  \
                                         sizeof(Entries) / sizeof(Entries[0])};           \
  return &Table;                                                                          \
  }
