#include "ui/shop/PopupBuyResDialog.h"

#include "uikit/UITools.h"

namespace starbase {

void PopupBuyResDialog::build(Vec2) {
    mRootElement = UITools::createPopupRoot(RootName, 0, Size);
    addDialogFrame({.title = UITools::getString("BUY_RESOURCES_HEADER"),
                    .text = UITools::getString("BUY_RESOURCES_DESCRIPTION"),
                    .assistKey = RootName});
    addYesNoButtons();
    // the purchase comes before the hide: the list below finds the new stock when it is back on top
    ButtonCallback["YesButton"] = action(&PopupBuyResDialog::onYesAndClose);
    ButtonCallback["NoButton"] = action(&PopupBuyResDialog::onNoAndClose);
}

} // namespace starbase
