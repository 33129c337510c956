// The own-base page's menus: the two button groups in the lower corners with their badges, the plus
// buttons of the banners, the extra panel that folds out one button after another, and the checks that
// run once per opening without a tap (news after an attack, the player's name).

#include <string>

#include "core/Game.h"
#include "host/Achievements.h"
#include "host/Device.h"
#include "host/Localization.h"
#include "host/MatchLogs.h"
#include "host/Player.h"
#include "host/UIElement.h"
#include "ui/pages/HUD.h"
#include "ui/galaxy/PopupEvent.h"
#include "ui/galaxy/PopupGalaxyMap.h"
#include "ui/editor/PopupHelper.h"
#include "ui/galaxy/PopupNews.h"
#include "ui/player/PopupEnterPlayerName.h"
#include "ui/player/PopupFacebookAlreadyLogin.h"
#include "ui/player/PopupRating.h"
#include "ui/player/PopupSettings.h"
#include "ui/troops/PopupHireTroops.h"
#include "ui/shop/PopupShop.h"
#include "ui/shop/PopupShopList.h"
#include "ui/tutorial/TutorialPanel.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

using Shop = UIBuffer::BufferShopTypeRecord;

// Paths to the badges that addBadge creates; they must follow the group and button names used
// below.
constexpr const char* kShopBadge = "LeftButtonsGroup.ButtonBottom.NewBannerImage";
constexpr const char* kAchievBadge = "RightButtonsGroup.ButtonTop.NewBannerImage";
constexpr const char* kMenuButton = "LeftButtonsGroup.ButtonTop";
// Listed in the order in which the buttons fold out; animShowDopButton indexes this array with
// buttonNum - 1.
constexpr const char* DopButtonArray[] = {"LeftButtonsGroup.ButtonSmall1", "LeftButtonsGroup.ButtonSmall2",
                                          "LeftButtonsGroup.ButtonSmall3"};
// The menu button sits 5 px left and down while it is on.
constexpr Vec2 kMenuPressShift{-5, 5};
constexpr Vec2 kPressedOffset{0, 5};

constexpr Vec2 kGroupSize{220, 220};
constexpr Vec2 kButtonSize{100, 70};
constexpr Vec2 kSmallSize{80, 60};

using UITools::openPopup;

// A tutorial step before the popup, when a tutorial runs.
void openAfterTutorialStep(const std::string& id) {
    if (TutorialPanel::exists()) TutorialPanel::nextStep();
    openPopup(id);
}

// The position is an offset from the corner the button is aligned to: the right group uses
// negative x to move inwards, the left group positive x, and both negative y to move up.
struct GroupButton {
    const char* name;
    const char* picture;
    const char* icon;
    Vec2 position;
};

// A group button: its icon drawn additively and its picture lower by 5 px while it is pressed.
host::UIElementPtr groupButton(const GroupButton& b, Vec2 corner, Vec2 size) {
    auto e = UITools::createButtonWithAddImage(b.name, b.picture, 1, size, corner, corner, b.position);
    // The pressed state reuses the normal picture and differs only by the offset.
    e->button().setStatePicture(ButtonState::PRESSED, b.picture, kPressedOffset, {1, 1}, UITools::Color::WhiteRGB);
    auto icon = UITools::createImage("IconImage", b.icon, 2, {1, 1}, {1, 1}, {0, 0});
    icon->image().setBlendAdditive(true);
    e->addChild(icon);
    return e;
}

// Starts hidden with a "0"; showBadge finds it by its name and its "NewText" child, sets the count
// and makes it visible.
void addBadge(const host::UIElementPtr& button) {
    auto badge = UITools::createImage("NewBannerImage", "popup_elem_shop_new_banner.png", 3, {2, 0}, {2, 0}, {0, 0});
    UITools::TextStyle style;
    style.label = "small";
    badge->addChild(UITools::createText("NewText", "0", style, 1, {1, 1}, {1, 1}, {0, 0}));
    badge->setVisible(false);
    button->addChild(badge);
}

