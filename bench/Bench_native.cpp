#include <sys/stat.h>

#include "BenchPlatform.h"

namespace kpbench {

const char* TreeName() { return "native"; }
bool IsWindowsTree() { return false; }
void MakeDir(const std::string& Path) { mkdir(Path.c_str(), 0777); }

}  // namespace kpbench
