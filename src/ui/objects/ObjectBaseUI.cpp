/*
 * Runs the action bar: the buttons and banners for the selected object. show reads the selection
 * from UIBuffer, and buildRow turns the building's button kinds into buttons, each with a
 * ButtonsCallback entry keyed by screen path, which runButton looks up later. update refreshes
 * prices and collect buttons about once a second and moves the running animation on with every
 * call. Showing and hiding go through the same three phases in opposite order. The module
 * functions at the end pass calls to the one bar held by Owner; before create and after destroy
 * there is none, and such calls do nothing.
 */
#include "ui/objects/ObjectBaseUI.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "buildings/base_building.h"
#include "buildings/mine/base_mine.h"
#include "core/Game.h"
#include "host/BuildingTable.h"
#include "host/GameStateTypes.h"
#include "host/MineBoostHelper.h"
#include "host/ObjectRecord.h"
#include "host/Player.h"
#include "host/Production.h"
#include "host/RecordRemoval.h"
#include "host/RecordResearch.h"
#include "host/RecordStock.h"
#include "host/RecordUpgrade.h"
#include "host/UIElement.h"
#include "ui/objects/ObjectTypes.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace ObjectBaseUI {

namespace {

// Buildings name their buttons by the first field, and indexOf matches it here. The position in
// this list also picks the caption, since captions_ is filled in the same order. The colour
// becomes part of a picture file name, and a null icon adds none from this table; collect gets its
// mine's resource icon instead.
const std::vector<ButtonKind> kButtonType = {
    {"info", "blue", "hud_icon_info.png", "INFO", openPopupWithPath},
    {"upgrade", "green", "hud_icon_upgrade.png", "UPGRADE", openUpgradePopupWithPath},
    {"research", "blue", "hud_icon_research.png", "RESEARCH", openPopupWithPath},
    {"boost", "green", "hud_icon_boost.png", "BOOST", boostAction},
    {"hire_advisors", "blue", "hud_icon_hire_advisor.png", "HIRE_ADVISORS_HEADER", openPopupWithPath},
    {"hire_troops", "blue", "hud_icon_troops_hire.png", "HIRE_TROOPS_HEADER", openPopupWithPath},
    {"finish_now", "green", "hud_icon_finish.png", "BUTTON_FINISH_NOW", finishNowAction},
    {"starships", "blue", "hud_icon_starship.png", "STARSHIPS_INFO_HEADER", openPopupWithPath},
    {"load_troops", "blue", "hud_icon_troops_load.png", "BUTTON_LOAD_TROOPS", noAction},
    {"troops", "blue", "hud_icon_troops_upgrade.png", "TROOPS", noAction},
    {"select_row", "blue", "hud_icon_wall_row.png", "BUTTON_SELECT_WALL_ROW", selectRow},
    {"remove", "green", "hud_icon_remove.png", "BUTTON_REMOVE", removeGarbage},
    {"cancel", "red", "hud_icon_cancel.png", "BUTTON_CANCEL", cancelActionRequest},
    {"extend", "blue", nullptr, "BUTTON_EXTEND", wallExtend},
    {"sell", "green", nullptr, "BUTTON_SELL", sellDecoration},
    {"collect", "green", nullptr, "BUTTON_COLLECT", collectResources},
};

// Start of the keys in ButtonsCallback. It repeats element names given in the constructor and in
// makeButton, so renaming one of those needs the same change here.
constexpr const char* kButtonPath = "Screen.ObjectBaseUIContainer.ButtonsContainer.Wall_";
constexpr const char* kGreyPicture = "hud_object_btn_gray.png";
constexpr const char* kRedPicture = "hud_object_btn_red.png";
constexpr const char* kGreenPicture = "hud_object_btn_green.png";
constexpr const char* kCrystal = "icon_crystal.png";
constexpr const char* kNoPrice = "icon_vs.png";
constexpr const char* kFallbackPrice = "9999"; // written as it stands, without a separator

constexpr Vec2 kBarSize{650, 120};
constexpr Vec2 kButtonSize{115, 117};
constexpr double kButtonStep = 120; // 5 between buttons
constexpr double kPanelRest = -31;
constexpr double kPanelTravel = 50;
constexpr double kButtonTravel = 120;
constexpr double kPanelTime = 0.1;  // panelTimeFlag
constexpr double kButtonTime = 0.2; // buttonTimeFlag
constexpr double kBannerTime = 0.1; // bannerTimeFlag
constexpr double kRefreshPeriod = 1;
constexpr double kEmptyIconAlpha = 0.4;

// The bar of the page that built it; the toolkit's slot sees it while it lives.
struct Owner {
    std::shared_ptr<ActionBar> bar;
};
Owner& owner() { return game().state<Owner>(); }

UIBuffer::State& buffer() { return game().state<UIBuffer::State>(); }

int indexOf(std::string_view kind) {
    for (std::size_t i = 0; i < kButtonType.size(); ++i)
        if (kind == kButtonType[i].name) return static_cast<int>(i);
    return -1;
}

int levelOf(BaseObject& o) {
    auto* b = dynamic_cast<BaseBuilding*>(&o);
    return b ? b->getLevel() : -1;
}

std::vector<std::string> hudButtonsOf(BaseObject& o) {
    auto* b = dynamic_cast<BaseBuilding*>(&o);
    return b ? b->getHudButtons() : std::vector<std::string>{};
}

std::string picture(const char* colour) { return std::string("hud_object_btn_") + colour + ".png"; }

UITools::TextStyle sized(double size, Vec2 box = {0, 0}) {
    UITools::TextStyle s;
    s.size = size;
    s.constrainSize = box;
    return s;
}

// refreshed marks a price that can change while the bar is up; makeButton puts just those into
// costArray.
struct Cost {
    const char* picture;
    std::string text;
    bool refreshed;
};

Cost crystals(int count) { return {kCrystal, UITools::getNumber(count), true}; }

// The price on a button of the kinds that carry one. Of the finish rows a later match wins.
std::optional<Cost> costOf(std::string_view kind, BaseObject& o) {
    // No result means the kind carries no price at all, or the object has no record; the fallback
    // price stands for a kind that does carry one when nothing gives it a number.
    auto record = o.getAPI();
    if (!record) return std::nullopt;
    const std::string type = o.getType();
    if (kind == "finish_now") {
        Cost c{kNoPrice, kFallbackPrice, true};
        auto& production = *game().host.production;
        if (!o.isGarbage() && record->upgrade().isUpgrading()) c = crystals(record->upgrade().getNumCrystalsForFinishUpgrade());
        if (type == object_types::StarPort && production.isAnyShipUpgrading(*record))
            c = crystals(production.getNumCrystalsForFinishShipUpgrade(*record, production.getUpgradingShipIndex(*record)));
        if (type == object_types::StarPort && production.hasProduction(*record))
            c = crystals(production.getNumCrystalsForFinishProduction(*record));
        if (object_types::isResearchBuilding(type) && record->research().isUnitUpgrading())
            c = crystals(record->research().getNumCrystalsForFinishUnitUpgrade());
        return c;
    }
    if (kind == "remove") {
        if (!o.isGarbage()) return Cost{kNoPrice, kFallbackPrice, false};
        const int rt = record->stock().getResourceType();
        const char* icon = rt == resources::rtTitan || rt == resources::rtEnergy ? object_types::smallIcon(rt) : kNoPrice;
        return Cost{icon, UITools::getNumber(record->removal().getResourceCount()), false};
    }
    if (kind == "boost") {
        if (!object_types::isBoostableMine(type)) return Cost{kNoPrice, kFallbackPrice, false};
        // A running boost shows its time left and is refreshed; otherwise the crystal price is
        // fixed for the life of the row, and is 0 when the type has no id in the buffer.
        if (record->stock().isBoosting())
            return Cost{"icon_time.png", UITools::getTimeStringWithLetterOnlyMax(record->stock().getBoostTimeRemained()), true};
        const auto* info = buffer().BufferObjectType.find(type);
        const int price = info && info->id ? game().host.mineBoost->getInfo_crystalCost(*info->id, levelOf(o)) : 0;
        return Cost{kCrystal, UITools::getNumber(price), false};
    }
    return std::nullopt;
}

// The work the banner names, for buildings (walls too); none when nothing runs.
std::optional<std::string> statusOf(BaseObject& o) {
    auto record = o.getAPI();
    if (!o.isBuilding() || !record) return std::nullopt;
    const std::string type = o.getType();
    // The order of the tests ranks the work, and the first that holds names it. Level 0 is a
    // building still being put up, so it reads as building; from level 1 on it reads as upgrading.
    if (record->upgrade().isUpgrading()) return levelOf(o) >= 1 ? "BUILD_UPGRADING_PROCESS" : "BUILD_BUILDING_PROCESS";
    if (record->upgrade().hasQueuedUpgrade()) return "BUILD_UPGRADING_QUEUE";
    if (type == object_types::StarPort) {
        auto& production = *game().host.production;
        if (production.isAnyShipUpgrading(*record))
            return production.getShipLevel(*record, production.getUpgradingShipIndex(*record)) >= 1 ? "STARSHIP_UPGRADING_PROCESS"
                                                                                                   : "STARSHIP_BUILDING_PROCESS";
        if (production.hasProduction(*record)) return "UNITS_PRODUCTION_PROCESS";
    }
    if (object_types::isResearchBuilding(type) && record->research().isUnitUpgrading()) return "UNIT_UPGRADING_PROCESS";
    return std::nullopt;
}

void setNormalPicture(const host::UIElementPtr& button, const std::string& pictureName) {
    button->button().setStatePicture(ButtonState::NORMAL, pictureName, {0, 0}, {1, 1}, UITools::Color::WhiteRGB);
    if (auto add = button->getChild("AddImage")) add->image().setMaterial(pictureName, false);
}

host::UIElementPtr banner(const std::string& name, double bottom) {
    auto b = UITools::createImage(name, "hud_building_banner.png", 1, {1, 2}, {1, 0}, {0, bottom});
    UITools::TextStyle s;
    s.label = "middle";
    b->addChild(UITools::createText("Text", name, s, 1, {1, 1}, {1, 1}, {0, -3}));
    return b;
}

} // namespace

