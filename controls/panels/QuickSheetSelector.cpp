// The sheet selector and its sheets: registration in SheetIndex order, the
// active sheet and stepping through the enabled ones. The sheets' showing,
// hiding and slide are in VectorSheetSlide.cpp.
#include <algorithm>

#include "controls/base/QuickTimers.h"
#include "controls/panels/QuickTabSelector.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

TQuickSheetSelector::TQuickSheetSelector(TComponent* AOwner) : TQuickCustomTabSelector(AOwner) {}

TQuickSheetSelector::~TQuickSheetSelector() {
  // The sheets outlive their selector in any order of destruction.
  const std::vector<TVectorSheet*> Sheets = FSheets;
  // SetSelector(nullptr) leads back to RemoveSheet, which erases from FSheets; looping over
  // FSheets itself would use invalidated iterators.
  for (TVectorSheet* S : Sheets) S->SetSelector(nullptr);
}

void TQuickSheetSelector::RegisterSheet(TVectorSheet* Sheet) {
  if (!Sheet) return;
  RemoveSheet(Sheet);
  // Goes before the first sheet with an equal or higher SheetIndex: a 10 joining 0, 10, 20 lands
  // at position 1, ahead of the older 10.
  auto At = std::find_if(FSheets.begin(), FSheets.end(),
                         [Sheet](TVectorSheet* S) { return S->SheetIndex() >= Sheet->SheetIndex(); });
  const auto Index = static_cast<int32_t>(At - FSheets.begin());
  FSheets.insert(At, Sheet);
  TTabButton Tab;
  Tab.Caption = Sheet->Caption();
  Tab.Hint = Sheet->BtnHint();
  Tab.Enabled = Sheet->Enabled();
  // FSheets and the tabs run in parallel, entry for entry, so a sheet's index is also its tab's.
  InsertTab(Index, Tab);
  // Re-applying the active sheet: the first one becomes active when none is.
  if (!FActiveSheet)
    SetActiveSheet(Sheet);
  else if (Sheet != FActiveSheet)
    Sheet->HideSheet(0);
  if (FActiveSheet) SetTabDown(ActiveIndex(), true);
}

void TQuickSheetSelector::RemoveSheet(TVectorSheet* Sheet) {
  auto At = std::find(FSheets.begin(), FSheets.end(), Sheet);
  if (At == FSheets.end()) return;
  const auto Index = static_cast<int32_t>(At - FSheets.begin());
  FSheets.erase(At);
  DeleteTab(Index);
  if (FActiveSheet == Sheet) {
    // Cleared first so that SetActiveSheet does not treat the departing sheet, already out of both
    // lists, as the one to hide.
    FActiveSheet = nullptr;
    if (!FSheets.empty()) SetActiveSheet(FSheets.front());
  }
}

int32_t TQuickSheetSelector::ActiveIndex() const {
  auto At = std::find(FSheets.begin(), FSheets.end(), FActiveSheet);
  return At == FSheets.end() ? -1 : static_cast<int32_t>(At - FSheets.begin());
}

void TQuickSheetSelector::SetActiveSheet(TVectorSheet* Sheet) {
  if (Sheet == FActiveSheet) return;
  const int32_t Old = ActiveIndex();
  auto At = std::find(FSheets.begin(), FSheets.end(), Sheet);
  if (Sheet && At == FSheets.end()) return;
  const int32_t New = Sheet ? static_cast<int32_t>(At - FSheets.begin()) : -1;
  // From sheet 0 to 2 the old sheet hides with 1 and the new one shows with -2; going back gives
  // -1 and 2. No sheet counts as index -1.
  const int32_t Dir = New > Old ? 1 : -1;
  TVectorSheet* const Previous = FActiveSheet;
  if (Previous) {
    SetTabDown(Old, false);
    Previous->HideSheet(Dir);
  }
  TQuickCustomControl* Target = Sheet;
  // HideSheet has already been called on the previous sheet. The handler may replace Target; null
  // or a control that is not a registered sheet leaves no sheet active.
  OnChanging(this, Target);
  TVectorSheet* Chosen = nullptr;
  for (TVectorSheet* S : FSheets)
    if (S == Target) Chosen = S;
  // The previous sheet is still the active one while the chosen one shows:
  // that is the sheet whose snapshot it takes over.
  if (Chosen) Chosen->ShowSheet(-2 * Dir);
  if (Previous) Previous->DropPendingSnapshot();
  FActiveSheet = Chosen;
  if (Chosen) SetTabDown(ActiveIndex(), true);
  OnChange(this);
}

void TQuickSheetSelector::SelectIndex(int32_t Index) {
  SetActiveSheet(Index >= 0 && Index < SheetCount() ? FSheets[size_t(Index)] : nullptr);
}

void TQuickSheetSelector::SelectNext(int32_t Step) {
  const int32_t N = SheetCount();
  if (N == 0 || Step == 0) return;
  int32_t I = ActiveIndex();
  // With no active sheet, a step of 1 from -1 reaches the first sheet and a step of -1 from 0
  // wraps to the last.
  if (I < 0) I = Step > 0 ? -1 : 0;
  for (int32_t Tries = 0; Tries < N; ++Tries) {
    // The remainder of a negative number is negative in C++, so N is added and the remainder taken
    // again: with N 4, -1 becomes 3.
    I = ((I + Step) % N + N) % N;
    if (FSheets[size_t(I)]->Enabled()) {
      SelectIndex(I);
      return;
    }
  }
}

void TQuickSheetSelector::TabPressed(int32_t Index) { SelectIndex(Index); }

void TQuickSheetSelector::SheetEnabledChanged(TVectorSheet* Sheet) {
  auto At = std::find(FSheets.begin(), FSheets.end(), Sheet);
  if (At == FSheets.end()) return;
  // TabClick and MouseDown check the record, while the button holds its own state, so both are
  // updated.
  TTabButton& T = MutableTab(static_cast<int32_t>(At - FSheets.begin()));
  T.Enabled = Sheet->Enabled();
  if (T.Button) T.Button->SetEnabled(T.Enabled);
}

void TQuickSheetSelector::SheetHintChanged(TVectorSheet* Sheet) {
  auto At = std::find(FSheets.begin(), FSheets.end(), Sheet);
  if (At == FSheets.end()) return;
  TTabButton& T = MutableTab(static_cast<int32_t>(At - FSheets.begin()));
  T.Hint = Sheet->BtnHint();
  if (T.Button) T.Button->Hint = T.Hint;
}

void TVectorSheet::SetBtnHint(const std::u16string& Value) {
  // Stored first, because SheetHintChanged reads it back through BtnHint.
  FBtnHint = Value;
  if (FSelector) FSelector->SheetHintChanged(this);
}

TVectorSheet::TVectorSheet(TComponent* AOwner) : TVectorPanel(AOwner) {
  SetBorderStyle(bsDouble);
}

TVectorSheet::~TVectorSheet() {
  AnimStopAll(this);
  // Makes the selector forget this sheet and delete its tab, so its list keeps no pointer to a
  // destroyed sheet.
  SetSelector(nullptr);
}

void TVectorSheet::SetSelector(TQuickSheetSelector* S) {
  if (S == FSelector) return;
  TQuickSheetSelector* Old = FSelector;
  // Set before the calls below, whose OnChanging and OnChange handlers then already see the new
  // selector.
  FSelector = S;
  if (Old) Old->RemoveSheet(this);
  if (S) S->RegisterSheet(this);
}

}  // namespace kp
