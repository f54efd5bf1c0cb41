/*
 * Passes each platform request straight on to the Windows loader, window and display functions;
 * the class holds no state.
 */
#include "host/KphostPlatform.h"

#include "host/EditorWindow.h"
#include "host/MainWindow.h"
#include "host/PluginLoader.h"

namespace kp {

namespace {

class TWinKphostPlatform : public TKphostPlatform {
 public:
  CreatePlugInstanceFn LoadPlugin(const std::string& DllPath) override { return LoadPluginLibrary(DllPath); }
  THandle CreateMainWindow() override { return CreateHiddenMainWindow(); }
  void PumpMessages() override { PumpWindowMessages(); }
  std::unique_ptr<TEditorHostWindow> CreateEditorWindow() override { return CreateEditorHostWindow(); }
  int32_t ScreenPPI() override { return ScreenPixelsPerInch(); }
};

}  // namespace

TKphostPlatform& SystemKphostPlatform() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for the whole run.
  static TWinKphostPlatform platform;
  return platform;
}

}  // namespace kp