const std::vector<ButtonKind>& ButtonType() { return kButtonType; }

// --- the tree ---------------------------------------------------------------------------------------

ActionBar::ActionBar() {
    mElem = UITools::createEmptyElement("ObjectBaseUIContainer", 1, kBarSize, {1, 2}, {1, 2}, {0, 0});
    panel_ = UITools::createImage("ButtonBgImage", "hud_object_btns_bg.png", 2, {1, 2}, {1, 2}, {0, kPanelRest});
    row_ = UITools::createEmptyElement("ButtonsContainer", 3, {0, kButtonSize.y}, {1, 0}, {1, 0}, {0, 0});
    banner_ = banner("BuildingBanner", 20);
    banner2_ = banner("BuildingBanner2", -14);
    for (const auto& part : {panel_, row_, banner_, banner2_}) mElem->addChild(part);
    mElem->setVisible(false);
    ReloadStrings();
}

// Keeps one caption per kind at the kind's own index. Buttons already built keep their old text
// until the row is built again.
void ActionBar::ReloadStrings() {
    captions_.clear();
    for (const auto& kind : kButtonType) captions_.push_back(UITools::getString(kind.captionKey));
}

// --- show and the row ---------------------------------------------------------------------------------

void ActionBar::show() {
    auto object = buffer().BufferGameObjects.SelectedGameObject.lock();
    // Without a selection, or with a proxy selected, the call returns before anything is touched,
    // so a bar already up stays as it is.
    if (!object || object->isProxy()) return;
    // Both lists point at buttons of the old row and are filled again by makeButton, so they must
    // be empty before buildRow. A counter of 0 makes the next update refresh at once instead of
    // after a second.
    costArray.clear();
    collectArray.clear();
    timeCounter = 0;
    mElem->setVisible(true);
    buildRow(object);
    if (mButtonCnt == 0) {
        mElem->setVisible(false);
        mIsVisible = false;
        anim_ = {};
        return;
    }
    // The banners come before the animation because poseBanners reads the tag that fillBanners
    // sets.
    fillBanners(object);
    mIsVisible = true;
    startAnim(Anim::Kind::show);
}

