// The galaxy map's battle panel (the search for another player's base) and its starports panel (the
// starport whose troops go into the battle, its troops hint, the way to build one more).

#include <algorithm>
#include <cmath>

#include "core/Game.h"
#include "core/objects.h"
#include "core/base_object.h"
#include "host/Battle.h"
#include "host/BuildingTable.h"
#include "host/GameState.h"
#include "host/GameStateTypes.h"
#include "host/ObjectRecord.h"
#include "host/Player.h"
#include "host/Production.h"
#include "host/RecordResearch.h"
#include "host/UIElement.h"
#include "host/UnitTable.h"
#include "ui/objects/ObjectBaseFunction.h"
#include "ui/galaxy/PopupEmptyStarport.h"
#include "ui/galaxy/PopupGalaxyMap.h"
#include "ui/battle/PopupShieldLostDialog.h"
#include "ui/shop/PopupShopList.h"
#include "uikit/DownloadManager.h"
#include "uikit/IconsManager.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

using Icon = IconsManager::IconType::Type;
using Const = UIBuffer::BufferNoResourcesConst;

// Fixed layout in panel units. Five slots of 148 from 240 put the last centre at 832, and half a
// slot width more ends at 911.5, just inside the 921 wide panel. A slot is 159 wide against a step
// of 148, so neighbours overlap by 11.
constexpr Vec2 kBattlePanelSize{371, 419};
constexpr Vec2 kStarportsPanelSize{921, 108};
constexpr Vec2 kSlotSize{159, 109};
constexpr double kFirstSlotX = 240;
constexpr double kSlotStep = 148;
constexpr double kEmptyAlpha = 0.5;
constexpr double kPlaceholderAlpha = 0.3;
constexpr double kStarportIconScale = 0.4;
constexpr Vec2 kHintBodySize{535, 225};
constexpr double kHintRise = 30; // above the panel's middle line
constexpr double kArrowHeight = 30;
constexpr double kTileStep = 103;
constexpr double kUnitIconScale = 0.35;
constexpr int kTilesPerRow = 5;

// The tag kept on a hint tile records which background it currently shows, so updateHintContent
// can tell whether the material has to change without asking the image.
enum TileTag : int { tagBlue = 0, tagGray = 1 };

// Icon loads made here are registered under the popup root's name.
std::string owner() { return PopupGalaxyMap::RootName; }

// The scale multiplies the size the image is created with, so the proportions of the file are kept
// and the result depends on its natural size.
host::UIElementPtr icon(const std::string& name, const std::string& file, Icon type, int layer, double scale) {
    IconsManager::load(owner(), file, type);
    auto e = UITools::createImage(name, file, layer, {1, 1}, {1, 1}, {0, 0});
    e->setSize(e->getSize() * scale);
    return e;
}

std::string buildingIcon(int bt, int level) {
    return "icon_" + game().host.building->getTypeName(bt) + "_" + std::to_string(level) + ".png";
}

// The starport of that number in the host's order of the own base's starports.
host::ObjectAPIPtr starportAt(int k) { return game().host.doruVizu->getBuildingAtIndex(Building::btStarPort, k - 1); }

// Used space is what counts: capacity 40 with 25 free means 15 used and gives true, while equal
// numbers or a null starport give false. Callers can therefore pass the result of starportAt
// unchecked.
bool holdsTroops(const host::ObjectAPIPtr& starport) {
    auto& production = *game().host.production;
    return starport && production.getTotalCapacity(*starport) > production.getTotalFreeSpace(*starport);
}

// Slots count from 1, so slot 3 is centred at 240 + 148 * 2 = 536, measured from the panel's left
// edge.
double slotX(int slot) { return kFirstSlotX + kSlotStep * (slot - 1); }

UITools::TextStyle smallText(Vec2 box, double correct = 0) {
    return {.constrainSize = box, .label = "small", .sizeCorrect = correct};
}

// The researched level of a unit type on the own base: its research building's, 1 without one.
int researchedLevel(int ut) {
    auto& h = game().host;
    // The lookup goes from the researcher building type to the first such record, then by UID to
    // the live object that carries the research data. A gap anywhere in that chain falls back to
    // level 1.
    auto record = h.doruVizu->getBuildingAtIndex(h.units->getUnitResearcher(ut, 0), 0);
    auto building = record ? objects::getObjectByUID(record->getUID()) : nullptr;
    auto api = building ? building->getAPI() : nullptr;
    // The lower bound of 1 keeps a unit with no researched level from asking for an icon numbered
    // 0.
    return api ? std::max(1, api->research().getUnitLevel(ut)) : 1;
}

} // namespace

