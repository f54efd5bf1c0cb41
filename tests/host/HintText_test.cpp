// kphost's status line shows the plugin's hints as plain text.
#include <gtest/gtest.h>

#include "host/HintText.h"

using namespace kp;

// A leading ^ with a letter is a code and is dropped, and codes may repeat. A note between ^^ and
// the next ^ moves behind the text in parentheses, or stands bare when no text follows. Malformed
// markup comes back unchanged.
TEST(HintText, TheHostsMarkupBeforeAHintIsRenderedAsPlainText) {
  struct Case {
    const char* Hint;
    const char* Shown;
  } cases[] = {
      {"^b^aPeak base level", "Peak base level"},
      {"^b^aLFO shape", "LFO shape"},
      {"^^Click to freeze^Output meter graph", "Output meter graph (Click to freeze)"},
      {"Ramp controllers", "Ramp controllers"},
      {"100%", "100%"},
      {"", ""},
      {"^b", ""},
      {"^^only a note^", "only a note"},
      {"^^no end", "^^no end"},          // not markup: as it stands
      {"a^b in the middle", "a^b in the middle"},
      {"^1 not a code", "^1 not a code"},
      {"^", "^"},
  };
  for (const Case& c : cases) EXPECT_EQ(HintDisplayText(c.Hint), c.Shown) << c.Hint;
}
