// Mouse routing through a window to its windowless children, capture, enter
// and leave, the context menu and the lookup of the control under a point,
// over the in-memory windows of the native seam.
#include <gtest/gtest.h>

#include <string>

#include "framework/Form.h"
#include "framework/MenusPlatform.h"
#include "framework/WindowPlatform.h"

using namespace kp;

namespace {

struct TProbe : TControl {
  TProbe(TComponent* Owner, std::string* Log, const char* Name) : TControl(Owner), Log(Log), Id(Name) {}
  std::string* Log;
  std::string Id;
  void MouseDown(TMouseButton B, TShiftState, int32_t X, int32_t Y) override {
    *Log += Id + ".down(" + std::to_string(X) + "," + std::to_string(Y) + ") ";
  }
  void MouseUp(TMouseButton B, TShiftState, int32_t X, int32_t Y) override {
    *Log += Id + ".up(" + std::to_string(X) + "," + std::to_string(Y) + ") ";
  }
  void MouseMove(TShiftState, int32_t X, int32_t Y) override {
    *Log += Id + ".move(" + std::to_string(X) + "," + std::to_string(Y) + ") ";
  }
  void Click() override { *Log += Id + ".click "; }
};

struct MouseFixture : ::testing::Test {
  std::string Log;
  TForm* Form = nullptr;
  TProbe* Under = nullptr;
  TProbe* Over = nullptr;
  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetBounds(100, 50, 200, 100);
    Under = new TProbe(Form, &Log, "under");
    Under->SetBounds(10, 10, 50, 50);
    Under->SetParent(Form);
    Over = new TProbe(Form, &Log, "over");
    Over->SetBounds(30, 30, 50, 50);
    Over->SetParent(Form);
    Form->Show();
    ASSERT_TRUE(Form->HandleAllocated());
  }
  void TearDown() override { delete Form; }
  void Send(uint32_t Msg, int X, int Y, uintptr Keys = 0) {
    TMessage M;
    M.Msg = Msg;
    M.WParam = Keys;
    M.LParam = PackPoint(X, Y);
    Form->MainWndProc(M);
  }
};

}  // namespace

TEST_F(MouseFixture, TopmostChildGetsItInItsOwnCoordinates) {
  Send(WM_LBUTTONDOWN, 40, 40);
  Send(WM_LBUTTONUP, 41, 42);
  EXPECT_EQ(Log, "over.down(10,10) over.up(11,12) over.click ");
  Log.clear();
  // Brought to the front, the lower one takes the shared area.
  Under->BringToFront();
  Send(WM_LBUTTONDOWN, 40, 40);
  EXPECT_EQ(Log, "under.down(30,30) ");
}

TEST_F(MouseFixture, CaptureKeepsTheMouseUntilRelease) {
  Send(WM_LBUTTONDOWN, 15, 15);
  EXPECT_EQ(GetCaptureControl(), Under);
  // Outside its bounds, over its sibling: still the captured control, no click.
  Send(WM_MOUSEMOVE, 70, 70, 0x0001);
  Send(WM_LBUTTONUP, 190, 90);
  EXPECT_EQ(Log, "under.down(5,5) under.move(60,60) under.up(180,80) ");
  EXPECT_EQ(GetCaptureControl(), nullptr);
  EXPECT_EQ(sys::GetCapture(), 0u);
}

TEST_F(MouseFixture, DisabledAndNonHittingChildrenLetTheMouseThrough) {
  Over->SetEnabled(false);
  Send(WM_LBUTTONDOWN, 40, 40);
  EXPECT_EQ(Log, "under.down(30,30) ");
  // The lookup of what lies under a point can include disabled controls.
  EXPECT_EQ(FindDragTarget(Point(100 + 40, 50 + 40), true), Over);
  EXPECT_EQ(FindDragTarget(Point(100 + 40, 50 + 40), false), Under);
  EXPECT_EQ(FindDragTarget(Point(100 + 150, 50 + 90), true), Form);
  EXPECT_EQ(FindDragTarget(Point(10, 10), true), nullptr);
}

