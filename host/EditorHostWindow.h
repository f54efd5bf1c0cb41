// kphost's window for a live editor, as the portable run sees it: a
// top-level window with the editor's area and a status line under it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/KP_Types.h"
#include "host/PreviewPng.h"

namespace kp {

class TEditorHostWindow {
 public:
  virtual ~TEditorHostWindow() = default;
  // The top-level window: the host's main and application window.
  virtual THandle Window() const = 0;
  // The window the editor is parented into.
  virtual THandle EditorParent() const = 0;
  // The plugin's editor window, parented into EditorParent, and the
  // plugin's limits on its size (min width, min height, max width, max
  // height; request 5): from now on the user can resize the window within
  // them, and the host sizes the editor with it.
  virtual void AttachEditor(THandle Editor, const int32_t Limits[4]) = 0;
  // Sizes the editor's area (and the attached editor) to W x H; the
  // window grows by its frame and the status line.
  virtual void FitEditor(int32_t W, int32_t H) = 0;
  // The pixels of window W as the screen shows them (24 bits, blue first,
  // bottom row first, rows of 3 * Width bytes).
  virtual TPreviewImage CaptureWindow(THandle W) const = 0;
  virtual void SetStatus(const std::string& Utf8) = 0;
  // The user closed the window.
  virtual bool Closed() const = 0;
  // Handles window messages for about Ms milliseconds.
  virtual void Pump(int32_t Ms) = 0;
  // The client size of any window (the editor's, once parented).
  virtual void ClientSize(THandle W, int32_t& Width, int32_t& Height) const = 0;
  // Takes the host's menu navigation keys (HostMenuKeys, EditorRun.h) for
  // itself while On, wherever the thread's messages are being taken: a
  // plugin's menu runs a modal loop of its own on this thread, which keeps
  // every key press for itself but hands the host's own window messages on.
  // False when the system would not give them.
  virtual bool SetHostKeys(bool On) = 0;
  // Called with the virtual key of a host key pressed while they are taken.
  std::function<void(uint16_t VirtualKey)> OnHostKey;
};

}  // namespace kp
