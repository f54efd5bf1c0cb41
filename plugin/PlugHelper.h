// One object per loaded library, shared by all instances: the list of live
// instances, the ones whose editor is shown, and the host's main window.
#pragma once
#include <string>
#include <vector>

#include "base/KP_Types.h"

namespace kp {

class TStdKestroPlug;

class TPlugHelper {
 public:
  TPlugHelper() = default;
  TPlugHelper(const TPlugHelper&) = delete;
  TPlugHelper& operator=(const TPlugHelper&) = delete;

  THandle MainWindow = 0;
  std::vector<TStdKestroPlug*> Plugins;      // creation order
  std::vector<TStdKestroPlug*> OpenEditors;  // order shown

  THandle GetMainWindow() const { return MainWindow; }
  // Application idle event: request 59 to the host of the oldest live instance.
  void ForwardIdle(bool& Done);

  void Register(TStdKestroPlug* P);
  void Unregister(TStdKestroPlug* P);
  void EditorShown(TStdKestroPlug* P);
  void EditorHidden(TStdKestroPlug* P);
};

// The library's helper; null before start-up and after unload.
TPlugHelper* PlugHelper();

// Library start-up and unload (called from the DLL entry point, or by tests).
// ModuleFolder is the folder of the library file, ending in a separator.
void LibraryStartup(const std::u16string& ModuleFolder);
void LibraryShutdown();
const std::u16string& LibraryFolder();

}  // namespace kp
