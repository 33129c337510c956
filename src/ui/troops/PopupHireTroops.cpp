/*
 * Runs the popup that hires troops into the starports: a tab per starport, a card per unit type, a
 * production queue and a finish panel. build creates the elements, selects a tab and registers
 * with the callback hub; onDestroy takes the registrations back and drops the elements. Selecting
 * a tab sets currentStarportIndex_, and updateStarportInfo then redraws queue, room and cards for
 * that starport. The room numbers live in info_, filled by checkStarportRoomInfo and read by the
 * cards, so they must be refreshed before the cards are.
 */
#include "ui/troops/PopupHireTroops.h"

#include <algorithm>
#include <cmath>

#include "core/Game.h"
#include "core/ObjectManager.h"
#include "core/base_object.h"
#include "core/objects.h"
#include "core/util.h"
#include "host/BuildingTable.h"
#include "host/GameState.h"
#include "host/GameStateTypes.h"
#include "host/ObjectRecord.h"
#include "host/Player.h"
#include "host/Production.h"
#include "host/RecordResearch.h"
#include "host/UnitTable.h"
#include "ui/objects/ObjectTypes.h"
#include "ui/shop/PopupShopList.h"
#include "ui/tutorial/TutorialPanel.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/IconsManager.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

// Each key names one registration with the hub. build and onDestroy must use the same key, or the
// callback would stay registered after the popup is gone.
const CallbackKey kStartKey{"PopupHireTroops.onProductionStart"};
const CallbackKey kFinishKey{"PopupHireTroops.onProductionFinish"};
const CallbackKey kCompleteKey{"PopupHireTroops.onProductionTroopComplete"};
const CallbackKey kAdvisorKey{"PopupHireTroops.onFinishAdvisor"};

constexpr Vec2 kBodySize{960, 573};
constexpr Vec2 kTabSize{170, 56};
constexpr Vec2 kCardSize{150, 150};
constexpr Vec2 kQueuePanelSize{560, 180};
constexpr Vec2 kFinishPanelSize{360, 180};

UITools::TextStyle small(Vec2 size) { return {.constrainSize = size, .label = "small"}; }

using UITools::setText;

// Does nothing if the path leads to no element.
void setShown(const host::UIElementPtr& root, const std::string& path, bool shown) {
    if (auto el = root->getChildByPath(path)) el->setVisible(shown);
}

// The research building of a unit: the first building of the unit's researcher type.
host::ObjectAPIPtr researcherOf(int unitType) {
    auto& h = game().host;
    return h.doruVizu->getBuildingAtIndex(h.units->getUnitResearcher(unitType, 0), 0);
}

// The unit's researched level: the research building's logic object's record, 1 without the building.
int researchedLevel(int unitType) {
    auto building = researcherOf(unitType);
    if (!building) return 1;
    auto object = objects::getObjectByUID(building->getUID());
    // The host may know the building while its logic object or that object's record is missing;
    // the level falls back to 1 then as well.
    auto record = object ? object->getAPI() : nullptr;
    return record ? record->research().getUnitLevel(unitType) : 1;
}

} // namespace


// Slots count from 1. The result serves as element path, button key and argument of SelectTab, so
// it has to match the name createTabs gives the tab.
std::string PopupHireTroops::tabPath(int slot) { return "Body.Starport_" + std::to_string(slot) + "_TabButton"; }
// Unit types count from 0 but the elements from 1: unit type 0 has its face under Unit_1.
std::string PopupHireTroops::facePath(int unitType) { return "Body.Unit_" + std::to_string(unitType + 1) + ".UnitEnableButton"; }
std::string PopupHireTroops::cancelPath(int item) {
    return std::string(ScrollerPath) + "._container.QueueItem_" + std::to_string(item) + ".CancelButton";
}

// Starports beyond Slots are ignored, as there is no tab or room entry for them.
int PopupHireTroops::starportCount() const { return std::clamp(game().host.player->getStarportsCount(), 0, Slots); }

