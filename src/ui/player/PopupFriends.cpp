/*
 * Shows one of two contents, chosen once in build from the account's connection state: the login
 * form borrowed from PopupLogin, or a scrolled list of generated rows. The form's login button
 * puts a handler into a game-wide slot, notes this popup as its owner and asks the host to
 * connect. When the outcome is a connection, the popup hides itself and queues a new instance,
 * whose build reads the state again and takes the list branch. Destruction empties the slot only
 * if this popup still owns it.
 */
#include "ui/player/PopupFriends.h"

#include <string>

#include "core/Game.h"
#include "host/Pages.h"
#include "host/Social.h"
#include "host/UIElement.h"
#include "ui/widgets/ListSlider.h"
#include "ui/player/PopupLogin.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

constexpr Vec2 kFrameSize{780, 540};
constexpr Vec2 kRowSize{730, 110};
// As high as the scroll area, which is the frame's 540 less 20.
constexpr Vec2 kSliderSize{20, 520};
constexpr double kRowSpacing = 10;
constexpr int kSliderFromRows = 3; // more rows than fit show the slider
constexpr const char* kCorporationLabel = "#corporation_name";

PopupFriends::State& loginState() { return game().state<PopupFriends::State>(); }

// Builds on the element names given in createRow and on the scroll's inner container; a renamed
// element would leave its callbacks and the lookup in disableKept pointing at nothing.
std::string rowPath(int id) { return std::string(PopupFriends::ScrollerPath) + "._container.Item_" + std::to_string(id); }

// With 8 friends these are rows 4 and 8; disableKept steps through the same rows by counting in
// fours, so both must change together.
bool lockedRow(int id) { return id % 4 == 0; }

} // namespace

void PopupFriends::build(Vec2) {
    isLoginWithFacebook = game().host.social->account_isServiceConnected(host::AccountService::Facebook);
    if (!isLoginWithFacebook) {
        // The form takes its measures from the root, hence the login popup's size here and not
        // ListSize.
        mRootElement = UITools::createPopupRoot(RootName, 0, PopupLogin::Size);
        PopupLogin::createContent(mRootElement);
        ButtonCallback["CloseButton"] = action(&PopupFriends::onCloseButton);
        ButtonCallback[PopupLogin::SkipPath] = action(&PopupFriends::onCloseButton);
        ButtonCallback[PopupLogin::LoginPath] = action(&PopupFriends::onLogin);
        return;
    }
    auto body = buildFrame(RootName, ListSize, UITools::getString("SOCIAL_HEADER"));
    auto frame = UITools::createScaledBg("ScrollerScaledBg", "popup_txt_bkg_02_blue_%s.png", 1, kFrameSize, {1, 1},
                                         {1, 1}, {0, 0});
    // The scroll is 740 wide and starts at 6, so it ends at 746; the 20 wide slider, 9 from the
    // right edge of 780, starts at 751 and stays clear of it.
    frame->addChild(UITools::createScroll("Scroller", ScrollType::VERT, 100, 2, kFrameSize - Vec2{40, 20}, {0, 1},
                                          {0, 1}, {6, 0}));
    frame->addChild(ListSlider::create(kSliderSize, {2, 1}, {2, 1}, {-9, 0}));
    body->addChild(frame);
    SlideLink[ScrollerPath] = SliderPath;
    // Comes last because buildList finds the scroll and the slider's container by path from the
    // root, so they must already be attached.
    buildList();
}

void PopupFriends::buildList() {
    auto scroller = mRootElement->getChildByPath(ScrollerPath);
    for (int n = 1; n <= FriendsCount; ++n) {
        scroller->scroller().add(createRow(n));
        // the friends' buttons have no action yet
        ItemCallback[rowPath(n) + ".InfoImage.ClanButton"] = [] {};
        ItemCallback[rowPath(n) + ".InfoImage.VisitButton"] = [] {};
    }
    // Runs once all the rows are in.
    UITools::flushScroll(mRootElement, ScrollerPath, true, kRowSpacing);
    if (auto slider = mRootElement->getChildByPath(std::string("Body.ScrollerScaledBg.") + ListSlider::ContainerName))
        slider->setVisible(FriendsCount > kSliderFromRows);
}

