/*
 * Fills one popup in a single pass: the levels are settled first, the element tree is created from
 * them, and the later steps write texts, pictures and bar shares into that tree. The levels, the
 * upgrade mode and the warning are shared state which those steps read instead of working them out
 * again. Elements are looked up by path and a missing one is skipped, so a step may name a part
 * that the chosen layout lacks. Figures by level go through compare on their way to a row.
 */
#include "ui/buildings/BuildingInformationPopup.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "buildings/base_building.h"
#include "core/Game.h"
#include "host/BuildingTable.h"
#include "host/GameStateTypes.h"
#include "host/Player.h"
#include "ui/buildings/InformationPopupCreator.h"
#include "ui/objects/ObjectBaseFunction.h"
#include "uikit/IconsManager.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace IPC = InformationPopupCreator;

namespace {

std::string valuePath(const std::string& rowPath) { return rowPath + "." + IPC::RowValue; }

} // namespace

const BuildingInformationPopup::RowLook BuildingInformationPopup::Hitpoints{"icon_hitpoints.png", "HITPOINTS",
                                                                            UITools::Color::BarGreen};

// The shadow stands for the next level and the bar for the current one, both measured against the
// highest. With cur 1,000, next 1,500 and top 2,000 an upgrade gives shadow 75, bar 50 and "1,000
// [+500]"; without upgrade mode both shares are 50 and the text is "1,000".
BuildingInformationPopup::Comparison BuildingInformationPopup::compare(double cur, double next, double top,
                                                                       bool upgradeMode) {
    if (!upgradeMode) next = cur;
    Comparison c{UITools::wholePercent(next, top), UITools::wholePercent(cur, top), UITools::getNumber(cur)};
    if (upgradeMode) c.text += " [+" + UITools::getNumber(next - cur) + "]";
    return c;
}

// The cast gives null for no object and for one that is not a BaseBuilding, and both count as
// level 1. The outer max lifts a level of 0 to 1, so the tables are not asked for level 0.
int BuildingInformationPopup::levelShown(const BaseObjectPtr& object) {
    auto building = std::dynamic_pointer_cast<BaseBuilding>(object);
    return std::max(1, building ? building->getLevel() : 1);
}

host::ObjectAPIPtr BuildingInformationPopup::selectedRecord() const {
    auto selected = selectedObject();
    return selected ? selected->getAPI() : nullptr;
}

// settleLevels must come first: layout may read the levels, and mWarning decides which elements
// Create makes. The show steps need mRootElement, so they follow Create.
void BuildingInformationPopup::build(Vec2) {
    settleLevels();
    const Layout flags = layout();
    mRootElement = IPC::Create(member_.rootName, flags.smallBars, mWarning, flags.defenceLayout);
    showHeader();
    setText(IPC::AssistText, UITools::getString(member_.descriptionKey));
    showPicture();
    showName();
    showHitpoints();
    showFurtherRows();
    showUpgradeSection();
    addButtons();
}

void BuildingInformationPopup::settleLevels() {
    auto& h = game().host;
    mIsUpgrade = UIBuffer::load().BufferIsUpgradeInfo;
    mMaxLevel = h.building->getInfo_maxLevel(member_.type);
    mLevel = levelShown(selectedObject());
    // Capped at the highest level, which is why mMaxLevel is read before it. At level 5 of 5 the
    // next level is 5 again, and comparisons then show a gain of 0.
    mNextLevel = std::min(mLevel + 1, mMaxLevel);
    mHqLevelNeeded = h.building->getInfo_hqMinLevel(member_.type, mLevel);
    // Needs upgrade mode, a level still to reach and a headquarters that is too low, for example
    // level 3 where 4 is needed. At the highest level there is no warning, whatever the table
    // returns for the headquarters.
    mWarning = mIsUpgrade && mLevel < mMaxLevel && h.player->getHeadquartersLevel() < mHqLevelNeeded;
}

void BuildingInformationPopup::showHeader() {
    UITools::Replacements replacements;
    // A null tag means that the member's header text has no such placeholder, so no replacement is
    // added for it.
    if (member_.headerLevelTag) replacements.push_back({member_.headerLevelTag, mLevel});
    if (member_.headerNameTag) replacements.push_back({member_.headerNameTag, UITools::getString(member_.headerNameKey)});
    setText(IPC::HeadText, UITools::getFormatedString(member_.headerKey, replacements));
}

void BuildingInformationPopup::showPicture() {
    // mNextLevel is capped, so an upgrade opened at the highest level shows that level's picture.
    const std::string picture = loadPicture(mIsUpgrade ? mNextLevel : mLevel);
    if (auto image = mRootElement->getChildByPath(IPC::Picture)) image->image().setMaterial(picture, true);
}

void BuildingInformationPopup::showName() { setText(IPC::PictureText, UITools::getString(member_.nameKey)); }

void BuildingInformationPopup::showHitpoints() { showHitpointsRow(IPC::Row1); }

void BuildingInformationPopup::showFurtherRows() {
    setVisible(IPC::Row2, false);
    setVisible(IPC::Row3, false);
}

