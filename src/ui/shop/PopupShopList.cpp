/*
 * Turns the category held in the shared shop record into a row of cards, and takes a tapped
 * building card through to a placement preview. build has fill make the cards, sizes the scroller
 * by their number, adds the counters and last clears the category's new marks. Each counter keeps
 * a shown and a target value: updateAllResourceCon sets the targets and onUpdate moves the shown
 * values towards them. A building tap works out price and stock afresh and ends in the download
 * check, the shortage popup, a busy notice, or a preview with all popups hidden.
 */
#include "ui/shop/PopupShopList.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "core/Game.h"
#include "core/base_object.h"
#include "core/log.h"
#include "core/objects.h"
#include "core/util.h"
#include "host/BuildingTable.h"
#include "host/GameState.h"
#include "host/Player.h"
#include "host/UIElement.h"
#include "host/World.h"
#include "ui/objects/ObjectBaseFunction.h"
#include "ui/shop/PopupShop.h"
#include "ui/tutorial/TutorialPanel.h"
#include "uikit/DownloadManager.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/IconsManager.h"
#include "uikit/Notification.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

using Shop = UIBuffer::BufferShopTypeRecord;
using Const = UIBuffer::BufferNoResourcesConst;

constexpr Vec2 kCardSize{PopupShopList::CardWidth, 400};
constexpr Vec2 kInfoSize{140, 60};
constexpr Vec2 kCostSize{200, 40};
constexpr Vec2 kResConSize{200, 44};
constexpr double kSliderHeight = 20;
constexpr double kIconSize = 30;
constexpr double kCounterGap = 5;

// The price icon by a building's price resource (3: crystals).
const char* priceIcon(int resource) {
    // These numbers start at 0, while ResType and the shortage numbers start at 1: energy is 1
    // here but 2 in ResInfo.
    switch (resource) {
    case 0: return "icon_titan.png";
    case 1: return "icon_energy.png";
    case 2: return "icon_antimatter.png";
    case 3: return "icon_crystal.png";
    default: return "popup_star.png";
    }
}

// The slot is both the index into ResInfo and the suffix of the counter's element, such as
// ResCon_2 for energy, so showCounter can find either from one number.
struct CounterLook {
    int slot;
    const char* icon;
    double x;
};
// Antimatter has no entry, so its slot in ResInfo is neither shown nor stepped.
constexpr CounterLook kCounters[] = {{PopupShopList::rtTitan, "icon_titan.png", -250},
                                     {PopupShopList::rtEnergy, "icon_energy.png", 0},
                                     {PopupShopList::rtCrystal, "icon_crystal.png", 250}};

UITools::TextStyle smallText(Vec2 size) { return {.constrainSize = size, .label = "small"}; }

// The caption fills the upper half and the value the lower. The value's width leaves out the
// icon's 30 units, 110 of 140, whether or not there is an icon.
host::UIElementPtr infoBlock(const char* name, const PopupShopList::InfoBlock& info, Vec2 align, Vec2 position) {
    auto block = UITools::createEmptyElement(name, 2, kInfoSize, align, align, position);
    auto style = smallText({kInfoSize.x, kInfoSize.y / 2});
    block->addChild(UITools::createText("CaptionText", info.caption, style, 1, {1, 0}, {1, 0}, {0, 0}));
    if (info.icon) {
        auto icon = UITools::createImage("IconImage", *info.icon, 1, {0, 2}, {0, 2}, {0, 0});
        icon->setSize({kIconSize, kIconSize});
        block->addChild(icon);
    }
    auto value = smallText({kInfoSize.x - kIconSize, kInfoSize.y / 2});
    block->addChild(UITools::createText("ValueText", info.value, value, 1, {2, 2}, {2, 2}, {0, 0}));
    return block;
}

} // namespace

// Read from the shared record on each call, so whoever opens the list must set currentType first.
int PopupShopList::category() const { return UIBuffer::load().BufferShopType.currentType; }