// Turns a slot counted from 1 into the host's index counted from 0, so slot 1 reads index 0. Slot
// 0 and slots past the last starport give null, which callers must check.
host::ObjectAPIPtr PopupHireTroops::starportAt(int slot) const {
    if (slot < 1 || slot > starportCount()) return nullptr;
    return game().host.player->getStarportAtIndex(slot - 1);
}

void PopupHireTroops::build(Vec2) {
    auto& texts = game().state<Texts>();
    // The texts are kept in the game's state rather than in the popup, so they are looked up once
    // and reused at later openings.
    if (!texts.loaded) {
        texts = {true, UITools::getString("HIRE_TROOPS_SUBHEADER_2"), UITools::getString("TIME_LEFT")};
    }
    // Reads the room of every starport up front; later on, updateStarportRoomInfo refreshes just
    // the selected one.
    for (int n = 1; n <= starportCount(); ++n) checkStarportRoomInfo(n);

    auto body = buildFrame(RootName, Size, UITools::getString("HIRE_TROOPS_HEADER"), {.bodySize = kBodySize});
    ButtonCallback["CloseButton"] = openAction(&PopupHireTroops::onCloseCallback);
    createTabs(body);
    for (int t = 0; t < UnitTypes; ++t) createUnitItem(body, t);
    createQueuePanel(body);
    createFinishPanel(body);
    // Has to come after the tabs, cards and panels are built, because selecting a tab writes into
    // them, including the faces_ that createUnitItem stores.
    selectInitialTab();

    // registered now, so that what the host reports while the screen slides in still shows
    auto& hub = game().state<GUICallbackCenter::State>();
    // Each key is dropped before it is registered, so a registration still held under it is
    // replaced instead of clashing with the new one.
    hub.productionTroopStartCallback.unRegister(kStartKey);
    hub.productionTroopStartCallback.registerCallback(kStartKey, openAction(&PopupHireTroops::onProductionStart));
    hub.productionTroopFinishCallback.unRegister(kFinishKey);
    hub.productionTroopFinishCallback.registerCallback(kFinishKey, openAction(&PopupHireTroops::onProductionFinish));
    hub.productionTroopCompeteCallback.unRegister(kCompleteKey);
    hub.productionTroopCompeteCallback.registerCallback(kCompleteKey, openAction(&PopupHireTroops::onProductionTroopComplete));
    hub.finishAdvisorCallback.unRegister(kAdvisorKey);
    // The hub reports an enum while onFinishAdvisor takes an int, hence the converting lambda.
    hub.finishAdvisorCallback.registerCallback(kAdvisorKey, [finish = openAction(&PopupHireTroops::onFinishAdvisor)](BaseAdvisor::Kind kind) {
        finish(static_cast<int>(kind));
    });
    updateTroopsBars();

    if (TutorialPanel::exists()) {
        // The tutorial panel is held without a parent for now; onShown attaches it to this popup's
        // root.
        TutorialPanel::setParent(nullptr);
        TutorialPanel::nextStep();
    }
}

void PopupHireTroops::createTabs(const host::UIElementPtr& body) {
    const int count = starportCount();
    // Below the limit there is one extra tab for building more. With no starport there are still
    // two tabs, an empty first starport and the extra one; with two starports there are three; at
    // Slots the extra tab is gone.
    const int tabs = count < Slots ? std::max(count, 1) + 1 : Slots;
    for (int n = 1; n <= tabs; ++n) {
        const bool more = n > std::max(count, 1);
        // Tabs are 178 apart, width plus gap, so the third starts at 10 + 2 * 178 = 366.
        const Vec2 at{10 + (n - 1) * (kTabSize.x + 8), 6};
        auto tab = UITools::createButtonWithAddImage(more ? "Starport_New_TabButton" : "Starport_" + std::to_string(n) + "_TabButton",
                                                     "popup_tab_blue.png", 2, kTabSize, {0, 0}, {0, 0}, at);
        auto style = small({kTabSize.x - 10, 26});
        if (more) {
            tab->addChild(UITools::createText("CaptionText", UITools::getString("BUTTON_BUILD_MORE", true), style, 2, {1, 1}, {1, 1}, {0, 0}));
            // This tab opens the shop instead of becoming the selection, so it gets no selection
            // mark, no bar and no slot number.
            ButtonCallback[NewTabPath] = openAction(&PopupHireTroops::onBuildMoreCallback);
        } else {
            addTabMark(tab, "popup_tab_select.png", 1);
            tab->addChild(UITools::createText("CaptionText", UITools::getString("STARPORT_" + std::to_string(n)), style, 2, {1, 0}, {1, 0}, {0, 4}));
            auto barBg = UITools::createImage("BarBg", "popup_tab_bar_bg.png", 2, {1, 2}, {1, 2}, {0, -6});
            barBg->addChild(UITools::createBar("Bar", "popup_tab_bar.png", "", "", BarDirection::LEFT, 0, 1, {140, 10}, {0, 1}, {0, 1}, {0, 0}));
            tab->addChild(barBg);
            // Each callback holds its own copy of the path, so that a click selects the tab it was
            // made for.
            const std::string path = tabPath(n);
            ButtonCallback[path] = [select = openAction(&PopupHireTroops::SelectTab), path] { select(path); };
        }
        body->addChild(tab);
    }
}

