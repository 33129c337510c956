/*
 * Supplies the texts that WarStartedPopup::build asks for once, in the field order of Texts, so a
 * new field there needs its value at the same place here.
 */
#include "ui/corporation/PopupWarStarted.h"

#include "uikit/UITools.h"

namespace starbase {
namespace corporation {

PopupWarStarted::Texts PopupWarStarted::texts() const {
    return {UITools::getString("WAR_STARTED_HEADER"),
            UITools::getString("WAR_STARTED_DESCRIPTION_1"),
            UITools::getString("WAR_STARTED_DESCRIPTION_2"),
            "#9d_23h_55m", // shown as it stands
            UITools::getString("WAR_ENDS_TIMER"),
            UITools::getFormatedString("WAR_BUTTON_START", {{"&corporation", ownName()}})};
}

} // namespace corporation
} // namespace starbase
