// The requests the host sends to the plugin (HandleRequest, slot 1) and the
// records some of them point to. Any ID not listed answers 0.
#pragma once
#include <cstddef>
#include <cstdint>

namespace kp {

enum TPlugRequestID : int32_t {
  prEditorParent = 0,       // Value: the host's parent window (shows the editor) or 0 (hides it)
  prMeterFlags = 1,         // Value: flag bits, see mfSuspended
  prResetOutputs = 2,       // the next tick sends every controller, changed or not
  prSampleRate = 4,         // Value: samples per second
  prEditorSizes = 5,        // Index -> 4 int32 (min width, min height, max width, max height);
                            // Value -> 2 int32, both set to 1
  prPositionChanged = 11,   // the song position jumped: the LFO phase follows it when it should
  prFollowPosition = 12,    // Value 1: the LFO phase follows the song position; else free-running
  prPlayStateChanged = 13,  // playback started or stopped: the phase follows as for 11
  prTimeInfo = 14,          // Value -> TTimeInfo
  prMenuNavigation = 23,    // Index a control code, Value its amount; answered while a menu is open
  prEditorColor = 33,       // Index 0: answers the editor form's colour (a TColor)
  prEditorPreview = 35,     // Value -> the host's preview record; needs an editor window
};

// Bits of prMeterFlags' Value.
enum TMeterFlags : int32_t {
  mfSuspended = 0x10,  // the meter history is not recorded
};

// The record prTimeInfo points to. The plugin reads the resolution alone.
struct TTimeInfo {
  int32_t Reserved0 = 0;
  int32_t Reserved1 = 0;
  int32_t PPQ = 96;  // 8: song ticks per beat
  int32_t Reserved3[5] = {};
};
static_assert(offsetof(TTimeInfo, PPQ) == 8, "time-info record");

// The record prEditorPreview points to: the host gives its buffer and how
// much it can take, the plugin writes the editor's pixels (24 bits, blue
// first, rows of exactly 3 * Width bytes, bottom row first) and the size.
struct TEditorPreview {
  void* Bits;         // 0
  int32_t MaxWidth;   // 4
  int32_t MaxHeight;  // 8
  int32_t Unused;     // 12
  int32_t Width;      // 16: 0 asks for a preview; the width written
  int32_t Height;     // 20: the height written
};
#if defined(_WIN32) && !defined(_WIN64)
static_assert(offsetof(TEditorPreview, Width) == 16 && sizeof(TEditorPreview) == 24, "preview record");
#endif

}  // namespace kp
