/*
 * Asks the player to confirm a cancellation and runs the matching callback from the shared
 * BufferYesNoDialog record. build adds the head, the assistant's text and the two buttons, whose
 * names are the keys of their handlers. Both answers end in close(), even when the record holds no
 * callback.
 */
#include "ui/PopupCancelDialog.h"

#include "core/Game.h"
#include "host/UIElement.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {
constexpr double kButtonOffset = 140;
// Lifts the buttons off the root's bottom edge, and is also handed to addAssistantBody for the
// same layout.
constexpr double kButtonMargin = 20;
} // namespace

void PopupCancelDialog::build(Vec2) {
    mRootElement = UITools::createPopupRoot(RootName, 0, Size);
    addHead(UITools::getString("CANCEL_DIALOGUE_HEADER"));
    addCloseButton();

    addAssistantBody(RootName, UITools::getString("CANCEL_DIALOGUE_DESCRIPTION"), kButtonMargin);

    mRootElement->addChild(createCaptionButton("YesButton", "popup_elem_btn_471_blue.png", "YES", {1, 2}, {1, 2},
                                               {-kButtonOffset, -kButtonMargin}));
    mRootElement->addChild(createCaptionButton("NoButton", "popup_elem_btn_471_red.png", "NO", {1, 2}, {1, 2},
                                               {kButtonOffset, -kButtonMargin}));
    ButtonCallback["YesButton"] = action(&PopupCancelDialog::onYes);
    ButtonCallback["NoButton"] = action(&PopupCancelDialog::onNo);
}

void PopupCancelDialog::onYes() {
    // a copy: the callback may open another confirmation that writes the record
    if (auto yes = game().state<UIBuffer::State>().BufferYesNoDialog.yesCallback) yes();
    // Comes after the callback, so the popup is still open while the callback runs.
    close();
}

void PopupCancelDialog::onNo() {
    if (auto no = game().state<UIBuffer::State>().BufferYesNoDialog.noCallback) no();
    close();
}

} // namespace starbase
