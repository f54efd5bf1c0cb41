// A broadcast goes to the children in order and stops at the first that
// handles it (sets a result): a dialog key taken by one control must not
// reach the next, and the answer to the sender is that control's.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/WinControl.h"

using namespace kp;

namespace {

constexpr uint32_t MSG_ASK = WM_USER + 7;

// Logs every message it sees; answers those it is told to.
class TListener : public TControl {
 public:
  TListener(TComponent* Owner, std::string* ALog, char AName, intptr AAnswer)
      : TControl(Owner), Log(ALog), Name(AName), Answer(AAnswer) {}
  void WndProc(TMessage& M) override {
    if (M.Msg == MSG_ASK || M.Msg == CM_DIALOGKEY) {
      *Log += Name;
      M.Result = Answer;
      return;
    }
    TControl::WndProc(M);
  }
  std::string* Log;
  char Name;
  intptr Answer;
};

struct Broadcasts : ::testing::Test {
  std::unique_ptr<TWinControl> Parent = std::make_unique<TWinControl>(nullptr);
  std::string Log;
  // Children a, b, c, ... in this order, answering as given.
  void Children(std::initializer_list<intptr> Answers) {
    char Name = 'a';
    for (intptr A : Answers) (new TListener(Parent.get(), &Log, Name++, A))->SetParent(Parent.get());
  }
};

TEST_F(Broadcasts, StopAtTheFirstChildThatHandlesIt) {
  struct Case {
    std::initializer_list<intptr> Answers;
    const char* Seen;
    intptr Result;
  };
  const Case Cases[] = {
      {{0, 0, 0}, "abc", 0},  // nobody: every child sees it
      {{5, 0, 0}, "a", 5},    // the first
      {{0, 9, 0}, "ab", 9},   // the middle one: the last never sees it
      {{0, 0, 3}, "abc", 3},
      {{0, -1, 4}, "ab", -1},  // any result other than 0 counts
  };
  for (const Case& C : Cases) {
    Parent = std::make_unique<TWinControl>(nullptr);
    Log.clear();
    Children(C.Answers);
    TMessage M{MSG_ASK, 0, 0, 0};
    Parent->Broadcast(M);
    EXPECT_EQ(Log, C.Seen);
    EXPECT_EQ(M.Result, C.Result) << C.Seen;
  }
}

TEST_F(Broadcasts, ADialogKeyTakenByOneChildReachesNoOther) {
  Children({0, 1, 0});
  EXPECT_TRUE(Parent->DialogKey(13, 0));
  EXPECT_EQ(Log, "ab");
  Parent = std::make_unique<TWinControl>(nullptr);
  Log.clear();
  Children({0, 0});
  EXPECT_FALSE(Parent->DialogKey(13, 0));
  EXPECT_EQ(Log, "ab");
}

}  // namespace
