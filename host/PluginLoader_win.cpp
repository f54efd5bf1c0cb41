/*
 * Settles the path, loads the library and returns its factory function, turning failures to load
 * or to find the export into exceptions with readable text. On success the module handle is
 * deliberately not freed, since the function pointer is valid only while the library stays loaded.
 */
#include "host/PluginLoader.h"

#include <stdexcept>

#include "base/WinApi.h"

namespace kp {

namespace {

std::string SystemMessage(DWORD Code) {
  char* text = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system stores the address of its own buffer in text,
  // hence the cast and the LocalFree.
  DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                               FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, Code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string s = n && text ? std::string(text, n) : std::string();
  if (text) LocalFree(text);
  // Messages such as "Bad EXE format for %1" carry an insert we do not fill.
  for (size_t at; (at = s.find("%1")) != std::string::npos;) s.replace(at, 2, "the library");
  // Trimmed so that the code can follow: "Access is denied.\r\n" becomes "Access is denied (code
  // 5)".
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ' || s.back() == '.'))
    s.pop_back();
  return (s.empty() ? "error" : s) + " (code " + std::to_string(Code) + ")";
}

std::string DefaultPluginPath() {
  char path[MAX_PATH * 2] = {};
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string s(path, n);
  size_t slash = s.find_last_of("\\/");
  return (slash == std::string::npos ? std::string() : s.substr(0, slash + 1)) + "KestroPlug.dll";
}

}  // namespace

CreatePlugInstanceFn LoadPluginLibrary(const std::string& DllPath) {
  const std::string path = DllPath.empty() ? DefaultPluginPath() : DllPath;
  // No error boxes for a missing or broken library: a console tool reports it.
  UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  HMODULE m = LoadLibraryA(path.c_str());
  // Read at once, before another call can replace the thread's last error.
  DWORD err = GetLastError();
  SetErrorMode(oldMode);
  if (!m) throw std::runtime_error("cannot load '" + path + "': " + SystemMessage(err));
  FARPROC f = GetProcAddress(m, "CreatePlugInstance");
  if (!f) {
    FreeLibrary(m);
    throw std::runtime_error("'" + path + "' has no export \"CreatePlugInstance\"");
  }
  return reinterpret_cast<CreatePlugInstanceFn>(reinterpret_cast<void*>(f));
}

}  // namespace kp