void PopupShopList::build(Vec2) {
    auto& shop = UIBuffer::load().BufferShopType;
    const int shown = category();
    auto body = buildFrame(rootName(), Size, shop.info[shown].name, {.bodySize = BodySize});
    auto scrollCon = UITools::createEmptyElement("ScrollCon", 1, ScrollConSize, {1, 0}, {1, 0}, {0, 10});
    body->addChild(scrollCon);
    scrollCon->addChild(UITools::createScroll("Scroller", ScrollType::HORZ, 0, 1, ScrollerSize, {1, 0}, {1, 0}, {0, 0}));

    // The number of cards decides the layout, so all cards must be in the scroller before
    // layoutCards runs.
    cardCount_ = fill(shown);
    layoutCards(cardCount_);
    afterLayout();
    createCounters(body);
    // Needs the counters made just above: it jumps them to the current stock, where a plain update
    // would make them roll up from 0.
    updateAllResourceCon(true);
    auto& hub = game().state<GUICallbackCenter::State>();
    // Dropping an earlier registration under the same name keeps a repeated build from leaving a
    // second one. The new callback passes false, so bought crystals roll in.
    hub.buyCrystalsCallback.unRegister(rootName());
    hub.buyCrystalsCallback.registerCallback(rootName(), [open = action(&PopupShopList::updateAllResourceCon)] { open(false); });
    // Comes after fill, which reads the marks to put the NEW banner on cards; clearing them
    // earlier would lose those banners.
    takeNewMarks(shown);
}

// Returns how many cards were made. Decorations have none, and every category not named here is
// treated as a list of buildings.
int PopupShopList::fill(int shown) {
    switch (shown) {
    case Shop::stResources: return fillResources();
    case Shop::stProtection: return fillProtection();
    case Shop::stDecorations: return 0;
    default: return fillBuildings(shown);
    }
}

void PopupShopList::layoutCards(int count) {
    auto scrollCon = mRootElement->getChildByPath("Body.ScrollCon");
    auto scroller = scrollCon->getChild("Scroller");
    scroller->scroller().flushAndArrange(CardSpacing);
    // Three cards take 3 * 304 - 2 * 8 = 896 units and fit the scroller's 914; four would take
    // 1192 and need the slider. With no cards the width is 0, as the formula alone would give 8.
    if (count <= 3) {
        // a few cards hug their content and need no slider
        const double width = count > 0 ? count * CardWidth + (count - 1) * CardSpacing : 0;
        scroller->setSize({width, ScrollerSize.y});
        scroller->scroller().flush();
        return;
    }
    auto sliderCon = UITools::createEmptyElement("SliderContainer", 1, {ScrollerSize.x, kSliderHeight}, {1, 2}, {1, 2}, {0, 0});
    auto slider = UITools::createSlider("Slider", SliderType::HORZ, "popup_elem_scroll_knob.png",
                                        "popup_elem_scroll_bg.png", "", "", 1, {ScrollerSize.x, kSliderHeight}, {1, 1},
                                        {1, 1}, {0, 0});
    slider->setAlpha(0.5);
    sliderCon->addChild(slider);
    scrollCon->addChild(sliderCon);
    // Ties the scroller to its slider by path. It is set only here, where the slider exists.
    SlideLink[ScrollerPath] = SliderPath;
}

