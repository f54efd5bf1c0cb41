// The table of bound primitives and the binding of library exports to their
// procedure variables, independent of how exports are looked up.
#pragma once

#include "base/KP_Types.h"

namespace kp {

struct TPrimEntry {
  const char* Name;
  void (*Bind)(void* Address);  // stores an export in the variable
  void (*Restore)();            // puts the built-in back
  void* (*Current)();           // the variable's present value
  void* (*BuiltIn)();           // our implementation's address
};

// Every bound name, in the loader's fixed order.
const TPrimEntry* PrimTable();
int PrimCount();
const TPrimEntry* FindPrim(const char* Name);

// Looks up one export by name in a loaded library; null when absent.
using TExportLookup = void* (*)(THandle Module, const char* Name);
// Receives one line of diagnostic text.
using TTextSink = void (*)(const char* Text);

// For each name: the export of that name, else the export "legacy90" + name;
// when neither exists, Sink gets "IPP function not found: " + name and the
// variable keeps what it held (the built-in). Returns the number of missing
// names.
int BindPrimitives(TExportLookup Lookup, THandle Module, TTextSink Sink);

// Binds every variable to its built-in again.
void RestoreBuiltInPrimitives();

}  // namespace kp
