/*
 * Builds the login form into a root that the caller supplies, so two popups can share the layout
 * while each registers its own callbacks. createContent works from the root's size downwards: head
 * and close button, then the body with the assistant's box above and two big buttons below. build
 * is the plain use of it, creating the root first and then giving all three controls the close
 * handler.
 */
#include "ui/player/PopupLogin.h"

#include "host/UIElement.h"
#include "uikit/AssistPanel.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

constexpr Vec2 kBigButtonSize{300, 150};
constexpr double kDescSmaller = 4;

// A big button of the form: its picture, and two upper-cased lines, the second smaller.
host::UIElementPtr bigButton(const std::string& name, const std::string& picture, const std::string& key,
                             const std::string& descKey, Vec2 align, Vec2 position) {
    auto button = UITools::createButtonWithAddImage(name, picture, 2, kBigButtonSize, align, align, position);
    UITools::TextStyle text{.constrainSize = Vec2{kBigButtonSize.x - 30, 40}, .label = "middle"};
    // The first line's lower edge lies on the button's middle and the second line starts 5 below
    // it, so the pair stays centred when the button's height changes.
    button->addChild(UITools::createText("Text", UITools::getString(key, true), text, 2, {1, 2}, {1, 1}, {0, 0}));
    UITools::TextStyle desc{.constrainSize = Vec2{kBigButtonSize.x - 30, 50}, .label = "middle", .sizeCorrect = -kDescSmaller};
    button->addChild(UITools::createText("DescText", UITools::getString(descKey, true), desc, 2, {1, 0}, {1, 1}, {0, 5}));
    return button;
}

} // namespace

void PopupLogin::createContent(const host::UIElementPtr& root) {
    // The root must already have its final size; everything below is computed from it once.
    const Vec2 size = root->getSize();
    // The head stops 65 short of the root's width, and its text is another 40 narrower.
    auto head = UITools::createScaledBg("Head", "popup_head_blue_%s.png", 1, {size.x - 65, HeadHeight}, {0, 0}, {0, 0}, {0, 0});
    UITools::TextStyle headStyle{.color = HeadTextColor, .constrainSize = Vec2{size.x - 105, HeadHeight - 10}, .label = "big"};
    head->addChild(UITools::createText("HeadText", UITools::getString("LOGIN_HEADER"), headStyle, 1, {1, 1}, {1, 1}, {0, 0}));
    root->addChild(head);
    root->addChild(createCloseButton(CloseButtonSize));

    const Vec2 bodySize{size.x, size.y - HeadHeight};
    auto body = UITools::createScaledBg("Body", "popup_bkg_blue_%s.png", 1, bodySize, {1, 2}, {1, 2}, {0, 0});
    // The 45 is three gaps of 15: above the box, between box and buttons, and below the buttons,
    // which are 150 high themselves.
    const Vec2 boxSize{bodySize.x - 40, bodySize.y - kBigButtonSize.y - 45};
    auto box = UITools::createScaledBg("Bkg", "popup_txt_bkg_03_blue_%s.png", 1, boxSize, {1, 0}, {1, 0}, {0, 15});
    // still: these screens never advance it
    auto assistant = AssistPanel::createPanel(root->getName(), {0, 1}, {0, 1}, {10, 0});
    box->addChild(assistant);
    // The panel starts at 10, so the text begins 10 past its right edge; the width has to be read
    // from the finished panel.
    const double textLeft = 20 + assistant->getSize().x;
    UITools::TextStyle text{.constrainSize = Vec2{boxSize.x - textLeft - 20, boxSize.y - 20}, .label = "small"};
    box->addChild(UITools::createText("Text", UITools::getString("LOGIN_TEXT"), text, 2, {0, 1}, {0, 1}, {textLeft, 0}, false));
    body->addChild(box);
    body->addChild(bigButton("LoginButton", "popup_elem_facebook_btn.png", "SOCIAL_BUTTON_FACEBOOK_LOGIN",
                             "SOCIAL_BUTTON_LOGIN_DESC", {0, 2}, {20, -15}));
    body->addChild(bigButton("SkipButton", "popup_elem_skip_btn.png", "SOCIAL_BUTTON_SKIP_LOGIN",
                             "SOCIAL_BUTTON_SKIP_LOGIN_DESC", {2, 2}, {-20, -15}));
    root->addChild(body);
}

void PopupLogin::build(Vec2) {
    mRootElement = UITools::createPopupRoot(RootName, 0, Size);
    createContent(mRootElement);
    // These keys are the paths of the elements createContent has just named; a name changed there
    // must be changed in the constants too.
    ButtonCallback["CloseButton"] = action(&PopupLogin::onCloseButton);
    ButtonCallback[SkipPath] = action(&PopupLogin::onCloseButton);
    ButtonCallback[LoginPath] = action(&PopupLogin::onCloseButton);
}

} // namespace starbase