// Starports, the build-more button and the placeholders share one naming scheme, so the number is
// a slot number from 1. The values 0 and -1 of SelectStarport match no slot built here, which is
// why callers test the result for null.
host::UIElementPtr PopupGalaxyMap::starportButton(int k) {
    return mRootElement->getChildByPath(StarportButtonPrefix + std::to_string(k));
}

// --- the battle panel -----------------------------------------------------------------------------

void PopupGalaxyMap::buildBattlePanel(const host::UIElementPtr& body) {
    auto& h = game().host;
    auto panel = UITools::createScaledBg("BattlePanel", "popup_txt_bkg_03_blue_%s.png", 1, kBattlePanelSize, {2, 0},
                                         {2, 0}, {-12, 12});
    body->addChild(panel);

    auto trophies = UITools::createEmptyElement("TrophiesCon", 1, {kBattlePanelSize.x, 90}, {1, 0}, {1, 0}, {0, 0});
    auto header = smallText({kBattlePanelSize.x - 20, 40});
    trophies->addChild(UITools::createText("Text", UITools::getString("GALAXY_MAP_MULTIPLAYER_HEADER"), header, 1,
                                           {1, 0}, {1, 0}, {0, 10}));
    auto stars = UITools::createImage("StarsCon", "galaxy_map_value_banner.png", 1, {1, 2}, {1, 2}, {0, 0});
    stars->addChild(UITools::createImage("Icon", "icon_trophies.png", 1, {0, 1}, {0, 1}, {4, 0}));
    // The text box leaves 40 of the banner's width for the icon on the left. The same style serves
    // the search price below, which sits on the same banner image.
    auto value = smallText({stars->getSize().x - 40, stars->getSize().y});
    stars->addChild(UITools::createText("Value", std::to_string(h.player->getTrophies()), value, 1, {1, 1}, {1, 1},
                                        {14, 0}));
    trophies->addChild(stars);
    panel->addChild(trophies);

    // The headquarters level selects both the icon and the search cost shown below. onFindCallback
    // computes the cost from the same level, so the price shown and the price checked come from
    // one rule.
    const int hq = h.player->getHeadquartersLevel();
    const std::string hqIcon = buildingIcon(Building::btHeadquarters, hq);
    IconsManager::load(owner(), hqIcon, Icon::BUILDING);
    panel->addChild(UITools::createImage("IconHQ", hqIcon, 1, {1, 1}, {1, 1}, {0, -15}));

    // 70 above the panel's bottom as drawn, its lower 14 px over the Find button's top
    auto cost = UITools::createEmptyElement("CostCon", 1, {304, 40}, {1, 2}, {1, 2}, {0, -70});
    cost->addChild(UITools::createText("Text", UITools::getString("GALAXY_MAP_MULTIPLAYER_SUBHEADER_2"),
                                       header, 1, {0, 1}, {0, 1}, {0, 0}, false));
    auto price = UITools::createImage("CrystalCon", "galaxy_map_value_banner.png", 1, {2, 1}, {2, 1}, {0, 0});
    price->addChild(UITools::createImage("Icon", "icon_titan.png", 1, {0, 1}, {0, 1}, {4, 0}));
    price->addChild(UITools::createText("Value", UITools::getNumber(h.battle->getSearchCost(hq)), value, 1, {1, 1},
                                        {1, 1}, {14, 0}));
    cost->addChild(price);
    panel->addChild(cost);

    panel->addChild(createCaptionButton("FindButton", "popup_elem_btn_654_blue.png", "GALAXY_MAP_BUTTON_FIND_OPPONENT",
                                        {1, 2}, {1, 2}, {0, -10}));
    // The height matters to the cost row above: the button starts 10 above the panel's bottom and
    // ends at 10 + 74 = 84, while the row begins at 70, which gives the 14 of overlap. Changing
    // either number moves that seam.
    if (auto find = panel->getChild("FindButton")) find->setSize({327, 74});
}