void addTextImage(const host::UIElementPtr& button, const char* picture) {
    // The name given is generic; localization turns it into the picture for the current language.
    // reloadStrings swaps the same element later, so its name has to stay "TextImage".
    const std::string local = game().host.localization->localization_resolveName(picture);
    button->addChild(UITools::createImage("TextImage", local, 2, {1, 2}, {1, 2}, {0, -4}));
}

// The badge shows the count, and only when there is one.
void showBadge(const host::UIElementPtr& root, const char* path, std::size_t count) {
    // A missing root or badge is ignored, so the counts may be refreshed before the menus are
    // built.
    auto badge = root ? root->getChildByPath(path) : nullptr;
    if (!badge) return;
    // With 3 the text becomes "3" and the badge shows; with 0 the text is left as it was and the
    // badge is hidden.
    if (count > 0)
        if (auto text = badge->getChild("NewText")) text->text().change(std::to_string(count));
    badge->setVisible(count > 0);
}

} // namespace

void HUD::createMenus() {
    createRightButtons();
    createLeftButtons();
    addMenuActions();
}

void HUD::createRightButtons() {
    const Vec2 corner{2, 2};
    auto group = UITools::createImage("RightButtonsGroup", "hud_right_banner.png", 1, corner, corner, {0, 0});
    group->setSize(kGroupSize);
    auto top = groupButton({"ButtonTop", "hud_right_button_up.png", "hud_icon_ratings.png", {-10, -150}}, corner, kButtonSize);
    addBadge(top);
    group->addChild(top);
    group->addChild(groupButton({"ButtonMiddle", "hud_right_button_mid.png", "hud_icon_troops.png", {-10, -80}}, corner, kButtonSize));
    auto bottom = groupButton({"ButtonBottom", "hud_right_button_down.png", "hud_icon_battle.png", {-10, -10}}, corner, kButtonSize);
    addTextImage(bottom, "hud_text_battle_lng.png");
    group->addChild(bottom);
    mRootElement->addChild(group);
    // The badge is looked up from the root element, so this works only once the group has been
    // added to it.
    updateAchievNewBanner();
}

void HUD::createLeftButtons() {
    const Vec2 corner{0, 2};
    auto group = UITools::createImage("LeftButtonsGroup", "hud_left_banner.png", 1, corner, corner, {0, 0});
    group->setSize(kGroupSize);
    // the menu button is a checker and keeps its picture in place while pressed
    auto menu = UITools::createCheckerWithAddImage("ButtonTop", "hud_left_button_up.png", "hud_left_button_up.png", 1,
                                                   kButtonSize, corner, corner, {10, -150});
    auto icon = UITools::createImage("IconImage", "hud_icon_menu.png", 2, {1, 1}, {1, 1}, {0, 0});
    icon->image().setBlendAdditive(true);
    menu->addChild(icon);
    group->addChild(menu);
    group->addChild(groupButton({"ButtonMiddle", "hud_left_button_mid.png", "hud_icon_social.png", {10, -80}}, corner, kButtonSize));
    auto shop = groupButton({"ButtonBottom", "hud_left_button_down.png", "hud_icon_shop.png", {10, -10}}, corner, kButtonSize);
    addTextImage(shop, "hud_text_shop_lng.png");
    addBadge(shop);
    group->addChild(shop);
    // Set 80 px apart, which is their own width, so they stand side by side to the right of the
    // menu button.
    const GroupButton small[] = {
        {"ButtonSmall1", "hud_left_button_small_1.png", "hud_icon_news.png", {120, -160}},
        {"ButtonSmall2", "hud_left_button_small_2.png", "hud_icon_settings.png", {200, -160}},
        {"ButtonSmall3", "hud_left_button_small_3.png", "hud_icon_support.png", {280, -160}},
    };
    for (const auto& b : small) {
        auto e = groupButton(b, corner, kSmallSize);
        // All three are created hidden. How many of them fold out is decided by buttonMaxNum, not
        // here.
        e->setVisible(false);
        group->addChild(e);
    }
    mRootElement->addChild(group);
    // Comes after the group joins the root, for the same reason as the ratings badge.
    updateShopNewBanner();
}

