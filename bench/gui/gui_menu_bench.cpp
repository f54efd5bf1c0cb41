// Opening a 20-item popup menu to its first fully drawn frame (layout,
// window, every row painted) against one fill of the menu's area.

#include <string>

#include "BenchHarness.h"
#include "BenchTextFonts.h"
#include "controls/base/QuickPaintRoot.h"
#include "controls/menus/QuickPopup.h"
#include "graphics/surface/DIBmp.h"

using namespace kp;

int main() {
  bench::StartBenchFonts();
  TQuickPopupMenu Menu(nullptr);
  for (int i = 0; i < 20; ++i) {
    TQuickMenuItem* I = Menu.CreateMenuItem();
    // Indexes 6 and 13 get the caption "-"; the others end in a letter made from the index, 0
    // giving A and 19 giving T.
    I->Caption = i % 7 == 6 ? u"-" : u"Menu entry " + std::u16string(1, char16_t(u'A' + i));
    if (i == 2) I->Checked = true;
    if (i == 4) I->ImageIndex = static_cast<int32_t>(0xF063FFFFu);
    Menu.Items()->Add(I);
  }
  // Opened once untimed to size the frame; the top window's width and height are read before
  // CloseAll.
  Menu.Popup(10, 10);
  const int32_t W = Menu.TopWindow()->Width(), H = Menu.TopWindow()->Height();
  Menu.CloseAll();
  TDIB Frame(W, H, 32, true);
  std::vector<kpbench::Case> Cases;
  kpbench::Case C;
  C.Name = "menu_open_20_items_first_frame";
  C.Ours = [&] {
    Menu.Popup(10, 10);
    PaintTreeToDIB(Menu.TopWindow(), Frame, 0, 0);
    kpbench::DoNotOptimize(*Frame.PixelWord(W / 2, H / 2));
    // Closing inside the timed body lets each run open the menu anew, so its cost counts too.
    Menu.CloseAll();
  };
  C.Reference = [&] {
    // Fills the same frame the menu is painted into, so both sides cover equal areas.
    Frame.FillRect(Frame.BoundsRect(), 0xFFB9C2C7);
    kpbench::DoNotOptimize(*Frame.PixelWord(W / 2, H / 2));
  };
  C.Goal = 20;
  C.GoalText = "<= 20";
  Cases.push_back(C);
  kpbench::RunCases("gui", Cases);
  bench::StopBenchFonts();
  return 0;
}
