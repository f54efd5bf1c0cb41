// The plugin's hints as kphost shows them. A hint may begin with the host's
// markup: two-character codes "^" + letter ("^b^aPeak amount": bold, an
// accent colour) and a note between "^^" and the next "^" ("^^Click to
// freeze^Output meter graph"). kphost's status line is plain text: the
// codes go, the note follows the hint in parentheses.
#pragma once
#include <string>

namespace kp {

std::string HintDisplayText(const std::string& Hint);

}  // namespace kp