void BuildingInformationPopup::showUpgradeSection() {
    // In both cases mWarning is false, so Create has made the boxes and the button, and they have
    // to be hidden here.
    if (!mIsUpgrade || mLevel >= mMaxLevel) {
        for (const char* path : {IPC::TimeBox, IPC::CostBox, IPC::UpgradeButton, IPC::UpgradeText}) setVisible(path, false);
        return;
    }
    setText(IPC::UpgradeText, UITools::getFormatedString("UPGRADE_POPUP_HEADER", {{"&level", mLevel + 1}}));
    // With the warning, Create has put the warning text in place of the time box, the cost box and
    // the button. The step ends here because there is nowhere to show a time or a price.
    if (mWarning) {
        setText(IPC::WarningText,
                UITools::getFormatedString("BUILDING_LEVEL_REQUIRED", {{"&level", mHqLevelNeeded},
                                                                       {"&building", UITools::getString("HEADQUARTERS")}}));
        return;
    }
    auto& h = game().host;
    // Time, price and resource are asked for under the current level, the one the upgrade starts
    // from, not under mNextLevel.
    const double time = h.player->getBuildingUpgradeTime(member_.type, mLevel);
    const int price = h.player->getBuildingUpgradeCost(member_.type, mLevel);
    const int resource = h.building->getInfo_upgradeCostResource(member_.type, mLevel);
    // a price in another resource shows no icon
    if (resource == resources::rtTitan) setVisible(IPC::TitanIcon, true);
    if (resource == resources::rtEnergy) setVisible(IPC::EnergyIcon, true);
    showUpgradeTime(time);
    IPC::updateAligmentContainer(mRootElement, IPC::CostAlign, UITools::getNumber(price));
}

void BuildingInformationPopup::showUpgradeTime(double seconds) {
    IPC::updateAligmentContainer(mRootElement, IPC::TimeAlign, UITools::getTimeStringWithLetter(seconds));
}

void BuildingInformationPopup::addButtons() {
    ButtonCallback["CloseButton"] = action(&BuildingInformationPopup::onCloseButton);
    ButtonCallback[IPC::UpgradeButton] = action(&BuildingInformationPopup::onUpgradeButton);
}

void BuildingInformationPopup::onUpgradeButton() { ObjectBaseFunction::upgradeSelectedBuilding(true); }

std::string BuildingInformationPopup::loadPicture(int level) {
    const std::string picture =
        "icon_" + game().host.building->getTypeName(member_.type) + "_" + std::to_string(level) + ".png";
    // The picture is loaded under the root name before its name is returned, so a caller can use
    // the name as a material straight away.
    IconsManager::load(member_.rootName, picture, IconsManager::IconType::BUILDING);
    return picture;
}

void BuildingInformationPopup::setText(const std::string& path, const std::string& text) {
    if (auto e = mRootElement->getChildByPath(path)) e->text().change(text);
}

void BuildingInformationPopup::setVisible(const std::string& path, bool visible) {
    if (auto e = mRootElement->getChildByPath(path)) e->setVisible(visible);
}

void BuildingInformationPopup::showRowLook(const std::string& rowPath, const RowLook& look) {
    auto row = mRootElement->getChildByPath(rowPath);
    if (!row) return;
    if (auto icon = row->getChild(IPC::RowIcon)) icon->image().setMaterial(look.icon, true);
    if (auto caption = row->getChild(IPC::RowCaption)) caption->text().change(UITools::getString(look.captionKey) + ":");
    IPC::setBarColor(mRootElement, rowPath, look.colour);
}

void BuildingInformationPopup::showComparison(const std::string& rowPath, const Figures& figures) {
    const Comparison c = compare(figures.cur, figures.next, figures.top, mIsUpgrade);
    IPC::setBarProgress(mRootElement, rowPath, c.shadow, c.bar);
    setRowText(rowPath, c.text);
}

void BuildingInformationPopup::setRowText(const std::string& rowPath, const std::string& text) {
    setText(valuePath(rowPath), text);
}

// Equal shares keep the split mark hidden: part 300 of whole 1,200 sets both bars to 25. The text
// is the caller's own and takes no gain from compare.
void BuildingInformationPopup::showShare(const std::string& rowPath, double part, double whole, const std::string& text) {
    const double share = UITools::wholePercent(part, whole);
    IPC::setBarProgress(mRootElement, rowPath, share, share);
    setRowText(rowPath, text);
}

void BuildingInformationPopup::showHitpointsRow(const std::string& rowPath) {
    showRowLook(rowPath, Hitpoints);
    showComparison(rowPath, healthFigures());
}

// The order is that of the fields of Figures: current, next, top. One level below the highest,
// next and top are the same figure, so the shadow fills its bar.
BuildingInformationPopup::Figures BuildingInformationPopup::healthFigures() const {
    auto& table = *game().host.building;
    return {table.getInfo_health(member_.type, mLevel), table.getInfo_health(member_.type, mNextLevel),
            table.getInfo_health(member_.type, mMaxLevel)};
}

} // namespace starbase