void PopupShopList::createCounters(const host::UIElementPtr& body) {
    auto bar = UITools::createEmptyElement("ResCon", 2, {BodySize.x, kResConSize.y}, {1, 2}, {1, 2}, {0, -20});
    for (const auto& c : kCounters) {
        auto con = UITools::createAligmentContainer("ResCon_" + std::to_string(c.slot), 1, kResConSize.y, {1, 1}, {1, 1}, {c.x, 0});
        auto icon = UITools::createImage("Icon", c.icon, 1, {0, 1}, {0, 1}, {0, 0});
        icon->setSize({kIconSize, kIconSize});
        // The icon's part is 35 wide, 30 for the picture and 5 for the gap before the number.
        UITools::addAligmentPart(con, icon, kIconSize + kCounterGap);
        auto style = UITools::TextStyle{.constrainSize = kResConSize - Vec2{kIconSize, 0}, .label = "middle"};
        // The text starts empty and shows a number only after showCounter has run for this slot.
        UITools::addAligmentText(con, UITools::createText("Text", "", style, 1, {0, 1}, {0, 1}, {0, 0}));
        bar->addChild(con);
    }
    body->addChild(bar);
}

void PopupShopList::takeNewMarks(int shown) {
    auto& info = UIBuffer::load().BufferShopType.info;
    auto it = info.find(shown);
    if (it != info.end() && !it->second.countNew.empty()) it->second.countNew.clear();
    // The page's banners and the badge follow; opened from the own base, the badge is refreshed here,
    // so it never counts kinds already seen.
    if (auto page = game().state<ScreenRegistry>().find<PopupShop>(PopupShop::id))
        page->updateAllNewBanners();
    else
        GUICallbackCenter::onCountersChanged({.shopBanner = true});
}

void PopupShopList::onShown() {
    // The second list can switch the tutorial off through withTutorial; each tutorial call in this
    // class is guarded by it except the one at the end of buildingItemCallback.
    if (!withTutorial() || !TutorialPanel::exists()) return;
    TutorialPanel::setParent(mRootElement);
    TutorialPanel::nextStep();
    // the cards stay where the tutorial's pointers expect them
    if (auto scroller = mRootElement->getChildByPath(ScrollerPath)) {
        UITools::setDisabled(scroller, true, false);
        scroller->setForceHandleInput(false);
    }
}

void PopupShopList::onShiftTopCallback() {
    // Only resource packs depend on the stock in a way that can change while another popup lies on
    // top, so the other categories keep their cards as built.
    if (category() != Shop::stResources) return;
    updateAllResourceCon();
    updateScrollElems();
}

bool PopupShopList::onButtonClicked(const std::string& path) {
    // The panel sees the click first, since the handler run afterwards may move the tutorial on or
    // hide this popup.
    if (withTutorial() && TutorialPanel::exists()) TutorialPanel::buttonCallback(path);
    Screen::onButtonClicked(path);
    return true;
}

void PopupShopList::onUpdate(double dt) {
    if (!mIsValid) return;
    if (withTutorial() && TutorialPanel::exists()) TutorialPanel::update(dt);
    // At most one step a frame, and the time left over is dropped. With frames of 0.016 s the
    // first falls short of 0.02, the second reaches 0.032, steps the counters and starts again
    // from 0.
    animCounters.timeCur += dt;
    if (animCounters.timeCur < animCounters.timeFlag) return;
    animCounters.timeCur = 0;
    for (const auto& c : kCounters) {
        auto& slot = ResInfo[c.slot];
        // Counters already at their target are skipped, so their text is not rebuilt on every
        // step.
        if (slot.cur == slot.real) continue;
        slot.cur = UITools::animCounter(slot.cur, slot.real);
        showCounter(c.slot);
    }
}

void PopupShopList::onDestroy() {
    // The hub outlives this popup, so its callback must go before the popup does. The key has to
    // be the same rootName it was registered under.
    game().state<GUICallbackCenter::State>().buyCrystalsCallback.unRegister(rootName());
    Popup::onDestroy();
}

void PopupShopList::updateAllResourceCon(bool instant) {
    // Only the targets change here. Without instant the shown values stay as they are and onUpdate
    // rolls them on.
    auto& player = *game().host.player;
    ResInfo[rtTitan].real = player.getResource(resources::rtTitan);
    ResInfo[rtEnergy].real = player.getResource(resources::rtEnergy);
    ResInfo[rtCrystal].real = player.getCrystals();
    if (!instant) return;
    for (const auto& c : kCounters) {
        ResInfo[c.slot].cur = ResInfo[c.slot].real;
        showCounter(c.slot);
    }
}

