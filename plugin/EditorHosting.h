// What the plugin frame does for a shown editor: the editor's idle call and
// the hint polling on the animation clock, the routing of hints to the host
// of the editor under the mouse, the editor preview, and the host's own menu
// entries for a parameter. User-interface thread only.
#pragma once
#include <cstdint>

#include "base/Event.h"
#include "base/KP_Types.h"
#include "fontvault/QuickFontVaultAPI.h"
#include "plugin/KP_PlugRequests.h"

namespace kp {

class TControl;
class TMenuItem;
class TStdKestroPlug;
class TPlugHelper;

// The clock callbacks: the instance's EditorIdle, and the helper's PollHint.
void QFV_CALL EditorIdleFrame(void* Instance);
void QFV_CALL PollHintFrame(void* Helper);

// Whether P's editor holds C: its form owns C, or C's window (a windowless
// control's parent's) is the editor window or lies inside it.
bool InstanceOwnsControl(TStdKestroPlug* P, const TControl* C);

// Fills the host's preview record from the editor window (request 35).
// Nothing without an editor window, without a record, or when the record's
// Width is already set.
void TakeEditorPreview(TStdKestroPlug* P, TEditorPreview* Record);

// Appends the host's entries for parameter ParamIndex to Root below its
// first FixedCount items, replacing those of an earlier call; a separator
// ending the fixed items is hidden.
void BuildHostParamMenu(TStdKestroPlug* Plugin, TMenuItem* Root, int32_t ParamIndex, TNotifyEvent OnClick,
                        int32_t FixedCount);

}  // namespace kp
