/*
 * Builds the name form and runs its submit cycle. The set button and the return key both end in
 * setNewName, which hands non-empty text to sendNameForValidate. That registers a handler under
 * one fixed key in a game-wide callback collection, passes the name to the host and starts the
 * wait. validateCallback then ends the wait and either closes the popup or reports the refusal and
 * puts the cursor back for another try.
 */
#include "ui/player/PopupEnterPlayerName.h"

#include <string>

#include "core/Game.h"
#include "host/Device.h"
#include "host/Player.h"
#include "host/UIElement.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/Notification.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

constexpr Vec2 kBoxSize{300, 49};
constexpr double kBoxY = -23;

// The collection lives in the game state and outlives the popup, so whatever is registered here
// has to be taken out again by key.
CallbackCollection<int>& verdicts() { return game().state<GUICallbackCenter::State>().playerNameSetupCallback; }

} // namespace

void PopupEnterPlayerName::build(Vec2) {
    mRootElement = UITools::createPopupRoot(RootName, 0, Size);
    addHead(UITools::getString("ENTER_YOUR_NAME_HEADER"));
    // the close picture only: there is no way out but a name
    auto closeImage = UITools::createImage("CloseImage", "popup_close_btn_normal.png", 3, {2, 0}, {2, 0}, {8, -8});
    closeImage->setAlpha(0.4, true);
    mRootElement->addChild(closeImage);

    auto body = addBody({Size.x, Size.y - HeadHeight});
    auto box = UITools::createScaledBg("TextEditImage", "popup_txt_bkg_02_blue_%s.png", 1, kBoxSize, {1, 1}, {1, 1},
                                       {0, kBoxY});
    UITools::TextStyle style{.constrainSize = kBoxSize - Vec2{10, 0}, .label = "middle"};
    mTextEditElement = UITools::createTextEdit("TextEdit", UITools::getString("ENTER_YOUR_NAME_TEXTEDIT"),
                                               KeyboardType::ktName, style, 1, {1, 1}, {1, 1}, {0, 0}, true, MaxChars);
    // The field starts from the name the host holds now, so the same value goes to the shown text
    // and to the editor's setup.
    const std::string name = game().host.player->getPlayerName();
    mTextEditElement->text().change(name);
    mTextEditElement->textEdit().setup(KeyboardType::ktName, MaxChars, name, name, {0, 0}, false);
    mTextEditElement->textEdit().setEditOffset({0, 2});
    box->addChild(mTextEditElement);
    body->addChild(box);

    UITools::TextStyle info{.constrainSize = Vec2{500, 50}, .label = "small"};
    // The text's lower edge is placed 5 above the box: -23 - 49 / 2 - 5 = -52.5 from the body's
    // centre.
    body->addChild(UITools::createText("InfoText", UITools::getString("ENTER_YOUR_NAME_DESCRIPTION"), info, 1, {1, 2},
                                       {1, 1}, {0, kBoxY - kBoxSize.y / 2 - 5}));
    body->addChild(createCaptionButton("SetButton", "popup_elem_btn_471_blue.png", "BUTTON_SET", {1, 2}, {1, 2}, {0, -15}));

    ButtonCallback[SetPath] = action(&PopupEnterPlayerName::setNewName);
    TextEditCallback[TextEditPath] = action(&PopupEnterPlayerName::onTextEdit);
}

void PopupEnterPlayerName::onShown() { focus(); }

void PopupEnterPlayerName::focus() {
    if (mTextEditElement) mTextEditElement->textEdit().startEdit();
}

void PopupEnterPlayerName::onTextEdit(int code) {
    if (code == EditEvents::EVENT_UID_RETURN_PRESSED) setNewName();
}

void PopupEnterPlayerName::setNewName() {
    // one name at a time: a second submission while the verdict is awaited is ignored
    if (waiting("Body") || !mTextEditElement) return;
    const std::string name = mTextEditElement->textEdit().getText();
    // Empty text is dropped without a notice and without starting a wait, so the player can simply
    // go on typing.
    if (name.empty()) return;
    sendNameForValidate(name);
}

void PopupEnterPlayerName::sendNameForValidate(const std::string& name) {
    // The old entry goes first because the key is the same for each attempt, and the handler is in
    // place before the host gets the name, so no verdict finds the key empty.
    verdicts().unRegister(ValidateKey);
    verdicts().registerCallback(ValidateKey, action(&PopupEnterPlayerName::validateCallback));
    game().host.player->setPlayerName(name); // as typed: which names pass is the host's call
    auto body = mRootElement->getChild("Body");
    beginWait("Body", body, body->getSize());
}

void PopupEnterPlayerName::validateCallback(int code) {
    verdicts().unRegister(ValidateKey);
    // The wait ends on refusal as well as success; while it lasted, setNewName would turn the next
    // attempt away.
    endWait("Body");
    if (code == 0) {
        GUICallbackCenter::onCountersChanged({.playerName = true});
        // After closing, only the game's own objects are used, no member of this popup.
        close();
        game().host.device->root_checkGameCenter();
        return;
    }
    switch (code) {
    case 1: Notification::add(Notification::Enum::nPlayerNameExist); break;
    case 2: Notification::add(Notification::Enum::nPlayerNameInvalid); break;
    case 3: Notification::add(Notification::Enum::nPlayerNameFail); break;
    // Any other non-zero code shows no notice but still returns the player to the field.
    default: break;
    }
    focus();
}

void PopupEnterPlayerName::onDestroy() {
    // Unregistering keeps a late verdict from reaching a destroyed popup; dropping the field below
    // turns focus and setNewName into no-ops.
    verdicts().unRegister(ValidateKey);
    Popup::onDestroy();
    mTextEditElement.reset();
}

} // namespace starbase
