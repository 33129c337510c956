/*
 * Asks with Yes and No whether to download the full content, naming its size. build lays it out
 * once: heading and close button, then a body with the assistant panel on the left and the text
 * beside it, then the two answers. The stored size is read at that moment, so a later change does
 * not reach an open popup.
 */
#include "ui/download/PopupStartDownload.h"

#include "core/Game.h"
#include "host/UIElement.h"
#include "uikit/AssistPanel.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {
constexpr Vec2 kHeadSize{545, 86};
constexpr Vec2 kBodySize{610, 251};
// Applied to the left and the right of the centre line, so the answers stand 280 apart.
constexpr double kButtonOffset = 140;
constexpr const char* kCaption = "ButtonText";
} // namespace

void PopupStartDownload::build(Vec2) {
    mRootElement = UITools::createPopupRoot(RootName, 0, Size);
    auto head = UITools::createScaledBg("Head", "popup_head_blue_%s.png", 1, kHeadSize, {0, 0}, {0, 0}, {0, 0});
    UITools::TextStyle title{.color = UITools::getColor(19, 38, 81), .constrainSize = Vec2{600, 80}, .label = "big"};
    head->addChild(UITools::createText("HeadText", UITools::getString("START_DOWNLOAD_HEADER"), title, 1, {1, 1},
                                       {1, 1}, {0, 0}));
    mRootElement->addChild(head);
    addCloseButton(WideCloseButtonSize);

    auto body = UITools::createScaledBg("Body", "popup_bkg_blue_%s.png", 1, kBodySize, {1, 2}, {1, 2}, {0, 0});
    // Ten pixels of the body show on each side of the box: 610 by 251 leaves 590 by 231.
    const Vec2 boxSize = kBodySize - Vec2{20, 20};
    auto box = UITools::createScaledBg("Bkg", "popup_txt_bkg_03_blue_%s.png", 1, boxSize, {1, 1}, {1, 1}, {0, 0});
    auto panel = AssistPanel::createPanel(RootName, {0, 1}, {0, 1}, {10, 0});
    box->addChild(panel);
    // Ten before the panel and ten after it; the text gets the rest, less 20 on the right. A panel
    // 200 wide leaves 590 - 220 - 20 = 350.
    const double textLeft = 20 + panel->getSize().x;
    const auto size = UIBuffer::load().PopupSettings.mFullDownloadSize;
    // the figure without its unit: the text carries its own
    const std::string megabytes = UITools::getMegabytesFigure(UITools::getMegabyteTenths(size));
    UITools::TextStyle text{.constrainSize = Vec2{boxSize.x - textLeft - 20, boxSize.y - 20}, .label = "small"};
    box->addChild(UITools::createText(
        "StartText", UITools::getFormatedString("DOWNLOAD_FULL_CONTENT_DESCRIPTION", {{"&value", megabytes}}), text, 2,
        {0, 1}, {0, 1}, {textLeft, 0}, false));
    body->addChild(box);
    mRootElement->addChild(body);

    mRootElement->addChild(createCaptionButton("YesButton", "popup_elem_btn_471_blue.png", "YES", {1, 2}, {1, 2},
                                               {-kButtonOffset, 0}, kCaption));
    mRootElement->addChild(createCaptionButton("NoButton", "popup_elem_btn_471_red.png", "NO", {1, 2}, {1, 2},
                                               {kButtonOffset, 0}, kCaption));
    // The answers are children of the root, so their paths carry no "Body." in front.
    ButtonCallback["YesButton"] = action(&PopupStartDownload::onYesAndClose);
    ButtonCallback["NoButton"] = action(&PopupStartDownload::onNoAndClose);
}

} // namespace starbase
