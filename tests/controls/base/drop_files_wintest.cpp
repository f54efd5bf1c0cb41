// Real drops: a drop handle laid out as the shell makes it (a header, then
// the ANSI names, each ended by a zero, and one more zero), sent to the
// window as the shell sends it.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/WinApi.h"
#include "controls/base/QuickControls.h"
// after WinApi.h: the lean system header leaves the shell part out
#include <shellapi.h>
#include <shlobj.h>

using namespace kp;

namespace {

HGLOBAL MakeDrop(const std::vector<std::string>& Names, POINT At) {
  size_t Bytes = sizeof(DROPFILES) + 1;
  for (const auto& N : Names) Bytes += N.size() + 1;
  HGLOBAL H = GlobalAlloc(GHND, Bytes);
  auto* D = static_cast<DROPFILES*>(GlobalLock(H));
  D->pFiles = sizeof(DROPFILES);
  D->pt = At;
  D->fNC = FALSE;
  D->fWide = FALSE;
  char* P = reinterpret_cast<char*>(D) + sizeof(DROPFILES);
  for (const auto& N : Names) {
    std::memcpy(P, N.c_str(), N.size() + 1);
    P += N.size() + 1;
  }
  GlobalUnlock(H);
  return H;
}

struct TSink {
  std::vector<std::u16string> Names;
  TPoint At;
  void* Sender = nullptr;
  int Drops = 0;
  bool Fail = false;
  void Dropped(void* S, TStrings& List, TPoint P) {
    ++Drops;
    Sender = S;
    for (int32_t i = 0; i < List.Count(); ++i) Names.push_back(List[i]);
    At = P;
    if (Fail) throw std::runtime_error("handler failed");
  }
};

struct DropFixture : ::testing::Test {
  TComponent Owner{nullptr};
  TExtraQuickCustomControl* C = nullptr;
  TSink Sink;
  void SetUp() override {
    C = new TExtraQuickCustomControl(&Owner);
    C->SetBounds(10, 10, 120, 80);
    C->SetOnDropFiles(MakeMethod<&TSink::Dropped>(&Sink));
    C->HandleNeeded();
  }
  void Drop(HGLOBAL H) { SendMessageW(AsWin<HWND>(C->Handle()), WM_DROPFILES, reinterpret_cast<WPARAM>(H), 0); }
};

}  // namespace

TEST_F(DropFixture, EveryNameAndThePointReachTheEvent) {
  EXPECT_TRUE(GetWindowLongW(AsWin<HWND>(C->Handle()), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  const std::string Long(300, 'x');
  HGLOBAL H = MakeDrop({"C:\\samples\\kick.wav", "D:\\a b\\snare.wav", "C:\\" + Long}, POINT{37, 21});
  Drop(H);
  ASSERT_EQ(Sink.Drops, 1);
  EXPECT_EQ(Sink.Sender, C);
  ASSERT_EQ(Sink.Names.size(), 3u);
  EXPECT_EQ(Sink.Names[0], u"C:\\samples\\kick.wav");
  EXPECT_EQ(Sink.Names[1], u"D:\\a b\\snare.wav");
  // A name is cut to 260 characters.
  EXPECT_EQ(Sink.Names[2].size(), 260u);
  EXPECT_EQ(Sink.Names[2].substr(0, 4), u"C:\\x");
  EXPECT_EQ(Sink.At.X, 37);
  EXPECT_EQ(Sink.At.Y, 21);
  EXPECT_EQ(GlobalSize(H), 0u) << "the drop handle was not freed";
}

TEST_F(DropFixture, AFailingHandlerNeitherEscapesNorLeavesTheDropOpen) {
  Sink.Fail = true;
  HGLOBAL H = MakeDrop({"C:\\one.wav"}, POINT{1, 2});
  Drop(H);  // the window procedure keeps the exception from the system
  EXPECT_EQ(Sink.Drops, 1);
  EXPECT_EQ(GlobalSize(H), 0u) << "the drop handle was not freed";
  // The drop is finished: a second one is delivered as a new list.
  Sink.Fail = false;
  Drop(MakeDrop({"C:\\two.wav"}, POINT{3, 4}));
  EXPECT_EQ(Sink.Drops, 2);
  ASSERT_EQ(Sink.Names.size(), 2u);
  EXPECT_EQ(Sink.Names[1], u"C:\\two.wav");
}

TEST_F(DropFixture, WithoutTheEventTheWindowRefusesDrops) {
  C->SetOnDropFiles(nullptr);
  EXPECT_FALSE(GetWindowLongW(AsWin<HWND>(C->Handle()), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  HGLOBAL H = MakeDrop({"C:\\ignored.wav"}, POINT{5, 5});
  EXPECT_NE(GlobalSize(H), 0u);
  Drop(H);
  EXPECT_EQ(Sink.Drops, 0);
  EXPECT_EQ(GlobalSize(H), 0u) << "a refused drop is still finished";
}
