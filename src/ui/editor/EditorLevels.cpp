// The editor's level files and test units: the entries only the host calls, on the open editor page.

#include "ui/editor/EditorLevels.h"

#include <string>
#include <vector>

#include "core/Game.h"
#include "core/log.h"
#include "host/Files.h"
#include "host/UIElement.h"
#include "host/World.h"
#include "ui/editor/Editor.h"
#include "uikit/Notification.h"
#include "uikit/UITools.h"
#include "units/base.h"

namespace starbase {

namespace EditorLevels {

// Accepts ASCII letters, digits, space, underscore, hyphen and dot, up to kMaxNameLength bytes.
// Path separators are not among them and a leading dot is refused, so a name cannot point out of
// the level folder: "base_01.map" passes, while "..", ".map" and "a/b" fail.
bool isValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') return false;
    for (const char c : name) {
        // Plain ranges instead of the library's character tests keep the result independent of the
        // locale.
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != ' ' && c != '_' && c != '-' && c != '.') return false;
    }
    return true;
}

// Saving, loading and deleting get their path from here through levelPath, so none of them reaches
// the files with an unchecked name.
std::optional<std::string> pathOf(std::string_view name) {
    if (!isValidName(name)) return std::nullopt;
    return std::string(kFolder).append(name);
}

} // namespace EditorLevels

namespace {

constexpr const char* kPanelPicture = "popup_txt_bkg_01_blue_%s.png";
constexpr const char* kSaveNameInput = "SaveNameInput";
constexpr const char* kLoadMap = "ContainerLoadMap";
constexpr const char* kScroller = "ContainerLoadMap.Scroller";
// Elements added to a scroll sit below its inner "_container", so the paths of the row buttons
// have to include it. closeLoadScroller uses the same prefix to find their actions.
constexpr const char* kRowPrefix = "ContainerLoadMap.Scroller._container.";
constexpr const char* kLoadButton = "Button_LoadFile_";
constexpr const char* kRemoveButton = "Button_RemoveFile_";
constexpr double kRowStep = 57;
constexpr int kScrollerNumber = 1000;
constexpr int kScrollerLayer = 1100;
constexpr int kPanelLayer = 1000;
// As large as the name bar and placed where it stands, which is why the bar is hidden while the
// field is shown.
constexpr Vec2 kNameFieldSize{420, 50};
constexpr Vec2 kListSize{420, 480};
constexpr Vec2 kLoadButtonSize{320, 50};
constexpr Vec2 kRemoveButtonSize{42, 42};
constexpr int kTestUnitsOfEachKind = 6;
constexpr const char* kTestUnits[] = {"test_ground_unit", "test_flying_unit"};

host::Host& services() { return game().host; }

// The path of a name, or the refusal told to the developer and the log.
std::optional<std::string> levelPath(const std::string& name, const char* what) {
    // An empty result means the refusal was already reported, so callers just return.
    auto path = EditorLevels::pathOf(name);
    if (!path) {
        print(std::string("Editor: ") + what + " refused: the level name is not valid");
        Notification::add(-1, EditorLevels::kInvalidName);
    }
    return path;
}

} // namespace

void Editor::spawnUnits() {
    // Works as a switch: the first call creates 6 units of each of the two kinds, 12 in all, and
    // the next one clears them.
    if (units::hasUnits()) {
        units::clearUnits();
        return;
    }
    for (const char* type : kTestUnits)
        for (int i = 0; i < kTestUnitsOfEachKind; ++i) services().world->createGameObject(type);
}

// Showing also writes currentFileName into the bar and so replaces a player name or object type
// that stood there. Hiding leaves the text alone.
void Editor::showMapName(bool shown) {
    if (auto bar = mRootElement ? mRootElement->getChild("MapName") : nullptr) {
        bar->setVisible(shown);
        if (shown)
            if (auto text = bar->getChild("Text")) text->text().change(currentFileName);
    }
}

void Editor::showSaveNameInput() {
    // A field still open from an earlier call is replaced, so there is never a second one under
    // the same name.
    if (containerSaveNameInput) services().ui->remove(containerSaveNameInput);
    containerSaveNameInput = nullptr;
    if (auto bar = mRootElement->getChild("MapName")) bar->setVisible(false);
    auto field = UITools::createScaledBg(kSaveNameInput, kPanelPicture, kPanelLayer, kNameFieldSize, {1, 0}, {1, 0},
                                         {0, 10});
    UITools::TextStyle style;
    style.size = 35;
    // The length limit is the one isValidName checks. The name "Edit" below the field gives the
    // path that create registered for finished edits.
    auto edit = UITools::createTextEdit("Edit", "", KeyboardType::ktName, style, 1, {1, 1}, {1, 1}, {0, 0}, true,
                                        static_cast<int>(EditorLevels::kMaxNameLength));
    field->addChild(edit);
    mRootElement->addChild(field);
    containerSaveNameInput = field;
    // Editing starts only after the field has joined the page's tree.
    edit->textEdit().startEdit();
}

void Editor::onSaveNameEntered() {
    // Clearing the pointer below makes a second finish event for the same field end here.
    if (!containerSaveNameInput) return;
    auto edit = containerSaveNameInput->getChild("Edit");
    // The text must be read before the field is removed.
    const std::string name = edit ? edit->textEdit().getText() : std::string();
    services().ui->remove(containerSaveNameInput);
    containerSaveNameInput = nullptr;
    // An empty entry counts as giving up: nothing is saved and the bar returns with the current
    // file's name. A refused name also leaves that name as it was.
    if (!name.empty()) saveMap(name);
    showMapName(true);
}

