// A control's hint is a short part and a long part separated by a vertical
// bar; without a bar both are the whole text.
#pragma once
#include <string>

namespace kp {

std::u16string GetShortHint(const std::u16string& Hint);
std::u16string GetLongHint(const std::u16string& Hint);

}  // namespace kp