TEST_F(MouseFixture, EnterAndLeaveComeInPairs) {
  struct TCounter {
    std::string* Log;
    void Enter(void* S) { *Log += static_cast<TProbe*>(S)->Id + ".enter "; }
    void Leave(void* S) { *Log += static_cast<TProbe*>(S)->Id + ".leave "; }
  } C{&Log};
  for (TProbe* P : {Under, Over}) {
    P->OnMouseEnter = MakeNotify<&TCounter::Enter>(&C);
    P->OnMouseLeave = MakeNotify<&TCounter::Leave>(&C);
  }
  Send(WM_MOUSEMOVE, 15, 15);
  Send(WM_MOUSEMOVE, 16, 15);
  Send(WM_MOUSEMOVE, 40, 40);
  Send(WM_MOUSEMOVE, 150, 90);
  EXPECT_EQ(Log, "under.enter under.move(5,5) under.move(6,5) under.leave over.enter over.move(10,10) over.leave ");
  Log.clear();
  Send(WM_MOUSEMOVE, 40, 40);
  Send(WM_MOUSELEAVE, 0, 0);  // the mouse left the window
  EXPECT_EQ(Log, "over.enter over.move(10,10) over.leave ");
  EXPECT_EQ(MouseControl(), nullptr);
  // A control freed while under the mouse is forgotten.
  Send(WM_MOUSEMOVE, 40, 40);
  delete Over;
  Over = nullptr;
  EXPECT_EQ(MouseControl(), nullptr);
}

TEST_F(MouseFixture, RightClickShowsThePopupMenuForTheControl) {
  auto* Menu = new TPopupMenu(Form);
  bool Popped = false;
  struct TFlag {
    bool* F;
    void Popup(void*) { *F = true; }
  } Flag{&Popped};
  Menu->OnPopup = MakeNotify<&TFlag::Popup>(&Flag);
  Over->SetPopupMenu(Menu);
  Send(WM_RBUTTONDOWN, 40, 40);
  Send(WM_RBUTTONUP, 40, 40);
  EXPECT_TRUE(Popped);
  EXPECT_EQ(Menu->PopupComponent, Over);
  EXPECT_EQ(sys::LastShownMenuTree(), Menu->Items());

  // A handler that takes the request keeps the menu away.
  Popped = false;
  struct THandler {
    void Ctx(void*, TPoint, bool& Handled) { Handled = true; }
  } H;
  Over->OnContextPopup = MakeMethod<&THandler::Ctx>(&H);
  Send(WM_RBUTTONUP, 40, 40);
  EXPECT_FALSE(Popped);
}

// What the hint polling relies on to leave the cursor alone: the serial
// moves with every message that tells of the mouse, and with nothing else.
TEST_F(MouseFixture, MouseInputSerialMovesWithMouseMessagesOnly) {
  struct {
    uint32_t Msg;
    bool Moves;
  } Cases[] = {{WM_MOUSEMOVE, true},  {WM_LBUTTONDOWN, true}, {WM_LBUTTONUP, true}, {WM_RBUTTONDOWN, true},
               {WM_RBUTTONUP, true},  {WM_SETCURSOR, true},   {WM_MOUSELEAVE, true}, {WM_PAINT, false},
               {WM_KEYDOWN, false},   {WM_SIZE, false}};
  for (const auto& C : Cases) {
    const uint32_t Before = MouseInputSerial();
    Send(C.Msg, 5, 5);
    EXPECT_EQ(MouseInputSerial() != Before, C.Moves) << "message 0x" << std::hex << C.Msg;
  }
  const uint32_t Before = MouseInputSerial();
  sys::SetCursorPos(Point(1, 1));
  EXPECT_NE(MouseInputSerial(), Before) << "the in-memory cursor moved";
}
