// Where the system lists its installed fonts. SystemFonts_win.cpp reads the
// local machine's registry; natively (SystemFonts_native.cpp) there is no such
// list and the key never opens.
#pragma once
#include "text/SystemFonts.h"

namespace kp {
namespace sys {

// The reader of the system's font list (SystemFontsKey), alive for the process.
TRegistryValueReader& SystemFontListReader();

}  // namespace sys
}  // namespace kp
