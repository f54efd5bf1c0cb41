// The watch on the main thread: a computer-based-training hook sees every
// window of the thread activated, and a message box is the dialog class.
// Compiled into every test program of the Windows tree (see kp_gtest).
#include "tests/harness/ModalBoxes.h"

#include <gtest/gtest.h>

#include "base/WinApi.h"

namespace kp {
namespace test {

namespace {

std::vector<TModalBox> gBoxes;
int gExpected = 0;
HHOOK gHook = nullptr;

std::string Narrow(const std::wstring& W) {
  std::string S;
  for (wchar_t C : W) S += C < 128 ? static_cast<char>(C) : '?';
  return S;
}

LRESULT CALLBACK WatchActivation(int Code, WPARAM WParam, LPARAM LParam) {
  if (Code == HCBT_ACTIVATE) {
    HWND Box = reinterpret_cast<HWND>(WParam);
    wchar_t Class[16] = {};
    GetClassNameW(Box, Class, 16);
    if (std::wstring(Class) == L"#32770") {
      wchar_t Caption[256] = {}, Text[1024] = {};
      GetWindowTextW(Box, Caption, 256);
      GetDlgItemTextW(Box, 0xFFFF, Text, 1024);  // the box's message
      gBoxes.push_back({Caption, Text});
      // Closed as soon as its own loop runs.
      PostMessageW(Box, WM_COMMAND, IDOK, 0);
      if (gExpected == 0)
        ADD_FAILURE() << "a modal message box came up: \"" << Narrow(Caption) << "\": " << Narrow(Text);
    }
  }
  return CallNextHookEx(gHook, Code, WParam, LParam);
}

class TWatch : public ::testing::Environment {
 public:
  void SetUp() override { gHook = SetWindowsHookExW(WH_CBT, &WatchActivation, nullptr, GetCurrentThreadId()); }
  void TearDown() override {
    if (gHook) UnhookWindowsHookEx(gHook);
    gHook = nullptr;
  }
};

::testing::Environment* const gWatch = ::testing::AddGlobalTestEnvironment(new TWatch);

}  // namespace

std::vector<TModalBox> TakeModalBoxes() {
  std::vector<TModalBox> B;
  B.swap(gBoxes);
  return B;
}

TExpectModalBoxes::TExpectModalBoxes() { ++gExpected; }
TExpectModalBoxes::~TExpectModalBoxes() { --gExpected; }

}  // namespace test
}  // namespace kp
