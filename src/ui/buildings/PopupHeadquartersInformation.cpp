/*
 * Shows the headquarters' figures for its current level and adds a button for the resource
 * exchange. The rows read the levels that settleLevels leaves, so it has to run before them. The
 * financial advisor's state, read when the buttons are added, decides the exchange button's name
 * and look, and that name decides whether a press opens the exchange or only posts a notice.
 */
#include "ui/buildings/PopupHeadquartersInformation.h"

#include "core/Game.h"
#include "host/Advisors.h"
#include "host/BuildingFigures.h"
#include "host/Pages.h"
#include "ui/buildings/InformationPopupCreator.h"
#include "ui/advisors/PopupExchangeResources.h"
#include "uikit/Notification.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace IPC = InformationPopupCreator;

namespace {
// These names are also the last part of the ButtonCallback keys, so button and key must keep using
// the same constant.
constexpr const char* kExchange = "ExchangeButton";
constexpr const char* kDisExchange = "DisExchangeButton";
constexpr Vec2 kExchangeSize{135, 105};
constexpr double kExchangeMiddle = 147; // beside the capacity rows
} // namespace

const BuildingInformationPopup::Member PopupHeadquartersInformation::Row{
    .id = id,
    .type = Building::btHeadquarters,
    .typeName = "headquarters",
    .rootName = "PopupHeadInfo",
    .headerKey = "HQ_INFO_HEADER",
    .headerLevelTag = "&level",
    .descriptionKey = "HQ_INFO_DESCRIPTION",
    .nameKey = "HEADQUARTERS",
};

void PopupHeadquartersInformation::settleLevels() {
    // The base settles the levels first; the lines below override part of its result and would be
    // lost if they came before it.
    BuildingInformationPopup::settleLevels();
    // the headquarters needs no headquarters level, and its upgrade has a popup of its own
    mIsUpgrade = false;
    mWarning = false;
    // With both levels equal, code that compares them finds no growth: at level 4 the next level
    // is 4 as well.
    mNextLevel = mLevel;
}

void PopupHeadquartersInformation::showFurtherRows() {
    auto& figures = *game().host.buildingFigures;
    // The next-level place repeats the current value, so the rows show no gain, while the third
    // place holds the highest level's capacity as the measure.
    const int type = member().type;
    // one capacity, for titan and energy alike
    const Figures capacity{figures.getInfo_capacity(type, mLevel), figures.getInfo_capacity(type, mLevel),
                           figures.getInfo_capacity(type, mMaxLevel)};
    showRowLook(IPC::Row2, {"icon_capacity.png", "TITAN_CAPACITY", UITools::Color::BarBlues});
    showComparison(IPC::Row2, capacity);
    showRowLook(IPC::Row3, {"icon_capacity.png", "ENERGY_CAPACITY", UITools::Color::BarBlues});
    showComparison(IPC::Row3, capacity);
}

void PopupHeadquartersInformation::addButtons() {
    // Registered ahead of the exchange button, which may return early, so closing works even when
    // the parameter area is not found.
    ButtonCallback["CloseButton"] = action(&PopupHeadquartersInformation::onCloseButton);
    addExchangeButton();
}

void PopupHeadquartersInformation::addExchangeButton() {
    auto area = mRootElement->getChildByPath(IPC::ParamArea);
    if (!area) return;
    // chosen once: hiring or losing the advisor while open changes nothing
    auto advisor = game().host.advisors->getFinancialAdvisor();
    // Having no advisor counts the same as having an inactive one: the gray button is made.
    const bool open = advisor && advisor->isActive();
    auto button = UITools::createButtonWithAddImage(
        open ? kExchange : kDisExchange, open ? "popup_elem_info_big_btn_blue.png" : "popup_elem_info_big_btn_gray.png", 2,
        kExchangeSize, {2, 1}, {2, 0}, {-10, kExchangeMiddle});
    auto icon = UITools::createImage("BittonIcon", "popup_elem_exchange_icon.png", 2, {1, 1}, {1, 1}, {0, 0});
    icon->image().setBlendAdditive(true);
    button->addChild(icon);
    area->addChild(button);
    const std::string path = std::string(IPC::ParamArea) + ".";
    // Both handlers are registered although just one of the buttons exists; the key that matches
    // the name given above is the one in use.
    ButtonCallback[path + kExchange] = action(&PopupHeadquartersInformation::onExchangeButton);
    ButtonCallback[path + kDisExchange] = action(&PopupHeadquartersInformation::onDisExchangeButton);
}

void PopupHeadquartersInformation::onExchangeButton() {
    game().host.pages->showPopupFromScript(PopupExchangeResources::id, ScreenLayer::Popup, true);
}

void PopupHeadquartersInformation::onDisExchangeButton() {
    Notification::add(Notification::Enum::nNeedFinanceAdvisorForExchange);
}

} // namespace starbase