// Builds one unit's card with everything it may ever show. Time, price, room and picture are set
// here from the researched level; what depends on the selected starport is left to updateUnitItem.
void PopupHireTroops::createUnitItem(const host::UIElementPtr& body, int t) {
    auto& h = game().host;
    const int level = researchedLevel(t);
    unitLevel_[static_cast<std::size_t>(t)] = level;
    // Five cards to a row: unit type 7 falls in column 2 of row 1, at x = 10 + 2 * 154 = 318 and y
    // = 70 + 154 = 224.
    const Vec2 at{10 + (t % 5) * (kCardSize.x + 4), 70 + (t / 5) * (kCardSize.y + 4)};
    auto card = UITools::createEmptyElement("Unit_" + std::to_string(t + 1), 2, kCardSize, {0, 0}, {0, 0}, at);
    auto face = UITools::createButtonWithAddImage("UnitEnableButton", "popup_unit_bg.png", 1, kCardSize, {1, 1}, {1, 1}, {0, 0});
    // Kept so that updateUnitItem can show or hide the face without searching for it by path.
    faces_[static_cast<std::size_t>(t)] = face;
    card->addChild(face);

    // A level of 0 still uses the level 1 picture.
    const std::string picture = "icon_" + h.units->getUnitName(t) + "_" + std::to_string(std::max(1, level)) + ".png";
    IconsManager::load(IconOwner, picture, IconsManager::IconType::UNIT);
    card->addChild(UITools::createImage("UnitImage", picture, 2, {1, 1}, {1, 1}, {0, 0}));

    auto style = small({70, 24});
    auto timeBanner = UITools::createImage("TimeBanner", "popup_unit_banner.png", 3, {0, 0}, {0, 0}, {4, 4});
    timeBanner->addChild(UITools::createText("TimeText", UITools::getTimeStringWithLetterOnlyMax(h.production->getUnitProductionTime(t, level)),
                                             style, 1, {1, 1}, {1, 1}, {0, 0}));
    card->addChild(timeBanner);
    auto priceBanner = UITools::createImage("PriceBanner", "popup_unit_banner.png", 3, {0, 2}, {0, 2}, {4, -4});
    priceBanner->addChild(UITools::createImage("IconImage", object_types::priceIcon(h.units->getUnitResourceType(t, level)), 1, {0, 1}, {0, 1}, {2, 0}));
    priceBanner->addChild(UITools::createText("CostText", UITools::getNumber(h.units->getUnitResourceCount(t, level)), style, 1, {2, 1}, {2, 1}, {-2, 0}));
    card->addChild(priceBanner);
    auto roomBanner = UITools::createImage("RoomBanner", "popup_unit_banner.png", 3, {2, 2}, {2, 2}, {-4, -4});
    roomBanner->addChild(UITools::createText("Text", std::to_string(h.units->getUnitPlacesCount(t, level)), style, 1, {1, 1}, {1, 1}, {0, 0}));
    card->addChild(roomBanner);
    auto available = UITools::createImage("AvailableBanner", "popup_unit_banner.png", 3, {2, 0}, {2, 0}, {-4, 4});
    available->addChild(UITools::createText("Text", "", style, 1, {1, 1}, {1, 1}, {0, 0}));
    // This banner and the cover below start hidden with empty texts; updateUnitItem fills and
    // shows them once a starport is selected.
    available->setVisible(false);
    card->addChild(available);
    auto cover = UITools::createImage("UnitDisableImage", "popup_unit_disabled.png", 4, {1, 1}, {1, 1}, {0, 0});
    auto coverStyle = small(kCardSize - Vec2{10, 10});
    cover->addChild(UITools::createText("Text", "", coverStyle, 1, {1, 1}, {1, 1}, {0, 0}));
    cover->setVisible(false);
    card->addChild(cover);
    body->addChild(card);
}

