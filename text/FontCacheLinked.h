// The font cache's entries taken from its core linked into the program
// itself, in place of the library loaded by name: for the native programs
// that draw text (tests, sheets, benchmarks), which have no library to load.
// Only a program that links the core includes this header (natively,
// kp_with_fonts links it and defines KP_FONTVAULT_LINKED).
#pragma once
#include "fontvault/QuickFontVaultAPI.h"
#include "text/FontCacheLibrary.h"

namespace kp {

// The linked core's five entries, for SetFontCacheEntries.
inline const TFontCacheEntries* LinkedFontCacheEntries() {
  static const TFontCacheEntries Entries = [] {
    TFontCacheEntries E;
    E.FontCache_AcquireFont = &::FontCache_AcquireFont;
    E.FontCache_CleanUp = &::FontCache_CleanUp;
    E.FontCache_GetStats = &::FontCache_GetStats;
    E.AcquireSharedThreadBank = &::AcquireSharedThreadBank;
    E.AcquireSharedAnimTimer = &::AcquireSharedAnimTimer;
    return E;
  }();
  return &Entries;
}

}  // namespace kp
