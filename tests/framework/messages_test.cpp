// The message table: the most derived listing wins, a handler reaches the
// inherited one by name, unlisted messages reach DefaultHandler, and no
// exception leaves the window procedure.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "framework/WinControl.h"

using namespace kp;

namespace {

constexpr uint32_t MSG_A = WM_USER + 1;
constexpr uint32_t MSG_B = WM_USER + 2;
constexpr uint32_t MSG_THROW = WM_USER + 3;

// Each handler leaves its name in Log, so a test can read which ones ran and in what order.
class TBase : public TWinControl {
  KP_MESSAGES();

 public:
  using TWinControl::TWinControl;
  std::string Log;
  void MsgA(TMessage& M) {
    Log += "baseA ";
    M.Result = 1;
  }
  void MsgB(TMessage& M) { Log += "baseB "; }
  void MsgThrow(TMessage& M) { throw std::runtime_error("boom"); }
  // Logs the number relative to WM_USER, so WM_USER + 9 shows as default(9).
  void DefaultHandler(TMessage& M) override { Log += "default(" + std::to_string(M.Msg - WM_USER) + ") "; }
};

// The second name is the class whose table is tried for messages not listed here.
KP_BEGIN_MESSAGES(TBase, TWinControl)
KP_MESSAGE(MSG_A, MsgA)
KP_MESSAGE(MSG_B, MsgB)
KP_MESSAGE(MSG_THROW, MsgThrow)
KP_END_MESSAGES(TBase, TWinControl)

class TDerived : public TBase {
  KP_MESSAGES();

 public:
  using TBase::TBase;
  void MsgA(TMessage& M) {
    Log += "derivedA ";
    // The inherited handler must run first because it assigns Result: 1, then plus 10, gives 11.
    // Called last, it would overwrite the 10.
    TBase::MsgA(M);
    M.Result += 10;
  }
};

KP_BEGIN_MESSAGES(TDerived, TBase)
KP_MESSAGE(MSG_A, MsgA)
KP_END_MESSAGES(TDerived, TBase)

int g_caught = 0;
void CountException(void*) { ++g_caught; }

}  // namespace

TEST(MessageMap, DerivedOverridesBaseInheritsUnlistedDefaults) {
  TDerived D(nullptr);
  EXPECT_EQ(D.Perform(MSG_A), 11);
  EXPECT_EQ(D.Log, "derivedA baseA ");
  D.Log.clear();
  // TDerived does not list MSG_B, so TBase's entry handles it.
  D.Perform(MSG_B);
  EXPECT_EQ(D.Log, "baseB ");
  D.Log.clear();
  D.Perform(WM_USER + 9);
  EXPECT_EQ(D.Log, "default(9) ");

  TBase B(nullptr);
  EXPECT_EQ(B.Perform(MSG_A), 1);
  EXPECT_EQ(B.Log, "baseA ");
}

TEST(MessageMap, NothingEscapesTheWindowProcedure) {
  TBase B(nullptr);
  SetExceptionHandler(&CountException);
  TMessage M;
  M.Msg = MSG_THROW;
  // A nonzero start shows that a throwing handler's result is reset to 0, not left as it was.
  M.Result = 5;
  EXPECT_NO_THROW(B.MainWndProc(M));
  EXPECT_EQ(M.Result, 0);
  EXPECT_EQ(g_caught, 1);
  // Perform is inside the library and lets it through.
  EXPECT_THROW(B.Perform(MSG_THROW), std::runtime_error);
  // The handler is shared by the whole process, so it is removed for the tests that follow.
  SetExceptionHandler(nullptr);
}