// Replaces the row. The walls of the old one are removed from the UI where still valid, and the
// callbacks go with them, so no path leads to an old button. With no object the row is simply left
// empty.
void ActionBar::buildRow(const BaseObjectPtr& object) {
    for (const auto& wall : walls_)
        if (wall->isValid()) game().host.ui->remove(wall);
    walls_.clear();
    ButtonsCallback.clear();
    mButtonCnt = 0;
    if (!object) return;
    // A refused kind uses up no number, so the buttons stand without gaps. Three buttons make a
    // row 2 * 120 + 115 = 355 wide.
    for (const auto& kind : hudButtonsOf(*object))
        if (makeButton(mButtonCnt + 1, kind, object)) ++mButtonCnt;
    if (mButtonCnt > 0) row_->setSize({(mButtonCnt - 1) * kButtonStep + kButtonSize.x, kButtonSize.y});
}

// Builds button n, counted from 1, and returns false when the kind is unknown or doesn't apply
// now; nothing has been created by then, so buildRow can use the same n for the next kind.
bool ActionBar::makeButton(int n, const std::string& kindName, const BaseObjectPtr& object) {
    const int kindIndex = indexOf(kindName);
    if (kindIndex < 0) return false;
    const ButtonKind& kind = kButtonType[static_cast<std::size_t>(kindIndex)];
    const std::string type = object->getType();
    auto record = object->getAPI();
    if (kindName == "boost" && object_types::isBoostableMine(type) && !record->stock().isBoostAvailable()) return false;

    Target target;
    if (const auto* info = buffer().BufferObjectType.find(type)) {
        if (kindName == "upgrade" && info->id && levelOf(*object) >= game().host.building->getInfo_maxLevel(*info->id))
            return false;
        if (kindName == "finish_now" && object->isBuilding() && record->upgrade().hasQueuedUpgrade()) return false;
        // GetObject in the table is a placeholder for the selected object; it is held weakly, so
        // the callback doesn't keep the object alive. Other targets are passed on as they are.
        if (auto t = info->targets.find(kindName); t != info->targets.end()) {
            if (t->second == UIBuffer::GetObject) target = std::weak_ptr<BaseObject>(object);
            else target = t->second;
        }
    }
    const bool hasTarget = !std::holds_alternative<std::monostate>(target);
    ButtonsCallback[kButtonPath + std::to_string(n) + ".Button"] = {kind.action, target};

    auto wall = UITools::createTouchWall("Wall_" + std::to_string(n), 1, kButtonSize, {0, 0}, {0, 0},
                                         {(n - 1) * kButtonStep, 0});
    auto button = UITools::createButtonWithAddImage("Button", picture(kind.colour), 1, kButtonSize, {0, 0}, {0, 0}, {0, 0});
    button->button().setStatePicture(ButtonState::DISABLED, kGreyPicture, {0, 0}, {1, 1}, UITools::Color::WhiteRGB);
    if (kind.icon) {
        auto icon = UITools::createImage("Icon", kind.icon, 1, {1, 1}, {1, 1}, {0, 0});
        icon->image().setBlendAdditive(true);
        button->addChild(icon);
    }
    auto caption = sized(14, {95, 0});
    button->addChild(UITools::createText("Text", captions_[static_cast<std::size_t>(kindIndex)], caption, 2, {1, 2},
                                         {1, 2}, {0, 13}));
    wall->addChild(button);
    row_->addChild(wall);
    walls_.push_back(wall);

    if (auto cost = costOf(kindName, *object)) {
        auto costIcon = UITools::createImage("CostIcon", cost->picture, 2, {2, 0}, {2, 0}, {0, 0});
        costIcon->setSize({21, 21});
        auto style = sized(18);
        auto text = UITools::createText("CostText", cost->text, style, 2, {2, 1}, {0, 1}, {-2, 0});
        costIcon->addChild(text);
        button->addChild(costIcon);
        if (cost->refreshed) costArray.push_back({text, {n, kindName, object, cost->text}});
    }

    // While a boost runs the button only tells the time left, so it is disabled even with a
    // target.
    const bool boostRuns = kindName == "boost" && object_types::isMine(type) && record->stock().isBoostAvailable() &&
                           record->stock().isBoosting();
    if (!hasTarget || boostRuns) UITools::setDisabled(button, true);

    if (kindName == "collect" && object_types::isMine(type)) {
        auto icon = UITools::createImage("Icon", object_types::hudIcon(object_types::resourceOf(type)), 6, {1, 1},
                                         {1, 1}, {0, 0});
        button->addChild(icon);
        // The entry must be in collectArray before refreshCollect is called, as that looks it up
        // by serial. Both flags start as false, neither empty nor full, which is how the button
        // was built; the call then corrects what differs.
        collectArray.push_back({object, object->getSerial(), button, icon, hasTarget, false, false});
        refreshCollect(*object);
    }
    return true;
}