// --- the starports panel --------------------------------------------------------------------------

void PopupGalaxyMap::fillStarportsPanel(const host::UIElementPtr& panel) {
    auto caption = smallText({150, 100});
    panel->addChild(UITools::createText("Text", UITools::getString("GALAXY_MAP_SELECT_STARPORT"), caption, 1, {0, 1},
                                        {0, 1}, {15, 0}, false));
    const int c = game().host.player->getStarportsCount();
    // The slots fill from the left: owned starports, then one build-more button, then
    // placeholders. With two starports, slots 1 and 2 are starports, 3 builds more, and 4 and 5
    // are placeholders. With five, the build-more test fails and the placeholder loop would start
    // at 7, so neither adds anything.
    for (int k = 1; k <= c; ++k) panel->addChild(createStarportButton(k, starportAt(k), {slotX(k), 0}));
    if (c < StarportSlots) panel->addChild(createStarportBuildMoreButton(c + 1, {slotX(c + 1), 0}));
    for (int slot = c + 2; slot <= StarportSlots; ++slot) panel->addChild(createStarportDisableButton(slot, {slotX(slot), 0}));
    // The element is kept in a member because the hint methods move and fill this one instance for
    // whichever starport is chosen.
    mHintElement = createHintContent();
    panel->addChild(mHintElement);
}

host::UIElementPtr PopupGalaxyMap::createStarportButton(int k, const host::ObjectAPIPtr& starport, Vec2 position) {
    // A null starport still yields a button, drawn with the level 1 icon and the text 0/0, and it
    // counts as empty.
    const int level = starport ? starport->getLevel() : 1;
    auto& production = *game().host.production;
    const int room = starport ? production.getTotalCapacity(*starport) : 0;
    // The count is derived as capacity minus free space, the same measure holdsTroops uses, so the
    // look of the button and the rule for choosing it agree.
    const int stored = starport ? room - production.getTotalFreeSpace(*starport) : 0;
    const bool troops = stored > 0;
    const std::string name = "Button_" + std::to_string(k);
    auto button = UITools::createButtonWithAddImage(
        name, troops ? "galaxy_map_starport_button_blue.png" : "galaxy_map_starport_button_gray.png", 1, kSlotSize,
        {1, 1}, {0, 1}, position);
    if (troops) {
        // The highlight exists just on buttons with troops and starts hidden; onStarportCallback
        // finds it by the name Select and switches it. It lies on layer 2, under the icon on 3 and
        // the count on 4.
        auto select = UITools::createImage("Select", "galaxy_map_starport_button_green.png", 2, {1, 1}, {1, 1}, {0, 0});
        select->setAlpha(0.6);
        select->image().setBlendAdditive(true);
        select->setVisible(false);
        button->addChild(select);
    }
    button->addChild(icon("Icon", buildingIcon(Building::btStarPort, level), Icon::BUILDING, 3, kStarportIconScale));
    if (!troops) button->setAlpha(kEmptyAlpha, true);
    auto text = smallText({kSlotSize.x - 10, 30});
    button->addChild(UITools::createText("Text", std::to_string(stored) + "/" + std::to_string(room), text, 4, {1, 2},
                                         {1, 2}, {0, -6}));
    auto choose = action(&PopupGalaxyMap::onStarportCallback);
    // The key is the full path from the popup root, the same string starportButton builds, so
    // renaming the button or its panel means changing the prefix too. The number is captured by
    // value, since the loop variable is gone by the time of a press.
    ButtonCallback[StarportButtonPrefix + std::to_string(k)] = [choose, k] { choose(k); };
    return button;
}

host::UIElementPtr PopupGalaxyMap::createStarportBuildMoreButton(int slot, Vec2 position) {
    // The button takes the name of the first free slot, for example Button_4 with three starports,
    // so its callback key follows the same scheme as the starports before it.
    auto button = UITools::createButtonWithAddImage("Button_" + std::to_string(slot), "galaxy_map_starport_button_blue.png",
                                                    1, kSlotSize, {1, 1}, {0, 1}, position);
    button->addChild(icon("Icon", buildingIcon(Building::btStarPort, 1), Icon::BUILDING, 2, kStarportIconScale));
    auto text = smallText({kSlotSize.x - 10, kSlotSize.y});
    button->addChild(UITools::createText("Text", UITools::getString("BUTTON_BUILD_MORE", true), text, 3, {1, 1}, {1, 1},
                                         {0, 0}));
    ButtonCallback[StarportButtonPrefix + std::to_string(slot)] = action(&PopupGalaxyMap::onBuildMoreCallback);
    return button;
}

