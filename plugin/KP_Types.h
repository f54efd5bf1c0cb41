// Basic types of the host contract, shared by the plugin, the host tool and
// the tests. Portable: natively the calling-convention attribute is empty and
// pointers are 64 bits, so only the Windows build has the host's exact layout.
#pragma once
#include <cstddef>
#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define KP_STDCALL __attribute__((stdcall))
#else
#define KP_STDCALL
#endif

namespace kp {

// Pointer-sized integer of the contract (32 bits in the shipped build).
using intptr = std::intptr_t;
using uintptr = std::uintptr_t;
// A window handle as the contract passes it: an opaque pointer-sized value.
using WindowHandle = uintptr;

}  // namespace kp
