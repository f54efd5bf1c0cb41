// A small stand-in for the plugin with the same binary interface: ten
// parameters, the 42-byte saved state, a peak follower, a Peak section whose
// amount and tension are updated under the host's lock, and three
// controllers. It lets kphost be tested before (and besides) the real plugin,
// and its torn mode updates the section without the lock, to prove that the
// stress check catches a half-updated section.
#pragma once
#include <cstdint>
#include <string>

#include "plugin/KP_PlugABI.h"

namespace kp {
namespace fakeplug {

// What the fake saw of the host, for tests in the same process.
struct TSeen {
  intptr MainWindow = -1;
  intptr PathManager = 0;
  std::string HostText;
  int32_t Ppq = 0;
  int32_t Rate = 0;
  int32_t LastSongPosition = -1;
  int32_t SameBufferRenders = 0;  // Source == Dest, which kphost promised not to do
  int32_t TicksInsideUpdate = 0;  // ticks that ran while a section update held the lock
  int32_t Restores = 0;
};

// Applies to instances created afterwards (the DLL also reads KP_FAKEPLUG_TORN).
void SetTorn(bool Torn);
const TSeen& Seen();  // of the most recently created instance

TKestroPlugHeader* KP_STDCALL Create(TKestroPlugHost* Host, int32_t Tag);

}  // namespace fakeplug
}  // namespace kp
