// The plugin base classes. An instance starts with the header the host reads
// (its first word is the operation table), so the classes carry no C++
// virtual functions: the table itself is the dispatch, one per class, built by
// copying the base's table and replacing the slots the class implements.
#pragma once
#include <memory>
#include <string>

#include "dsp/SoundProcs.h"
#include "plugin/KP_PathManager.h"
#include "plugin/KP_PlugABI.h"
#include "plugin/KP_PluginEditor.h"

namespace kp {

class TStdKestroPlug;

// Slots 0..19 for the host, then the standard plugin's own three.
struct TStdPlugOps : TPlugOps {
  void (*SendHintText)(TStdKestroPlug* P, const std::u16string& Text);  // 20
  std::u16string (*GetDataFolderName)(TStdKestroPlug* P);               // 21
  void (*EditorIdle)(TStdKestroPlug* P);                                // 22
};

// The contract itself: header fields and destruction.
class TKestroPlug : public TKestroPlugHeader {
 public:
  TKestroPlug();
  // The table every class starts from: slot 0 frees the instance, every other
  // host slot is a safe no-op answering 0.
  static void FillBaseOps(TPlugOps& Ops);
};

class TStdKestroPlug : public TKestroPlug {
 public:
  TStdKestroPlug(int32_t Tag, TKestroPlugHost* AHost);
  ~TStdKestroPlug();

  static const TStdPlugOps& StdOps();
  const TStdPlugOps& Table() const { return *static_cast<const TStdPlugOps*>(Ops); }

  // Slots the concrete class calls through the table.
  void SendHintText(const std::u16string& Text) { Table().SendHintText(this, Text); }
  std::u16string GetDataFolderName() { return Table().GetDataFolderName(this); }
  void EditorIdle() { Table().EditorIdle(this); }

  // The standard part of HandleRequest (editor hosting ids); 0 = not answered.
  intptr HandleRequestBase(int32_t ID, intptr Index, intptr Value);
  int32_t NotifyEvent(int32_t EventID, int32_t EventValue, int32_t Flags);

  // Host services, safe against a host that left a slot empty.
  intptr HostRequest(int32_t ID, intptr Index, intptr Value);
  void HostParamChanged(int32_t Index, int32_t Value);
  void HostLock();
  void HostUnlock();
  int32_t HostSongPosition();
  void HostControllerChanged(int32_t Index, int32_t Value);

  TPluginEditor* EditorForm = nullptr;  // owned
  TAudioRenderer* Renderer = nullptr;   // owned
  void* MemBlock = nullptr;
  size_t MemBlockSize = 0;
  int32_t LastEvent = 0;
  std::u16string HostText;
  bool PreviewTaken = false;
  bool KeepIdleWhileHidden = false;
  TPathManagerWrapper* PathManager = nullptr;
  TRegisteredSideIOList* SideIOKind0 = nullptr;
  TRegisteredSideIOList* SideIOKind1 = nullptr;

 protected:
  static void FillStdOps(TStdPlugOps& Ops);
};

// Guards a host-called slot: nothing thrown inside may unwind into the host.
template <class F> inline auto GuardHostCall(F&& f, decltype(f()) fallback) noexcept -> decltype(f()) {
  try {
    return f();
  } catch (...) {
    return fallback;
  }
}
template <class F> inline void GuardHostCallVoid(F&& f) noexcept {
  try {
    f();
  } catch (...) {
  }
}

}  // namespace kp
