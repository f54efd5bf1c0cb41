// The graphics benchmark is one executable fed by several files: each adds
// its cases through RegisterGraphicsCases from a static initialiser, e.g.
//   static const int reg = kpbench::RegisterGraphicsCases(&MyCases);
// and the shared main runs them all in one table.
#pragma once
#include <vector>

#include "BenchHarness.h"

namespace kpbench {

using GraphicsCaseSource = std::vector<Case> (*)();

int RegisterGraphicsCases(GraphicsCaseSource Source);
std::vector<GraphicsCaseSource>& GraphicsCaseSources();

}  // namespace kpbench
