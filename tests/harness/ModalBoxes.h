// Modal message boxes in the Windows test programs. A box waits for a click
// that no test gives, so a test that brings one up unasked would hang until
// ctest gives up on it. Every test program of the Windows tree watches its
// main thread for them instead: each box is closed the moment it shows, and
// unless the test said it expects boxes, the test fails at once, with the
// box's caption and text. The same holds for a box that a DLL the test loads
// (the shipped plugin) shows on that thread.
#pragma once
#include <string>
#include <vector>

namespace kp {
namespace test {

struct TModalBox {
  std::wstring Caption, Text;
};

// The boxes shown (and closed) since the last call.
std::vector<TModalBox> TakeModalBoxes();

// While one lives, boxes are only recorded: the test itself checks them.
class TExpectModalBoxes {
 public:
  TExpectModalBoxes();
  ~TExpectModalBoxes();
  TExpectModalBoxes(const TExpectModalBoxes&) = delete;
  TExpectModalBoxes& operator=(const TExpectModalBoxes&) = delete;
};

}  // namespace test
}  // namespace kp
