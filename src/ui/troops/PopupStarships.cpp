/*
 * Draws four ship cards from the host's figures and turns presses on them into host calls. build
 * makes the cards through updateItem and createItem; createItem picks a card's state, registers
 * its button's callback by path and, for a ship being upgraded, arms the one shared Timer. The
 * callbacks ask the host first, then rebuild the cards they touch and call updateItemsButton,
 * which has to follow a rebuild because new buttons know nothing of other ships' work. onUpdate
 * counts the Timer down and rebuilds its card at zero. Replaced cards wait in itemsForDelete_
 * until onUpdate or onDestroy releases them.
 */
#include "ui/troops/PopupStarships.h"

#include <algorithm>
#include <cmath>

#include "core/Game.h"
#include "core/base_object.h"
#include "core/util.h"
#include "host/BuildingTable.h"
#include "host/ObjectRecord.h"
#include "host/Player.h"
#include "host/Production.h"
#include "host/StarportTable.h"
#include "host/UIElement.h"
#include "ui/objects/ObjectBaseFunction.h"
#include "ui/objects/ObjectTypes.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/Notification.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

using Const = UIBuffer::BufferNoResourcesConst;

constexpr Vec2 kBodySize{960, 573};
constexpr Vec2 kCardSize{220, 440};
constexpr double kCardMargin = 10;
constexpr double kCardGap = 12;
constexpr host::Color kRed = 0xFFFF0000;
constexpr host::Color kOrange = 0xFFFF9600;

UITools::TextStyle small(Vec2 size, host::Color color = UITools::Color::White) {
    return {.color = color, .constrainSize = size, .label = "small"};
}

host::UIElementPtr textRow(const char* name, const std::string& text, double y, host::Color color = UITools::Color::White) {
    auto style = small({kCardSize.x - 20, 28}, color);
    return UITools::createText(name, text, style, 2, {1, 0}, {1, 0}, {0, y});
}

// "TimeBgImage" or "CostBgImage": a band with its icon and, under the icon, the figure.
host::UIElementPtr band(const char* name, const char* icon, const std::string& figure, double y) {
    auto bg = UITools::createImage(name, "popup_starship_band.png", 2, {1, 0}, {1, 0}, {0, y});
    auto image = UITools::createImage("IconImage", icon, 1, {0, 1}, {0, 1}, {6, 0});
    auto style = small({150, 28});
    // The figure is a child of the icon, so its path is "<band>.IconImage.Text"; updateItemTimer
    // looks it up by that path, and a change of name or nesting here would stop the countdown
    // texts.
    image->addChild(UITools::createText("Text", figure, style, 1, {0, 1}, {2, 1}, {40, 0}, false));
    bg->addChild(image);
    return bg;
}

// Rounds up, so 4.2 counts as 5 and zero is reached only when the time is used up. The 1e-9 keeps
// rounding noise just above a whole number, such as 5.0000000001, from counting as 6.
double wholeSeconds(double seconds) { return std::ceil(seconds - 1e-9); }

} // namespace

std::string PopupStarships::cardPath(int n) { return "Body.Item_" + std::to_string(n); }

// Null when nothing is selected. Each method fetches the record anew instead of keeping it, and
// has to handle null.
host::ObjectAPIPtr PopupStarships::record() const {
    auto selected = selectedObject();
    return selected ? selected->getAPI() : nullptr;
}

int PopupStarships::starportLevel() const {
    auto r = record();
    // Without a record, or with one at level 0, the cards are drawn as for a level 1 starport.
    return std::max(r ? r->getLevel() : 0, 1);
}

// The count may rise by more than one from a level to the next: the first level of at least n ships.
int PopupStarships::getNeedLevelForBuild(int n) {
    // With counts of 1, 2 and 4 at levels 1 to 3, n = 3 gives level 3: level 2 allows too few and
    // level 3 is the first to reach it.
    auto& h = game().host;
    const int top = h.building->getInfo_maxLevel(Building::btStarPort);
    for (int level = 1; level <= top; ++level)
        if (h.starportTable->getInfo_shipsMaxCount(level) >= n) return level;
    return 0;
}

void PopupStarships::build(Vec2) {
    auto body = buildFrame(RootName, Size, UITools::getString("STARSHIPS_INFO_HEADER"), {.bodySize = kBodySize});
    auto style = small({kBodySize.x - 40, 60});
    body->addChild(UITools::createText("DescriptionText", UITools::getString("STARSHIPS_INFO_DESCRIPTION"), style, 2, {1, 0}, {1, 0}, {0, 8}));
    itemsForDelete_.reserve(2 * Cards);
    for (int n = 1; n <= Cards; ++n) updateItem(n);
    updateItemsButton();
}