host::UIElementPtr PopupGalaxyMap::createStarportDisableButton(int slot, Vec2 position) {
    // A plain image is used and no callback is registered under its path, so this slot has no
    // press action.
    auto placeholder = UITools::createImage("Button_" + std::to_string(slot), "galaxy_map_starport_button_gray.png", 1,
                                            {1, 1}, {0, 1}, position);
    placeholder->setSize(kSlotSize);
    placeholder->setAlpha(kPlaceholderAlpha);
    return placeholder;
}

// The first starport holding troops, else none; a starport without troops is never the choice.
void PopupGalaxyMap::chooseDefaultStarport() {
    const int c = game().host.player->getStarportsCount();
    for (int k = 1; k <= c; ++k) {
        if (holdsTroops(starportAt(k))) {
            // The default goes through the same handler as a press, so the highlight, the UID and
            // the hint are set together. It looks buttons up from the root, so the panel must
            // already be attached there.
            onStarportCallback(k);
            return;
        }
    }
    // Zero differs from the initial -1, so this records that a choice was attempted and found
    // nothing; onFindCallback treats both as no starport.
    onStarportCallback(0);
}

void PopupGalaxyMap::disableEmptyStarports() {
    const int c = game().host.player->getStarportsCount();
    for (int k = 1; k <= c; ++k) {
        if (holdsTroops(starportAt(k))) continue;
        // Like the default choice, this resolves buttons by path from the root and needs the panel
        // in place first.
        if (auto b = starportButton(k)) UITools::setDisabled(b, true);
    }
}

void PopupGalaxyMap::onStarportCallback(int k) {
    // Pressing the chosen starport again leaves the choice alone and toggles its hint.
    if (k == SelectStarport) {
        updateHintVisible();
        return;
    }
    // an empty starport is never chosen, even by a press that still reaches the popup
    if (k > 0 && !holdsTroops(starportAt(k))) return;
    // The old highlight is cleared while SelectStarport still holds the old number; after the
    // assignment below its path would be lost.
    if (SelectStarport > 0) {
        if (auto select = mRootElement->getChildByPath(StarportButtonPrefix + std::to_string(SelectStarport) + ".Select"))
            select->setVisible(false);
    }
    // The number has to be stored before updateHintVisible runs, because the hint methods read it
    // to find the button and the troops.
    SelectStarport = k;
    // With 0 the UID keeps its earlier value, so a reader must test SelectStarport before using
    // SelectStarportUID, as onFindCallback does.
    if (k <= 0) return;
    SelectStarportUID = starportAt(k)->getUID();
    updateHintVisible();
    if (auto select = mRootElement->getChildByPath(StarportButtonPrefix + std::to_string(k) + ".Select"))
        select->setVisible(true);
}

void PopupGalaxyMap::onBuildMoreCallback() {
    PopupAnimManager::hidePopupWithoutShift(mRootElement);
    // Clearing comes before adding, otherwise the step that opens the shop would be dropped along
    // with the rest.
    PopupAnimManager::Queue::clearAllSteps();
    // The step captures nothing from this popup, so it does not depend on the popup still existing
    // when it runs. The shop section is written right before the shop is shown, since the buffer
    // is shared.
    PopupAnimManager::Queue::addStep([] {
        UIBuffer::load().BufferShopType.currentType = UIBuffer::BufferShopTypeRecord::stMilitaryBuildings;
        game().host.pages->showPopupFromScript(PopupShopList::id, ScreenLayer::Popup, true);
    });
}

// --- the troops hint ------------------------------------------------------------------------------