void HUD::addMenuActions() {
    auto& c = ButtonsCallback;
    // Makes a tap handler for one shop category. The category and the wrapped member call are
    // copied into the handler, which therefore stays usable after this function returns.
    auto shopList = [open = action(&HUD::openShopList)](int category) { return [open, category] { open(category); }; };
    c["Screen.TitanButton.BtnPlus"] = shopList(Shop::stResources);
    c["Screen.EnergyButton.BtnPlus"] = shopList(Shop::stResources);
    c["Screen.CrystalsButton.BtnPlus"] = shopList(Shop::stResources);
    // Drones and shields have shop categories of their own; the three stock banners share the
    // resources one.
    c["Screen.TopButtonsGroup.DronePodButton.BtnPlus"] = shopList(Shop::stCivilBuildings);
    c["Screen.TopButtonsGroup.ShieldButton.BtnPlus"] = shopList(Shop::stProtection);
    c["Screen.LeftButtonsGroup.ButtonTop"] = action(&HUD::onMenuButton);
    c["Screen.LeftButtonsGroup.ButtonMiddle"] = [] { openPopup(PopupFacebookAlreadyLogin::id); };
    // The shop and the galaxy map move a running tutorial on before they open; the other buttons
    // here leave it where it is.
    c["Screen.LeftButtonsGroup.ButtonBottom"] = [] { openAfterTutorialStep(PopupShop::id); };
    c["Screen.LeftButtonsGroup.ButtonSmall1"] = [] { openPopup(PopupEvent::id); };
    c["Screen.LeftButtonsGroup.ButtonSmall2"] = [] { openPopup(PopupSettings::id); };
    c["Screen.LeftButtonsGroup.ButtonSmall3"] = [] { openPopup(PopupHelper::id); };
    c["Screen.RightButtonsGroup.ButtonTop"] = [] { openPopup(PopupRating::id); };
    c["Screen.RightButtonsGroup.ButtonMiddle"] = action(&HUD::hireTroops);
    c["Screen.RightButtonsGroup.ButtonBottom"] = [] { openAfterTutorialStep(PopupGalaxyMap::id); };
}

void HUD::openShopList(int category) {
    // openPopup takes only an id, so the category travels in the shared buffer and must be set
    // before the popup opens.
    UIBuffer::load().BufferShopType.currentType = category;
    openPopup(PopupShopList::id);
}

void HUD::hireTroops() {
    // Without a starport the tap does nothing.
    if (game().host.player->getStarportsCount() > 0) openPopup(PopupHireTroops::id);
}

// --- the extra panel ------------------------------------------------------------------------------

void HUD::onMenuButton() {
    auto menu = mRootElement->getChildByPath(kMenuButton);
    if (!menu) return;
    auto& a = AnimDopButtonInfo;
    // the host has switched the checker before the click
    if (menu->button().getChecked()) {
        menu->setPosition(menu->getPosition() + kMenuPressShift);
        UITools::touchButtonWithAddImage(mRootElement, kMenuButton);
        a.isAnim = true;
        a.isHideAdd = false;
        // a full wait already passed: the first button shows on the next frame
        a.timeCounter = 1;
        a.buttonNum = 1;
        return;
    }
    // Takes back exactly the shift added on opening; unequal amounts would make the button wander
    // with each pair of taps.
    menu->setPosition(menu->getPosition() - kMenuPressShift);
    // The reveal is stopped along with the hiding, or a later frame would show the next button of
    // a closed panel.
    a.isAnim = false;
    hideDopButtons();
}

// Hides the whole row, however far the reveal had got.
void HUD::hideDopButtons() {
    for (const char* path : DopButtonArray)
        if (auto b = mRootElement->getChildByPath(path)) b->setVisible(false);
}

