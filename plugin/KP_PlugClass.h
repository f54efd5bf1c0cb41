// The plugin base classes. An instance starts with the header the host reads
// (its first word is the operation table), so the classes carry no C++
// virtual functions: the table itself is the dispatch, one per class, built by
// copying the base's table and replacing the slots the class implements.
#pragma once
#include <cstdlib>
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
  // An instance is known to its host by its address: never copied.
  TKestroPlug(const TKestroPlug&) = delete;
  TKestroPlug& operator=(const TKestroPlug&) = delete;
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

  // The editor form (null until the concrete class gives one) and the audio
  // renderer object; both owned by the instance.
  TPluginEditor* EditorForm() const { return FEditorForm.get(); }
  TAudioRenderer* Renderer() const { return FRenderer.get(); }
  // The EventValue of the last NotifyEvent 1, and the host's text answered at
  // creation.
  int32_t LastEvent() const { return FLastEvent; }
  const std::u16string& HostText() const { return FHostText; }
  bool PreviewTaken() const { return FPreviewTaken; }
  void SetPreviewTaken() { FPreviewTaken = true; }
  // When set, the editor idle call stays registered after the editor is hidden.
  bool KeepIdleWhileHidden() const { return FKeepIdleWhileHidden; }
  void SetKeepIdleWhileHidden(bool Keep) { FKeepIdleWhileHidden = Keep; }
  const TPathManagerWrapper* PathManager() const { return FPathManager.get(); }
  const TRegisteredSideIOList& SideIOKind0() const { return *FSideIOKind0; }
  const TRegisteredSideIOList& SideIOKind1() const { return *FSideIOKind1; }

 protected:
  static void FillStdOps(TStdPlugOps& Ops);
  // Hands the instance its editor form, which it frees after the renderer.
  void SetEditorForm(std::unique_ptr<TPluginEditor> Form) { FEditorForm = std::move(Form); }

 private:
  struct TFreeBlock {
    void operator()(void* Block) const { std::free(Block); }
  };

  std::unique_ptr<TPluginEditor> FEditorForm;
  std::unique_ptr<TAudioRenderer> FRenderer;
  std::unique_ptr<void, TFreeBlock> FMemBlock;  // no use in this plugin
  size_t FMemBlockSize = 0;
  int32_t FLastEvent = 0;
  std::u16string FHostText;
  bool FPreviewTaken = false;
  bool FKeepIdleWhileHidden = false;
  std::unique_ptr<TPathManagerWrapper> FPathManager;
  std::unique_ptr<TRegisteredSideIOList> FSideIOKind0;
  std::unique_ptr<TRegisteredSideIOList> FSideIOKind1;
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
