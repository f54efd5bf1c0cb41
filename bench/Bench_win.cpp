#include <direct.h>

#include "BenchPlatform.h"

namespace kpbench {

const char* TreeName() { return "win32"; }
bool IsWindowsTree() { return true; }
void MakeDir(const std::string& Path) { _mkdir(Path.c_str()); }

}  // namespace kpbench
