// The host's requests and naming queries.
#include "engine/TestPlug.h"
#include "base/Utf8.h"

namespace kp {

// The base class answers first, and a non-zero result from it ends the request, so the cases below
// run only after it returned 0.
intptr TTestPlug::HandleRequest(int32_t ID, intptr Index, intptr Value) {
  intptr base = HandleRequestBase(ID, Index, Value);
  if (base != 0) return base;
  switch (ID) {
    case prEditorParent:
      // While hidden, Tick records no meter history, and RenderEffect measures peaks only if
      // section 0 has an amount.
      EditorHidden = (Value == 0);
      if (Editor()) EditorHandle = Editor()->SetEditorParent(static_cast<THandle>(Value));
      return 0;
    case prMeterFlags:
      MeterSuspended = (Value & mfSuspended) != 0;
      return 0;
    case prResetOutputs:
      PeakLevel = 0.0f;
      // Clamped controller values are never negative, so -1 differs from each of them and the next
      // tick reports all three, even those at 0.
      for (int32_t& v : LastOut) v = -1;
      return 0;
    case prSampleRate:
      // A rate of zero or below would make every derived constant infinite.
      if (Value > 0 && Value <= INT32_MAX && Renderer()) Renderer()->SetSampleRate(static_cast<int32_t>(Value));
      return 0;
    case prEditorSizes: {
      // Index and Value carry pointers to the caller's arrays here, four and two int32 long; a
      // null one is skipped.
      if (auto* sizes = reinterpret_cast<int32_t*>(Index)) {
        const TEditorSizeRange r = Editor()->SizeRange();
        sizes[0] = r.MinWidth;
        sizes[1] = r.MinHeight;
        sizes[2] = r.MaxWidth;
        sizes[3] = r.MaxHeight;
      }
      if (auto* flags = reinterpret_cast<int32_t*>(Value)) {
        flags[0] = 1;
        flags[1] = 1;
      }
      return 0;
    }
    case prPositionChanged:
    case prPlayStateChanged:
      UpdatePhaseFromPosition();
      return 0;
    case prFollowPosition:
      // Only the value 1 turns following on. The phase is then realigned at once instead of at the
      // next position change.
      FollowPosition = (Value == 1);
      UpdatePhaseFromPosition();
      return 0;
    case prTimeInfo: {
      // A missing record or a PPQ that is not positive would break every
      // tick-based value, so it is ignored.
      const auto* record = reinterpret_cast<const TTimeInfo*>(Value);
      if (!record || record->PPQ <= 0) return 0;
      // Must be stored before the three calls below, which derive the decay, the LFO step and the
      // ticks per history record from it.
      PPQ = record->PPQ;
      UpdateDecay();
      UpdateLFOSpeed();
      ResizeHistory();
      return 0;
    }
    case prEditorColor:
      return Index == 0 && Editor() ? static_cast<intptr>(Editor()->Color()) : 0;
    default:
      return 0;
  }
}

// Leaves the caller's buffer untouched for an unknown section, an index out of range or a
// parameter without a control.
void TTestPlug::QueryName(int32_t Section, int32_t Index, int32_t Value, char* Name) {
  if (!Name) return;
  std::u16string text;
  if (Section == nsParamName) {
    TParamControl* c = Index >= 0 && Index < kNumParams && Editor() ? Editor()->ParamControl(Index) : nullptr;
    if (!c) return;
    text = c->Hint();
    // Keeps what follows the first bar, so "Amt|Peak amount" gives "Peak amount"; a hint without a
    // bar is used whole.
    size_t bar = text.find(u'|');
    if (bar != std::u16string::npos) text = text.substr(bar + 1);
  } else if (Section == nsControllerName) {
    if (Index < 0 || Index >= kNumControllers) return;
    text = U16(ControllerNames[Index]);
  } else {
    return;
  }
  CopyUtf8Truncated(Utf16ToUtf8(text), Name, kQueryNameBufferSize);
}

}  // namespace kp