void PopupStarships::updateItem(int n) {
    auto body = mRootElement->getChild("Body");
    if (auto old = body->getChild("Item_" + std::to_string(n))) {
        body->removeChild(old);
        // The old card may hold the very button whose callback is running, so it is only detached
        // here and queued; its release waits for onUpdate.
        itemsForDelete_.push_back(old);
    }
    createItem(n);
}

void PopupStarships::createItem(int n) {
    auto& h = game().host;
    auto& production = *h.production;
    auto& table = *h.starportTable;
    auto port = record();
    const int i = n - 1;
    const int level = starportLevel();
    const int ships = port ? production.getNumShips(*port) : 0;
    const bool isLock = level < getNeedLevelForBuild(n);
    // n counts cards from 1, i counts the host's ships from 0: with two ships, card 3 has i = 2
    // and is empty. Without a record ships is 0, so isBuild also implies that port is set, which
    // the dereferences of port further down rely on.
    const bool isBuild = i < ships;
    const int lvl = isBuild ? production.getShipLevel(*port, i) : 0;
    const int top = table.getInfo_shipMaxLevel();
    const int needUp = table.getInfo_shipUpgradeMinStarPortLevel(lvl);

    // The first two cards are placed from the body's left edge and the last two from its right: x
    // is 10, 242, -242 and -10. In a body 960 wide they cover 10 to 230, 242 to 462, 498 to 718
    // and 730 to 950, which leaves a wider space of 36 in the middle.
    const double x = n <= 2 ? kCardMargin + (n - 1) * (kCardSize.x + kCardGap) : -kCardMargin - (Cards - n) * (kCardSize.x + kCardGap);
    const double side = n <= 2 ? 0 : 2;
    auto card = UITools::createScaledBg("Item_" + std::to_string(n), "popup_txt_bkg_03_blue_%s.png", 2, kCardSize, {side, 2}, {side, 2}, {x, -10});
    card->addChild(textRow("CaptionText", UITools::getString("STARSHIP_" + std::to_string(n)), 8));
    auto icon = UITools::createImage("ShipImage", "icon_starship.png", 2, {1, 0}, {1, 0}, {0, 40});
    if (!isBuild) icon->setAlpha(0.6);
    card->addChild(icon);
    const std::string path = cardPath(n);
    mRootElement->getChild("Body")->addChild(card);

    // The states are tested in a fixed order and each one returns: locked, empty, top level,
    // starport too low, upgrading, ready to upgrade. A card therefore has at most one button.
    if (isLock) {
        card->addChild(textRow("LockText", UITools::getFormatedString("STARPORT_LEVEL_REQUIRED", {{"&level", getNeedLevelForBuild(n)}}), 220));
        return;
    }
    auto button = [&](const char* name, const char* caption, const char* picture) {
        auto b = createCaptionButton(name, picture, caption, {1, 2}, {1, 2}, {0, -10});
        // The grey picture shows once updateItemsButton disables the button; the callback is
        // registered separately by each caller.
        b->button().setStatePicture(ButtonState::DISABLED, "popup_btn_grey.png", {0, 0}, {1, 1}, UITools::Color::WhiteRGB);
        card->addChild(b);
    };
    if (!isBuild) {
        card->addChild(textRow("NoShipText", UITools::getString("NO_SHIP"), 220, kRed));
        // Row 0 of the upgrade table holds the price and time of building a new ship; row lvl
        // holds those of raising a ship from lvl to the next level.
        card->addChild(band("CostBgImage", object_types::priceIcon(table.getInfo_shipUpgradeResourceType(0)),
                            UITools::getNumber(table.getInfo_shipUpgradeResourceCount(0)), 290));
        card->addChild(band("TimeBgImage", "icon_time.png", UITools::getTimeStringWithLetter(production.getStarPortShipUpgradeTime(0)), 330));
        button("BuildButton", "BUILD", "popup_btn_green.png");
        ButtonCallback[path + ".BuildButton"] = [build = action(&PopupStarships::buildButtonCallback), n] { build(n); };
        return;
    }
    card->addChild(textRow("LevelText", UITools::getString("LEVEL") + ": " + std::to_string(lvl), 200));
    card->addChild(textRow("TroopsText", UITools::getString("TROOPS") + ": " + std::to_string(table.getInfo_shipCapacity(lvl)), 230));
    if (lvl >= top) return;
    if (level < needUp) {
        card->addChild(textRow("RequiredText", UITools::getFormatedString("STARPORT_LEVEL_REQUIRED_UPGRADE", {{"&level", needUp}}), 280));
        return;
    }
    if (production.isShipUpgrading(*port, i)) {
        card->addChild(textRow("UpgradingText", UITools::getString("UPGRADING"), 262, kOrange));
        const double left = production.getShipUpgradeRemainedTime(*port, i);
        card->addChild(band("TimeBgImage", "icon_time.png", UITools::getTimeStringWithLetter(left), 330));
        // curTime runs down locally and curTimeStamp is the last whole second shown. With 12.4
        // seconds left the stamp is 13, and the first refresh comes when curTime reaches 12.
        Timer = {true, i, left, wholeSeconds(left)};
        const int price = production.getNumCrystalsForFinishShipUpgrade(*port, production.getUpgradingShipIndex(*port));
        card->addChild(band("CostBgImage", "icon_crystal.png", UITools::getNumber(price), 290));
        button("FinishNowButton", "BUTTON_FINISH_NOW", "popup_btn_green.png");
        ButtonCallback[path + ".FinishNowButton"] = [finish = action(&PopupStarships::finishNowButtonCallback), i] { finish(i); };
        return;
    }
    card->addChild(band("TimeBgImage", "icon_time.png", UITools::getTimeStringWithLetter(production.getStarPortShipUpgradeTime(lvl)), 330));
    card->addChild(band("CostBgImage", object_types::priceIcon(table.getInfo_shipUpgradeResourceType(lvl)),
                        UITools::getNumber(table.getInfo_shipUpgradeResourceCount(lvl)), 290));
    button("UpgradeButton", "UPGRADE", "popup_btn_green.png");
    ButtonCallback[path + ".UpgradeButton"] = [upgrade = action(&PopupStarships::upgradeButtonCallback), i] { upgrade(i); };
}