// Swaps the row in place without an animation, leaving the banners as they are. A running
// animation is dropped because its done list has a slot per button of the old row.
void ActionBar::rebuildRow() {
    auto object = buffer().BufferGameObjects.SelectedGameObject.lock();
    if (!object || object->isProxy()) return;
    costArray.clear();
    collectArray.clear();
    timeCounter = 0;
    anim_ = {};
    buildRow(object);
    if (mButtonCnt == 0) {
        mElem->setVisible(false);
        mIsVisible = false;
        return;
    }
    posePanel(0);
    for (int i = 0; i < mButtonCnt; ++i) poseButton(i, 0);
}

void ActionBar::fillBanners(const BaseObjectPtr& object) {
    const auto* info = buffer().BufferObjectType.find(object->getType());
    const std::string name = info ? info->name : object->getType();
    // GCC's optimiser takes the temporary of a conditional of a name and a made string for uninitialised
    std::string title = name;
    if (!object->isGarbage())
        title = UITools::getFormatedString("BUILDING_BANNER_TEXT", {{"&building", name}, {"&level", levelOf(*object)}});
    // With work running the first banner names the work and the second takes the title; otherwise
    // the first has the title and the second is made transparent. The tag remembers which case
    // holds, since poseBanners fades the second banner only at tag 1.
    if (auto status = statusOf(*object)) {
        banner2_->getChild("Text")->text().change(title);
        banner2_->setTag(1);
        banner_->getChild("Text")->text().change(UITools::getString(*status));
    } else {
        banner_->getChild("Text")->text().change(title);
        banner2_->setTag(0);
        banner2_->setAlpha(0);
    }
}

