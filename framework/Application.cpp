#include "framework/Application.h"

namespace kp {

TApplication& Application() {
  static TApplication app;
  return app;
}

void TApplication::DoIdle() {
  bool done = true;
  OnIdle(this, done);
}

void TApplication::SetHint(const std::u16string& AHint) {
  Hint = AHint;
  OnHint(this);
}

}  // namespace kp
