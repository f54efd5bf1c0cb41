// What kphost's run asks of the platform: loading the plugin, the host's
// windows and the display. The run is handed one (RunKphost's parameter):
// kphost.exe passes the system's, the native tests their own.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "host/EditorHostWindow.h"
#include "plugin/KP_PlugABI.h"

namespace kp {

class TKphostPlatform {
 public:
  virtual ~TKphostPlatform() = default;
  // Finds CreatePlugInstance in the plugin at DllPath (empty: the default
  // plugin). Throws std::runtime_error with the message for the user.
  virtual CreatePlugInstanceFn LoadPlugin(const std::string& DllPath) = 0;
  // Creates the hidden main window answered to request 46 (option --window).
  virtual THandle CreateMainWindow() = 0;
  // Handles pending window messages; called on the main thread while audio runs.
  virtual void PumpMessages() = 0;
  // The visible host window of a live editor (option --editor).
  virtual std::unique_ptr<TEditorHostWindow> CreateEditorWindow() = 0;
  // The display's pixels per inch (option --ppi checks it).
  virtual int32_t ScreenPPI() = 0;
};

// The system's own, from KphostPlatform_win.cpp (kphost.exe is a Windows
// program; the native tree has none).
TKphostPlatform& SystemKphostPlatform();

}  // namespace kp