void PopupHireTroops::createQueuePanel(const host::UIElementPtr& body) {
    auto panel = UITools::createScaledBg("QueueScaledBg", "popup_txt_bkg_03_blue_%s.png", 2, kQueuePanelSize, {0, 2}, {0, 2}, {10, -10});
    auto style = small({300, 26});
    panel->addChild(UITools::createText("CaptionText", UITools::getString("HIRE_TROOPS_SUBHEADER_1"), style, 1, {0, 0}, {0, 0}, {10, 4}, false));
    auto timeBox = UITools::createScaledBg("TimeInfoScaledBg", "popup_txt_bkg_01_%s.png", 1, {200, 50}, {2, 0}, {2, 0}, {-8, 4});
    UITools::TextStyle timeStyle{.constrainSize = TimeTextSize, .size = TimeTextPoints};
    // The time text, the scroller and the slider container are kept as members for later updates,
    // and onDestroy has to release them.
    timeText_ = UITools::createText("CaptionText", "", timeStyle, 1, {1, 1}, {1, 1}, {0, 0});
    timeBox->addChild(timeText_);
    panel->addChild(timeBox);
    scroller_ = UITools::createScroll("Scroller", ScrollType::HORZ, 0, 1, {StripWindow, StripHeight}, {1, 2}, {1, 2}, {0, -24});
    panel->addChild(scroller_);
    sliderContainer_ = UITools::createEmptyElement("SliderContainer", 1, {StripWindow, 14}, {1, 2}, {1, 2}, {0, -6});
    sliderContainer_->addChild(UITools::createSlider("Slider", SliderType::HORZ, "popup_elem_scroll_knob.png", "popup_elem_scroll_bg.png",
                                                     "", "", 1, {StripWindow, 14}, {1, 1}, {1, 1}, {0, 0}));
    sliderContainer_->setVisible(false);
    panel->addChild(sliderContainer_);
    // Ties the strip's scroller to its slider by path, so both paths must match the elements
    // created above.
    SlideLink[ScrollerPath] = SliderPath;
    // Needs scroller_ to exist already, as it is handed over as the place for the queue items.
    createQueueItems(scroller_);
    body->addChild(panel);
}

// Builds the panel with the room text, the crystal cost and the button that finishes production at
// once. The cost and room texts start empty and are filled by later updates.
void PopupHireTroops::createFinishPanel(const host::UIElementPtr& body) {
    auto panel = UITools::createScaledBg("FinishScaledBg", "popup_txt_bkg_03_blue_%s.png", 2, kFinishPanelSize, {2, 2}, {2, 2}, {-10, -10});
    auto style = small({kFinishPanelSize.x - 20, 30});
    panel->addChild(UITools::createText("RoomInfoText", "", style, 1, {1, 0}, {1, 0}, {0, 8}));
    auto cost = UITools::createEmptyElement("FinishCostAlignCon", 1, {160, 36}, {1, 1}, {1, 1}, {0, -4});
    cost->addChild(UITools::createImage("IconImage", "icon_crystal.png", 1, {0, 1}, {0, 1}, {0, 0}));
    auto costStyle = small({120, 30});
    cost->addChild(UITools::createText("Text", "", costStyle, 1, {2, 1}, {2, 1}, {0, 0}));
    panel->addChild(cost);
    auto button = createCaptionButton("FinishButton", "popup_btn_green.png", "BUTTON_FINISH_NOW", {1, 2}, {1, 2}, {0, -10});
    button->button().setStatePicture(ButtonState::DISABLED, "popup_btn_grey.png", {0, 0}, {1, 1}, UITools::Color::WhiteRGB);
    panel->addChild(button);
    ButtonCallback[FinishButtonPath] = openAction(&PopupHireTroops::forceFinish);
    auto waitStyle = small({kFinishPanelSize.x - 20, 90});
    auto waiting = UITools::createText("WaitingText", "", waitStyle, 1, {1, 2}, {1, 2}, {0, -20});
    // The waiting text covers the same bottom part of the panel as the button, so it starts
    // hidden.
    waiting->setVisible(false);
    panel->addChild(waiting);
    body->addChild(panel);
}

