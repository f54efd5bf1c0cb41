// The host object that the host passes to CreatePlugInstance, as the plugin
// sees it, and the small COM stream interface used for the saved state.
// Both the plugin and our host tool (kphost) build on this header.
#pragma once
#include "base/KP_Types.h"

namespace kp {

struct TKestroPlugHost;

// Host request identifiers the plugin sends.
enum THostRequestID : int32_t {
  hrMenuEntryChosen = 0,   // Index parameter, Value entry number
  hrCreateFirst = 13,      // sent first at construction
  hrParamMenuEntry = 18,   // Index parameter, Value entry -> THostMenuEntry* or 0
  hrHostText = 29,         // -> pointer to UTF-8 text
  hrCreateLast = 33,       // Index 0, Value 1: sent last at construction
  hrMainWindow = 46,       // -> main window handle
  hrIdle = 59,             // sent on every idle event
  hrPathManager = 71,      // -> a handle, kept
};

// One entry of the host's per-parameter menu (answer to request 18).
struct THostMenuEntry {
  const char* Caption;  // UTF-8
  int32_t Flags;        // bit 0 disabled, bit 1 checked
};

// The host's operation table: 32-bit function pointers in slot order, each
// taking the host object first. Slots the plugin never calls are opaque.
struct THostOps {
  intptr(KP_STDCALL* HostRequest)(TKestroPlugHost* Host, int32_t Tag, int32_t ID, intptr Index,
                                  intptr Value);                                        // 0
  void(KP_STDCALL* ParamChanged)(TKestroPlugHost* Host, int32_t Tag, int32_t Index,
                                 int32_t Value);                                        // 1
  void(KP_STDCALL* ShowHintText)(TKestroPlugHost* Host, int32_t Tag, const char* Text);  // 2
  void* Slot3;
  void* Slot4;
  void* Slot5;
  void* Slot6;
  void(KP_STDCALL* Lock)(TKestroPlugHost* Host);    // 7
  void(KP_STDCALL* Unlock)(TKestroPlugHost* Host);  // 8
  void* Slot9;
  void* Slot10;
  void* Slot11;
  void* Slot12;
  void* Slot13;
  void* Slot14;
  void* Slot15;
  int32_t(KP_STDCALL* GetSongPosition)(TKestroPlugHost* Host);  // 16
  void* Slot17;
  void* Slot18;
  void(KP_STDCALL* ControllerChanged)(TKestroPlugHost* Host, int32_t Tag, int32_t Index,
                                      int32_t Value);  // 19
};

constexpr int kWaveTableCount = 6;
constexpr int kWaveTableLength = 16384;

// The fields the plugin reads directly. On the shipped (32-bit) build the
// offsets are 0, 4, 8, 12 and 16 + 4 * i.
struct TKestroPlugHost {
  const THostOps* Ops;        // 0
  intptr Reserved1;           // 4
  intptr Reserved2;           // 8
  THandle AppWindow;     // 12: the host application's window
  const float* WaveTables[kWaveTableCount];  // 16: Sine, Triangle, Square, Saw, unused, Random
};

// The part of COM's IStream the saved state uses: IUnknown's three slots,
// then Read and Write. Results are HRESULTs (0 = S_OK, 1 = S_FALSE).
struct KPStream;
struct KPStreamVtbl {
  int32_t(KP_STDCALL* QueryInterface)(KPStream* This, const void* Iid, void** Out);
  uint32_t(KP_STDCALL* AddRef)(KPStream* This);
  uint32_t(KP_STDCALL* Release)(KPStream* This);
  int32_t(KP_STDCALL* Read)(KPStream* This, void* Buffer, uint32_t Count, uint32_t* Done);
  int32_t(KP_STDCALL* Write)(KPStream* This, const void* Buffer, uint32_t Count, uint32_t* Done);
};
struct KPStream {
  const KPStreamVtbl* Vtbl;
};

}  // namespace kp