void Editor::saveMap(const std::optional<std::string>& name) {
    // Binds to the given name or to the current one without a copy. Only a missing name with
    // nothing current ends silently; an empty name that was given is refused with a notice by
    // levelPath.
    const std::string& chosen = name ? *name : currentFileName;
    if (!name && chosen.empty()) return; // nothing named and nothing current
    const auto path = levelPath(chosen, "save");
    if (!path) return;
    // Set only after the name passed the check, so a refused one never becomes the current level.
    currentFileName = chosen;
    services().files->gameSave(file::stDocuments, *path);
}

void Editor::showLoadScroller() {
    // The same entry opens and closes the list, depending on whether the panel is there.
    if (containerLoadMap) {
        closeLoadScroller();
        return;
    }
    if (auto bar = mRootElement->getChild("MapName")) bar->setVisible(false);
    auto& files = *services().files;
    std::vector<std::string> names;
    // The host keeps the place in the folder between these calls, so the folder is opened, read
    // until no entry comes back, and then closed. Entries whose names could not be loaded again
    // are left out of the list.
    files.tools_openDir(file::stDocuments, EditorLevels::kFolder);
    while (auto entry = files.tools_readDir())
        if (*entry != "." && *entry != ".." && EditorLevels::isValidName(*entry)) names.push_back(std::move(*entry));
    files.tools_closeDir();

    auto panel = UITools::createScaledBg(kLoadMap, kPanelPicture, kPanelLayer, kListSize, {1, 0}, {1, 0}, {0, 10});
    panel->addChild(UITools::createScroll("Scroller", ScrollType::VERT, kScrollerNumber, kScrollerLayer,
                                          kListSize - Vec2{20, 20}, {1, 1}, {1, 1}, {0, 0}));
    // The panel must be in the tree before the rows are added, since addScrollElem finds the
    // scroll by its path from the root.
    mRootElement->addChild(panel);
    containerLoadMap = panel;

    UITools::TextStyle caption;
    caption.size = 25;
    const std::size_t n = names.size();
    std::string path;
    // Rows count from 1, for the button names as well as the positions. With three files the rows
    // stand at 57, 114 and 171 and get the layers 3, 2 and 1.
    for (std::size_t i = 1; i <= n; ++i) {
        const std::string& name = names[i - 1];
        const int layer = static_cast<int>(n - i + 1);
        const Vec2 at{0, kRowStep * static_cast<double>(i)};
        const std::string row = std::to_string(i);
        auto load = UITools::createButtonWithAddImage(kLoadButton + row, "popup_elem_switcher_on.png", layer,
                                                      kLoadButtonSize, {0, 0}, {0, 0}, at);
        load->addChild(UITools::createText("Text", name, caption, 1, {1, 1}, {1, 1}, {0, 0}));
        auto remove = UITools::createButton(kRemoveButton + row, "hud_building_btn_cancel.png", layer,
                                            kRemoveButtonSize, {2, 0}, {2, 0}, at);
        UITools::addScrollElem(mRootElement, kScroller, load);
        UITools::addScrollElem(mRootElement, kScroller, remove);
        path.assign(kRowPrefix).append(kLoadButton).append(row);
        // The name is stored in the action itself, as the list of names ends with this method.
        // loadMap and removeFile take it by value, so that with deduces the same type from the
        // method and from the argument.
        buttonCallBackList[path] = with(&Editor::loadMap, name);
        path.assign(kRowPrefix).append(kRemoveButton).append(row);
        buttonCallBackList[path] = with(&Editor::removeFile, name);
    }
    // Once for the whole list, after the last row was added.
    UITools::flushScroll(mRootElement, kScroller, false);
}

void Editor::closeLoadScroller() {
    if (!containerLoadMap) return;
    services().ui->remove(containerLoadMap);
    containerLoadMap = nullptr;
    // the rows' actions go with the rows
    const std::string prefix = kRowPrefix;
    auto& table = buttonCallBackList;
    // The table is sorted by path, so the row actions lie side by side: the search starts at the
    // first key not below the prefix and stops at the first that lacks it. Erasing returns the
    // next entry, which keeps the loop valid.
    for (auto it = table.lower_bound(prefix); it != table.end() && it->first.starts_with(prefix);) it = table.erase(it);
    // The bar returns with the text it had; loadMap writes the new name afterwards.
    if (auto bar = mRootElement->getChild("MapName")) bar->setVisible(true);
}

// The current name changes only after the check, so a refused name leaves both the list and the
// current level as they were.
void Editor::loadMap(std::string name) {
    const auto path = levelPath(name, "load");
    if (!path) return;
    currentFileName = name;
    services().files->gameLoadMap(file::stDocuments, *path);
    // closes a list that is shown and never opens one
    closeLoadScroller();
    showMapName(true);
}

// The list is closed and not redrawn. Opening it again reads the folder anew, so the removed
// file's row does not linger.
void Editor::removeFile(std::string name) {
    const auto path = levelPath(name, "delete");
    if (!path) return;
    services().files->tools_removeFile(file::stDocuments, *path);
    closeLoadScroller();
}

} // namespace starbase
