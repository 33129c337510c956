#include "ui/PopupCancelDialog.h"

#include "core/Game.h"
#include "host/UIElement.h"
#include "uikit/AssistPanel.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {
constexpr double kButtonOffset = 140;
constexpr double kButtonMargin = 20;
} // namespace

void PopupCancelDialog::build(Vec2) {
    mRootElement = UITools::createPopupRoot(RootName, 0, Size);
    addHead(UITools::getString("CANCEL_DIALOGUE_HEADER"));
    addCloseButton();

    auto body = addBody({Size.x, Size.y - HeadHeight});
    const Vec2 boxSize{Size.x - 40, Size.y - HeadHeight - CaptionButtonSize.y - 2 * kButtonMargin - 15};
    auto box = UITools::createScaledBg("Bkg", "popup_txt_bkg_03_blue_%s.png", 1, boxSize, {1, 0}, {1, 0}, {0, 15});
    // shown still: this popup never advances its panel
    auto assistant = AssistPanel::createPanel(RootName, {0, 1}, {0, 1}, {10, 0});
    box->addChild(assistant);
    const double textLeft = 20 + assistant->getSize().x;
    UITools::TextStyle style{.constrainSize = Vec2{boxSize.x - textLeft - 20, boxSize.y - 20}, .label = "small"};
    box->addChild(UITools::createText("StartText", UITools::getString("CANCEL_DIALOGUE_DESCRIPTION"), style, 2,
                                      {0, 1}, {0, 1}, {textLeft, 0}, false));
    body->addChild(box);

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
    close();
}

void PopupCancelDialog::onNo() {
    if (auto no = game().state<UIBuffer::State>().BufferYesNoDialog.noCallback) no();
    close();
}

} // namespace starbase