void PopupShopList::showCounter(int slot) {
    // Targets can be set while no elements exist; then there is nothing to write to.
    if (!mRootElement) return;
    UITools::updateAligmentContainer(mRootElement->getChildByPath("Body.ResCon.ResCon_" + std::to_string(slot)), "Text",
                                     UITools::getNumber(ResInfo[slot].cur));
}

// --- cards ----------------------------------------------------------------------------------------

std::string PopupShopList::cardPath(int number) const { return CardPrefix + std::to_string(number); }

// Null when the popup has no root, so callers must check the result.
host::UIElementPtr PopupShopList::card(int number) const {
    return mRootElement ? mRootElement->getChildByPath(cardPath(number)) : nullptr;
}

void PopupShopList::createItem(int number, const Card& c) {
    // Has to match the end of CardPrefix: card and the click callbacks find the item by that path.
    const std::string name = "ItemButton_" + std::to_string(number);
    auto item = UITools::createButtonWithAddImage(name, "popup_elem_shop_card.png", 1, kCardSize, {0, 1}, {0, 1}, {0, 0});
    auto title = smallText({kCardSize.x - 20, 40});
    item->addChild(UITools::createText("TitleText", util::toUpper(c.titleText), title, 2, {1, 0}, {1, 0}, {0, 12}));
    // The overlay picture is made only along with the main one, so a card without iconName ignores
    // addIconName.
    if (!c.iconName.empty()) {
        auto icon = UITools::createImage("IconImage", c.iconName, 2, {1, 1}, {1, 1}, {0, -20});
        if (withCardExtras() && c.iconScale) icon->setScaledSize(icon->getSize() * *c.iconScale);
        item->addChild(icon);
        if (withCardExtras() && c.addIconName) {
            auto add = UITools::createImage("AddIconImage", *c.addIconName, 3, {1, 1}, {1, 1}, {0, -20});
            add->image().setBlendAdditive(true);
            item->addChild(add);
        }
    }
    if (withCardExtras() && c.isNew) {
        auto banner = UITools::createImage("NewBannerImage", "popup_elem_new_banner.png", 4, {2, 0}, {2, 0}, {0, 0});
        auto style = smallText({80, 30});
        banner->addChild(UITools::createText("Text", UITools::getString("NEW"), style, 1, {1, 1}, {1, 1}, {0, 0}));
        item->addChild(banner);
    }
    // The grey picture and the warning are made for enabled cards too, so setCardDisabled can
    // later switch a card either way without rebuilding it.
    auto dis = UITools::createImage("DisImage", "popup_elem_shop_card_dis.png", 1, {0, 0}, {0, 0}, {0, 0});
    dis->setSize(kCardSize);
    item->addChild(dis);
    auto warning = smallText({kCardSize.x - 30, 80});
    item->addChild(UITools::createText("WarningText", c.warningMessage, warning, 3, {1, 2}, {1, 2}, {0, -30}));
    if (c.leftInfo) item->addChild(infoBlock("LeftInfoCon", *c.leftInfo, {0, 2}, {12, -70}));
    if (c.rightInfo) item->addChild(infoBlock("RightInfoCon", *c.rightInfo, {2, 2}, {-12, -70}));
    // A card with neither price nor price icon gets no price element at all, which is how a
    // building card built as disabled looks.
    if (!c.costValue.empty() || !c.costTypeIcon.empty()) {
        auto cost = UITools::createEmptyElement("CostAlignCon", 2, kCostSize, {1, 2}, {1, 2}, {0, -16});
        auto icon = UITools::createImage("Icon", c.costTypeIcon, 1, {0, 1}, {0, 1}, {0, 0});
        icon->setSize({kIconSize, kIconSize});
        cost->addChild(icon);
        auto style = UITools::TextStyle{.constrainSize = kCostSize - Vec2{kIconSize, 0}, .label = "middle"};
        cost->addChild(UITools::createText("Text", c.costValue, style, 1, {2, 1}, {2, 1}, {0, 0}));
        item->addChild(cost);
    }
    mRootElement->getChildByPath(ScrollerPath)->scroller().add(item);
    // Runs last because it shows, hides and fades the parts added above.
    setCardDisabled(item, c.isDisabled);
}

