/*
 * Builds a notice whose text names the corporation held in the shared UIBuffer state, which
 * therefore has to be filled before the popup is built.
 */
#include "ui/corporation/PopupApplicationSent.h"

#include "core/Game.h"
#include "host/UIElement.h"
#include "uikit/AssistPanel.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

void PopupApplicationSent::build(Vec2) {
    buildFrame(RootName, Size, UITools::getString("APPLICATION_SENT_HEADER"), {.body = false});

    const auto& corporation = game().state<UIBuffer::State>().BufferCorpInfo.savedCorpName;
    addOkNotice(UITools::getFormatedString("APPLICATION_SENT_DESCRIPTION", {{"&corporation", corporation}}));
}

void PopupApplicationSent::onDestroy() {
    // The assistant panel is removed ahead of the base teardown.
    AssistPanel::removePanel(RootName);
    Popup::onDestroy();
}

} // namespace starbase
