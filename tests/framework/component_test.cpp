/*
 * Checks how components own, find and free one another, and how string lists, popup menus and hint
 * texts behave at their edges. Destruction order is read from a log of ids that outlives the
 * components writing to it. Watchers hold a plain pointer to a component they do not own and drop
 * it when told of its removal. Menu clicks go through the popup list by command number, and a
 * counter shows whether the item's handler ran.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/Control.h"
#include "framework/Hints.h"
#include "framework/Menus.h"
#include "framework/Strings.h"

using namespace kp;

namespace {
// Counts its destructions in a shared log, in order.
struct TLogged : TComponent {
  TLogged(TComponent* Owner, std::vector<int>* Log, int Id) : TComponent(Owner), Log(Log), Id(Id) {}
  // This body runs before the base destructor, so an owner's id is logged ahead of the ids of the
  // components it still owns.
  ~TLogged() override { Log->push_back(Id); }
  std::vector<int>* Log;
  int Id;
};

struct TWatcher : TComponent {
  using TComponent::TComponent;
  TComponent* Watched = nullptr;
  // C is only compared by address, never used, as it is being removed when this arrives.
  void Notification(TComponent* C, TOperation Op) override {
    TComponent::Notification(C, Op);
    if (Op == opRemove && C == Watched) Watched = nullptr;
  }
};
}  // namespace

TEST(Component, OwnerFreesWhatItOwnsLastFirst) {
  std::vector<int> Log;
  auto* Root = new TLogged(nullptr, &Log, 0);
  auto* A = new TLogged(Root, &Log, 1);
  new TLogged(A, &Log, 11);
  new TLogged(Root, &Log, 2);
  A->SetName(u"KnobA");
  EXPECT_EQ(Root->ComponentCount(), 2);
  // The lookup ignores case but needs the whole name, so "knob" does not find "KnobA".
  EXPECT_EQ(Root->FindComponent(u"knoba"), A);
  EXPECT_EQ(Root->FindComponent(u"knob"), nullptr);
  delete Root;
  // Root logs 0 first, then frees its newest child, 2, then 1, which in turn frees its own child
  // 11.
  EXPECT_EQ(Log, (std::vector<int>{0, 2, 1, 11}));
}

TEST(Component, FreedComponentLeavesItsOwner) {
  std::vector<int> Log;
  TLogged Root(nullptr, &Log, 0);
  auto* A = new TLogged(&Root, &Log, 1);
  delete A;
  EXPECT_EQ(Root.ComponentCount(), 0);
  // Moving to another owner leaves the old one.
  TLogged Other(nullptr, &Log, 9);
  auto* B = new TLogged(&Root, &Log, 2);
  // No explicit removal from Root is needed. From here Other owns B and frees it at the end of the
  // test.
  Other.InsertComponent(B);
  EXPECT_EQ(Root.ComponentCount(), 0);
  EXPECT_EQ(B->Owner(), &Other);
}

TEST(Component, FreeNotificationAcrossOwners) {
  TWatcher W(nullptr);
  auto* Target = new TComponent(nullptr);
  W.Watched = Target;
  // Neither component owns the other, so without this request W would not hear of the deletion and
  // would keep a dangling pointer.
  W.FreeNotification(Target);
  delete Target;
  EXPECT_EQ(W.Watched, nullptr);

  // Removed notifications are not delivered.
  auto* T2 = new TComponent(nullptr);
  W.Watched = T2;
  W.FreeNotification(T2);
  W.RemoveFreeNotification(T2);
  delete T2;
  // The pointer still holds the old address, so it may be compared here but not followed.
  EXPECT_NE(W.Watched, nullptr);

  // The watcher going first must not leave the target pointing at it.
  auto* W2 = new TWatcher(nullptr);
  TComponent T3(nullptr);
  W2->FreeNotification(&T3);
  delete W2;  // T3's destruction later must not touch W2
}

TEST(Component, ControlForgetsItsFreedPopupMenu) {
  TComponent Form(nullptr);
  auto* Menu = new TPopupMenu(nullptr);  // a menu owned elsewhere
  auto* C = new TControl(&Form);
  C->SetPopupMenu(Menu);
  delete Menu;
  EXPECT_EQ(C->PopupMenu(), nullptr);
}

TEST(Strings, LinesObjectsAndBounds) {
  TStringList L;
  L.SetText(u"a\r\nbb\ncc\rdd");
  ASSERT_EQ(L.Count(), 4);
  EXPECT_EQ(L[3], u"dd");
  // CR LF, LF and CR each end a line on input, while the output ends every line with CR LF, the
  // last one included.
  EXPECT_EQ(L.Text(), u"a\r\nbb\r\ncc\r\ndd\r\n");
  int X = 0;
  L.AddObject(u"obj", &X);
  EXPECT_EQ(L.GetObject(4), &X);
  EXPECT_EQ(L.IndexOf(u"cc"), 2);
  // Unlike the component name lookup, this search respects case.
  EXPECT_EQ(L.IndexOf(u"CC"), -1);
  TStringList Copy;
  Copy.Assign(&L);
  EXPECT_EQ(Copy.Text(), L.Text());
  EXPECT_EQ(Copy.GetObject(4), &X);
  // There are five lines by now, so 5 is the first index out of range.
  EXPECT_THROW(L.Get(5), std::out_of_range);
  EXPECT_THROW(L.Insert(-1, u"x"), std::out_of_range);
  EXPECT_THROW(Copy.Assign(nullptr), std::invalid_argument);
}

TEST(Menus, ItemsCommandsAndSeparators) {
  TComponent Owner(nullptr);
  TPopupMenu* Menu = new TPopupMenu(&Owner);
  int Clicks = 0;
  struct TCounter {
    int* N;
    void Click(void*) { ++*N; }
  } Counter{&Clicks};
  auto* Reset = new TMenuItem(&Owner);
  Reset->Caption = u"Reset";
  Reset->OnClick = MakeNotify<&TCounter::Click>(&Counter);
  auto* Line = new TMenuItem(&Owner);
  Line->Caption = u"-";
  auto* Sub = new TMenuItem(&Owner);
  auto* Deep = new TMenuItem(&Owner);
  Deep->OnClick = MakeNotify<&TCounter::Click>(&Counter);
  Deep->Enabled = false;
  Sub->Add(Deep);
  Menu->Items()->Add(Reset);
  Menu->Items()->Add(Line);
  Menu->Items()->Add(Sub);
  EXPECT_TRUE(Line->IsLine());
  EXPECT_FALSE(Reset->IsLine());
  EXPECT_NE(Reset->Command(), Deep->Command());
  // Deep sits inside Sub, so Find has to search submenus as well as the top level.
  EXPECT_EQ(Menu->Items()->Find(Deep->Command()), Deep);

  // A command posted to the popup list clicks its item; a disabled one does nothing.
  EXPECT_TRUE(PopupList().DispatchCommand(Reset->Command()));
  EXPECT_EQ(Clicks, 1);
  // The result tells whether an item with that command exists, not whether it was clicked: a
  // disabled item still gives true, and only an unknown command gives false.
  EXPECT_TRUE(PopupList().DispatchCommand(Deep->Command()));
  EXPECT_EQ(Clicks, 1);
  EXPECT_FALSE(PopupList().DispatchCommand(0xFFFF));

  // A freed item leaves its menu.
  delete Reset;
  // Line and Sub remain of the three top-level items.
  EXPECT_EQ(Menu->Items()->Count(), 2);
}

TEST(Hints, ShortAndLongParts) {
  // The editor's hints carry caret sequences for the host: left untouched.
  EXPECT_EQ(GetShortHint(u"|^b^aLFO base level"), u"");
  EXPECT_EQ(GetLongHint(u"|^b^aLFO base level"), u"^b^aLFO base level");
  EXPECT_EQ(GetShortHint(u"Knob|Turn it|twice"), u"Knob");
  // Later bars belong to the long part.
  EXPECT_EQ(GetLongHint(u"Knob|Turn it|twice"), u"Turn it|twice");
  EXPECT_EQ(GetShortHint(u"plain"), u"plain");
  EXPECT_EQ(GetLongHint(u"plain"), u"plain");
}
