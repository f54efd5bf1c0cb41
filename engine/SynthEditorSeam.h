// What the peak controller needs of its editor: the parameter controls, the
// size range it can take, the meter graph (its width, scale, live state and
// repaint) and the switches. The toolkit editor implements it;
// THeadlessEditor stands in without one. Everything here is a plain value, so
// the engine never sees a toolkit class.
#pragma once
#include <cstdint>
#include <string>

#include "plugin/KP_PluginEditor.h"

namespace kp {

// A parameter control as the engine sees it: a value in Min..Max.
class TParamControl {
 public:
  virtual ~TParamControl() = default;
  virtual int32_t Min() const = 0;
  virtual int32_t Max() const = 0;
  virtual int32_t Value() const = 0;
  // Shows V (clamped to the range) without raising a change event unless Notify.
  virtual void SetValueEx(int32_t V, bool Notify) = 0;
  virtual std::u16string Hint() const = 0;
};

// The editor's smallest and largest size, in pixels of its display.
struct TEditorSizeRange {
  int32_t MinWidth, MinHeight, MaxWidth, MaxHeight;
};

class TSynthEditorSeam : public TPluginEditor {
 public:
  // The control of parameter Index, or null when no control has that index.
  virtual TParamControl* ParamControl(int Index) = 0;
  virtual TEditorSizeRange SizeRange() const = 0;
  // The meter graph's width in pixels, and the inverse of its display scale
  // (1 at 96 PPI, 0.5 at 192): one history record spans one pixel column.
  virtual int32_t MeterWidth() const = 0;
  virtual float MeterInvScale() const = 0;
  virtual bool MeterLive() const = 0;
  virtual void InvalidateMeter() = 0;
  // Brings the Mute and Ramp switches in line without their click events.
  virtual void SetSwitches(bool Mute, bool Ramp) = 0;
};

}  // namespace kp