// The selected starport's tab; a starport bought in the shop and not yet placed has no record and
// counts as no selection.
void PopupHireTroops::selectInitialTab() {
    // Slot 1 stays the choice when nothing is selected, the selected object is not a starport, or
    // it matches none of the player's starports.
    int slot = 1;
    // The buffer holds the selection weakly, so the object may be gone by now and lock() then
    // gives null.
    auto selected = UIBuffer::load().BufferGameObjects.SelectedGameObject.lock();
    auto record = selected && selected->isType(ObjectManager::typeId(object_types::StarPort)) ? selected->getAPI() : nullptr;
    if (record) {
        // The selected object does not know its slot, so the slot is found by comparing UIDs.
        const host::Uid uid = record->getUID();
        for (int n = 1; n <= starportCount(); ++n) {
            auto port = starportAt(n);
            if (port && port->getUID() == uid) {
                slot = n;
                break;
            }
        }
    }
    SelectTab(tabPath(slot));
}

// Gives the tutorial panel this popup's root before moving it on, so that its next step is shown
// on top of the popup.
void PopupHireTroops::onShown() {
    if (TutorialPanel::exists()) {
        TutorialPanel::setParent(mRootElement);
        TutorialPanel::nextStep();
    }
    selectInitialTab();
    updateForceFinish();
}

// Turns the path back into a slot by comparing it with every tab's path; a path that matches none
// leaves the current slot as it was. If swapTab declines, nothing is redrawn.
void PopupHireTroops::SelectTab(const std::string& path) {
    if (!swapTab(path)) return;
    for (int n = 1; n <= Slots; ++n)
        if (path == tabPath(n)) currentStarportIndex_ = n;
    updateStarportInfo();
}

// The room is refreshed before the cards because updateUnitItem compares each unit's places with
// the stored room numbers.
void PopupHireTroops::updateStarportInfo() {
    updateQueue();
    updateStarportRoomInfo();
    for (int t = 0; t < UnitTypes; ++t) updateUnitItem(t);
    GUICallbackCenter::onCountersChanged({.resources = GUICallbackCenter::Counter::instant,
                                          .crystals = GUICallbackCenter::Counter::instant});
}

void PopupHireTroops::updateStarportRoomInfo() {
    checkStarportRoomInfo(currentStarportIndex_);
    // With no slot chosen yet, the index is raised to 1 so that the first slot's numbers are
    // shown.
    const auto& room = starportInfo(std::max(currentStarportIndex_, 1));
    setText(mRootElement, RoomTextPath,
            game().state<Texts>().roomInStarport + " " + std::to_string(room.curRoom) + "/" + std::to_string(room.maxRoom));
}

