// The one place that includes <windows.h>. Win32 code includes this header.
#pragma once
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

#include "base/KP_Types.h"

namespace kp {
// Our handles are integers of pointer size; the system's are pointers.
template <class H>
inline H AsWin(THandle Handle) {
  return reinterpret_cast<H>(Handle);
}
inline THandle AsHandle(const void* Handle) { return reinterpret_cast<THandle>(Handle); }
// Our 16-bit strings are the system's wide strings.
inline const wchar_t* WStr(const char16_t* S) { return reinterpret_cast<const wchar_t*>(S); }
inline const wchar_t* WStr(const std::u16string& S) { return WStr(S.c_str()); }
inline std::u16string U16Str(const wchar_t* S) { return std::u16string(reinterpret_cast<const char16_t*>(S)); }
}  // namespace kp
