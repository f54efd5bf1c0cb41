// kphost.exe: loads the plugin the way a workstation does and drives it.
#include <iostream>
#include <string>
#include <vector>

#include "host/EditorWindow.h"
#include "host/KphostRun.h"
#include "host/MainWindow.h"
#include "host/PluginLoader.h"

// Fills the platform table with the Windows functions before RunKphost, which reaches them through
// it, and returns that call's result as the exit code. The program name in argv[0] is not passed
// on.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  kp::TKphostPlatform platform;
  platform.Load = &kp::LoadPluginLibrary;
  platform.CreateMainWindow = &kp::CreateHiddenMainWindow;
  platform.PumpMessages = &kp::PumpWindowMessages;
  platform.CreateEditorWindow = &kp::CreateEditorHostWindow;
  platform.ScreenPPI = &kp::ScreenPixelsPerInch;
  return kp::RunKphost(args, platform, std::cout, std::cerr);
}
