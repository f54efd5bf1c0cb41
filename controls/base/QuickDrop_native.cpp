// In-memory windows take no drops: only the accept flag is kept, so the
// bookkeeping of who accepts files can be checked.
#include <set>

#include "controls/base/QuickDropPlatform.h"

namespace kp {
namespace sys {

namespace {
std::set<THandle>& Accepting() {
  static std::set<THandle> S;
  return S;
}
}  // namespace

void AcceptFiles(THandle Window, bool Accept) {
  if (!Window) return;
  if (Accept)
    Accepting().insert(Window);
  else
    Accepting().erase(Window);
}

bool AcceptsFiles(THandle Window) { return Accepting().count(Window) != 0; }

void ReadDrop(uintptr, std::vector<std::u16string>& Names, TPoint& Point) {
  Names.clear();
  Point = TPoint();
}

void FinishDrop(uintptr) {}

}  // namespace sys
}  // namespace kp
