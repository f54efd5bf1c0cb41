// kphost with a live editor: the plugin's editor embedded in a host window
// sized as the plugin asks and resizable within its limits, audio in real
// time, the plugin's hints in the status line, the host's menu navigation
// keys while the plugin has a menu open; ends when the window is closed,
// after the snapshot or preview or after the time --run gives, and reports
// what the user-interface thread cost.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "host/EditorHostWindow.h"
#include "host/KphostHost.h"
#include "host/KphostOptions.h"
#include "host/PlugInstance.h"

namespace kp {

// The size the host gives the editor: its own size held within the
// plugin's limits (min width, min height, max width, max height).
void FitEditorSize(const int32_t Limits[4], int32_t& Width, int32_t& Height);

// The goal for the user-interface thread's CPU share at a display's PPI:
// 1.5 % of one core at 96, 3 % at 384.
double UiCpuGoal(int32_t Ppi);
// Appends to Path the benchmark row of the user-interface thread's CPU
// share over a live run (CPU seconds over wall seconds, goal UiCpuGoal),
// in the column layout of the benchmark files.
void AppendUiCpuRow(const std::string& Path, const TKphostOptions& O, double CpuSeconds, double WallSeconds);

// "param changes: 3; last 1=0 (1 change) 5=140 (2 changes)": how many
// parameter changes the plugin sent the host and, per parameter in index
// order, the last value and the count.
std::string DescribeParamChanges(const std::vector<TKphostHost::TParamChange>& Changes);

// kphost's menu navigation keys, the numeric keypad's: while the plugin
// has a menu open they move through it by request 23, as a host's own
// navigation keys do. 8 up, 2 down, 4 left, 6 right, 5 chooses (Enter),
// 0 closes (Escape).
const std::vector<uint16_t>& HostMenuKeys();
// The menu-navigation code (request 23, amount 1) kphost sends for one of
// its keys; -1 for any other key.
int32_t MenuCodeForHostKey(uint16_t VirtualKey);

// Runs the session on the calling (user-interface) thread. Returns the
// process's exit status.
int RunEditorSession(const TKphostOptions& O, TEditorHostWindow& Window, TKphostHost& Host,
                     const TPlugInstance& Plug, const std::vector<float>& Input, int32_t Rate, std::ostream& Out,
                     std::ostream& Err);

}  // namespace kp
