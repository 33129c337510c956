/*
 * Builds a yes/no popup about the building queue and passes the answer to callbacks that the
 * opener keeps in the shared BufferYesNoDialog record. build lays out the head, the text body and
 * the two buttons, then ties each button's path to a handler. The handlers read the record at the
 * moment of the press, so it must be filled by then. An unset callback is skipped.
 */
#include "ui/PopupAddBuildingQueue.h"

#include "core/Game.h"
#include "host/UIElement.h"
#include "uikit/AssistPanel.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {
constexpr Vec2 kHeadSize{545, 86};
constexpr Vec2 kBodySize{610, 251};
constexpr double kBodyRaise = 70; // the body's bottom above the root's
// Yes stands this far left of the root's middle and No equally far right.
constexpr double kButtonOffset = 140;
} // namespace

void PopupAddBuildingQueue::build(Vec2) {
    mRootElement = UITools::createPopupRoot(RootName, 0, Size);
    auto head = UITools::createScaledBg("Head", "popup_head_blue_%s.png", 1, kHeadSize, {0, 0}, {0, 0}, {0, 0});
    UITools::TextStyle headStyle{.color = UITools::getColor(19, 38, 81), .constrainSize = kHeadSize - Vec2{40, 10},
                                 .label = "big"};
    head->addChild(UITools::createText("HeadText", UITools::getString("BUILDING_QUEUE_HEADER"), headStyle, 1, {0, 1},
                                       {0, 1}, {20, 0}, false));
    mRootElement->addChild(head);
    addCloseButton(WideCloseButtonSize);

    auto body = UITools::createScaledBg("Body", "popup_bkg_blue_%s.png", 1, kBodySize, {1, 2}, {1, 2}, {0, -kBodyRaise});
    // A margin of 20 on every side of the body: 610 x 251 leaves a box of 570 x 211.
    const Vec2 boxSize = kBodySize - Vec2{40, 40};
    auto box = UITools::createScaledBg("Bkg", "popup_txt_bkg_03_blue_%s.png", 1, boxSize, {1, 1}, {1, 1}, {0, 0});
    // shown still: this popup never advances its figure
    auto assistant = AssistPanel::createPanel(AssistKey, {0, 1}, {0, 1}, {0, 0});
    box->addChild(assistant);
    // The text starts 20 past the assistant's width and stops 20 short of the box's right edge, so
    // a wider assistant narrows the text.
    const double textLeft = 20 + assistant->getSize().x;
    UITools::TextStyle style{.constrainSize = Vec2{boxSize.x - textLeft - 20, boxSize.y - 20}, .label = "small"};
    box->addChild(UITools::createText("StartText", UITools::getString("BUILDING_QUEUE_DESCRIPTION"), style, 2, {0, 0},
                                      {0, 0}, {textLeft, 10}, false));
    body->addChild(box);
    mRootElement->addChild(body);

    // on the root's bottom edge
    mRootElement->addChild(createCaptionButton("YesButton", "popup_elem_btn_471_blue.png", "YES", {1, 1}, {1, 2},
                                               {-kButtonOffset, 0}, "ButtonText"));
    mRootElement->addChild(createCaptionButton("NoButton", "popup_elem_btn_471_red.png", "NO", {1, 1}, {1, 2},
                                               {kButtonOffset, 0}, "ButtonText"));
    ButtonCallback["YesButton"] = action(&PopupAddBuildingQueue::onYes);
    ButtonCallback["NoButton"] = action(&PopupAddBuildingQueue::onNo);
}

void PopupAddBuildingQueue::onYes() {
    // a copy: an accepted queue closes this popup while the callback runs
    if (auto yes = UIBuffer::load().BufferYesNoDialog.yesCallback) yes();
}

// Unlike onYes, a refusal closes the popup here, whether or not a callback was set.
void PopupAddBuildingQueue::onNo() {
    if (auto no = UIBuffer::load().BufferYesNoDialog.noCallback) no();
    close();
}

} // namespace starbase
