// Where the peak controller's editor comes from. The DLL's entry installs
// the toolkit editor's maker; without one (the engine's own tests, tools
// that run headless) the instance gets the headless stand-in.
#pragma once
#include <memory>

#include "engine/SynthEditorSeam.h"

namespace kp {

using TEditorMaker = std::unique_ptr<TSynthEditorSeam> (*)();

// Null restores the headless stand-in.
void SetEditorMaker(TEditorMaker Maker);
// A new editor for one instance, from the installed maker.
std::unique_ptr<TSynthEditorSeam> MakeSynthEditor();

}  // namespace kp
