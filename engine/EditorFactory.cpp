/*
 * Keeps one maker pointer for all instances and calls it for each new editor, using
 * THeadlessEditor while it is null.
 */
#include "engine/EditorFactory.h"

#include "engine/HeadlessEditor.h"

namespace kp {

namespace {
TEditorMaker gMaker = nullptr;
}

void SetEditorMaker(TEditorMaker Maker) { gMaker = Maker; }

std::unique_ptr<TSynthEditorSeam> MakeSynthEditor() {
  if (gMaker) return gMaker();
  return std::make_unique<THeadlessEditor>();
}

}  // namespace kp
