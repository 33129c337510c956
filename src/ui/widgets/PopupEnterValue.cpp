/*
 * Builds a text entry popup from the record its opener left in shared state and delivers the
 * result through that record's callback. The build lays out the box, edit field, hint and button;
 * editing starts once the popup is shown. The Set button and the Return key both go through
 * handOverText, which keeps the delivery to one. Destroying the popup resets the layout choices,
 * so they have to be filled in again before each opening that needs other than the defaults.
 */
#include "ui/widgets/PopupEnterValue.h"

#include "core/Game.h"
#include "host/UIElement.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

constexpr Vec2 kSmallBox{255, 49};
constexpr double kBigBoxHeight = 150;
constexpr double kBoxY = -23;

UIBuffer::BufferSetValuePopupRecord& params() { return game().state<UIBuffer::State>().BufferSetValuePopup; }

} // namespace

void PopupEnterValue::build(Vec2) {
    using Record = UIBuffer::BufferSetValuePopupRecord;
    const auto& p = params();
    auto body = buildFrame("PopupNumberValueRoot", Size, UITools::getString(p.title), {.offset = Offset});
    const Vec2 bodySize = body->getSize();
    // Width and height are chosen separately. With both small the box is 255 by 49 and the text is
    // held to 245 by 49, or to 225 by 49 when docked left top.
    const Vec2 boxSize{p.widthType == Record::TYPE_BIG ? bodySize.x - 20 : kSmallBox.x,
                       p.heightType == Record::TYPE_BIG ? kBigBoxHeight : kSmallBox.y};
    auto box = UITools::createScaledBg("TextEditImage", "popup_txt_bkg_02_blue_%s.png", 1, boxSize, {1, 1}, {1, 1},
                                       {0, kBoxY});

    // a tall box writes from its top left; a left-top docked text keeps clear of the frame
    const bool tall = p.heightType == Record::TYPE_BIG;
    const bool leftTop = p.contentMode == UIPText::cmDockLeftTop;
    Vec2 textSize{boxSize.x - 10, boxSize.y};
    if (leftTop) textSize.x -= 20;
    UITools::TextStyle style{.constrainSize = textSize, .label = "middle"};
    const Vec2 corner = tall ? Vec2{0, 0} : Vec2{1, 1};
    const Vec2 at = leftTop ? Vec2{10, 5} : Vec2{0, 0};
    mTextEditElement = UITools::createTextEdit("TextEdit", p.text, p.keyboardType, style, 1, corner, corner, at,
                                               !tall, p.maxChar, p.contentMode);
    // The element keeps the full width less 10 even where the text constraint above is 20
    // narrower.
    mTextEditElement->setSize({boxSize.x - 10, boxSize.y});
    box->addChild(mTextEditElement);
    body->addChild(box);

    UITools::TextStyle info{.constrainSize = Vec2{500, 50}, .label = "small"};
    // The offset follows the box height so the hint clears it: -23 - 24.5 - 5 = -52.5 for a small
    // box, -23 - 75 - 5 = -103 for a big one.
    body->addChild(UITools::createText("InfoText", UITools::getString(p.desc), info, 1, {1, 2}, {1, 1},
                                       {0, kBoxY - boxSize.y / 2 - 5}));
    body->addChild(createCaptionButton("SetButton", "popup_elem_btn_471_blue.png", "BUTTON_SET", {1, 2}, {1, 2}, {0, -15}));

    ButtonCallback["Body.SetButton"] = action(&PopupEnterValue::onSet);
    TextEditCallback[TextEditPath] = action(&PopupEnterValue::onTextEdit);
    IsNeedClosePopupAfterEdit = false;
    mIsTextHandedOver = false;
}

void PopupEnterValue::onShown() {
    if (mTextEditElement) mTextEditElement->textEdit().startEdit();
}

void PopupEnterValue::onDestroy() {
    Popup::onDestroy();
    // Without the element handOverText returns at once, so nothing is delivered after this point.
    mTextEditElement.reset();
    auto& p = params();
    p.widthType = UIBuffer::BufferSetValuePopupRecord::TYPE_SMALL;
    p.heightType = UIBuffer::BufferSetValuePopupRecord::TYPE_SMALL;
    p.contentMode = UIPText::cmDockCenter;
}

void PopupEnterValue::handOverText() {
    if (mIsTextHandedOver || !mTextEditElement) return;
    auto callback = params().callback; // read now: the last opener's
    if (!callback) return;
    const std::string text = mTextEditElement->textEdit().getText();
    // An empty text leaves the flag down, so a later confirmation in the same opening can still
    // deliver.
    if (text.empty()) return;
    // Raised before the call, so a callback that leads back here does not run a second time.
    mIsTextHandedOver = true;
    callback(text);
}

void PopupEnterValue::onSet() {
    handOverText();
    close();
}

void PopupEnterValue::onTextEdit(int code) {
    switch (code) {
    case EditEvents::EVENT_UID_RETURN_PRESSED:
        handOverText();
        // Return does not close the popup itself; it marks it to be closed when the edit reports
        // its end.
        IsNeedClosePopupAfterEdit = true;
        break;
    case EditEvents::EVENT_UID_FINISH_EDIT:
        // Editing that ends without Return leaves the popup open, and the text can still be sent
        // with Set.
        if (IsNeedClosePopupAfterEdit) close();
        break;
    default: break;
    }
}

} // namespace starbase
