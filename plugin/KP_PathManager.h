// Small holders the standard plugin keeps for the host: the path-manager
// handle answered at creation and the registered side-I/O lists. This plugin
// stores them and never uses them further.
#pragma once
#include <vector>

#include "base/KP_Types.h"

namespace kp {

class TStdKestroPlug;

class TPathManagerWrapper {
 public:
  explicit TPathManagerWrapper(intptr AHandle) : Handle(AHandle) {}
  intptr Handle;
};

struct TRegisteredSideIO {
  int32_t Index = 0;
  int32_t Flags = 0;
};

class TRegisteredSideIOList {
 public:
  TRegisteredSideIOList(TStdKestroPlug* AOwner, int32_t AKind)
      : Owner(AOwner), Kind(AKind), Code(AKind == 0 ? 72 : 73) {}
  TRegisteredSideIOList(const TRegisteredSideIOList&) = delete;
  TRegisteredSideIOList& operator=(const TRegisteredSideIOList&) = delete;
  TStdKestroPlug* Owner;
  int32_t Kind;
  int32_t Code;
  std::vector<TRegisteredSideIO> Items;
};

}  // namespace kp