// A slot without a starport (a base without one, opened from the command centre) keeps its empty room.
void PopupHireTroops::checkStarportRoomInfo(int slot) {
    auto port = starportAt(slot);
    if (!port) return;
    auto& h = game().host;
    auto& production = *h.production;
    const int capacity = production.getTotalCapacity(*port);
    const int free = production.getTotalFreeSpace(*port);
    // Units in the queue take up room too, although the host still counts their places as free.
    // With capacity 100, 40 free and five queued units of 2 places each, curRoom becomes 100 - 40
    // + 10 = 70, shown as 70/100.
    int queued = 0;
    const int groups = production.getProductionNumUnitGroups(*port);
    // Places are taken at level 1 here and again in updateUnitItem, so queue and cards measure by
    // the same scale.
    for (int g = 0; g < groups; ++g)
        queued += h.units->getUnitPlacesCount(production.getProductionUnitType(*port, g), 1) * production.getProductionUnitCount(*port, g);
    auto& room = info_[static_cast<std::size_t>(slot - 1)];
    room.maxRoom = capacity;
    room.curRoom = capacity - free + queued;
    // The tutorial moves on only when stored and queued units fill the starport exactly, as with
    // 10 free and 10 queued.
    if (!TutorialPanel::exists() || free - queued != 0) return;
    // Two tutorial steps hang on this, each taken once per flag: the first when the starport is
    // filled, the second when a later check finds it still full with its production done. The else
    // keeps one call from taking both.
    if (!isFreeSpaceEmpty_) {
        isFreeSpaceEmpty_ = true;
        TutorialPanel::nextStep();
    } else if (!production.hasProduction(*port) && !isProductionFinish_) {
        isProductionFinish_ = true;
        TutorialPanel::nextStep();
    }
}

// A starport whose capacity is 0 shows an empty bar.
void PopupHireTroops::updateTroopsBars() {
    auto& production = *game().host.production;
    for (int n = 1; n <= starportCount(); ++n) {
        auto port = starportAt(n);
        if (!port) continue;
        const int capacity = production.getTotalCapacity(*port);
        // Counts stored units only, not the queue: capacity 100 with 40 free passes 60 of 100. A
        // capacity of 0 never reaches wholePercent as the total.
        const double percent = capacity > 0 ? UITools::wholePercent(capacity - production.getTotalFreeSpace(*port), capacity) : 0;
        UITools::setBarProgress(mRootElement, tabPath(n) + ".BarBg.Bar", percent);
    }
}

// Redraws what depends on the selected starport: the count of stored units and whether the unit
// can be hired. The reasons against hiring are tried in a fixed order and the first that applies
// becomes the cover's text; an empty refusal means the unit is available.
void PopupHireTroops::updateUnitItem(int t) {
    auto& h = game().host;
    const std::string card = "Body.Unit_" + std::to_string(t + 1);
    auto port = currentStarport();
    int stored = 0;
    if (port) {
        const int index = h.production->getStoredUnitIndex(*port, t);
        // A negative index means the starport stores none of this unit, which leaves the count at
        // 0.
        if (index >= 0) stored = h.production->getStoredUnitCount(*port, index);
    }
    setShown(mRootElement, card + ".AvailableBanner", stored > 0);
    if (stored > 0) setText(mRootElement, card + ".AvailableBanner.Text", "x" + std::to_string(stored));

    std::string refusal;
    const int researcherType = h.units->getUnitResearcher(t, 0);
    auto researcher = researcherOf(t);
    // Wrapped in a lambda so that the building's name is looked up only for the messages that need
    // it. It uses the type, so it works even when the building does not exist.
    const auto buildName = [&] { return UITools::getString(util::toUpper(h.building->getTypeName(researcherType))); };
    const auto& room = starportInfo(std::max(currentStarportIndex_, 1));
    if (!researcher) {
        refusal = UITools::getFormatedString("NOT_BUILD_RESEARCHER", {{"&buildname", buildName()}});
    } else if (const int need = h.units->getUnitResearcherLevel(t, 0); researcher->getLevel() < need) {
        // The message names the level that is needed: a building at level 2 for a unit that needs
        // 3 reports 3.
        refusal = UITools::getFormatedString("NOT_RESEARCH", {{"&buildname", buildName()}, {"&level", need}});
    } else if (port && game().host.production->isAnyShipUpgrading(*port)) {
        refusal = UITools::getString("UPGRADE_ANY_STARSHIP");
    } else if (room.maxRoom - room.curRoom < h.units->getUnitPlacesCount(t, 1)) {
        // Uses the room with the queue included: 96 of 100 taken leaves 4, so a unit of 5 places
        // is refused.
        refusal = UITools::getString("NOT_ENOUGH_ROOM_IN_STARPORT");
    }
    const bool available = refusal.empty();
    auto& face = faces_[static_cast<std::size_t>(t)];
    // Face and cover are exclusive: an available unit shows its button, any other shows the cover
    // with the reason in its place.
    face->setVisible(available);
    if (available) UITools::untouchButtonWithAddImage(mRootElement, facePath(t));
    setShown(mRootElement, card + ".UnitDisableImage", !available);
    if (!available) setText(mRootElement, card + ".UnitDisableImage.Text", refusal);
}

