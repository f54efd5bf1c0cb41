/*
 * Expands one list of names into a constant table whose captureless lambdas each set or read one
 * procedure variable; finding, binding and restoring are loops over it. The variables are the
 * shared state: binding overwrites those whose export is found, and restoring points them all back
 * at the built-ins.
 */
#include "dsp/PrimBinding.h"

#include <cstring>
#include <string>

#include "dsp/IppBuiltins.h"
#include "dsp/IppPrims.h"

namespace kp {

namespace {

// The cast takes the variable's own type and checks nothing, so an export must match that
// signature and calling convention.
#define KP_IPP_PRIM(name)                                                              \
  {#name, [](void* a) { name = reinterpret_cast<decltype(name)>(a); },                \
   [] { name = &builtin::name; }, []() -> void* { return reinterpret_cast<void*>(name); }, \
   []() -> void* { return reinterpret_cast<void*>(&builtin::name); }},
const TPrimEntry kTable[] = {
#include "dsp/IppPrimList.h"
};
#undef KP_IPP_PRIM

constexpr int kCount = static_cast<int>(sizeof(kTable) / sizeof(kTable[0]));

}  // namespace

const TPrimEntry* PrimTable() { return kTable; }
int PrimCount() { return kCount; }

const TPrimEntry* FindPrim(const char* Name) {
  for (const TPrimEntry& e : kTable)
    if (std::strcmp(e.Name, Name) == 0) return &e;
  return nullptr;
}

int BindPrimitives(TExportLookup Lookup, THandle Module, TTextSink Sink) {
  int missing = 0;
  for (const TPrimEntry& e : kTable) {
    void* address = Lookup(Module, e.Name);
    if (!address) address = Lookup(Module, (std::string("legacy90") + e.Name).c_str());
    if (address) {
      e.Bind(address);
    } else {
      ++missing;
      if (Sink) Sink((std::string("IPP function not found: ") + e.Name).c_str());
    }
  }
  return missing;
}

void RestoreBuiltInPrimitives() {
  for (const TPrimEntry& e : kTable) e.Restore();
}

}  // namespace kp
