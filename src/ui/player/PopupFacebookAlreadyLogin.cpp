/*
 * Builds a framed notice with the assistant's text and one button, which shares the popup's
 * ordinary close handler.
 */
#include "ui/player/PopupFacebookAlreadyLogin.h"

#include "host/UIElement.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {
// Serves both as the margin given to the assistant's body and as the button's distance from the
// lower edge, so the two change together.
constexpr double kButtonMargin = 20;
} // namespace

void PopupFacebookAlreadyLogin::build(Vec2) {
    buildFrame(RootName, Size, UITools::getString("FACEBOOK_ALREADY_LOGIN_HEADER"), {.body = false});
    addAssistantBody(RootName, UITools::getString("FACEBOOK_ALREADY_LOGIN_DESCRIPTION"), kButtonMargin);
    // the caption as the key gives it, not upper-cased
    mRootElement->addChild(createTextButton("YesButton", "popup_elem_btn_471_blue.png", UITools::getString("BUTTON_OK"),
                                            {1, 2}, {1, 2}, {0, -kButtonMargin}));
    ButtonCallback["YesButton"] = action(&PopupFacebookAlreadyLogin::onCloseButton);
}

} // namespace starbase
