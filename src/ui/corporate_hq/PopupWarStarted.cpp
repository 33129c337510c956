/*
 * Supplies the wording for the inherited window through the texts override; the strings are
 * matched to the fields of Texts by position, and only the last depends on the player's
 * corporation.
 */
#include "ui/corporate_hq/PopupWarStarted.h"

#include "core/util.h"

namespace starbase {

PopupWarStarted::Texts PopupWarStarted::texts() const {
    return {"War Started",
            "We are now at war with these corporations:",
            "To win the war your corporation must collect more war points than the others. Attack other players and "
            "members of rival corporations to increase your chances to win.",
            "9d 23h 55m",
            "WAR ENDS IN:",
            "GLORY TO '" + util::toUpper(ownName()) + "'"};
}

} // namespace starbase
