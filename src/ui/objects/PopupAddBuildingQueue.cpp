#include "ui/objects/PopupAddBuildingQueue.h"

#include "core/Game.h"
#include "host/UIElement.h"
#include "uikit/AssistPanel.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

void PopupAddBuildingQueue::build(Vec2) {
    mRootElement = UITools::createPopupRoot(RootName, 0, Size);
    // shown still: this popup never advances its figure
    addDialogFrame({.title = UITools::getString("BUILDING_QUEUE_HEADER"),
                    .text = UITools::getString("BUILDING_QUEUE_DESCRIPTION"),
                    .textName = "StartText",
                    .assistKey = AssistKey});
    addYesNoButtons("ButtonText");
    ButtonCallback["YesButton"] = action(&PopupAddBuildingQueue::onYes);
    ButtonCallback["NoButton"] = action(&PopupAddBuildingQueue::onNoAndClose);
}

void PopupAddBuildingQueue::onYes() {
    // a copy: an accepted queue closes this popup while the callback runs
    if (auto yes = UIBuffer::load().BufferYesNoDialog.yesCallback) yes();
}

} // namespace starbase
