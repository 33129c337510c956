/*
 * Asks for a yes or no before the editor's map is cleared; onYes closes first, then clears only if
 * an editor is found.
 */
#include "ui/editor/PopupEditorConfirmClear.h"

#include "ui/editor/Editor.h"

namespace starbase {

void PopupEditorConfirmClear::build(Vec2) {
    buildConfirmation(RootName, "", Text);
    ButtonCallback["YesButton"] = action(&PopupEditorConfirmClear::onYes);
    ButtonCallback["NoButton"] = action(&PopupEditorConfirmClear::onCloseButton);
}

void PopupEditorConfirmClear::onYes() {
    close();
    if (auto editor = Editor::find()) editor->clearMap();
}

} // namespace starbase
