// A small menu for the menu tests: items built from a list of captions
// ("-" lines, "-Title" titled separators, "!x" disabled, ">x" a submenu of
// three items), each counting its clicks.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/menus/QuickPopup.h"
#include "tests/common/TestFonts.h"

namespace kp {
namespace test {

struct TClickLog {
  std::vector<TMenuItem*> Clicked;
  int OpenWhenClicked = 0;
  TQuickPopupMenu* Menu = nullptr;
  void Click(void* Sender) {
    Clicked.push_back(static_cast<TMenuItem*>(Sender));
    if (Menu && Menu->IsOpen()) ++OpenWhenClicked;
  }
};

inline TQuickMenuItem* AddItem(TQuickPopupMenu& M, TMenuItem* Parent, std::u16string Caption, TClickLog& Log) {
  TQuickMenuItem* I = M.CreateMenuItem();
  bool Sub = false;
  if (!Caption.empty() && Caption[0] == u'!') {
    I->Enabled = false;
    Caption = Caption.substr(1);
  } else if (!Caption.empty() && Caption[0] == u'>') {
    Sub = true;
    Caption = Caption.substr(1);
  }
  I->Caption = Caption;
  I->OnClick = MakeNotify<&TClickLog::Click>(&Log);
  Parent->Add(I);
  if (Sub)
    for (const char16_t* C : {u"One", u"Two", u"Three"}) AddItem(M, I, C, Log);
  return I;
}

inline void Fill(TQuickPopupMenu& M, const std::vector<std::u16string>& Captions, TClickLog& Log) {
  Log.Menu = &M;
  for (const auto& C : Captions) AddItem(M, M.Items(), C, Log);
}

}  // namespace test
}  // namespace kp
