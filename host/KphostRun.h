// kphost's whole run, portable: options, input, the plugin's set-up through
// requests, parameters and saved state, the audio thread, and the outputs.
// Loading the DLL is the caller's (it differs per platform).
#pragma once
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host/EditorHostWindow.h"
#include "plugin/KP_PlugABI.h"

namespace kp {

// Finds CreatePlugInstance in the plugin at DllPath (empty: the default
// plugin). Throws std::runtime_error with the message for the user.
using TPluginLoader = std::function<CreatePlugInstanceFn(const std::string& DllPath)>;

// What differs per platform. Only Load is required.
struct TKphostPlatform {
  TPluginLoader Load;
  // Creates the hidden main window answered to request 46 (option --window).
  std::function<THandle()> CreateMainWindow;
  // Handles pending window messages; called on the main thread while audio runs.
  std::function<void()> PumpMessages;
  // The visible host window of a live editor (option --editor).
  std::function<std::unique_ptr<TEditorHostWindow>()> CreateEditorWindow;
  // The display's pixels per inch (option --ppi checks it).
  std::function<int32_t()> ScreenPPI;
};

enum TKphostExit : int { keOk = 0, keError = 1, keUsage = 2, keStressFailed = 3 };

// Args excludes the program name. Messages go to Err prefixed "kphost: ";
// the summary goes to Out.
int RunKphost(const std::vector<std::string>& Args, const TKphostPlatform& Platform, std::ostream& Out,
              std::ostream& Err);

}  // namespace kp