// --- refresh ------------------------------------------------------------------------------------------

void ActionBar::update(double dt) {
    // The counter runs down and is set back to a full second, however far it fell below zero, so a
    // long frame causes one refresh, not several.
    timeCounter -= dt;
    if (timeCounter < 0) {
        timeCounter = kRefreshPeriod;
        refreshItems();
    }
    stepAnim(dt);
}

void ActionBar::refreshItems() {
    for (auto& item : costArray) {
        auto object = item.descriptor.object.lock();
        auto record = object ? object->getAPI() : nullptr;
        if (!record) continue;
        // Once a boost has ended costOf would give the crystal price, which doesn't belong beside
        // the time picture the button was built with; the old text stays.
        if (item.descriptor.buttonType == "boost" && !record->stock().isBoosting()) continue;
        auto cost = costOf(item.descriptor.buttonType, *object);
        if (!cost || cost->text == item.descriptor.value) continue;
        item.descriptor.value = cost->text;
        item.text->text().change(cost->text);
    }
    for (std::size_t i = 0; i < collectArray.size(); ++i)
        if (auto mine = collectArray[i].mine.lock()) refreshCollect(*mine);
}

void ActionBar::refreshCollect(BaseObject& mine) {
    auto entry = std::find_if(collectArray.begin(), collectArray.end(),
                              [&](const CollectEntry& e) { return e.serial == mine.getSerial(); });
    auto record = mine.getAPI();
    if (entry == collectArray.end() || !record) return;
    const int rt = record->stock().getResourceType();
    auto* asMine = dynamic_cast<BaseMine*>(&mine);
    const double collected = asMine ? asMine->amountCollectedResources() : record->stock().getCollected();
    auto& player = *game().host.player;
    const int stock = player.getResource(rt);
    const int capacity = player.getResourceCapacity(rt);

    const bool empty = collected <= 0;
    // Button state is touched only when it flips. An entry without a target stays disabled even
    // when there is something to collect.
    if (empty != entry->empty) {
        entry->empty = empty;
        UITools::setDisabled(entry->button, empty || !entry->hasTarget);
        entry->icon->setAlpha(empty ? kEmptyIconAlpha : 1);
    }
    // Full means the player's stock has reached capacity, say 5000 of 5000. It changes the picture
    // to red and doesn't disable the button.
    const bool full = capacity <= stock;
    if (full != entry->full) {
        entry->full = full;
        setNormalPicture(entry->button, full ? kRedPicture : kGreenPicture);
    }
}

