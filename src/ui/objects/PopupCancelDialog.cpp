#include "ui/objects/PopupCancelDialog.h"

#include "uikit/UITools.h"

namespace starbase {

void PopupCancelDialog::build(Vec2) {
    buildConfirmation(RootName, UITools::getString("CANCEL_DIALOGUE_HEADER"), UITools::getString("CANCEL_DIALOGUE_DESCRIPTION"));
    // the callback is read at the press: a copy, since it may open another confirmation that writes it
    ButtonCallback["YesButton"] = action(&PopupCancelDialog::onYesAndClose);
    ButtonCallback["NoButton"] = action(&PopupCancelDialog::onNoAndClose);
}

} // namespace starbase
