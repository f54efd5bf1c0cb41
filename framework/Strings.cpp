/*
 * Builds the common string-list operations on the abstract Count, Get, Insert, PutObject and
 * Clear, and gives the vector-backed list its range checks. Bulk loads insert line by line, so a
 * TStringList raises OnChange repeatedly unless the caller brackets them with BeginUpdate and
 * EndUpdate.
 */
#include "framework/Strings.h"

#include <stdexcept>

namespace kp {

int32_t TStrings::Add(const std::u16string& S) {
  int32_t I = Count();
  Insert(I, S);
  return I;
}

int32_t TStrings::AddObject(const std::u16string& S, void* Object) {
  int32_t I = Add(S);
  PutObject(I, Object);
  return I;
}

int32_t TStrings::IndexOf(const std::u16string& S) const {
  for (int32_t i = 0; i < Count(); ++i)
    if (Get(i) == S) return i;
  return -1;
}

std::u16string TStrings::Text() const {
  std::u16string R;
  for (int32_t i = 0; i < Count(); ++i) {
    R += Get(i);
    R += u"\r\n";
  }
  return R;
}

// CR LF counts as one break: "a\r\n\nb" gives "a", "" and "b". A final break adds no empty line
// after it.
void TStrings::SetText(const std::u16string& Value) {
  Clear();
  size_t Start = 0, i = 0;
  while (i < Value.size()) {
    char16_t C = Value[i];
    if (C == u'\r' || C == u'\n') {
      Add(Value.substr(Start, i - Start));
      if (C == u'\r' && i + 1 < Value.size() && Value[i + 1] == u'\n') ++i;
      Start = i + 1;
    }
    ++i;
  }
  if (Start < Value.size()) Add(Value.substr(Start));
}

void TStrings::Assign(const TPersistent* Source) {
  auto* S = dynamic_cast<const TStrings*>(Source);
  if (!S) {
    TPersistent::Assign(Source);
    return;
  }
  // Without this, Clear would empty the source before it is copied.
  if (S == this) return;
  Clear();
  for (int32_t i = 0; i < S->Count(); ++i) AddObject(S->Get(i), S->GetObject(i));
}

size_t TStringList::Check(int32_t Index) const {
  if (Index < 0 || Index >= Count()) throw std::out_of_range("list index out of bounds");
  return static_cast<size_t>(Index);
}

void TStringList::Insert(int32_t Index, const std::u16string& S) {
  // Index may equal Count here, which appends; Check refuses that value.
  if (Index < 0 || Index > Count()) throw std::out_of_range("list index out of bounds");
  TItem It;
  It.S = S;
  FItems.insert(FItems.begin() + Index, It);
  Changed();
}

}  // namespace kp
