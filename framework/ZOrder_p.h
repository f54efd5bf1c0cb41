// Moving a control to the top or the bottom of its parent's list, which is
// its z-order among its siblings of the same kind.
#pragma once
#include <algorithm>
#include <vector>

namespace kp {

// False when C is not in L.
template <class T>
bool MoveInZOrder(std::vector<T*>& L, T* C, bool TopMost) {
  auto It = std::find(L.begin(), L.end(), C);
  if (It == L.end()) return false;
  L.erase(It);
  if (TopMost)
    L.push_back(C);
  else
    L.insert(L.begin(), C);
  return true;
}

}  // namespace kp