void PopupStarships::updateItemsButton() {
    auto port = record();
    auto& production = *game().host.production;
    const bool busy = port && production.isAnyShipUpgrading(*port);
    // The card number of the ship in the works, 0 for none. If index 1 is upgrading, working is 2
    // and the build and upgrade buttons of cards 1, 3 and 4 are disabled; the finish button is not
    // touched.
    const int working = busy ? production.getUpgradingShipIndex(*port) + 1 : 0;
    for (int n = 1; n <= Cards; ++n) {
        auto card = mRootElement->getChildByPath(cardPath(n));
        if (!card) continue;
        for (const char* name : {"BuildButton", "UpgradeButton"})
            if (auto b = card->getChild(name)) UITools::setDisabled(b, busy && n != working);
    }
}

// A shortfall goes to the not-enough-resources popup; the screen stays beneath it.
void PopupStarships::buildButtonCallback(int) {
    auto& h = game().host;
    auto port = record();
    if (!port) return;
    auto& production = *h.production;
    // The host's answer alone decides whether the work starts. The checks after this block only
    // choose which refusal to show.
    if (production.canShipBuild(*port)) {
        // An index of -1 asks for a new ship rather than a raise of an existing one.
        production.startShipUpgrade(*port, -1);
        // the host takes the next free index, which need not be this card's: every card again
        for (int k = 1; k <= Cards; ++k) updateItem(k);
        updateItemsButton();
        afterWork(true);
        return;
    }
    const int type = h.starportTable->getInfo_shipUpgradeResourceType(0);
    const int price = h.starportTable->getInfo_shipUpgradeResourceCount(0);
    if (production.isAnyShipUpgrading(*port) || production.hasProduction(*port) ||
        production.getNumShips(*port) >= h.starportTable->getInfo_shipsMaxCount(port->getLevel())) {
        Notification::add(0);
    } else if (const int stock = h.player->getResource(type); stock < price) {
        // The popup's resource types are numbered one above the host's. The amount passed is what
        // is missing: a price of 5000 with 3200 in stock gives 1800.
        ObjectBaseFunction::showNoResources(type + 1, static_cast<long long>(price) - stock, Const::actTypeBuildStarship);
    } else {
        Notification::add(0);
    }
}

