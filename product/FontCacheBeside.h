// A host that runs the plugin from a folder of its own, with no shared DLL
// folder registered, still finds the font cache when it lies beside the
// plugin: it is loaded from there before the text unit looks for it by name.
#pragma once

namespace kp {

// Before the text unit starts: loads the font cache beside the plugin when
// none of the locator's folders holds one.
void LoadFontCacheBesidePlugin();
// After the text unit has unloaded it: drops that load again.
void ReleaseFontCacheBesidePlugin();

}  // namespace kp
