// Our own implementations of the primitives, with the signatures of the
// procedure variables. The variables start out pointing at these; tests and
// benchmarks call them directly.
#pragma once
#include <type_traits>
#include "dsp/IppPrims.h"

namespace kp {
namespace builtin {

#define KP_IPP_PRIM(name) extern std::remove_pointer_t<decltype(::kp::name)> name;
#include "dsp/IppPrimList.h"
#undef KP_IPP_PRIM

}  // namespace builtin
}  // namespace kp