void PopupStarships::upgradeButtonCallback(int i) {
    auto& h = game().host;
    auto port = record();
    if (!port) return;
    auto& production = *h.production;
    if (production.canShipUpgrade(*port, i)) {
        production.startShipUpgrade(*port, i);
        updateItem(i + 1);
        updateItemsButton();
        afterWork(true);
        return;
    }
    auto& table = *h.starportTable;
    const int lvl = production.getShipLevel(*port, i);
    const int type = table.getInfo_shipUpgradeResourceType(lvl);
    const int price = table.getInfo_shipUpgradeResourceCount(lvl);
    // Refusals that no payment would lift come first, then busy drones, then the stock. A player
    // short of both drones and resources is told about the drones.
    if (production.isAnyShipUpgrading(*port) || production.hasProduction(*port) || lvl >= table.getInfo_shipMaxLevel() ||
        port->getLevel() < table.getInfo_shipUpgradeMinStarPortLevel(lvl)) {
        Notification::add(0);
    } else if (!h.player->hasFreeDronsWithAdvisor()) {
        Notification::add(Notification::Enum::nAllDronesAreBusy);
    } else if (const int stock = h.player->getResource(type); stock < price) {
        ObjectBaseFunction::showNoResources(type + 1, static_cast<long long>(price) - stock, Const::actTypeUpgradeStarship);
    } else {
        Notification::add(0);
    }
}

void PopupStarships::finishNowButtonCallback(int i) {
    auto& h = game().host;
    auto port = record();
    if (!port) return;
    auto& production = *h.production;
    if (production.canFinishShipUpgrade(*port, i)) {
        production.finishShipUpgrade(*port, i);
        updateItem(i + 1);
        updateItemsButton();
        // Finishing is paid in crystals, so the resource counters are reported as unchanged,
        // unlike after a start.
        afterWork(false);
        return;
    }
    const int price = production.getNumCrystalsForFinishShipUpgrade(*port, i);
    if (const int crystals = h.player->getCrystals(); crystals < price)
        ObjectBaseFunction::showNoResources(Const::resTypeCrystal, static_cast<long long>(price) - crystals, Const::actTypeUpgradeStarship);
    else
        Notification::add(0);
}

void PopupStarships::afterWork(bool resources) {
    GUICallbackCenter::onCountersChanged({.resources = resources ? GUICallbackCenter::Counter::instant
                                                                 : GUICallbackCenter::Counter::unchanged,
                                          .crystals = GUICallbackCenter::Counter::instant,
                                          .drones = true});
}

// The texts show the host's figures, at most once a whole second.
void PopupStarships::updateItemTimer() {
    auto port = record();
    auto& production = *game().host.production;
    const int i = Timer.starshipIndex;
    // The Timer keeps running after a finish by crystals, so a tick can come for a ship that is no
    // longer upgrading; it is dropped here. The local clock only decides when to refresh, the
    // figures are asked from the host.
    if (!port || !production.isShipUpgrading(*port, i)) return;
    const std::string card = cardPath(i + 1);
    if (auto t = mRootElement->getChildByPath(card + ".TimeBgImage.IconImage.Text"))
        t->text().change(UITools::getTimeStringWithLetter(production.getShipUpgradeRemainedTime(*port, i)));
    if (auto c = mRootElement->getChildByPath(card + ".CostBgImage.IconImage.Text"))
        c->text().change(UITools::getNumber(production.getNumCrystalsForFinishShipUpgrade(*port, production.getUpgradingShipIndex(*port))));
}

void PopupStarships::onUpdate(double dt) {
    if (!mIsValid) return;
    if (Timer.isTimer) {
        Timer.curTime -= dt;
        if (wholeSeconds(Timer.curTime) < Timer.curTimeStamp) {
            Timer.curTimeStamp = wholeSeconds(Timer.curTime);
            updateItemTimer();
        }
        if (Timer.curTime <= 0) {
            // Cleared before the rebuild, because createItem arms the Timer again if the host
            // still reports the ship as upgrading. Clearing it afterwards would wipe out that new
            // countdown.
            Timer.isTimer = false;
            updateItem(Timer.starshipIndex + 1);
            updateItemsButton();
        }
    }
    // Comes last, so a card replaced by the timer above is released in the same call.
    releaseWaitingCards();
}

void PopupStarships::releaseWaitingCards() {
    // An element that has already become invalid is skipped; clearing the list then drops the
    // remaining handles.
    for (auto& card : itemsForDelete_)
        if (card && card->isValid()) game().host.ui->remove(card);
    itemsForDelete_.clear();
}

void PopupStarships::onDestroy() {
    // Queued cards no longer hang under the root, so they are removed here before the base class
    // tears down the popup.
    releaseWaitingCards();
    Popup::onDestroy();
}

} // namespace starbase
