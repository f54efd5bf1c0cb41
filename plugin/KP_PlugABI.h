// The plugin side of the host contract: the plugin-info record, the instance
// header the host reads, and the host-called operation table; with it, the
// names of the requests, name kinds, parameter flags and saved state. Plain
// data, so the host tool and the tests can use it without the plugin's classes.
#pragma once
#include "plugin/KP_HostServices.h"
#include "plugin/KP_PlugParams.h"
#include "plugin/KP_PlugRequests.h"
#include "plugin/KP_PlugState.h"

namespace kp {

struct TKestroPlugInfo {
  int32_t Version;            // 0
  const char* LongName;       // 4
  const char* ShortName;      // 8
  uint32_t Flags;             // 12
  int32_t NumParams;          // 16
  int32_t Reserved1;          // 20
  int32_t NumOutControllers;  // 24
  int32_t Reserved2;          // 28
  int32_t Reserved[30];       // 32
};

struct TKestroPlugHeader;

// Slots 0..19, called by the host with the instance first.
struct TPlugOps {
  int32_t(KP_STDCALL* DestroyPlugin)(TKestroPlugHeader* P);                                 // 0
  intptr(KP_STDCALL* HandleRequest)(TKestroPlugHeader* P, int32_t ID, intptr Index, intptr Value);  // 1
  void(KP_STDCALL* HostIdle)(TKestroPlugHeader* P);                                         // 2
  void(KP_STDCALL* ExchangeState)(TKestroPlugHeader* P, KPStream* Stream, int32_t Save);    // 3
  void(KP_STDCALL* QueryName)(TKestroPlugHeader* P, int32_t Section, int32_t Index, int32_t Value,
                              char* Name);                                                  // 4
  int32_t(KP_STDCALL* NotifyEvent)(TKestroPlugHeader* P, int32_t EventID, int32_t EventValue,
                                   int32_t Flags);                                          // 5
  int32_t(KP_STDCALL* ProcessParam)(TKestroPlugHeader* P, int32_t Index, int32_t Value,
                                    int32_t Flags);                                         // 6
  void(KP_STDCALL* RenderEffect)(TKestroPlugHeader* P, const float* Source, float* Dest,
                                 int32_t Length);                                           // 7
  intptr(KP_STDCALL* Unused8[6])(TKestroPlugHeader* P);                                     // 8..13
  void(KP_STDCALL* Tick)(TKestroPlugHeader* P);                                             // 14
  intptr(KP_STDCALL* Unused15[5])(TKestroPlugHeader* P);                                    // 15..19
};

// What the host sees of an instance: 152 bytes on the shipped build.
struct TKestroPlugHeader {
  const TPlugOps* Ops;             // 0
  int32_t HostTag;                 // 4
  const TKestroPlugInfo* Info;     // 8
  THandle EditorHandle;       // 12
  int32_t Reserved[33];            // 16: never touched
  TKestroPlugHost* Host;           // 148
};

// QueryName's buffer size the host provides.
constexpr int kQueryNameBufferSize = 256;

using CreatePlugInstanceFn = TKestroPlugHeader*(KP_STDCALL*)(TKestroPlugHost* Host, int32_t Tag);

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(TKestroPlugInfo) == 152, "info record");
static_assert(sizeof(TKestroPlugHeader) == 152, "instance header");
static_assert(offsetof(TKestroPlugHeader, Host) == 148, "Host field");
static_assert(offsetof(TPlugOps, Tick) == 14 * 4, "Tick slot");
static_assert(sizeof(TPlugOps) == 20 * 4, "operation table");
static_assert(offsetof(TKestroPlugHost, WaveTables) == 16, "host wave tables");
static_assert(offsetof(THostOps, ControllerChanged) == 19 * 4, "host slot 19");
#endif

}  // namespace kp