// --- hide and the animation -------------------------------------------------------------------------

void ActionBar::hide(bool immediate) {
    if (!mIsVisible) return;
    buffer().BufferGameObjects.isNeedShowObjectUI = false;
    costArray.clear();
    collectArray.clear();
    if (immediate) {
        mElem->setVisible(false);
        mIsVisible = false;
        anim_ = {};
        return;
    }
    // mIsVisible stays true during the animation; nextPhase clears it when the last phase of the
    // hide ends.
    startAnim(Anim::Kind::hide);
}

// A pose is the distance from rest, 0 in place and 1 away, so showing starts at 1 and hiding at 0.
// done holds each button's progress, with -1 for one that hasn't started. Panel, buttons and
// banners are all posed at once, so a part whose phase comes later already waits at its starting
// point.
void ActionBar::startAnim(Anim::Kind kind) {
    const bool showing = kind == Anim::Kind::show;
    anim_ = {};
    anim_.kind = kind;
    anim_.phase = showing ? Anim::Phase::panel : Anim::Phase::banners;
    anim_.done.assign(static_cast<std::size_t>(mButtonCnt), -1);
    const double p = showing ? 1 : 0;
    posePanel(p);
    for (int i = 0; i < mButtonCnt; ++i) poseButton(i, p);
    poseBanners(p);
}

void ActionBar::stepAnim(double dt) {
    if (anim_.kind == Anim::Kind::none) return;
    const bool showing = anim_.kind == Anim::Kind::show;
    if (anim_.phase == Anim::Phase::buttons) {
        stepButtons(dt);
        return;
    }
    const bool panel = anim_.phase == Anim::Phase::panel;
    // Example for the panel while showing: after 0.05 of its 0.1 seconds f and p are both 0.5,
    // which puts it at y = -31 - 25 = -56. Time beyond the end of a phase isn't carried into the
    // next, as nextPhase sets elapsed to 0.
    anim_.elapsed += dt;
    const double f = std::min(1.0, anim_.elapsed / (panel ? kPanelTime : kBannerTime));
    const double p = showing ? 1 - f : f;
    if (panel) posePanel(p);
    else poseBanners(p);
    if (f >= 1) nextPhase();
}

