// The one place that includes <windows.h>. Win32 code includes this header.
#pragma once
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "base/KP_Types.h"

namespace kp {
// Our handles are integers of pointer size; the system's are pointers.
template <class H>
inline H AsWin(THandle Handle) {
  return reinterpret_cast<H>(Handle);
}
inline THandle AsHandle(const void* Handle) { return reinterpret_cast<THandle>(Handle); }
}  // namespace kp
