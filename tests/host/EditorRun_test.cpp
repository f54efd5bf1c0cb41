// What the live editor session reports of the plugin's calls: the parameter
// changes per parameter, and the size the host gives the editor.
#include <gtest/gtest.h>

#include "host/EditorRun.h"

using namespace kp;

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

TEST(EditorRunReport, MenuKeysBecomeNavigationCodes) {
  struct Case {
    uint16_t Vk;
    int32_t Code;
  } cases[] = {{0x26, 13}, {0x28, 14}, {0x25, 42}, {0x27, 43}, {0x0D, 10}, {0x1B, 11},
               {'R', -1},  {0x09, -1}, {0x20, -1}, {0, -1}};
  for (const Case& c : cases) EXPECT_EQ(MenuCodeForKey(c.Vk), c.Code) << c.Vk;
}
