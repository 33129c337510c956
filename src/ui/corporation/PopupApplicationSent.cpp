#include "ui/corporation/PopupApplicationSent.h"

#include "core/Game.h"
#include "host/UIElement.h"
#include "uikit/AssistPanel.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {
constexpr double kButtonMargin = 20;
} // namespace

void PopupApplicationSent::build(Vec2) {
    mRootElement = UITools::createPopupRoot(RootName, 0, Size);
    addHead(UITools::getString("APPLICATION_SENT_HEADER"));
    addCloseButton();

    auto body = addBody({Size.x, Size.y - HeadHeight});
    const Vec2 boxSize{Size.x - 40, Size.y - HeadHeight - CaptionButtonSize.y - 2 * kButtonMargin - 15};
    auto box = UITools::createScaledBg("TextScaledBg", "popup_txt_bkg_03_blue_%s.png", 1, boxSize, {1, 0}, {1, 0}, {0, 15});
    auto assistant = AssistPanel::createPanel(RootName, {0, 1}, {0, 1}, {10, 0});
    box->addChild(assistant);
    const double textLeft = 20 + assistant->getSize().x;
    const auto& corporation = game().state<UIBuffer::State>().BufferCorpInfo.savedCorpName;
    UITools::TextStyle style{.constrainSize = Vec2{boxSize.x - textLeft - 20, boxSize.y - 20}, .label = "small"};
    box->addChild(UITools::createText("StartText",
                                      UITools::getFormatedString("APPLICATION_SENT_DESCRIPTION", {{"&corporation", corporation}}),
                                      style, 2, {0, 1}, {0, 1}, {textLeft, 0}, false));
    body->addChild(box);

    mRootElement->addChild(createCaptionButton("YesButton", "popup_elem_btn_471_blue.png", "BUTTON_OK", {1, 2}, {1, 2},
                                               {0, -kButtonMargin}));
    ButtonCallback["YesButton"] = action(&PopupApplicationSent::onCloseButton);
}

void PopupApplicationSent::onDestroy() {
    AssistPanel::removePanel(RootName);
    Popup::onDestroy();
}

} // namespace starbase