// Two waits share one timer that restarts with each shown button: after 0.05 s its highlight goes
// off, after 0.1 s the next button appears. In short frames button 1 shows at once, loses its
// highlight at 0.05 s, and button 2 follows at 0.1 s.
void HUD::animShowDopButton(double dt) {
    auto& a = AnimDopButtonInfo;
    if (!a.isAnim) return;
    a.timeCounter += dt;
    // The array size bounds the index, whatever buttonMaxNum says.
    if (a.timeCounter >= a.timeWaitFlag && a.buttonNum <= static_cast<int>(std::size(DopButtonArray))) {
        // shown with its children: its highlight comes on with it
        if (auto b = mRootElement->getChildByPath(DopButtonArray[static_cast<std::size_t>(a.buttonNum - 1)])) b->setVisible(true);
        a.isHideAdd = false;
        a.timeCounter = 0;
        // From here on buttonNum names the next button, so the one just shown has index buttonNum
        // - 2.
        a.buttonNum += 1;
    }
    // Passes once per shown button: either its highlight is already off or its time hasn't come.
    if (a.isHideAdd || a.timeCounter < a.timeHideAddFlag) return;
    a.isHideAdd = true;
    // Nothing has been shown yet, and buttonNum - 2 would be a negative index.
    if (a.buttonNum <= 1) return;
    UITools::untouchButtonWithAddImage(mRootElement, DopButtonArray[static_cast<std::size_t>(a.buttonNum - 2)]);
    // Tested after the highlight has gone off, so the last button isn't left lit. With a maximum
    // of 3 the end comes when button 2 is done and buttonNum stands at 3.
    if (a.buttonNum == a.buttonMaxNum) a.isAnim = false;
}

// --- badges -----------------------------------------------------------------------------------------

void HUD::updateShopNewBanner() {
    const auto& info = UIBuffer::load().BufferShopType.info;
    std::size_t count = 0;
    // Only the building categories count towards the badge. With 2 new civil kinds, no military
    // entry and 1 new defence kind it shows 3.
    for (int category : {Shop::stCivilBuildings, Shop::stMilitaryBuildings, Shop::stDefenseBuildings}) {
        auto it = info.find(category);
        // A category without an entry adds nothing; find is used so that the lookup doesn't create
        // one.
        if (it != info.end()) count += it->second.countNew.size();
    }
    showBadge(mRootElement, kShopBadge, count);
}

void HUD::updateAchievNewBanner() {
    auto& achievements = *game().host.achievements;
    std::size_t count = 0;
    const int n = achievements.getNum();
    for (int i = 0; i < n; ++i)
        if (achievements.canClaimReward(i)) ++count;
    showBadge(mRootElement, kAchievBadge, count);
    // Tells update that the recount is done; while the flag is set, update calls this in its next
    // frame.
    isNeedUpdateAchievement = false;
}

// --- checks once per opening ------------------------------------------------------------------------

void HUD::checkDefenceLogs() {
    auto& logs = *game().host.matchLogs;
    const int index = logs.getLastLogIndex(MatchLogList::ltDefense);
    // A negative index means there is no defence log, and the invites go ahead directly.
    if (index >= 0) {
        auto log = logs.getLog(MatchLogList::ltDefense, index);
        // the applications wait until the news popup has closed
        if (log && log->isNew()) {
            // mIsWaitNewInvitesRequest is left as it is, so onCloseTopPopup can release the
            // request afterwards.
            openPopup(PopupNews::id);
            return;
        }
    }
    // Nothing to wait for: update sends the request on its next frame, and clearing the wait flag
    // keeps a later popup from causing a second one.
    mIsWaitNewInvitesRequest = false;
    mIsNeedNewInvitesRequest = true;
}

void HUD::checkPlayerName() {
    // Returns with the flag still set, so update tries again once the tutorial panel is gone.
    if (TutorialPanel::exists()) return;
    mIsNeedCheckPlayerName = false;
    // An unnamed player is asked for a name first; the Game Center check is made only for a player
    // who has one.
    if (game().host.player->getPlayerName().empty()) openSetPlayerName();
    else game().host.device->root_checkGameCenter();
}

void HUD::openSetPlayerName() { openPopup(PopupEnterPlayerName::id); }

} // namespace starbase
