/*
 * Builds numbered bubble buttons over objects and keeps a table of what a tap on each does.
 * Colour, icon and queue number are chosen when a bubble is created, so a change of stock or queue
 * replaces the matching bubbles instead of editing them. The number forms the button's name and
 * its callback path; it wraps around, so two standing bubbles can share one. For that reason each
 * path also records the serial of its owner, and a leaving bubble clears the path only if it still
 * owns it.
 */
#include "ui/objects/BuildingInfoUI.h"

#include "buildings/mine/base_mine.h"
#include "core/Game.h"
#include "host/Advisors.h"
#include "host/ObjectRecord.h"
#include "host/Player.h"
#include "host/RecordStock.h"
#include "host/RecordUpgrade.h"
#include "host/UIElement.h"
#include "ui/objects/ObjectTypes.h"
#include "uikit/UITools.h"

namespace starbase {

namespace BuildingInfoUI {

namespace {

constexpr int kNumbers = 1000;
constexpr Vec2 kBubbleSize{99, 92};
constexpr double kIconMargin = 30;
constexpr const char* kPathPrefix = "World.BuildingInfoUIContainer.Button_";

State& state() { return game().state<State>(); }

bool hasQueuedUpgrade(BaseObject& o) {
    auto record = o.getAPI();
    return record && record->upgrade().hasQueuedUpgrade();
}

// The object's place in the builder queue from 1; 0 when it is not in it.
int queuePosition(BaseObject& o) {
    auto advisor = game().host.advisors->getBuilderAdvisor();
    const auto uid = o.getUID();
    if (!advisor || !uid) return 0;
    const int count = advisor->getUpgradesInQueueCount();
    for (int i = 0; i < count; ++i)
        if (advisor->getQueuedBuildingUID(i) == *uid) return i + 1;
    return 0;
}

// A queued upgrade comes before the stock, so a mine with one is blue even when the storage is
// full. Otherwise a mine is red once the player's amount reaches the capacity: 500 of 500 is red,
// 499 green.
const char* colourOf(BaseObject& o) {
    if (hasQueuedUpgrade(o)) return "blue";
    if (!object_types::isMine(o.getType())) return "green";
    auto record = o.getAPI();
    const int rt = record ? record->stock().getResourceType() : -1;
    auto& player = *game().host.player;
    return player.getResource(rt) >= player.getResourceCapacity(rt) ? "red" : "green";
}

void forgetCallback(const std::string& path, std::uint64_t owner) {
    auto& s = state();
    auto it = s.callbackOwners.find(path);
    // If mine A holds number 5 and a later mine B takes it over, the path belongs to B. Removing A
    // then stops here, and B's bubble still collects.
    if (it == s.callbackOwners.end() || it->second != owner) return;
    s.callbackOwners.erase(it);
    s.ButtonsCallback.erase(path);
}

// A new bubble takes its number's path over from an older one that still stands; a rebuilt one does not.
host::UIElementPtr createElem(int number, const BaseObjectPtr& object, bool takePath) {
    UITools::ScreenSpaceScope worldSpace(false);
    const bool queued = object->isBuilding() && hasQueuedUpgrade(*object);
    auto button = UITools::createButton("Button_" + std::to_string(number),
                                        std::string("hud_building_btn_info_") + colourOf(*object) + ".png", 1,
                                        kBubbleSize, {1, 2}, {0, 0}, object->getPosForHud());
    const char* icon = "hud_notif_bkg.png";
    if (queued) icon = "icon_qeueu.png";
    else if (object->isBuilding() && object_types::isMine(object->getType()))
        icon = object_types::smallIcon(object_types::resourceOf(object->getType()));
    auto image = UITools::createImage("Icon", icon, 3, {1, 1}, {1, 1}, {0, 0});
    button->addChild(image);
    if (queued) {
        // A queued bubble only informs, so it is disabled even over a mine, for which a callback
        // is still stored below.
        UITools::setDisabled(button, true, false);
        const Vec2 size = image->getSize();
        const double width = kBubbleSize.x - kIconMargin;
        // The width becomes 99 - 30 = 69 and the height follows the picture's proportions: 100 by
        // 50 gives 69 by 34.5. A picture of width 0 becomes a 69 px square, which avoids dividing
        // by zero.
        image->setSize({width, size.x > 0 ? size.y * width / size.x : width});
        UITools::TextStyle style;
        style.label = "small";
        style.sizeCorrect = 0;
        style.constrainSize = Vec2{50, 50};
        button->addChild(UITools::createText("Text", std::to_string(queuePosition(*object)), style, 4, {1, 1}, {1, 1},
                                             {18, -1}));
    } else {
        // Other icons are square, with a side of 92 - 30 = 62.
        const double side = kBubbleSize.y - kIconMargin;
        image->setSize({side, side});
    }
    auto& s = state();
    const std::string path = kPathPrefix + std::to_string(number);
    // The count is tested first because operator[] would insert an owner for a free path.
    const bool heldByAnother = s.callbackOwners.count(path) && s.callbackOwners[path] != object->getSerial();
    if (object_types::isMine(object->getType()) && (takePath || !heldByAnother)) {
        // The table holds the mine weakly, so a stored callback does not keep it alive, and a tap
        // after it is gone does nothing.
        std::weak_ptr<BaseObject> mine = object;
        s.ButtonsCallback[path] = [mine] {
            if (auto m = mine.lock()) takeResources(*m);
        };
        s.callbackOwners[path] = object->getSerial();
    }
    return button;
}

// The bubble goes and a new one takes its place with the same number.
void rebuild(WorldOverlay::KeyedTable<Entry>::Row& row) {
    auto object = row.object.lock();
    if (!object) return;
    WorldOverlay::removeElement(row.entry.elem);
    // The old claim is dropped before createElem stores a fresh one. If another bubble has taken
    // the path, this leaves it alone, and the false below keeps createElem from taking it back.
    forgetCallback(kPathPrefix + std::to_string(row.entry.index), row.serial);
    row.entry.elem = createElem(row.entry.index, object, false);
    state().mElem->addChild(row.entry.elem);
}

void rebuildWhere(bool queued) {
    auto& s = state();
    if (!s.isLive()) return;
    // Objects that no longer exist are skipped; their rows stay as they are.
    s.mArrayIndex.walk([queued](WorldOverlay::KeyedTable<Entry>::Row& row) {
        auto object = row.object.lock();
        if (object && hasQueuedUpgrade(*object) == queued) rebuild(row);
    });
}

} // namespace

void create() {
    WorldOverlay::start(state(), "BuildingInfoUIContainer", -4040);
}

host::UIElementPtr getElem() { return state().mElem; }
const ButtonTable& getButtonsCallback() { return state().ButtonsCallback; }

void add(const BaseObjectPtr& object) {
    auto& s = state();
    if (!s.isLive() || !object) return;
    // Removing first also clears the callback under the old number, since the new bubble gets a
    // different path.
    remove(*object);
    const int number = s.mGlobalIndex;
    auto elem = createElem(number, object, true);
    s.mElem->addChild(elem);
    s.mArrayIndex.put(object, {elem, number});
    // The number after 999 is 0, whether or not the old bubble 0 is still standing.
    s.mGlobalIndex = (s.mGlobalIndex + 1) % kNumbers;
}

void remove(BaseObject& object) {
    // The entry is taken out rather than just dropped, because its element and its number are
    // still needed for the two steps below.
    auto entry = state().mArrayIndex.take(object);
    if (!entry) return;
    WorldOverlay::removeElement(entry->elem);
    forgetCallback(kPathPrefix + std::to_string(entry->index), object.getSerial());
}

bool isExist(BaseObject& object) { return state().mArrayIndex.contains(object); }

void onChangePosition(BaseObject& object) {
    if (auto* entry = state().mArrayIndex.find(object)) entry->elem->setPosition(object.getPosForHud(), true);
}

void updateAfterChangeResources() { rebuildWhere(false); }

void updateAfterChangeUpgradingQueue() { rebuildWhere(true); }

void takeResources(BaseObject& mine) {
    // An object that is not a BaseMine is ignored.
    if (auto* m = dynamic_cast<BaseMine*>(&mine)) m->takeResources();
}

} // namespace BuildingInfoUI

} // namespace starbase
