#include "ui/PopupBuyResDialog.h"

#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

void PopupBuyResDialog::build(Vec2) {
    mRootElement = UITools::createPopupRoot(RootName, 0, Size);
    addDialogFrame({.title = UITools::getString("BUY_RESOURCES_HEADER"),
                    .text = UITools::getString("BUY_RESOURCES_DESCRIPTION"),
                    .assistKey = RootName});
    addYesNoButtons();
    ButtonCallback["YesButton"] = action(&PopupBuyResDialog::onYesCallback);
    ButtonCallback["NoButton"] = action(&PopupBuyResDialog::onNoCallback);
}

// The purchase comes before the hide: the list below finds the new stock when it is back on top.
void PopupBuyResDialog::onYesCallback() {
    if (auto yes = UIBuffer::load().BufferYesNoDialog.yesCallback) yes();
    close();
}

void PopupBuyResDialog::onNoCallback() {
    if (auto no = UIBuffer::load().BufferYesNoDialog.noCallback) no();
    close();
}

} // namespace starbase
