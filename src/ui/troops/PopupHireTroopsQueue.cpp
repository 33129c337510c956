// The production side of the hire troops screen: the strip of the selected starport's queue, adding a
// unit by a card (a tap adds one, a hold repeats), the refusals, and the cancel of one unit.

#include <algorithm>
#include <string>

#include "core/Game.h"
#include "host/Advisors.h"
#include "host/ObjectRecord.h"
#include "host/Player.h"
#include "host/Production.h"
#include "host/UnitTable.h"
#include "ui/objects/ObjectBaseFunction.h"
#include "ui/troops/PopupHireTroops.h"
#include "uikit/IconsManager.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

constexpr Vec2 kItemSize{PopupHireTroops::ItemStep, PopupHireTroops::StripHeight};
// frame times add up in binary fractions: a period is reached within a hair of it
constexpr double kSlack = 1e-9;

// Asked afresh on each call. In this mode an item is labelled with units left and units ordered.
bool buildsIndefinitely() { return game().host.advisors->getMilitaryAdvisor()->isBuildIndefinitely(); }

} // namespace

// The ten items are made once and kept in items_; updateItem hangs them into the strip, so a
// rebuild only relabels them. Their names count from 1, while items_ counts from 0.
void PopupHireTroops::createQueueItems(const host::UIElementPtr&) {
    auto style = UITools::TextStyle{.constrainSize = Vec2{80, 24}, .label = "small"};
    for (int k = 1; k <= QueueItems; ++k) {
        auto item = UITools::createEmptyElement("QueueItem_" + std::to_string(k), 1, kItemSize, {0, 0}, {0, 0}, {0, 0});
        item->addChild(UITools::createImage("Image", "", 1, {1, 1}, {1, 1}, {0, 0}));
        item->addChild(UITools::createText("CntText", "", style, 2, {0, 2}, {0, 2}, {6, -4}, false));
        auto badge = UITools::createImage("TimeImage", "icon_time.png", 2, {1, 0}, {1, 0}, {0, 2});
        badge->addChild(UITools::createText("TimeText", "", style, 1, {1, 1}, {1, 1}, {0, 0}));
        item->addChild(badge);
        item->addChild(createTextButton("CancelButton", "popup_btn_cancel_small.png", "x", {2, 0}, {2, 0}, {-2, 2}));
        items_[static_cast<std::size_t>(k - 1)] = item;
    }
}

// Takes out just the first itemCnt_ items, so itemCnt_ must still hold the old count here. The
// elements live on in items_. The callbacks go too, since a place may show another unit type next
// time.
void PopupHireTroops::emptyStrip() {
    if (scroller_ && scroller_->isValid())
        for (int k = 0; k < itemCnt_; ++k) scroller_->scroller().remove(items_[static_cast<std::size_t>(k)]);
    itemCnt_ = 0;
    ItemCallback.clear();
}

