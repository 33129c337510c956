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

    const auto& corporation = game().state<UIBuffer::State>().BufferCorpInfo.savedCorpName;
    addAssistantBody(RootName, UITools::getFormatedString("APPLICATION_SENT_DESCRIPTION", {{"&corporation", corporation}}),
                     kButtonMargin);

    mRootElement->addChild(createCaptionButton("YesButton", "popup_elem_btn_471_blue.png", "BUTTON_OK", {1, 2}, {1, 2},
                                               {0, -kButtonMargin}));
    ButtonCallback["YesButton"] = action(&PopupApplicationSent::onCloseButton);
}

void PopupApplicationSent::onDestroy() {
    AssistPanel::removePanel(RootName);
    Popup::onDestroy();
}

} // namespace starbase
