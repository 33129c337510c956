#include "ui/PopupEmptyStarport.h"

#include "host/UIElement.h"
#include "uikit/AssistPanel.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {
constexpr double kButtonMargin = 20;
} // namespace

// The assistant stays at its first key frame: the notice never advances it.
void PopupEmptyStarport::build(Vec2) {
    mRootElement = UITools::createPopupRoot(RootName, 0, Size);
    addHead(UITools::getString("EMPTY_STARPORT_HEADER"));
    addCloseButton();
    addAssistantBody(RootName, UITools::getString("EMPTY_STARPORT_DESCRIPTION"), kButtonMargin);
    mRootElement->addChild(createCaptionButton("YesButton", "popup_elem_btn_471_blue.png", "BUTTON_OK", {1, 2}, {1, 2},
                                               {0, -kButtonMargin}));
    ButtonCallback["YesButton"] = action(&PopupEmptyStarport::onCloseButton);
}

void PopupEmptyStarport::onDestroy() {
    AssistPanel::removePanel(RootName);
    Popup::onDestroy();
}

} // namespace starbase