host::UIElementPtr PopupGalaxyMap::createHintContent() {
    // The container is taller than the body by the arrow: 225 + 30 = 255. The body hangs from its
    // top and the arrow stands at its bottom, so the two do not compete for the same strip.
    const Vec2 size{kHintBodySize.x, kHintBodySize.y + kArrowHeight};
    auto hint = UITools::createEmptyButton("HintContainer", 10, size, {1, 2}, {0, 1}, {0, -kHintRise});
    auto arrow = UITools::createImage("Arrow", "corp_panel_tip_arrow.png", 2, {1, 2}, {1, 2}, {0, 0});
    arrow->setAngle(-90);
    arrow->setAlpha(0.7);
    auto copy = UITools::createImage("ArrowCopy", "corp_panel_tip_arrow.png", 1, {1, 1}, {1, 1}, {0, 0});
    copy->setAngle(-90);
    copy->setAlpha(0.7);
    arrow->addChild(copy);
    hint->addChild(arrow);

    auto body = UITools::createScaledBg("HintScaledBg", "popup_txt_bkg_02_blue_%s.png", 2, kHintBodySize, {1, 0},
                                        {1, 0}, {0, 0});
    auto dark = UITools::createImage("HintsScaledBgCopy", "corp_panel_dark.png", 0, {1, 1}, {1, 1}, {0, 0});
    dark->setSize(kHintBodySize - Vec2{4, 4});
    dark->image().setFilterNearest(true);
    body->addChild(dark);
    // This empty button covers the whole body and is the element HintClosePath names, so its name
    // and nesting must stay in step with that constant.
    body->addChild(UITools::createEmptyButton("Button", 1, kHintBodySize, {1, 1}, {1, 1}, {0, 0}));
    for (int t = 0; t < units::numUnitTypes; ++t) {
        // Five tiles fill a row, and y counts up from the body's bottom. Type 7 is column 2, row
        // 1: x = -207 + 206 = -1 and y = -(164 - 103) = -61. The two rows at 164 and 61 sit evenly
        // in the height of 225.
        const Vec2 at{-207 + kTileStep * (t % kTilesPerRow), -(164 - kTileStep * (t / kTilesPerRow))};
        auto tile = UITools::createImage("Troop_" + std::to_string(t + 1), "hud_object_btn_blue.png", 2, {1, 1}, {1, 2}, at);
        // Tile names count from 1 while unit types count from 0; updateHintContent applies the
        // same offset. The starting tag must match the blue image given here, or the first refresh
        // would skip a needed change.
        tile->setTag(tagBlue);
        auto badge = UITools::createImage("CountBgImage", "popup_elem_info_cnt_bg.png", 2, {1, 1}, {0, 0}, {12, 12});
        auto count = smallText(badge->getSize(), -4);
        badge->addChild(UITools::createText("CountText", "0", count, 1, {1, 1}, {1, 1}, {0, 0}));
        tile->addChild(badge);
        // The level is read once while the hint is built; later refreshes touch the background,
        // opacity and badge but not this icon.
        const std::string unit = "icon_" + game().host.units->getUnitName(t) + "_" + std::to_string(researchedLevel(t)) + ".png";
        tile->addChild(icon("UnitImage", unit, Icon::UNIT, 1, kUnitIconScale));
        body->addChild(tile);
    }
    hint->addChild(body);
    return hint;
}

void PopupGalaxyMap::updateHintVisible() {
    auto button = starportButton(SelectStarport);
    if (!button || !mHintElement) return;
    // The button and the hint are both placed from the panel's left middle, so this x can be
    // handed over without conversion. It also identifies the button the hint was last shown for.
    const double bx = button->getPosition().x;
    // A visible hint at the same x is a repeated press and closes it; moving from slot 2 at 388 to
    // slot 3 at 536 shows it again at the new place. The remembered x starts at 0, which no slot
    // has, so the first call shows the hint.
    if (!mHintElement->isVisible() || mLastHintPositionX != bx)
        showHint(bx);
    else
        hideHint();
}

void PopupGalaxyMap::showHint(double x) {
    mLastHintPositionX = x;
    // The position must be set before checkHintPosition, which reads it back to work out how far
    // the body sticks out.
    mHintElement->setPosition({x, -kHintRise});
    checkHintPosition();
    mHintElement->setVisible(true);
    updateHintContent();
}

