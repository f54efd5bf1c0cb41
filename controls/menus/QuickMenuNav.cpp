/*
 * Finds the row that a key or a point leads to, reading a finished TMenuLayout and changing
 * nothing in it. The searches rely on the Selectable flags set by the layout, while RowAt goes by
 * visibility and so also reports separators and disabled rows.
 */
#include "controls/menus/QuickMenuNav.h"

#include <cstdlib>

namespace kp {

int32_t FirstSelectable(const TMenuLayout& L) {
  for (size_t i = 0; i < L.Rows.size(); ++i)
    if (L.Rows[i].Selectable) return static_cast<int32_t>(i);
  return -1;
}

int32_t LastSelectable(const TMenuLayout& L) {
  for (size_t i = L.Rows.size(); i-- > 0;)
    if (L.Rows[i].Selectable) return static_cast<int32_t>(i);
  return -1;
}

int32_t StepSelectable(const TMenuLayout& L, int32_t From, int32_t Count, bool Wrap) {
  const auto N = static_cast<int32_t>(L.Rows.size());
  // Without this check a wrapping walk over rows that cannot be selected would never end.
  if (FirstSelectable(L) < 0 || Count == 0) return From;
  const int32_t Dir = Count > 0 ? 1 : -1;
  int32_t Left = std::abs(Count);
  int32_t I = From, Best = From;
  if (I < 0 || I >= N) I = Dir > 0 ? -1 : N;
  while (Left > 0) {
    I += Dir;
    if (I < 0 || I >= N) {
      if (!Wrap) break;
      I = Dir > 0 ? 0 : N - 1;
    }
    if (L.Rows[size_t(I)].Selectable) {
      Best = I;
      --Left;
    }
  }
  // Taken when the walk met no selectable row and From was not one either. Otherwise Best is the
  // last one met, so Count 10 without Wrap stops at the last selectable row on the way.
  if (Best < 0 || Best >= N || !L.Rows[size_t(Best)].Selectable) return Dir > 0 ? FirstSelectable(L) : LastSelectable(L);
  return Best;
}

int32_t NeighbourColumnRow(const TMenuLayout& L, int32_t From, int32_t Dir) {
  if (From < 0 || From >= static_cast<int32_t>(L.Rows.size())) return -1;
  const TMenuItemLayout& F = L.Rows[size_t(From)];
  const int32_t Col = F.Column + Dir;
  const int32_t Y = (F.Rect.Top + F.Rect.Bottom) / 2;
  int32_t Best = -1, BestD = 0x7FFFFFFF;
  for (size_t i = 0; i < L.Rows.size(); ++i) {
    const TMenuItemLayout& R = L.Rows[i];
    if (!R.Selectable || R.Column != Col) continue;
    const int32_t D = std::abs((R.Rect.Top + R.Rect.Bottom) / 2 - Y);
    // The strict comparison gives a tie to the earlier row: from height 34, centres at 24 and 44
    // are equally near and the first wins.
    if (D < BestD) {
      BestD = D;
      Best = static_cast<int32_t>(i);
    }
  }
  return Best;
}

namespace {
char16_t Upper(char16_t C) { return (C >= u'a' && C <= u'z') ? static_cast<char16_t>(C - 32) : C; }
char16_t LetterOf(const TMenuItemLayout& R) {
  if (!(R.Flags & qmfNormalCaption))
    if (char16_t A = AcceleratorOf(R.Item->Caption)) return A;
  return R.Item->Caption.empty() ? 0 : Upper(R.Item->Caption[0]);
}
}  // namespace

int32_t AcceleratorRow(const TMenuLayout& L, int32_t From, char16_t Letter, bool& Unique) {
  Letter = Upper(Letter);
  const auto N = static_cast<int32_t>(L.Rows.size());
  int32_t Found = -1, Matches = 0;
  for (int32_t k = 1; k <= N; ++k) {
    // From itself comes last: with N 5 and From 2 the order is 3, 4, 0, 1, 2, and From -1 starts
    // at row 0.
    const int32_t I = ((From < 0 ? -1 : From) + k + N) % N;
    const TMenuItemLayout& R = L.Rows[size_t(I)];
    if (!R.Selectable || R.Kind != mrkNormal || LetterOf(R) != Letter) continue;
    if (Found < 0) Found = I;
    ++Matches;
  }
  Unique = Matches == 1;
  return Found;
}

int32_t RowAt(const TMenuLayout& L, int32_t X, int32_t Y, int32_t ScrollX) {
  for (size_t i = 0; i < L.Rows.size(); ++i) {
    const TMenuItemLayout& R = L.Rows[i];
    if (!R.Visible) continue;
    // Right and bottom edges lie outside, so rows that touch never share a point.
    if (X + ScrollX >= R.Rect.Left && X + ScrollX < R.Rect.Right && Y >= R.Rect.Top && Y < R.Rect.Bottom)
      return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace kp