// Rebuilt from the host: linear in the groups, and no element is made.
void PopupHireTroops::updateQueue() {
    const int before = itemCnt_;
    auto& strip = scroller_->scroller();
    // Read before the strip is emptied, so that the old place can be put back once it is refilled.
    const double percent = strip.getScrollPercent();
    const Vec2 position = strip.getScrollPosition();
    emptyStrip();
    updateForceFinish();
    // The index starts at 0, before a tab is chosen; this keeps the array index from becoming -1.
    const int slot = std::max(currentStarportIndex_, 1);
    auto& info = info_[static_cast<std::size_t>(slot - 1)];
    info.queueCount = 0;
    auto port = currentStarport();
    auto& production = *game().host.production;
    if (!port || !production.hasProduction(*port)) {
        updateTime();
        sliderContainer_->setVisible(false);
        return;
    }
    const bool hold = isAnotherStarportInProduction();
    const bool indefinitely = buildsIndefinitely();
    int added = 0;
    // newest first; past ten groups the strip shows the ten newest
    for (int g = production.getProductionNumUnitGroups(*port) - 1; g >= 0 && info.queueCount < QueueItems; --g) {
        const int cnt = production.getProductionUnitCount(*port, g);
        // A group of 5 with none left is skipped in the normal mode and shown as 0/5 when building
        // indefinitely.
        if (cnt <= 0 && !indefinitely) continue;
        auto& entry = info.queue[static_cast<std::size_t>(info.queueCount++)];
        entry = {production.getProductionUnitType(*port, g), cnt, production.getProductionUnitCountMax(*port, g)};
        updateItem(info.queueCount, hold);
        if (entry.id == typeNewAddUnit_) added = info.queueCount;
    }
    // Set before updateTime, which searches the first itemCnt_ entries for the unit in training.
    // That call must also follow updateItem, which hides the badge it may show.
    itemCnt_ = info.queueCount;
    updateTime();

    if (itemCnt_ == 0) {
        sliderContainer_->setVisible(false);
    } else {
        strip.flushAndArrange(0);
        // Three items make the strip 294 wide; five would make 490 and are cut to 488.
        scroller_->setSize({std::min(itemCnt_ * ItemStep, StripWindow), StripHeight});
        strip.flush();
        if (itemCnt_ <= ShownWithoutSlider) {
            strip.setScrollPercent(100);
            sliderContainer_->setVisible(false);
        } else {
            sliderContainer_->setVisible(true);
            // The newest group stands first, so a strip that grew goes back to its start.
            if (itemCnt_ > before) {
                strip.setScrollPercent(0);
            } else if (typeNewAddUnit_ < 0) {
                strip.setScrollPercent(percent);
            } else {
                // the added type's item is brought into view
                const double target = ItemStep * added;
                // The target is the item's right edge. For the seventh item it is 686: with the
                // strip at 0 that is past 500, so the strip moves to 586, just before the item's
                // left edge at 588.
                if (target < position.x + 100 || target > position.x + 500)
                    strip.setScrollPosition({target - 100, position.y});
                else
                    strip.setScrollPosition(position);
            }
        }
    }
    // Cleared so that a later rebuild, after a cancel for example, does not jump to this type
    // again.
    typeNewAddUnit_ = -1;
}

void PopupHireTroops::updateItem(int k, bool hold) {
    const auto& entry = info_[static_cast<std::size_t>(std::max(currentStarportIndex_, 1) - 1)].queue[static_cast<std::size_t>(k - 1)];
    auto& item = items_[static_cast<std::size_t>(k - 1)];
    scroller_->scroller().add(item);
    const bool indefinitely = buildsIndefinitely();
    item->getChild("CntText")->text().change(indefinitely ? std::to_string(entry.cnt) + "/" + std::to_string(entry.cntMax)
                                                          : std::to_string(entry.cnt));
    // Clamped because the type comes from the host and the array holds ten levels.
    const int level = unitLevel_[static_cast<std::size_t>(std::clamp(entry.id, 0, UnitTypes - 1))];
    const std::string picture = "icon_" + game().host.units->getUnitName(entry.id) + "_" + std::to_string(level) + ".png";
    IconsManager::load(IconOwner, picture, IconsManager::IconType::UNIT);
    item->getChild("Image")->image().setMaterial(picture, false);
    auto badge = item->getChild("TimeImage");
    if (hold) {
        badge->image().setMaterial("icon_sand_glass.png", false);
        badge->getChild("TimeText")->text().change(UITools::getString("PRODUCTION_UNIT_HOLD"));
        badge->setVisible(true);
    } else {
        badge->image().setMaterial("icon_time.png", false);
        badge->setVisible(false); // the countdown shows the badge of the unit in training
    }
    // The type is captured by value, as the queue entry is overwritten at the next rebuild.
    ItemCallback[cancelPath(k)] = [remove = action(&PopupHireTroops::removeUnit), type = entry.id] { remove(type); };
}

