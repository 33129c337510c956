/*
 * Keeps the icon buttons of one scroller, each entry stored under the full path its button will
 * have. Entries are registered with addToBuildList first; createElements then turns them into
 * buttons, and callback finds the entry again from the path it is given. removeElements takes the
 * buttons away but keeps the entries, so they can be created again.
 */
#include "ui/editor/ScrollerList.h"

#include <algorithm>
#include <vector>

#include "core/Game.h"
#include "core/log.h"
#include "core/util.h"
#include "host/UIElement.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {
constexpr Vec2 kButtonSize{116, 72};
constexpr double kIconBox = 128;
constexpr double kButtonGap = 5;
} // namespace

ScrollerList::ScrollerList(const std::string& scrollerPath, const std::string& folderIcon)
    : key(scrollerPath), buttonKey(scrollerPath + "._container.Button_"), listIcon(folderIcon) {}

void ScrollerList::addToBuildList(int id, const std::string& icon, std::function<void()> action) {
    // The key must equal the path that createElements produces from "Button_" and the id.
    list[buttonKey + std::to_string(id)] = Entry{id, icon, std::move(action)};
    ++listSize;
}

void ScrollerList::createElements(const host::UIElementPtr& root) const {
    // The host lays the row out in the order of adding: id order.
    std::vector<const Entry*> entries;
    entries.reserve(list.size());
    for (const auto& [path, entry] : list) entries.push_back(&entry);
    // Sorted by number because by path text Button_10 would come before Button_2.
    std::sort(entries.begin(), entries.end(), [](const Entry* a, const Entry* b) { return a->_id < b->_id; });
    // The layer falls as the id rises: with three entries, ids 1 and 2 get layers 2 and 1.
    for (const Entry* e : entries)
        UITools::addScrollElem(root, key, createObjectButton("Button_" + std::to_string(e->_id), listSize - e->_id, e->_path));
    UITools::flushScroll(root, key, true, kButtonGap);
}

void ScrollerList::removeElements(const host::UIElementPtr& root) const {
    if (!root) return;
    // A button that was not created, or is already gone, is passed over.
    for (const auto& [path, entry] : list)
        if (auto button = root->getChildByPath(path)) game().host.ui->remove(button);
}

void ScrollerList::callback(const std::string& path) const {
    auto entry = list.find(path);
    if (entry == list.end()) return;
    // A copy: placing may reopen the page, and this list with it.
    if (auto run = entry->second._callback) run();
}

host::UIElementPtr createObjectButtonExt(const std::string& name, int layer, const std::string& icon, Vec2 anchor,
                                         Vec2 align, Vec2 position) {
    auto button = UITools::createButtonWithAddImage(name, "popup_elem_switcher_on.png", layer, kButtonSize, anchor,
                                                    align, position);
    auto image = UITools::createImage("Icon", icon, 6, {1, 1}, {1, 1}, {0, 0});
    if (!image) throw ScriptError(util::format("createObjectButtonExt: no image for '%s'", {icon}));
    // Both sides must be above zero before the divisions below; a picture without a size ends in
    // an error that names the icon.
    Vec2 size = image->getSize();
    if (!(size.x > 0) || !(size.y > 0))
        throw ScriptError(util::format("createObjectButtonExt: no picture '%s'", {icon}));
    // Fitted into the box with its proportions: by width first, then by height; a small one stays.
    if (size.x > kIconBox) size = {kIconBox, size.y * kIconBox / size.x};
    // A picture of 200 by 400 becomes 128 by 256 from the width, then 64 by 128 here.
    if (size.y > kIconBox) size = {size.x * kIconBox / size.y, kIconBox};
    image->setSize(size);
    button->addChild(image);
    return button;
}

host::UIElementPtr createObjectButton(const std::string& name, int layer, const std::string& icon) {
    return createObjectButtonExt(name, layer, icon, {0, 0}, {0, 0}, {0, 0});
}

} // namespace starbase
