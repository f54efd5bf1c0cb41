// What the benchmarks need to know of the tree they run in: its name for
// the rows, and how to make the output folder.
#pragma once
#include <string>

namespace kpbench {

// "win32" for the Windows tree (run under Wine), "native" otherwise.
const char* TreeName();
bool IsWindowsTree();
// Makes one folder; an existing folder is no error.
void MakeDir(const std::string& Path);

}  // namespace kpbench
