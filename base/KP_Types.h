// The ground-level types everything shares: the calling convention of the
// host contract, the pointer-sized integers and the one handle type.
// Portable: natively the calling-convention attribute is empty and pointers
// are 64 bits, so only the Windows build has the host's exact layout.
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
// Any system handle (window, module, device context, bitmap, palette) as an
// opaque pointer-sized value; 0 is no handle. The host contract passes window
// handles the same way.
using THandle = uintptr;

}  // namespace kp
