// The host's entries into the developer editor: each finds the open editor page, or only says so.

#include "core/log.h"
#include "game/exports.h"
#include "core/Game.h"
#include "ui/editor/Editor.h"
#include "ui/editor/PopupDoruVizuSelect.h"
#include "uikit/Screen.h"

namespace starbase {

namespace editor {

namespace {

// The open editor page; none is logged with the entry's name.
std::shared_ptr<Editor> page(const char* entry) {
    auto editor = Editor::find();
    if (!editor) print(std::string("Editor: ") + entry + " with no editor page open");
    return editor;
}

} // namespace

void spawnUnits() {
    if (auto e = page("spawnUnits")) e->spawnUnits();
}

void showSaveNameInput() {
    if (auto e = page("showSaveNameInput")) e->showSaveNameInput();
}

void showLoadScroller() {
    if (auto e = page("showLoadScroller")) e->showLoadScroller();
}

void saveMap(const std::optional<std::string>& name) {
    if (auto e = page("saveMap")) e->saveMap(name);
}

void loadMap(const std::string& name) {
    if (auto e = page("loadMap")) e->loadMap(name);
}

void removeFile(const std::string& name) {
    if (auto e = page("removeFile")) e->removeFile(name);
}

void onDoruVizuFound(const std::string& playerId, int) {
    auto popup = game().state<ScreenRegistry>().find<PopupDoruVizuSelect>(PopupDoruVizuSelect::id);
    if (!popup || !popup->mRootElement || !popup->mIsValid) {
        print("PopupDoruVizuSelect: onDoruVizuFound with no base selection open");
        return;
    }
    popup->onDoruVizuFound(playerId);
}

} // namespace editor

} // namespace starbase
