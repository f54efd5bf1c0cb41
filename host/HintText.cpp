/*
 * Turns hint markup into plain status text by consuming codes from the front and stopping at the
 * first ordinary character.
 */
#include "host/HintText.h"

#include <cctype>

namespace kp {

std::string HintDisplayText(const std::string& Hint) {
  std::string note;
  size_t i = 0;
  while (i + 1 < Hint.size() && Hint[i] == '^') {
    const char c = Hint[i + 1];
    if (std::isalpha(static_cast<unsigned char>(c))) {
      i += 2;
    } else if (c == '^') {
      const size_t end = Hint.find('^', i + 2);
      if (end == std::string::npos) break;  // no end: shown as it stands
      note = Hint.substr(i + 2, end - (i + 2));
      i = end + 1;
    } else {
      break;
    }
  }
  std::string text = Hint.substr(i);
  // A hint that is only a note shows without parentheses; of several notes the last one wins.
  if (!note.empty()) text += text.empty() ? note : " (" + note + ")";
  return text;
}

}  // namespace kp
