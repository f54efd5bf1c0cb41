// kphost's whole run, portable: options, input, the plugin's set-up through
// requests, parameters and saved state, the audio thread, and the outputs.
// What differs per platform (loading the DLL, windows, the display) comes in
// through the caller's TKphostPlatform.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "host/KphostPlatform.h"

namespace kp {

enum TKphostExit : int { keOk = 0, keError = 1, keUsage = 2, keStressFailed = 3 };

// Args excludes the program name. Messages go to Err prefixed "kphost: ";
// the summary goes to Out.
int RunKphost(const std::vector<std::string>& Args, TKphostPlatform& Platform, std::ostream& Out,
              std::ostream& Err);

}  // namespace kp
