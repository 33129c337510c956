#include "ui/galaxy/PopupEmptyStarport.h"

#include "host/UIElement.h"
#include "uikit/AssistPanel.h"
#include "uikit/UITools.h"

namespace starbase {

// The assistant stays at its first key frame: the notice never advances it.
void PopupEmptyStarport::build(Vec2) {
    buildFrame(RootName, Size, UITools::getString("EMPTY_STARPORT_HEADER"), {.body = false});
    addOkNotice(UITools::getString("EMPTY_STARPORT_DESCRIPTION"));
}

void PopupEmptyStarport::onDestroy() {
    AssistPanel::removePanel(RootName);
    Popup::onDestroy();
}

} // namespace starbase
