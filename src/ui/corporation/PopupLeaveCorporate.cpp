/*
 * Wires YES to the leave request and NO to the plain close. The reply arrives in a static
 * callback, which clears the screens, refreshes the panel's mark and posts a notification.
 */
#include "ui/corporation/PopupLeaveCorporate.h"

#include "corporation_client/corporations.h"
#include "ui/corporation/PanelCorporation.h"
#include "uikit/Notification.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/UITools.h"

namespace starbase {

void PopupLeaveCorporate::build(Vec2) {
    buildConfirmation(RootName, UITools::getString("CONFIRM_HEADER"),
                      UITools::getString("CONFIRM_LEAVING_CORPORATION_DESCRIPTION"));
    ButtonCallback["YesButton"] = action(&PopupLeaveCorporate::onYesCorporate);
    ButtonCallback["NoButton"] = action(&PopupLeaveCorporate::onCloseButton);
}

void PopupLeaveCorporate::onYesCorporate() { corporations::leaveCorporation(&PopupLeaveCorporate::onLeaveCorporationCallback); }

void PopupLeaveCorporate::onLeaveCorporationCallback(ReplyStatus status) {
    // Any other status changes nothing on screen, so a popup that is still open can have YES
    // pressed again.
    if (status != host::QVProtocolResponse::sCompleted) return;
    // the client has let the corporation go by now: the screens over it go with it
    PopupAnimManager::hideAll();
    PanelCorporation::forceHide();
    PanelCorporation::updateMarkText();
    Notification::add(0);
}

} // namespace starbase
