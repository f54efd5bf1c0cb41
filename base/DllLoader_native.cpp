// The native build has no executable path to read, no registry and no
// libraries to load.
#include "base/DllLoaderPlatform.h"

namespace kp {
namespace sys {

std::u16string ExePath() { return u""; }
std::u16string ReadSuitePath(const char16_t*) { return u""; }
bool FileExists(const std::u16string&) { return false; }
THandle LoadLibraryFile(const std::u16string&, const std::u16string&) { return 0; }

}  // namespace sys
}  // namespace kp