host::UIElementPtr PopupFriends::createRow(int friendId) {
    auto row = UITools::createEmptyElement("Item_" + std::to_string(friendId), 1, kRowSize, {0, 0}, {0, 0}, {0, 0});
    // The avatar frame is square, 110 - 5 = 105 a side; the info picture gets the rest of the row
    // less a gap of 10, 730 - 105 - 10 = 615.
    const double side = kRowSize.y - 5;
    auto frame = UITools::createScaledBg("AvatarScaledBg", "popup_txt_bkg_02_yellow_%s.png", 1, {side, side}, {0, 1},
                                         {0, 1}, {0, 0});
    auto avatar = UITools::createImage("AvatarImage", "popup_elem_assistant.png", 1, {1, 1}, {1, 1}, {0, 0});
    avatar->setSize({side, side});
    frame->addChild(avatar);
    row->addChild(frame);

    auto info = UITools::createImage("InfoImage", "popup_elem_friends_row.png", 1, {2, 1}, {2, 1}, {0, 0});
    info->setSize({kRowSize.x - side - 10, kRowSize.y});
    UITools::TextStyle text{.constrainSize = Vec2{200, 30}, .label = "middle"};
    info->addChild(UITools::createText("LevelText", "#0", text, 2, {0, 0}, {0, 0}, {15, 10}, false));
    info->addChild(UITools::createText("NameText", "#player_name", text, 2, {0, 0}, {0, 0}, {70, 10}, false));
    info->addChild(UITools::createImage("TrophiesImage", "icon_trophies.png", 2, {0, 2}, {0, 2}, {15, -10}));
    info->addChild(UITools::createText("TrophiesText", "#0", text, 2, {0, 2}, {0, 2}, {60, -15}, false));
    if (friendId % 2 == 0) {
        info->addChild(UITools::createImage("CorporationImage", "popup_star.png", 2, {0, 2}, {0, 2}, {150, -10}));
        info->addChild(UITools::createText("CorporationText", kCorporationLabel, text, 2, {0, 2}, {0, 2}, {195, -15}, false));
    } else {
        info->addChild(UITools::createText("CorporationText", "#none", text, 2, {0, 2}, {0, 2}, {150, -15}, false));
    }

    const bool odd = friendId % 2 == 1;
    // Odd rows are tested first, then the locked ones among the even: row 1 is blue, row 2 yellow,
    // row 4 gray.
    const std::string colour = odd ? "blue" : lockedRow(friendId) ? "gray" : "yellow";
    auto clan = createCaptionButton("ClanButton", "popup_elem_btn_471_" + colour + ".png",
                                    odd ? "SOCIAL_BUTTON_CORPORATION" : "SOCIAL_BUTTON_INVITE", {2, 0}, {2, 0}, {-10, 5});
    if (lockedRow(friendId)) {
        clan->setAlpha(0.5, true);
        // This state does not survive a show by itself, so disableKept sets it again for the same
        // rows.
        UITools::setDisabled(clan, true);
    }
    info->addChild(clan);
    info->addChild(createCaptionButton("VisitButton", "popup_elem_btn_471_blue.png", "SOCIAL_BUTTON_VISIT", {2, 2}, {2, 2},
                                       {-10, -5}));
    row->addChild(info);
    return row;
}

void PopupFriends::disableKept() {
    // The login form has neither rows nor a slider, so there is nothing to switch off when signed
    // out.
    if (!isLoginWithFacebook || !mRootElement) return;
    for (int n = 4; n <= FriendsCount; n += 4)
        if (auto clan = mRootElement->getChildByPath(rowPath(n) + ".InfoImage.ClanButton")) UITools::setDisabled(clan, true);
    ListSlider::disable(mRootElement, SliderPath);
}

void PopupFriends::onLogin() {
    // There is one slot for the whole game, so a later login replaces this handler. The owner is
    // noted beside it, and both are set before the connection is asked for, so that an outcome
    // finds them ready.
    game().state<GUICallbackCenter::State>().changedAccountServiceStatusCallabck = action(&PopupFriends::onAccountStatusChanged);
    loginState().armedBy = weak_from_this();
    game().host.social->account_connectFacebook();
}

void PopupFriends::onAccountStatusChanged() {
    // The outcome has arrived, so this popup no longer owns the slot. If the account is still not
    // connected, the form stays open and another press of login arms it anew.
    loginState().armedBy.reset();
    if (!game().host.social->account_isServiceConnected(host::AccountService::Facebook)) return;
    PopupAnimManager::hidePopupWithoutShift(mRootElement);
    // Clearing comes before adding, or the reopening step would be thrown away with the others.
    // The step captures nothing, so it does not depend on this popup still being alive.
    PopupAnimManager::Queue::clearAllSteps();
    PopupAnimManager::Queue::addStep([] { game().host.pages->showPopupFromScript(PopupFriends::id, ScreenLayer::Popup, true); });
}

void PopupFriends::onDestroy() {
    // A late outcome would reach no one: the slot is emptied while it still holds this popup's handler.
    auto& state = loginState();
    // If another instance has armed the slot since, the owner differs from this popup and its
    // handler is left in place; with no owner alive nothing is touched.
    if (auto armed = state.armedBy.lock(); armed && armed.get() == this) {
        game().state<GUICallbackCenter::State>().changedAccountServiceStatusCallabck.reset();
        state.armedBy.reset();
    }
    Popup::onDestroy();
}

} // namespace starbase