// A disabled card is the grey picture with its warning; its price and figures wait hidden.
void PopupShopList::setCardDisabled(const host::UIElementPtr& item, bool disabled) {
    UITools::setDisabled(item, disabled, false);
    // These parts are optional, hence the check on each; the grey picture and the warning exist on
    // every card.
    for (const char* part : {"CostAlignCon", "LeftInfoCon", "RightInfoCon"})
        if (auto p = item->getChild(part)) p->setVisible(!disabled);
    item->getChild("DisImage")->setVisible(disabled);
    item->getChild("WarningText")->setVisible(disabled);
    if (auto icon = item->getChild("IconImage")) icon->setAlpha(disabled ? disabledIconAlpha() : 1);
}

// --- buildings ---------------------------------------------------------------------------------------

int PopupShopList::fillBuildings(int shown) {
    const auto& row = UIBuffer::load().BufferShopType.info[shown];
    int count = 0;
    // A category without a price list shows no cards.
    if (!row.pricelist) return 0;
    // The list can hold entries of other types as well; only strings name a building, and the rest
    // are passed over.
    for (const auto& item : *row.pricelist)
        if (const auto* type = std::get_if<std::string>(&item)) {
            // Checked before the number is raised, so an unknown type leaves no gap in the card
            // numbers.
            if (!UIBuffer::load().BufferObjectType.find(*type)) {
                print("PopupShopList:createBuildingItem: no BufferObjectType entry for " + *type);
                continue;
            }
            // Raised before use, so the first card is ItemButton_1.
            createBuildingItem(++count, *type, shown);
        }
    return count;
}

void PopupShopList::createBuildingItem(int number, const std::string& typeName, int shown) {
    const auto& buffer = UIBuffer::load();
    const auto* info = buffer.BufferObjectType.find(typeName);
    if (!info || !info->id) return;
    const int bt = *info->id;
    auto& h = game().host;
    const int hq = h.player->getHeadquartersLevel();
    const int needHq = h.building->getInfo_hqMinLevel(bt, 0);
    const double time = h.player->getBuildingUpgradeTime(bt, 0);
    int resource = h.building->getInfo_upgradeCostResource(bt, 0);
    int price = h.player->getBuildingUpgradeCost(bt, 0);
    const int count = h.doruVizu->getBuildingsCount(bt);
    const int maxCount = h.building->getInfo_maxCount(bt, hq);
    // A building sold for crystals overrides the resource and price read above. Its price depends
    // on how many already stand. At the maximum it is set to 0, which is never seen because such a
    // card is disabled and shows no price.
    if (h.building->getInfo_needCrystalsForBuild(bt)) {
        resource = 3;
        price = count < maxCount ? h.building->getInfo_getNumCrystalsForBuildNew(bt, count) : 0;
    }

    Card c;
    const auto& marks = buffer.BufferShopType.info.at(shown).countNew;
    c.isNew = std::find(marks.begin(), marks.end(), typeName) != marks.end();
    // The headquarters level is tested first, so a building that fails both tests shows the level
    // it needs. At level 3 with 5 required, the warning names 5.
    if (hq < needHq) {
        c.isDisabled = true;
        c.warningMessage = UITools::getFormatedString(
            "BUILDING_LEVEL_REQUIRED", {{"&level", needHq}, {"&building", UITools::getString("HEADQUARTERS")}});
    } else if (maxCount <= count) {
        // The maximum is the one for the present headquarters level, so a higher level may open
        // the card again. With 2 standing of 2 allowed it is disabled; with 2 of 3 it stays open
        // and shows "2/3".
        c.isDisabled = true;
        c.warningMessage = UITools::getString("SHOP_MAXIMUM_REACHED");
    }
    c.titleText = info->name;
    c.iconName = "icon_" + typeName + "_1.png";
    c.iconScale = 0.8;
    IconsManager::load(IconOwner, c.iconName, IconsManager::IconType::BUILDING);
    if (!c.isDisabled) {
        c.rightInfo = InfoBlock{UITools::getString("BUILD") + ":", std::nullopt,
                                std::to_string(count) + "/" + std::to_string(maxCount)};
        c.costTypeIcon = priceIcon(resource);
        c.costValue = UITools::getNumber(price);
        // A building with no build time gets no time block.
        if (time > 0)
            c.leftInfo = InfoBlock{UITools::getString("TIME") + ":", "icon_time.png", UITools::getTimeStringWithLetter(time)};
    }
    createItem(number, c);
    // The type name is copied, since the lambda is kept after the reference passed in here is
    // gone. Price and count are not captured; the callback reads them again on the tap.
    ButtonCallback[cardPath(number)] = [buy = action(&PopupShopList::buildingItemCallback), typeName] { buy(typeName); };
}

