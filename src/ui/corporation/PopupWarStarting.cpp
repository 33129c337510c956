#include "ui/corporation/PopupWarStarting.h"

#include "uikit/UITools.h"

namespace starbase {

void PopupWarStarting::build(Vec2) {
    buildConfirmation(RootName, UITools::getString("CONFIRM_HEADER"), UITools::getString("CONFIRM_STARTING_WAR_DESCRIPTION"));
    // the answers' own words: YES upper-cased, NO as the data gives it
    if (auto yes = mRootElement->getChildByPath(std::string("YesButton.") + CaptionName))
        yes->text().change(UITools::getString("BUTTON_LETS_ROLL", true));
    if (auto no = mRootElement->getChildByPath(std::string("NoButton.") + CaptionName))
        no->text().change(UITools::getString("NO"));
    ButtonCallback["YesButton"] = [] {}; // what a confirmed war sets going is not built
    ButtonCallback["NoButton"] = action(&PopupWarStarting::onCloseButton);
}

} // namespace starbase