// The body stays within the panel; the arrow keeps pointing at the button.
void PopupGalaxyMap::checkHintPosition() {
    auto body = mHintElement->getChild("HintScaledBg");
    if (!body) return;
    // Half the body is 267.5. At slot 1, x = 240 leaves it 27.5 past the left edge, so the body
    // shifts by 27.5. At slot 5, x = 832 reaches 1099.5 against 921, a shift of -178.5. Slot 3
    // fits and gets 0.
    const double h = body->getSize().x / 2;
    const double x = mHintElement->getPosition().x;
    const double w = kStarportsPanelSize.x;
    double shift = 0;
    if (x - h < 0)
        shift = h - x;
    else if (x + h > w)
        shift = -(x + h - w);
    // The shift is absolute within the container, so it replaces the one from the previous slot
    // instead of adding to it. The container itself stays put, and the arrow with it.
    body->setPosition({shift, 0});
}

void PopupGalaxyMap::updateHintContent() {
    auto starport = starportAt(SelectStarport);
    auto body = mHintElement->getChild("HintScaledBg");
    if (!starport || !body) return;
    auto& production = *game().host.production;
    for (int t = 0; t < units::numUnitTypes; ++t) {
        auto tile = body->getChild("Troop_" + std::to_string(t + 1));
        if (!tile) continue;
        // A negative index means the starport stores none of this type, which counts as zero.
        const int i = production.getStoredUnitIndex(*starport, t);
        const int count = i >= 0 ? production.getStoredUnitCount(*starport, i) : 0;
        const int tag = count > 0 ? tagBlue : tagGray;
        // The material is swapped just when a tile changes between stocked and empty; a change
        // from 3 to 5 units alters the number alone.
        if (tile->getTag() != tag) {
            tile->image().setMaterial(tag == tagBlue ? "hud_object_btn_blue.png" : "hud_object_btn_gray.png", false);
            tile->setTag(tag);
        }
        tile->setAlpha(count > 0 ? 1 : kEmptyAlpha);
        auto badge = tile->getChild("CountBgImage");
        if (!badge) continue;
        // An empty type hides its badge and leaves the old number in it, which is rewritten before
        // the badge is next shown.
        badge->setVisible(count > 0);
        if (count > 0) badge->getChild("CountText")->text().change(std::to_string(count));
    }
}

void PopupGalaxyMap::hideHint() {
    if (mHintElement) mHintElement->setVisible(false);
}

// --- the search -----------------------------------------------------------------------------------

void PopupGalaxyMap::onFindCallback() {
    auto& h = game().host;
    // The checks run in a fixed order: a chosen starport, then enough of the resource, then the
    // shield. The starport test comes first because the UID passed on later is meaningful just
    // with a choice above 0.
    if (SelectStarport <= 0) {
        h.pages->showPopupFromScript(PopupEmptyStarport::id, ScreenLayer::Popup, true);
        return;
    }
    const int price = h.battle->getSearchCost(h.player->getHeadquartersLevel());
    const int titan = h.player->getResource(0);
    // A balance equal to the price passes. With 420 against 500 the dialog receives the missing
    // 80, not the full price. Nothing is deducted in this method.
    if (titan < price) {
        ObjectBaseFunction::showNoResources(Const::resTypeTitan, price - titan, Const::actTypeFindOpponent);
        return;
    }
    if (h.player->isShieldActive()) {
        auto& buffer = UIBuffer::load();
        auto start = action(&PopupGalaxyMap::onFindStart);
        // The callback is stored before the dialog is shown, and the search continues through it
        // alone: this method returns without starting anything. Its true goes together with the
        // dialog's own flag for hiding without a shift.
        buffer.BufferYesNoDialog.yesCallback = [start] { start(true); };
        buffer.BufferIsHideWithoutShift.PopupShieldLostDialog = true;
        h.pages->showPopupFromScript(PopupShieldLostDialog::id, ScreenLayer::Popup, true);
        return;
    }
    onFindStart(false);
}

void PopupGalaxyMap::onFindStart(bool withoutShift) {
    const PageParams values{.kind = InitPageType::tDoruVizuForAttack,
                            .text1 = "",
                            .number1 = 0,
                            .number2 = static_cast<double>(SelectStarportUID),
                            .text2 = "",
                            .given = true};
    // The shared flag is written on both routes, including false for the direct one, so a value
    // left by an earlier search does not carry over. It is set before startAttack, which may begin
    // the switch.
    DownloadManager::state().isOpenDialogWithoutShift = withoutShift;
    startAttack(SelectStarportUID, values);
}

} // namespace starbase