void PopupHireTroops::onCloseCallback() {
    if (TutorialPanel::exists()) {
        // onShown attached the tutorial panel to this popup's root, so it is detached before the
        // popup closes.
        TutorialPanel::setParent(nullptr);
        TutorialPanel::nextStep();
    }
    close();
}

void PopupHireTroops::onBuildMoreCallback() {
    // The category is written to the shared buffer before the shop list is opened, so that it is
    // in place when the list is built.
    UIBuffer::load().BufferShopType.currentType = UIBuffer::BufferShopTypeRecord::stMilitaryBuildings;
    game().host.pages->showPopupFromScript(PopupShopList::id, ScreenLayer::Popup, true);
}

// Starts at other starports are ignored, since only the selected one's queue and cards are on
// display.
void PopupHireTroops::onProductionStart(host::Uid starport) {
    auto port = currentStarport();
    if (port && port->getUID() == starport) updateStarportInfo();
}

// Whichever starport reports, the redraw waits until none of them has production left; the first
// one still producing ends the check.
void PopupHireTroops::onProductionFinish(host::Uid) {
    auto& production = *game().host.production;
    for (int n = 1; n <= starportCount(); ++n)
        if (auto port = starportAt(n); port && production.hasProduction(*port)) return;
    updateStarportInfo();
}

// The report does not say which starport gained a unit, so the bars of all tabs are refreshed.
void PopupHireTroops::onProductionTroopComplete() { updateTroopsBars(); }

void PopupHireTroops::onFinishAdvisor(int kind) {
    // Only the military advisor's end matters here; for other kinds the queue is left as it is.
    if (kind == BaseAdvisor::atMilitary) updateQueue();
}

bool PopupHireTroops::onButtonClicked(const std::string& path) {
    // The tutorial hears of the click before the button acts, because the action may close this
    // popup.
    if (TutorialPanel::exists()) TutorialPanel::buttonCallback(path);
    // the button table, else the strip's cancel buttons
    return Screen::onButtonClicked(path);
}

bool PopupHireTroops::onCustomPropEvent(const std::string& path, int prop, int code, int value) {
    // Passes on the path of whichever button was touched or released, not just those of unit
    // faces. The event goes to the base class in either case.
    if (prop == UIProp::BUTTON && code == InputEvent::TOUCH) touchUnitItem(path);
    if (prop == UIProp::BUTTON && code == InputEvent::UNTOUCH) untouchUnitItem(path);
    return Screen::onCustomPropEvent(path, prop, code, value);
}

void PopupHireTroops::onUpdate(double dt) {
    // Keeps the timers from working on elements of a popup that is no longer valid.
    if (!mIsValid) return;
    updateProdTime(dt);
    updateAutoAdd(dt);
    if (TutorialPanel::exists()) TutorialPanel::update(dt);
}

void PopupHireTroops::onDestroy() {
    // The strip is emptied first, then the queue items are removed from the host one by one; the
    // validity check passes over those already gone.
    emptyStrip();
    for (auto& item : items_) {
        if (item && item->isValid()) game().host.ui->remove(item);
        item.reset();
    }
    auto& hub = game().state<GUICallbackCenter::State>();
    // Without this the hub would go on holding callbacks for a popup that has been destroyed.
    hub.productionTroopStartCallback.unRegister(kStartKey);
    hub.productionTroopFinishCallback.unRegister(kFinishKey);
    hub.productionTroopCompeteCallback.unRegister(kCompleteKey);
    hub.finishAdvisorCallback.unRegister(kAdvisorKey);
    scroller_.reset();
    sliderContainer_.reset();
    timeText_.reset();
    for (auto& face : faces_) face.reset();
    // The base class comes last, after this class has let go of its own elements.
    Popup::onDestroy();
}

} // namespace starbase
