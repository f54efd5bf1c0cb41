// One object per loaded library, shared by all instances: the list of live
// instances, the ones whose editor is shown, and the host's main window.
#pragma once
#include <string>
#include <vector>

#include "base/KP_Types.h"
#include "framework/GraphicsTypes.h"

namespace kp {

class TStdKestroPlug;

class TPlugHelper {
 public:
  TPlugHelper() = default;
  // Removes every registration of the helper with the animation clock.
  ~TPlugHelper();
  TPlugHelper(const TPlugHelper&) = delete;
  TPlugHelper& operator=(const TPlugHelper&) = delete;

  THandle MainWindow = 0;
  std::vector<TStdKestroPlug*> Plugins;      // creation order
  std::vector<TStdKestroPlug*> OpenEditors;  // order shown

  THandle GetMainWindow() const { return MainWindow; }
  // Application idle event: request 59 to the host of the oldest live instance.
  void ForwardIdle(bool& Done);

  void Register(TStdKestroPlug* P);
  // Forgets a destroyed instance; the hint polling stops with the last
  // shown editor.
  void Unregister(TStdKestroPlug* P);
  // The editor of P was given a parent window: the hint polling starts with
  // the first shown editor, and with it idle time from frames; P's idle call
  // runs on the animation clock.
  void EditorShown(TStdKestroPlug* P);
  // The editor of P was withdrawn: its idle call stops (unless it keeps
  // running while hidden); the polling stops with the last shown editor.
  void EditorHidden(TStdKestroPlug* P);

  // Once per frame while an editor is shown: the control under the mouse
  // (unless a control has the capture) becomes the application's hint
  // control and its hint the application's hint; a hint that has not
  // changed raises nothing again. The window system is asked for the
  // cursor, the capture and the window under the cursor only after mouse
  // input reached a window of ours (MouseInputSerial): each question is a
  // round trip to a window server under some systems, and sixty a second
  // of them cost more than the editor's drawing. The control under the
  // cursor within that window is found every frame.
  void PollHint();
  // The application's hint event: the long part of the hint goes to the host
  // of the shown editor that holds the hint control, else of the first
  // shown editor.
  void RouteHint();
  // The instance RouteHint would send to now (null when no editor is shown).
  TStdKestroPlug* HintTarget() const;

 private:
  // The last shown editor went: the polling stops, and idle time comes from
  // the message hook again (while editors are shown it comes with the
  // polling's frame, IdleTime.h).
  void StopEditorFrames();
  // The last look: the window of ours under the cursor (0: none) and the
  // cursor in its client coordinates, and whether a capture was held.
  THandle FPolledWindow = 0;
  TPoint FPolledAt{};
  uint32_t FMouseSerial = 0;
  bool FPolled = false, FCaptured = false;
};

// The library's helper; null before start-up and after unload.
TPlugHelper* PlugHelper();

// Library start-up and unload (called from the DLL entry point, or by tests).
// ModuleFolder is the folder of the library file, ending in a separator.
void LibraryStartup(const std::u16string& ModuleFolder);
void LibraryShutdown();

// The text unit and the timers, started by the first instance (on the
// thread that owns the windows, never inside the loader) and ended at
// unload. A missing font cache is reported to the user once; the plugin
// still runs, drawing no text.
void StartToolkit();
bool ToolkitStarted();

// Runs before the text unit starts (the DLL's entry uses it to make the font
// cache findable beside the plugin); null: nothing.
using TToolkitHook = void (*)();
void SetToolkitHooks(TToolkitHook BeforeStart, TToolkitHook AfterStop);
const std::u16string& LibraryFolder();

}  // namespace kp
