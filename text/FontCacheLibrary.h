// The font cache library as the text unit binds it: its five entries, found
// by name when "QuickFontVault.dll" loads. Font objects and the animation
// clock are reached through their own operation tables (see the library's
// interface header). Tests may install entries of their own. With no entries
// every text call is a no-op: nothing is drawn and every measure is zero.
#pragma once
#include <cstddef>
#include <cstdint>

#include "fontvault/QuickFontVaultAPI.h"
#include "text/QuickFontDesc.h"

namespace kp {

// The parameter block of the render call.
using TQFRenderBlock = QFV_TextBlock;

static_assert(sizeof(TQFDescriptor) == sizeof(QFV_FontDescriptor) &&
                  offsetof(TQFDescriptor, Height) == offsetof(QFV_FontDescriptor, Height) &&
                  offsetof(TQFDescriptor, Sharpness) == offsetof(QFV_FontDescriptor, Sharpness) &&
                  offsetof(TQFDescriptor, Filter) == offsetof(QFV_FontDescriptor, Filter) &&
                  offsetof(TQFDescriptor, Options) == offsetof(QFV_FontDescriptor, Options),
              "the descriptor is handed to the font cache as it is");

struct TFontCacheEntries {
  QFV_AcquireFontProc FontCache_AcquireFont = nullptr;
  QFV_CleanUpProc FontCache_CleanUp = nullptr;
  QFV_GetStatsProc FontCache_GetStats = nullptr;
  QFV_AcquireThreadBankProc AcquireSharedThreadBank = nullptr;
  QFV_AcquireAnimTimerProc AcquireSharedAnimTimer = nullptr;
};

// The entries in use (nullptr when the library is not loaded).
const TFontCacheEntries* FontCache();
// Replaces the entries (tests; nullptr: none). The caller keeps the record alive.
void SetFontCacheEntries(const TFontCacheEntries* Entries);

// Loads "QuickFontVault.dll" and resolves its entries; when the library is
// missing shows the message box (ReportMissingFontCache) and leaves the
// entries absent. True when the library is loaded (or entries are installed).
bool LoadFontCacheLibrary();
void UnloadFontCacheLibrary();

// Counts unloads of the library: a font object acquired under an earlier
// count belongs to code that is gone and is dropped without a release call.
uint32_t FontCacheGeneration();

// Tells the user "QuickFontVault DLL not found!" (the platform's message box,
// which tests replace so that no dialog blocks them; FontCacheLibraryPlatform.h).
void ReportMissingFontCache();

}  // namespace kp
