/*
 * Puts a progress plate over an object at work and keeps it current. add makes the plate and
 * stores it in the table under its object; update walks that table and hands each object still
 * there to updateElem, which takes a fresh reading and either redraws the plate or removes it.
 * Codes below 100 are measured on the building and stay until remove is called or the object is
 * gone, while training, starship and research plates ask the record and end by themselves. create
 * must run first, since add and update do nothing until the overlay is live.
 */
#include "ui/objects/BuildingProgressUI.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "buildings/base_building.h"
#include "core/Game.h"
#include "host/ObjectRecord.h"
#include "host/Production.h"
#include "host/RecordResearch.h"
#include "host/RecordUpgrade.h"
#include "host/UIElement.h"
#include "ui/objects/BuildingBaseUI.h"
#include "ui/objects/BuildingHealthUI.h"
#include "ui/objects/BuildingInfoUI.h"
#include "ui/objects/ObjectBaseUI.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/UITools.h"

namespace starbase {

namespace BuildingProgressUI {

namespace {

constexpr Vec2 kPlateSize{201, 67};
constexpr Vec2 kIconBgSize{67, 67};
constexpr double kIconInset = 6;
// The plate steps down under a health bar.
constexpr Vec2 kUnderHealthBar{0, 43};

State& state() { return game().state<State>(); }

const char* iconOf(int code) {
    switch (code) {
    case Code::troopTraining: return "event_troops_ready.png";
    case Code::starship: return "icon_starships.png";
    case Code::research: return "event_troops_upgrade.png";
    default: return nullptr;
    }
}

// Fills the plate, bar and text pointers of e and returns the holder, which the caller stores as
// e.elem. The holder carries the world position and the plate sits inside it, so the plate can
// step down without the object's position being worked out again.
host::UIElementPtr createElem(BaseObject& object, int code, Entry& e) {
    UITools::ScreenSpaceScope worldSpace(false);
    auto holder = UITools::createEmptyElement("ProcessContainer", 1, kPlateSize, {1, 2}, {0, 0}, object.getPosForHud());
    e.plate = UITools::createImage("ProcessImage", "hud_building_process_bg.png", 2, {1, 2}, {1, 2}, {0, 0});
    e.plate->setSize(kPlateSize);
    e.bar = UITools::createBar("Bar", "hud_building_process_bar.png", "", "", BarDirection::LEFT, 0, 1, {197, 29},
                               {1, 0}, {1, 0}, {0, 2});
    e.bar->bar().setColor(UITools::getColor(0, 168, 255));
    e.plate->addChild(e.bar);
    UITools::TextStyle style;
    style.label = "middle";
    style.sizeCorrect = 0;
    style.constrainSize = kPlateSize;
    e.timeText = UITools::createText("TimeText", "0", style, 3, {1, 2}, {1, 2}, {0, 4});
    e.plate->addChild(e.timeText);
    if (code >= Code::troopTraining) {
        auto iconBg = UITools::createImage("IconBgImage", "hud_building_process_icon_bg.png", 1, {2, 1}, {0, 1}, {-1, 0});
        iconBg->setSize(kIconBgSize);
        const Vec2 iconSize = kIconBgSize - Vec2(kIconInset, kIconInset);
        // a code no work has gets an empty box
        auto icon = iconOf(code) ? UITools::createImage("IconImage", iconOf(code), 1, {1, 1}, {1, 1}, {0, 0})
                                 : UITools::createEmptyElement("IconImage", 1, iconSize, {1, 1}, {1, 1}, {0, 0});
        icon->setSize(iconSize);
        iconBg->addChild(icon);
        e.plate->addChild(iconBg);
    }
    holder->addChild(e.plate);
    return holder;
}

// Work of code 100 or more started or ended on the selected object: its widgets show it.
void refreshSelection(BaseObject& object) {
    // A plate over an object that isn't selected changes nothing in the selection's widgets. The
    // action bar is rebuilt only with CurrentPopupIndex at 0, while the building widgets are shown
    // again either way.
    if (!WorldOverlay::isSelected(object)) return;
    if (game().state<PopupAnimManager::State>().CurrentPopupIndex == 0) ObjectBaseUI::show();
    if (object.isBuilding()) BuildingBaseUI::show();
}

struct Reading {
    double value = 0;   // percent done
    double seconds = 0; // left
};

// What the plate shows now; none when its work is over.
std::optional<Reading> readingOf(BaseObject& object, int code) {
    // Building codes give a reading in every case, so updateElem never ends such a plate. With 200
    // seconds in total and 50 left, the bar is measured as 150 of 200.
    if (code < Code::troopTraining) {
        auto* b = dynamic_cast<BaseBuilding*>(&object);
        const auto [left, total] = b ? b->getWorkTimeLeftAndTotal() : std::pair<double, double>{0, 0};
        // no work time to measure by (its end is on its way): the bar stands full
        return Reading{total > 0 ? UITools::wholePercent(total - left, total) : 100, left};
    }
    auto record = object.getAPI();
    switch (code) {
    case Code::troopTraining:
        if (!record || !game().host.production->hasProduction(*record)) return std::nullopt;
        return Reading{game().host.production->getProductionCurrentUnitPercent(*record),
                       game().host.production->getProductionCurrentUnitRemainedTime(*record)};
    case Code::starship:
        if (!record || !game().host.production->isAnyShipUpgrading(*record)) return std::nullopt;
        return Reading{game().host.production->getAnyShipUpgradePercent(*record), game().host.production->getAnyShipUpgradeRemainedTime(*record)};
    case Code::research:
        if (!record || !record->research().isUnitUpgrading()) return std::nullopt;
        return Reading{record->research().getUnitUpgradePercent(), record->research().getUnitUpgradeRemainedTime()};
    default: return Reading{0, 0};
    }
}

} // namespace

void create() {
    WorldOverlay::start(state(), "BuildingProgressUIContainer", -4050);
}

host::UIElementPtr getElem() { return state().mElem; }

void add(const BaseObjectPtr& object, int code) {
    auto& s = state();
    if (!s.isLive() || !object) return;
    // A second add for the same object keeps the plate and its first code, and goes on to the
    // refresh and redraw below.
    if (!s.mArrayIndex.contains(*object)) {
        auto record = object->getAPI();
        if (object->isBuilding() && record && record->upgrade().hasQueuedUpgrade()) {
            BuildingInfoUI::add(object);
            return;
        }
        Entry e;
        e.state = code;
        e.elem = createElem(*object, code, e);
        s.mElem->addChild(e.elem);
        s.mArrayIndex.put(object, std::move(e));
    }
    if (code >= Code::troopTraining) refreshSelection(*object);
    updateElem(*object);
}

void remove(BaseObject& object) {
    // The entry leaves the table before the selection is refreshed, so widgets that ask isExist
    // meanwhile already get false.
    auto entry = state().mArrayIndex.take(object);
    if (!entry) return;
    WorldOverlay::removeElement(entry->elem);
    if (entry->state >= Code::troopTraining) refreshSelection(object);
}

bool isExist(BaseObject& object) { return state().mArrayIndex.contains(object); }

void onChangePosition(BaseObject& object) {
    if (auto* entry = state().mArrayIndex.find(object)) entry->elem->setPosition(object.getPosForHud(), true);
}

void update(double) {
    auto& s = state();
    if (!s.isLive()) return;
    // Rows can leave the table during this walk: a gone object is dropped here, and updateElem may
    // remove a plate whose work is over. The row is dropped by serial because the object itself
    // may no longer exist to be looked up with.
    s.mArrayIndex.walk([](WorldOverlay::KeyedTable<Entry>::Row& row) {
        auto object = row.object.lock();
        if (WorldOverlay::isGone(object)) {
            state().mArrayIndex.drop(row.serial);
            return;
        }
        updateElem(*object);
    });
}

void updateContent(BaseObject& object) {
    if (state().isLive()) updateElem(object);
}

void updateElem(BaseObject& object) {
    Entry* entry = state().mArrayIndex.find(object);
    if (!entry) return;
    entry->plate->setPosition(BuildingHealthUI::isExist(object) ? kUnderHealthBar : Vec2{}, true);
    const auto reading = readingOf(object, entry->state);
    // remove takes the entry out of the table, so entry must not be used after it; hence the
    // return.
    if (!reading) {
        remove(object);
        return;
    }
    entry->bar->bar().setProgress(reading->value);
    // the text is made again only when the whole second it shows changes
    const long long second = reading->seconds > 0 ? static_cast<long long>(std::floor(reading->seconds)) : 0;
    // Seconds below zero count as 0. From 59.8 to 59.1 the second stays 59 and the text is left
    // alone; at 58.9 it becomes 58 and is rewritten. shownSecond starts at -1, so the first call
    // writes the text even with nothing left.
    if (second == entry->shownSecond) return;
    entry->shownSecond = second;
    entry->timeText->text().change(UITools::getTimeStringWithLetter(reading->seconds));
}

} // namespace BuildingProgressUI

} // namespace starbase