// Starts the buttons one after another: the next begins when the one before is half done, 0.1 of
// its 0.2 seconds. Three buttons thus take about 0.1 + 0.1 + 0.2 = 0.4 seconds, with at most one
// start per call. nextPhase enters this phase only with at least one button and started at 1,
// which keeps the indexes below in range.
void ActionBar::stepButtons(double dt) {
    const bool showing = anim_.kind == Anim::Kind::show;
    const int n = mButtonCnt;
    // the k-th button to start: from the first when showing, from the last when hiding
    auto button = [&](int k) { return showing ? k : n - 1 - k; };
    for (int k = 0; k < anim_.started; ++k) {
        double& done = anim_.done[static_cast<std::size_t>(button(k))];
        if (done >= 1) continue;
        done = std::min(1.0, done + dt / kButtonTime);
        poseButton(button(k), showing ? 1 - done : done);
    }
    const double last = anim_.done[static_cast<std::size_t>(button(anim_.started - 1))];
    if (anim_.started < n && last >= 0.5) anim_.done[static_cast<std::size_t>(button(anim_.started++))] = 0;
    if (anim_.done[static_cast<std::size_t>(button(n - 1))] >= 1) nextPhase();
}

// Showing goes panel, buttons, banners and hiding banners, buttons, panel; with no buttons the
// middle phase is left out. after is the final phase for the direction, so arriving here while in
// it means the animation is over.
void ActionBar::nextPhase() {
    const bool showing = anim_.kind == Anim::Kind::show;
    anim_.elapsed = 0;
    const Anim::Phase after = showing ? Anim::Phase::banners : Anim::Phase::panel;
    if (anim_.phase == after) {
        anim_.kind = Anim::Kind::none;
        if (!showing) {
            mElem->setVisible(false);
            mIsVisible = false;
        }
        return;
    }
    if (anim_.phase != Anim::Phase::buttons && mButtonCnt > 0) {
        anim_.phase = Anim::Phase::buttons;
        anim_.started = 1;
        anim_.done[static_cast<std::size_t>(showing ? 0 : mButtonCnt - 1)] = 0;
        return;
    }
    anim_.phase = after;
}

void ActionBar::posePanel(double p) { panel_->setPosition({0, kPanelRest - kPanelTravel * p}); }

// Index 2 rests at x = 240, and p moves the button along y only, by up to 120.
void ActionBar::poseButton(int i, double p) {
    walls_[static_cast<std::size_t>(i)]->setPosition({i * kButtonStep, kButtonTravel * p});
}

void ActionBar::poseBanners(double p) {
    banner_->setAlpha(1 - p);
    if (banner2_->getTag() == 1) banner2_->setAlpha(1 - p);
}

// --- the module -----------------------------------------------------------------------------------------

void create() {
    owner().bar = std::make_shared<ActionBar>();
    game().state<State>().loaded = owner().bar;
}

std::shared_ptr<ActionBar> bar() { return owner().bar; }

host::UIElementPtr getElem() { return bar() ? bar()->mElem : nullptr; }

void show() {
    if (auto b = bar()) b->show();
}

void update(double dt) {
    if (auto b = bar()) b->update(dt);
}

void ReloadStrings() {
    if (auto b = bar()) b->ReloadStrings();
}

// Returns true once the path is found, also when the entry has no function to run. The local
// pointer keeps the bar alive should the action destroy the module.
bool runButton(const std::string& path) {
    auto b = bar();
    if (!b) return false;
    auto entry = b->ButtonsCallback.find(path);
    if (entry == b->ButtonsCallback.end()) return false;
    // a copy: the action may build the row again
    const ButtonsCallbackEntry run = entry->second;
    if (run.func) run.func(run.param);
    return true;
}

void destroy() { owner().bar.reset(); }

} // namespace ObjectBaseUI

} // namespace starbase
