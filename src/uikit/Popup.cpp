#include "uikit/Popup.h"

#include <utility>

#include "host/UIElement.h"
#include "uikit/AssistPanel.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/UITools.h"

namespace starbase {

host::UIElementPtr Popup::onCreate(Vec2 rootSize, const PageParams&) {
    UITools::loadPopupAtlases();
    build(rootSize);
    const bool late = validAfterShow();
    mIsValid = !late;
    auto shown = late ? openAction(&Popup::onShowEnded) : action(&Popup::onShown);
    auto backOnTop = action(&Popup::onShiftTopCallback);
    if (opensWithoutShift())
        PopupAnimManager::showPopupWithoutShift(mRootElement, std::move(shown), std::move(backOnTop));
    else
        PopupAnimManager::showPopup(mRootElement, std::move(shown), std::move(backOnTop));
    afterShowPopup();
    return mRootElement;
}

void Popup::onShowEnded() {
    if (!mRootElement) return; // closed meanwhile
    mIsValid = true;
    onShown();
}

void Popup::onDestroy() {
    destroyRoot();
    UITools::unloadPopupAtlases();
}

bool Popup::close() { return PopupAnimManager::hidePopup(mRootElement); }

void Popup::addHead(const std::string& title) {
    const double width = mRootElement->getSize().x;
    auto head = UITools::createScaledBg("Head", "popup_head_blue_%s.png", 1, {width, HeadHeight}, {1, 0}, {1, 0}, {0, 0});
    UITools::TextStyle style{.color = HeadTextColor, .constrainSize = Vec2{width - 140, HeadHeight - 10}, .label = "big"};
    head->addChild(UITools::createText("HeadText", title, style, 1, {1, 1}, {1, 1}, {0, 0}));
    mRootElement->addChild(head);
}

host::UIElementPtr Popup::createCloseButton(Vec2 size) {
    auto button = UITools::createButton("CloseButton", "popup_close_btn_normal.png", 3, size, {2, 0}, {2, 0}, {8, -8});
    button->button().setStatePicture(ButtonState::PRESSED, "popup_close_btn_select.png", {0, 0}, {1, 1},
                                     UITools::Color::WhiteRGB);
    return button;
}

void Popup::addCloseButton(Vec2 size) {
    mRootElement->addChild(createCloseButton(size));
    ButtonCallback["CloseButton"] = action(&Popup::onCloseButton);
}

host::UIElementPtr Popup::addBody(Vec2 size) {
    auto body = UITools::createScaledBg("Body", "popup_bkg_blue_%s.png", 1, size, {1, 2}, {1, 2}, {0, 0});
    mRootElement->addChild(body);
    return body;
}

host::UIElementPtr Popup::addAssistantBody(const std::string& assistKey, const std::string& text, double buttonMargin) {
    const Vec2 size = mRootElement->getSize();
    auto body = addBody({size.x, size.y - HeadHeight});
    const Vec2 boxSize{size.x - 40, size.y - HeadHeight - CaptionButtonSize.y - 2 * buttonMargin - 15};
    auto box = UITools::createScaledBg("Bkg", "popup_txt_bkg_03_blue_%s.png", 1, boxSize, {1, 0}, {1, 0}, {0, 15});
    // shown still: a notice never advances its panel
    auto assistant = AssistPanel::createPanel(assistKey, {0, 1}, {0, 1}, {10, 0});
    box->addChild(assistant);
    const double textLeft = 20 + assistant->getSize().x;
    UITools::TextStyle style{.constrainSize = Vec2{boxSize.x - textLeft - 20, boxSize.y - 20}, .label = "small"};
    box->addChild(UITools::createText("StartText", text, style, 2, {0, 1}, {0, 1}, {textLeft, 0}, false));
    body->addChild(box);
    return body;
}

host::UIElementPtr Popup::createCaptionButton(const std::string& name, const std::string& picture,
                                              const std::string& captionKey, Vec2 anchor, Vec2 align, Vec2 position,
                                              const std::string& captionName) {
    auto button = UITools::createButtonWithAddImage(name, picture, 2, CaptionButtonSize, anchor, align, position);
    UITools::TextStyle style{.constrainSize = CaptionButtonSize - Vec2{20, 10}, .label = "middle"};
    button->addChild(UITools::createText(captionName, UITools::getString(captionKey, true), style, 2, {1, 1}, {1, 1}, {0, 0}));
    return button;
}

} // namespace starbase
