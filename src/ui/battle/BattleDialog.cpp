/*
 * Builds a battle dialog from the description in member_, which gives its atlases, size, texts,
 * kind of body and buttons. build loads the atlases, creates the root, fills it with either the
 * under-attack picture or the common dialog frame, and adds the buttons last. Each button's answer
 * selects the callback registered under its path, and onDestroy releases the same atlases.
 */
#include "ui/pages/HomePage.h"
#include "ui/battle/BattleDialog.h"

#include "core/Game.h"
#include "host/Materials.h"
#include "host/Pages.h"
#include "host/UIElement.h"
#include "uikit/Loading.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {
// The under-attack notice names no time of its own, and the host's notice carries none.
constexpr const char* kUnderAttackTime = "99m 99s";
} // namespace

std::vector<BattleDialog::Button> BattleDialog::yesNo(const std::string& pictures) {
    // The two buttons sit 140 to either side of the middle, Yes on the left and No on the right.
    // The pictures argument is a stem completed by the colour.
    constexpr double offset = 140;
    return {{.path = "NoButton", .captionKey = "NO", .picture = pictures + "_red.png", .x = offset, .answer = Answer::No},
            {.path = "YesButton", .captionKey = "YES", .picture = pictures + "_blue.png", .x = -offset, .answer = Answer::Yes}};
}

void BattleDialog::build(Vec2) {
    for (const auto& atlas : member_.atlases) game().host.material->loadAtlas(atlas, UITools::UiAtlasFolder);
    mRootElement = UITools::createPopupRoot(member_.root, 0, member_.size);
    if (member_.body == Body::UnderAttack) buildUnderAttack();
    else
        addDialogFrame({.title = UITools::getString(member_.headerKey),
                        .text = UITools::getString(member_.textKey),
                        .textName = member_.textName,
                        .assistKey = member_.assistKey,
                        .closeButton = member_.closeButton});
    // Buttons come after the body because a path with a dot names a parent that must already be in
    // the tree.
    for (const auto& button : member_.buttons) addButton(button);
}

void BattleDialog::buildUnderAttack() {
    addHead(UITools::getString(member_.headerKey));
    mRootElement->addChild(member_.closeButton ? createCloseButton(CloseButtonSize) : createDimmedClose(CloseButtonSize));
    const Vec2 size = mRootElement->getSize();
    auto body = UITools::createEmptyElement("Body", 1, {size.x, size.y - HeadHeight}, {1, 2}, {1, 2}, {0, 0});
    auto up = UITools::createImage("ImageUp", "under_attack_image.png", 1, {1, 0}, {1, 0}, {0, 10});
    auto banner = UITools::createImage("Banner", "under_attack_banner_desc.png", 1, {1, 2}, {1, 2}, {0, -10});
    // The text is held 20 inside the banner at each side and 10 at top and bottom, measured from
    // the picture's own size.
    UITools::TextStyle style{.constrainSize = banner->getSize() - Vec2{40, 20}, .label = "small"};
    banner->addChild(UITools::createText(
        "Text", UITools::getFormatedString(member_.textKey, {{"&time", std::string(kUnderAttackTime)}}), style, 1,
        {1, 1}, {1, 1}, {0, 0}));
    up->addChild(banner);
    body->addChild(up);
    body->addChild(UITools::createImage("ImageDown", "under_attack_banner_button.png", 1, {1, 2}, {1, 2}, {0, -10}));
    mRootElement->addChild(body);
}

void BattleDialog::addButton(const Button& button) {
    // Splits the path at its last dot: "Body.ImageDown.YesButton" gives the parent
    // "Body.ImageDown" and the name "YesButton". Without a dot the button goes straight on the
    // root.
    const auto dot = button.path.rfind('.');
    const auto name = dot == std::string::npos ? button.path : button.path.substr(dot + 1);
    auto parent = dot == std::string::npos ? mRootElement : mRootElement->getChildByPath(button.path.substr(0, dot));
    // the root's row sits on the root's bottom edge; a plate of its own holds its button in its middle
    const Vec2 align = dot == std::string::npos ? Vec2{1, 2} : Vec2{1, 1};
    parent->addChild(createCaptionButton(name, button.picture, button.captionKey, {1, 1}, align,
                                         {button.x, 0}, CaptionName, button.size));
    // Callbacks are keyed by the full path, not by the short name the element got.
    switch (button.answer) {
    case Answer::Yes: ButtonCallback[button.path] = action(&BattleDialog::onYesCallback); break;
    case Answer::No: ButtonCallback[button.path] = action(&BattleDialog::onNoCallback); break;
    case Answer::TryAgain: ButtonCallback[button.path] = action(&BattleDialog::onTryAgainCallback); break;
    }
}

void BattleDialog::onTryAgainCallback() {
    auto& loading = Loading::state();
    // A loading screen still up loses its finish callback before the home page opens, so that its
    // end does not carry on with what it was loading for.
    if (loading.mRootElement) loading.mFinishCallback = nullptr;
    home::open();
}

void BattleDialog::onDestroy() {
    Popup::onDestroy();
    // Pairs with the loads in build, once the base has done its own teardown.
    for (const auto& atlas : member_.atlases) game().host.material->unloadAtlas(atlas);
}

} // namespace starbase
