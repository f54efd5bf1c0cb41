#include "dsp/IppPrims.h"
#include "dsp/IppBuiltins.h"

namespace kp {

// Constant initialisation: every variable holds its built-in before any code
// of the process runs, so no start-up order can see a null primitive.
#define KP_IPP_PRIM(name) decltype(name) name = &builtin::name;
#include "dsp/IppPrimList.h"
#undef KP_IPP_PRIM

}  // namespace kp
