// Kept for the toolkit tests that still include it: the shared test fonts
// are in tests/common/TestFonts.h.
#pragma once
#include "tests/common/TestFonts.h"
