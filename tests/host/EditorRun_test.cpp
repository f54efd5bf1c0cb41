// What the live editor session reports of the plugin's calls: the parameter
// changes per parameter, and the size the host gives the editor.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "host/EditorRun.h"

using namespace kp;

// The summary lists parameters by index, not by arrival: the third case sends 5, 5, 1 and still
// reads "last 1=0" before "5=140". A repeated index keeps its newest value and raises its count,
// and a count of one takes the singular "change".
TEST(EditorRunReport, ParamChangesCountAndKeepTheLastValuePerIndex) {
  struct Case {
    std::vector<TKphostHost::TParamChange> Changes;
    const char* Want;
  } cases[] = {
      {{}, "param changes: 0"},
      {{{1, 1, 0}}, "param changes: 1; last 1=0 (1 change)"},
      {{{1, 5, 10}, {1, 5, 140}, {1, 1, 0}}, "param changes: 3; last 1=0 (1 change) 5=140 (2 changes)"},
      {{{1, 9, -3}, {1, 0, 65536}, {1, 9, 7}}, "param changes: 3; last 0=65536 (1 change) 9=7 (2 changes)"},
  };
  for (const Case& c : cases) EXPECT_EQ(DescribeParamChanges(c.Changes), c.Want);
}

// Limits holds minimum width, minimum height, maximum width, maximum height, as the second case
// shows: 600 x 100 is pulled down to 521 and up to 186. A maximum below its minimum switches the
// limits off, and without limits a zero or negative size still becomes 1.
TEST(EditorRunReport, TheEditorSizeStaysWithinThePluginsLimits) {
  struct Case {
    int32_t Limits[4];
    int32_t W, H, WantW, WantH;
  } cases[] = {
      {{521, 186, 521, 582}, 521, 209, 521, 209},
      {{521, 186, 521, 582}, 600, 100, 521, 186},
      {{521, 186, 521, 582}, 521, 900, 521, 582},
      {{0, 0, 0, 0}, 300, 200, 300, 200},      // no limits: its own size
      {{500, 300, 400, 200}, 450, 250, 450, 250},  // nonsense limits are ignored
      {{0, 0, 0, 0}, 0, -4, 1, 1},
  };
  for (const Case& c : cases) {
    int32_t w = c.W, h = c.H;
    FitEditorSize(c.Limits, w, h);
    EXPECT_EQ(w, c.WantW) << c.W << " x " << c.H;
    EXPECT_EQ(h, c.WantH) << c.W << " x " << c.H;
  }
}

TEST(EditorRunReport, TheHostsMenuKeysBecomeNavigationCodes) {
  // The keypad's 8, 2, 4, 6, 5 and 0; the menu's own keys (arrows, Enter,
  // Escape) stay the menu's and are no host keys.
  struct Case {
    uint16_t Vk;
    int32_t Code;
  } cases[] = {{0x68, 13}, {0x62, 14}, {0x64, 42}, {0x66, 43}, {0x65, 10}, {0x60, 11},
               {0x26, -1}, {0x28, -1}, {0x0D, -1}, {0x1B, -1}, {0x61, -1}, {'R', -1}, {0, -1}};
  for (const Case& c : cases) EXPECT_EQ(MenuCodeForHostKey(c.Vk), c.Code) << c.Vk;
  // Ties the two lists together: a key the host offers must also have a code, or pressing it would
  // do nothing.
  for (uint16_t vk : HostMenuKeys()) EXPECT_GE(MenuCodeForHostKey(vk), 0) << vk;
  EXPECT_EQ(HostMenuKeys().size(), 6u);
}

TEST(EditorRunReport, TheUiCpuRowHasTheBenchmarkColumnsAndItsGoal) {
  const std::string path = testing::TempDir() + "ui_cpu_row.tsv";
  // Rows are appended, so a file left by an earlier run would add to the two counted below.
  std::remove(path.c_str());
  EXPECT_DOUBLE_EQ(UiCpuGoal(96), 0.015);
  EXPECT_DOUBLE_EQ(UiCpuGoal(0), 0.015) << "no PPI given: 96";
  EXPECT_DOUBLE_EQ(UiCpuGoal(192), 0.02);
  // The goals lie on a line, 0.01 + 0.005 * PPI / 96, which gives 0.0175 at the 144 PPI used
  // below.
  EXPECT_DOUBLE_EQ(UiCpuGoal(384), 0.03);
  TKphostOptions o;
  o.Ppi = 144;
  AppendUiCpuRow(path, o, 0.12, 10.0);  // 1.2 %: met (goal 1.75 %)
  AppendUiCpuRow(path, o, 0.5, 10.0);   // 5 %: missed
  // Binary mode keeps carriage returns visible; text mode on Windows would drop them and the check
  // below could not fail.
  std::ifstream f(path, std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all.find('\r'), std::string::npos);
  std::istringstream lines(all);
  std::string line;
  const char* wantMet[] = {"1", "0"};
  const char* wantShare[] = {"0.0120", "0.0500"};
  int n = 0;
  while (std::getline(lines, line)) {
    // Stops before a third row would index past the two-entry expectation arrays.
    ASSERT_LT(n, 2);
    std::vector<std::string> cols;
    std::istringstream cells(line);
    for (std::string c; std::getline(cells, c, '\t');) cols.push_back(c);
    ASSERT_EQ(cols.size(), 9u) << line;
    EXPECT_EQ(cols[0], "win32/editor UI thread CPU over 10 s with audio at 144 PPI (share of one core)");
    EXPECT_EQ(cols[3], wantShare[n]);
    EXPECT_EQ(cols[4], "0.0175");
    EXPECT_EQ(cols[8], wantMet[n]);
    ++n;
  }
  // An empty or missing file never enters the loop, so only this count catches it.
  EXPECT_EQ(n, 2);
}
