// What the peak controller needs of its editor: the parameter controls, the
// meter graph (its width, scale, live state and repaint) and the switches.
// The toolkit editor implements it; THeadlessEditor stands in without one.
#pragma once
#include <string>

#include "controls/QuickDispMetrics.h"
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

class TSynthEditorSeam : public TPluginEditor {
 public:
  // The control of parameter Index, or null when no control has that index.
  virtual TParamControl* ParamControl(int Index) = 0;
  virtual int32_t MeterWidth() const = 0;
  virtual const TDispMetrics& MeterMetrics() const = 0;
  virtual const TDispMetrics& Metrics() const = 0;
  virtual bool MeterLive() const = 0;
  virtual void InvalidateMeter() = 0;
  // Brings the Mute and Ramp switches in line without their click events.
  virtual void SetSwitches(bool Mute, bool Ramp) = 0;
};

}  // namespace kp
