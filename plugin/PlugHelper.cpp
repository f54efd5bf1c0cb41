#include "plugin/PlugHelper.h"

#include <algorithm>
#include <memory>

#include "framework/Application.h"
#include "plugin/KP_PlugClass.h"

namespace kp {

namespace {
std::unique_ptr<TPlugHelper> g_helper;

void HelperIdle(void*, void*, bool& Done) {
  if (g_helper) g_helper->ForwardIdle(Done);
}
std::u16string g_folder;

void RemoveFrom(std::vector<TStdKestroPlug*>& list, TStdKestroPlug* P) {
  list.erase(std::remove(list.begin(), list.end(), P), list.end());
}
}  // namespace

TPlugHelper* PlugHelper() { return g_helper.get(); }
const std::u16string& LibraryFolder() { return g_folder; }

void TPlugHelper::ForwardIdle(bool& Done) {
  if (!Plugins.empty()) Plugins.front()->HostRequest(hrIdle, 0, 0);
}

void TPlugHelper::Register(TStdKestroPlug* P) { Plugins.push_back(P); }

void TPlugHelper::Unregister(TStdKestroPlug* P) {
  RemoveFrom(Plugins, P);
  RemoveFrom(OpenEditors, P);
}

void TPlugHelper::EditorShown(TStdKestroPlug* P) {
  if (std::find(OpenEditors.begin(), OpenEditors.end(), P) == OpenEditors.end())
    OpenEditors.push_back(P);
}

void TPlugHelper::EditorHidden(TStdKestroPlug* P) { RemoveFrom(OpenEditors, P); }

void LibraryStartup(const std::u16string& ModuleFolder) {
  if (g_helper) return;
  g_folder = ModuleFolder;
  // Number texts are produced by our own formatting, which always uses "."
  // as the decimal separator, so the user's locale never leaks into them.
  g_helper = std::make_unique<TPlugHelper>();
  Application().OnIdle = TApplication::TIdleEvent(&HelperIdle, nullptr);
}

void LibraryShutdown() {
  TApplication& app = Application();
  app.OnIdle = nullptr;
  app.Handle = 0;
  app.OnGetMainFormHandle = nullptr;
  app.OnHint = nullptr;
  RemoveIdleHook();
  g_helper.reset();
}

}  // namespace kp
