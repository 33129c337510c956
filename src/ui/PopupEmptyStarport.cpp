#include "ui/PopupEmptyStarport.h"

#include "host/UIElement.h"
#include "uikit/AssistPanel.h"
#include "uikit/UITools.h"

namespace starbase {

// The assistant stays at its first key frame: the notice never advances it.
void PopupEmptyStarport::build(Vec2) {
    mRootElement = UITools::createPopupRoot(RootName, 0, Size);
    addHead(UITools::getString("EMPTY_STARPORT_HEADER"));
    addCloseButton();
    addOkNotice(UITools::getString("EMPTY_STARPORT_DESCRIPTION"));
}

void PopupEmptyStarport::onDestroy() {
    AssistPanel::removePanel(RootName);
    Popup::onDestroy();
}

} // namespace starbase
