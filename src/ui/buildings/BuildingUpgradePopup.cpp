/*
 * Fills an upgrade popup from the levels of the selected building, which are settled before the
 * element tree is made and then read by the steps that follow. The derived class supplies the rows
 * and the lower box between the shared heading, time and price steps. Bar shares come from the
 * information popup's compare, while the value text is passed in separately. Texts and icons are
 * reached by path, and a path that finds nothing is ignored.
 */
#include "ui/buildings/BuildingUpgradePopup.h"

#include <algorithm>

#include "core/Game.h"
#include "host/BuildingTable.h"
#include "host/GameStateTypes.h"
#include "host/Player.h"
#include "host/UIElement.h"
#include "ui/buildings/BuildingInformationPopup.h"
#include "ui/objects/ObjectBaseFunction.h"
#include "ui/buildings/UpgradePopupCreator.h"
#include "uikit/IconsManager.h"
#include "uikit/UITools.h"

namespace starbase {

namespace UPC = UpgradePopupCreator;

// The order matters: settleLevels provides the levels for the table lookups, and UPC::Create
// provides the root that the setters dereference without a null check.
void BuildingUpgradePopup::build(Vec2) {
    settleLevels();
    mRootElement = UPC::Create(rootName_);
    showHead();
    showRows();
    showTime(game().host.player->getBuildingUpgradeTime(type_, mLevel));
    showCost();
    showLowerBox();
    ButtonCallback["CloseButton"] = action(&BuildingUpgradePopup::onCloseButton);
    ButtonCallback[UPC::UpgradeButton] = action(&BuildingUpgradePopup::onUpgradeButton);
}

void BuildingUpgradePopup::settleLevels() {
    mMaxLevel = game().host.building->getInfo_maxLevel(type_);
    mLevel = BuildingInformationPopup::levelShown(selectedObject());
    // Capped at the highest level, so the tables are not asked for a level beyond it; at level 5
    // of 5 this stays 5.
    mNextLevel = std::min(mLevel + 1, mMaxLevel);
}

void BuildingUpgradePopup::showHead() {
    // The heading and the picture share the capped next level: at level 4 of 5 both show 5, and at
    // level 5 they still do.
    setText(UPC::HeadText, UITools::getFormatedString("UPGRADE_POPUP_HEADER", {{"&level", mNextLevel}}));
    const std::string picture =
        "icon_" + game().host.building->getTypeName(type_) + "_" + std::to_string(mNextLevel) + ".png";
    IconsManager::load(rootName_, picture, IconsManager::IconType::BUILDING);
    if (auto image = mRootElement->getChildByPath(UPC::Picture)) image->image().setMaterial(picture, true);
    setText(UPC::PictureCaption, UITools::getString(nameKey_));
    setText(UPC::ParamCaption, UITools::getString("UPGRADE_PARAMETERS"));
}

void BuildingUpgradePopup::showTime(double seconds) {
    setText(UPC::TimeCaption, UITools::getString("UPGRADE_TIME") + ":");
    setText(UPC::TimeValue, UITools::getTimeStringWithLetter(seconds));
}

void BuildingUpgradePopup::showCost() {
    auto& h = game().host;
    setText(UPC::CostCaption, UITools::getString("UPGRADE_COST") + ":");
    // The price and its resource belong to the current level, as the time in build does; passing
    // mNextLevel would show the figures of the upgrade after this one.
    setText(UPC::CostValue, UITools::getNumber(h.player->getBuildingUpgradeCost(type_, mLevel)));
    // a price in another resource shows no icon
    const int resource = h.building->getInfo_upgradeCostResource(type_, mLevel);
    if (resource == resources::rtTitan) setVisible(UPC::TitanIcon, true);
    if (resource == resources::rtEnergy) setVisible(UPC::EnergyIcon, true);
}

void BuildingUpgradePopup::showRow(const std::string& rowPath, const RowLook& look, const Figures& figures,
                                   const std::string& text) {
    auto row = mRootElement->getChildByPath(rowPath);
    if (!row) return;
    if (auto icon = row->getChild(UPC::RowIcon)) icon->image().setMaterial(look.icon, true);
    if (auto caption = row->getChild(UPC::RowCaption)) caption->text().change(UITools::getString(look.captionKey) + ":");
    UPC::setBarColor(mRootElement, rowPath, look.colour);
    // Upgrade mode is fixed to true here, as this popup has no plain information mode. Figures of
    // 1,500, 1,800 and 3,000 give shadow 60 and bar 50. The text that compare makes is not used:
    // the caller's text is shown, so a row can be worded differently.
    const auto shares = BuildingInformationPopup::compare(figures.cur, figures.next, figures.top, true);
    UPC::setBarProgress(mRootElement, rowPath, shares.shadow, shares.bar);
    setText(rowPath + "." + UPC::RowValue, text);
}

// The gain is next minus current, so it is 0 at the highest level, where both are the same figure.
std::string BuildingUpgradePopup::withGain(const Figures& figures, bool blank) {
    return UITools::getNumber(figures.cur) + (blank ? " [+ " : " [+") + UITools::getNumber(figures.next - figures.cur) + "]";
}

BuildingUpgradePopup::Figures BuildingUpgradePopup::healthFigures() const {
    auto& table = *game().host.building;
    return {table.getInfo_health(type_, mLevel), table.getInfo_health(type_, mNextLevel),
            table.getInfo_health(type_, mMaxLevel)};
}

void BuildingUpgradePopup::setText(const std::string& path, const std::string& text) {
    if (auto e = mRootElement->getChildByPath(path)) e->text().change(text);
}

void BuildingUpgradePopup::setVisible(const std::string& path, bool visible) {
    if (auto e = mRootElement->getChildByPath(path)) e->setVisible(visible);
}

void BuildingUpgradePopup::onUpgradeButton() { ObjectBaseFunction::upgradeSelectedBuilding(true); }

} // namespace starbase
