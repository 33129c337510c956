/*
 * Builds a yes/no confirmation whose text quotes the member's name from the shared UIBuffer. Both
 * buttons go to handlers inherited from Popup, so nothing here decides what YES does.
 */
#include "ui/corporation/PopupKickFromCorporate.h"

#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

void PopupKickFromCorporate::build(Vec2) {
    const std::string& name = UIBuffer::load().BufferYesNoDialog.textParam;
    buildConfirmation(RootName, UITools::getString("CONFIRM_HEADER"),
                      UITools::getFormatedString("CONFIRM_KICKING_PLAYER_DESCRIPTION", {{"&name", name}}));
    ButtonCallback["YesButton"] = action(&PopupKickFromCorporate::onYesAndClose);
    ButtonCallback["NoButton"] = action(&PopupKickFromCorporate::onNoAndClose);
}

} // namespace starbase
