// What the standard plugin needs of the editor form it owns. The editor
// module implements it over its form; tests of the engine use a headless
// stand-in, so the engine never depends on the toolkit.
#pragma once
#include <cstdint>

#include "base/KP_Types.h"

namespace kp {

class TComponent;
class TStdKestroPlug;

class TPluginEditor {
 public:
  TPluginEditor() = default;
  TPluginEditor(const TPluginEditor&) = delete;
  TPluginEditor& operator=(const TPluginEditor&) = delete;
  virtual ~TPluginEditor() = default;
  // Parents the form into the host's window and shows it (Parent != 0), or
  // hides it (Parent == 0). Returns the form's window handle (0 when none).
  virtual THandle SetEditorParent(THandle Parent) = 0;
  // The form's colour, a TColor (red in the low byte).
  virtual uint32_t Color() const = 0;
  // The framework form itself (the owner of its controls), null for an
  // editor without one.
  virtual const TComponent* FormComponent() const { return nullptr; }
  // The owning instance, set once right after construction.
  virtual void SetPlug(TStdKestroPlug* P) { Plug = P; }
  TStdKestroPlug* Plug = nullptr;
};

}  // namespace kp