void PopupShopList::buildingItemCallback(const std::string& typeName) {
    // A true result ends the tap here, before any price is looked up or anything is selected.
    if (DownloadManager::checkBuildingResources(typeName, 1)) return;
    const auto* info = UIBuffer::load().BufferObjectType.find(typeName);
    if (!info || !info->id) return;
    const int bt = *info->id;
    auto& h = game().host;
    // Starts as crystals; only the other branch replaces it, so price, stock and resource always
    // speak of the same currency.
    int resource = 3;
    long long price = 0;
    long long stock = 0;
    if (h.building->getInfo_needCrystalsForBuild(bt)) {
        price = h.building->getInfo_getNumCrystalsForBuildNew(bt, h.doruVizu->getBuildingsCount(bt));
        stock = h.player->getCrystals();
    } else {
        resource = h.building->getInfo_upgradeCostResource(bt, 0);
        price = h.building->getInfo_upgradeCost(bt, 0);
        stock = h.player->getResource(resource);
    }
    if (stock < price) {
        // Shortage numbers are one above the price resources: titan 0 becomes 1, energy 1 becomes
        // 2, antimatter 2 becomes 3. Crystals take their own constant instead.
        const int missing = resource == 3 ? Const::resTypeCrystal : resource + 1;
        // Passes only the shortfall: a price of 500 against a stock of 320 reports 180. The list
        // stays open beneath, and the difference is always positive in this branch.
        ObjectBaseFunction::showNoResources(missing, price - stock, Const::actTypeCreateBuilding);
        return;
    }
    // Tested after the price, so a player short of both hears about the resources first. The
    // dron_pod is exempt and can be placed with no drone free.
    if (typeName != "dron_pod" && !h.player->hasFreeDronsWithAdvisor()) {
        Notification::add(Notification::Enum::nAllDronesAreBusy);
        return;
    }
    // The old selection is dropped before the preview is made and selected in its place.
    h.world->input_unselectObject();
    // Nothing is charged in this function; it only puts up a preview. If none can be made, the
    // popups are still hidden and nothing is selected.
    if (auto preview = objects::createBuildingProxyNearScreenCenter(h.building->getTypeName(bt))) {
        h.world->input_selectObject(preview->getContainer());
        objects::centerMapOnObject(preview);
    }
    if (TutorialPanel::exists()) {
        // onShown hung the panel on this popup's root, so it is detached before the popups are
        // hidden.
        TutorialPanel::setParent(nullptr);
        TutorialPanel::nextStep();
    }
    PopupAnimManager::hideAll();
}

} // namespace starbase