// Searches from the newest group, the order the strip shows, and stops at the first of this type.
// A count of 0 there, or no such group, sends nothing to the host.
void PopupHireTroops::removeUnit(int unitType) {
    auto port = currentStarport();
    if (!port) return;
    auto& production = *game().host.production;
    int count = 0;
    for (int g = production.getProductionNumUnitGroups(*port) - 1; g >= 0; --g) {
        if (production.getProductionUnitType(*port, g) != unitType) continue;
        count = production.getProductionUnitCount(*port, g);
        break;
    }
    if (count <= 0) return;
    production.removeUnitFromProduction(*port, unitType, 1);
    updateStarportInfo();
}

// The host's check comes first; the price is looked up only to explain a refusal, and a refusal
// for another reason shows nothing. unitType must be 0 to 9, since it indexes unitLevel_
// unchecked.
void PopupHireTroops::addUnit(int unitType) {
    auto& h = game().host;
    auto port = currentStarport();
    if (port && h.production->canAddUnitToProduction(*port, unitType, 1)) {
        h.production->addUnitToProduction(*port, unitType, 1);
        // Set before the refresh, because updateQueue reads it to bring the item into view.
        typeNewAddUnit_ = unitType;
        updateStarportInfo();
        return;
    }
    // A refusal ends the hold, or it would be repeated every period.
    isTouchUnitItem_ = false;
    if (!port) return;
    const int level = unitLevel_[static_cast<std::size_t>(unitType)];
    const int resource = h.units->getUnitResourceType(unitType, level);
    const int price = h.units->getUnitResourceCount(unitType, level);
    const int stock = h.player->getResource(resource);
    if (stock < price)
        ObjectBaseFunction::showNoResources(resource + 1, static_cast<long long>(price) - stock,
                                            UIBuffer::BufferNoResourcesConst::actTypeHireUnits);
}

// Only arms the hold; updateAutoAdd does the adding. A card whose face is hidden starts nothing.
void PopupHireTroops::touchUnitItem(const std::string& path) {
    for (int t = 0; t < UnitTypes; ++t) {
        const auto& face = faces_[static_cast<std::size_t>(t)];
        if (!face || path != facePath(t)) continue;
        if (!face->isVisible()) return;
        isTouchUnitItem_ = true;
        autoAddUnitId_ = t;
        autoAddTimer_ = 0;
        autoAddTimeFlag_ = FirstPeriod;
        autoAddTimeCouner_ = FirstPeriod; // the first unit comes at the next frame
        return;
    }
}

void PopupHireTroops::untouchUnitItem(const std::string& path) {
    for (int t = 0; t < UnitTypes; ++t) {
        if (path != facePath(t)) continue;
        isTouchUnitItem_ = false;
        autoAddUnitId_ = -1;
        return;
    }
}

// The counter restarts at 0 after each unit, so one long frame adds one unit and leaves no
// backlog. With frames of 0.05 s, units come at frames 1, 6, 11 and so on to 41, then at every
// second frame, because the held time reaches 2 s at frame 40.
void PopupHireTroops::updateAutoAdd(double dt) {
    if (!isTouchUnitItem_ || autoAddUnitId_ < 0) return;
    autoAddTimeCouner_ += dt;
    if (autoAddTimeCouner_ + kSlack >= autoAddTimeFlag_) {
        autoAddTimeCouner_ = 0;
        const int unit = autoAddUnitId_;
        addUnit(unit);
        // a unit that became unavailable (the starport is full) ends the hold
        if (!faces_[static_cast<std::size_t>(unit)]->isVisible()) {
            isTouchUnitItem_ = false;
            autoAddUnitId_ = -1;
        }
        if (!isTouchUnitItem_) return;
    }
    // True for the period of 0.25 and false for 0.1, so the held time is no longer counted once
    // the pace is fast.
    if (autoAddTimeFlag_ > 0.2) {
        autoAddTimer_ += dt;
        if (autoAddTimer_ + kSlack >= FastAfter) autoAddTimeFlag_ = FastPeriod;
    }
}

} // namespace starbase
