/*
 * Gives popups their common life cycle and the building blocks of their look. onCreate loads the
 * atlases, lets build make the tree under mRootElement and hands the root to PopupAnimManager with
 * the callbacks for when it is shown and when it is back on top. The frame, head, body and button
 * helpers attach to that root, so it must exist before they are called. Wait banners and the
 * current tab are kept by key or path, and onDestroy drops the banners, the root and the atlases.
 */
#include "uikit/Popup.h"

#include <utility>

#include "host/UIElement.h"
#include "uikit/AssistPanel.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"
#include "uikit/WaitPanel.h"

namespace starbase {

// The atlases load before build, which makes elements from their pictures. The selected object is
// noted before build too, so build can already use it.
host::UIElementPtr Popup::onCreate(Vec2 rootSize, const PageParams&) {
    UITools::loadPopupAtlases();
    mSelectedAtOpen = UIBuffer::load().BufferGameObjects.SelectedGameObject;
    build(rootSize);
    const bool late = validAfterShow();
    // A popup that becomes valid late stays invalid until onShowEnded, and onUpdate does nothing
    // until then. The others are valid before the opening animation starts.
    mIsValid = !late;
    auto shown = late ? openAction(&Popup::onShowEnded) : action(&Popup::onShown);
    auto backOnTop = action(&Popup::onShiftTopCallback);
    if (opensWithoutShift())
        PopupAnimManager::showPopupWithoutShift(mRootElement, std::move(shown), std::move(backOnTop));
    else
        PopupAnimManager::showPopup(mRootElement, std::move(shown), std::move(backOnTop));
    afterShowPopup();
    return mRootElement;
}

void Popup::onShowEnded() {
    if (!mRootElement) return; // closed meanwhile
    // Set before onShown, so code run from there already finds the popup valid.
    mIsValid = true;
    onShown();
}

void Popup::onDestroy() {
    mWaits.clear(); // they go with the root
    destroyRoot();
    UITools::unloadPopupAtlases();
}

void Popup::onUpdate(double dt) {
    if (!mIsValid) return;
    for (const auto& [key, banner] : mWaits) WaitPanel::update(banner, dt);
}

// Ending an earlier wait under the same key first keeps one banner per key, so endWait and waiting
// can stop at the first match.
void Popup::beginWait(const std::string& key, const host::UIElementPtr& parent, Vec2 size) {
    endWait(key);
    auto banner = WaitPanel::create(size);
    parent->addChild(banner);
    mWaits.emplace_back(key, std::move(banner));
}

void Popup::endWait(const std::string& key) {
    for (auto it = mWaits.begin(); it != mWaits.end(); ++it)
        if (it->first == key) {
            WaitPanel::remove(it->second);
            mWaits.erase(it);
            // Erasing has invalidated the iterator, so the loop must not go on. A key that is not
            // waiting falls through with no effect.
            return;
        }
}

bool Popup::waiting(const std::string& key) const {
    for (const auto& wait : mWaits)
        if (wait.first == key) return true;
    return false;
}

bool Popup::close() { return PopupAnimManager::hidePopup(mRootElement); }

// The callback is copied before the call, so it may replace the one in the buffer while it runs.
// The popup closes afterwards, even when no callback is set.
void Popup::onYesAndClose() {
    if (auto yes = UIBuffer::load().BufferYesNoDialog.yesCallback) yes();
    close();
}

void Popup::onNoAndClose() {
    if (auto no = UIBuffer::load().BufferYesNoDialog.noCallback) no();
    close();
}

host::UIElementPtr Popup::buildFrame(const std::string& rootName, Vec2 size, const std::string& title) {
    return buildFrame(rootName, size, title, Frame{});
}

// Returns the body for the caller to fill, or null when the frame asks for none. Without a body
// size, the body takes the full width and all the height below the head.
host::UIElementPtr Popup::buildFrame(const std::string& rootName, Vec2 size, const std::string& title,
                                     const Frame& frame) {
    // The root comes first because addHead takes its width from it.
    mRootElement = UITools::createPopupRoot(rootName, 0, size, frame.offset);
    addHead(title, frame.headColour);
    addCloseButton(frame.closeSize);
    if (!frame.body) return nullptr;
    return addBody(frame.bodySize.value_or(Vec2{size.x, size.y - HeadHeight}));
}

void Popup::addHead(const std::string& title, host::Color colour) {
    const double width = mRootElement->getSize().x;
    auto head = UITools::createScaledBg("Head", "popup_head_blue_%s.png", 1, {width, HeadHeight}, {1, 0}, {1, 0}, {0, 0});
    // The text box is 140 narrower than the head, which leaves 70 free on each side of the centred
    // title.
    UITools::TextStyle style{.color = colour, .constrainSize = Vec2{width - 140, HeadHeight - 10}, .label = "big"};
    head->addChild(UITools::createText("HeadText", title, style, 1, {1, 1}, {1, 1}, {0, 0}));
    mRootElement->addChild(head);
}

// Needs a root already made; the root's name also serves as the assistant's key.
void Popup::addOkNotice(const std::string& text) {
    constexpr double margin = 20;
    addAssistantBody(mRootElement->getName(), text, margin);
    // a notice's OK reads as the language writes it
    mRootElement->addChild(createTextButton("YesButton", "popup_elem_btn_471_blue.png", UITools::getString("BUTTON_OK"),
                                            {1, 2}, {1, 2}, {0, -margin}));
    // This button only closes; the buffer's yes callback is not run.
    ButtonCallback["YesButton"] = action(&Popup::onCloseButton);
}

void Popup::addDialogFrame(const DialogFrame& frame) {
    constexpr Vec2 headSize{545, 86};
    constexpr Vec2 bodySize{610, 251};
    constexpr double bodyRaise = 70; // the row of buttons under the body
    const std::string colour = frame.warning ? "red" : "blue";
    auto head = UITools::createScaledBg("Head", "popup_head_" + colour + "_%s.png", 1, headSize, {0, 0}, {0, 0}, {0, 0});
    UITools::TextStyle headStyle{.constrainSize = headSize - Vec2{40, 10}, .label = "big"};
    // A warning keeps the text style's default colour.
    if (!frame.warning) headStyle.color = UITools::getColor(19, 38, 81);
    head->addChild(UITools::createText("HeadText", frame.title, headStyle, 1, {0, 1}, {0, 1}, {20, 0}, false));
    mRootElement->addChild(head);
    // Without a close button, a faded picture takes its place, and no callback is recorded for it.
    if (frame.closeButton) addCloseButton(WideCloseButtonSize);
    else mRootElement->addChild(createDimmedClose(WideCloseButtonSize));

    auto body = UITools::createScaledBg("Body", "popup_bkg_" + colour + "_%s.png", 1, bodySize, {1, 2}, {1, 2},
                                        {0, -bodyRaise});
    const Vec2 boxSize = bodySize - Vec2{40, 40};
    auto box = UITools::createScaledBg("Bkg", "popup_txt_bkg_03_" + colour + "_%s.png", 1, boxSize, {1, 1}, {1, 1}, {0, 0});
    auto assistant = AssistPanel::createPanel(frame.assistKey, {0, 1}, {0, 1}, {0, 0});
    box->addChild(assistant);
    // The text starts 20 past the assistant's width and stops 20 before the box's right edge. The
    // box is 570 wide, so an assistant 150 wide would put the text at 170 with a width of 380.
    const double textLeft = 20 + assistant->getSize().x;
    UITools::TextStyle style{.constrainSize = Vec2{boxSize.x - textLeft - 20, boxSize.y - 20}, .label = "small"};
    box->addChild(UITools::createText(frame.textName, frame.text, style, 2, {0, 0}, {0, 0}, {textLeft, 10}, false));
    body->addChild(box);
    mRootElement->addChild(body);
}

// Only places the two buttons, 140 to either side of the centre; it records no callback for them.
void Popup::addYesNoButtons(const std::string& captionName) {
    constexpr double offset = 140;
    mRootElement->addChild(createCaptionButton("YesButton", "popup_elem_btn_471_blue.png", "YES", {1, 1}, {1, 2},
                                               {-offset, 0}, captionName));
    mRootElement->addChild(createCaptionButton("NoButton", "popup_elem_btn_471_red.png", "NO", {1, 1}, {1, 2},
                                               {offset, 0}, captionName));
}

// An empty title leaves out the head, but addAssistantBody still keeps its height free. As in a
// notice, the root's name is the assistant's key. No callback is recorded for the two buttons
// here, only for the close button.
void Popup::buildConfirmation(const std::string& rootName, const std::string& title, const std::string& text) {
    constexpr double buttonOffset = 140;
    constexpr double buttonMargin = 20;
    mRootElement = UITools::createPopupRoot(rootName, 0, DialogSize);
    if (!title.empty()) addHead(title);
    addCloseButton();
    addAssistantBody(rootName, text, buttonMargin);
    mRootElement->addChild(createCaptionButton("YesButton", "popup_elem_btn_471_blue.png", "YES", {1, 2}, {1, 2},
                                               {-buttonOffset, -buttonMargin}));
    mRootElement->addChild(createCaptionButton("NoButton", "popup_elem_btn_471_red.png", "NO", {1, 2}, {1, 2},
                                               {buttonOffset, -buttonMargin}));
}

bool Popup::onCustomPropEvent(const std::string& path, int prop, int code, int value) {
    // A press on the tab already open is reported as handled and goes no further, so its callback
    // does not run again. Other events go on to Screen.
    if (prop == UIProp::BUTTON && !mCurrentTab.empty() && path == mCurrentTab) return true;
    return Screen::onCustomPropEvent(path, prop, code, value);
}

// The path is both the callback's key and what select receives, so one select function can serve
// several tabs. swapTab looks the tab up by such a path from the root, so the path must lead to it
// from there.
void Popup::addTab(const host::UIElementPtr& parent, const host::UIElementPtr& tab, const std::string& path,
                   std::function<void(const std::string&)> select) {
    parent->addChild(tab);
    ButtonCallback[path] = [select = std::move(select), path] { select(path); };
}

// The name SelectImage is how markTab finds the mark again; a tab without one is still enabled and
// disabled.
void Popup::addTabMark(const host::UIElementPtr& tab, const std::string& picture, int layer, bool sized) {
    auto mark = UITools::createImage("SelectImage", picture, layer, {1, 1}, {1, 1}, {0, 0});
    if (sized) mark->setSize(tab->getSize());
    mark->setVisible(false);
    tab->addChild(mark);
}

namespace {

// The current tab is disabled as well as marked. A null tab is accepted, because a path may lead
// to no element.
void markTab(const host::UIElementPtr& tab, bool current) {
    if (!tab) return;
    UITools::setDisabled(tab, current);
    if (auto mark = tab->getChild("SelectImage")) mark->setVisible(current);
}

} // namespace

// Returns false when the tab is already current, so a caller can skip refilling the page. The old
// tab is unmarked before mCurrentTab is overwritten, since its path is kept only there. On the
// first call there is no old tab.
bool Popup::swapTab(const std::string& path) {
    if (path == mCurrentTab) return false;
    if (!mCurrentTab.empty()) markTab(mRootElement->getChildByPath(mCurrentTab), false);
    mCurrentTab = path;
    markTab(mRootElement->getChildByPath(path), true);
    return true;
}

// Disables the tab again without touching its mark; does nothing before the root exists or a tab
// is chosen.
void Popup::disableCurrentTab() {
    if (auto tab = mRootElement && !mCurrentTab.empty() ? mRootElement->getChildByPath(mCurrentTab) : nullptr)
        UITools::setDisabled(tab, true);
}

host::UIElementPtr Popup::createCloseButton(Vec2 size) {
    auto button = UITools::createButton("CloseButton", "popup_close_btn_normal.png", 3, size, {2, 0}, {2, 0}, {8, -8});
    button->button().setStatePicture(ButtonState::PRESSED, "popup_close_btn_select.png", {0, 0}, {1, 1},
                                     UITools::Color::WhiteRGB);
    return button;
}

// Has the name, layer and place of the real close button, but is a plain disabled picture with no
// pressed state.
host::UIElementPtr Popup::createDimmedClose(Vec2 size) {
    auto picture = UITools::createImage("CloseButton", "popup_close_btn_normal.png", 3, {2, 0}, {2, 0}, {8, -8});
    picture->setSize(size);
    picture->setAlpha(0.4, true);
    UITools::setDisabled(picture, true);
    return picture;
}

// Pairs the button with its callback; createCloseButton alone records none.
void Popup::addCloseButton(Vec2 size) {
    mRootElement->addChild(createCloseButton(size));
    ButtonCallback["CloseButton"] = action(&Popup::onCloseButton);
}

host::UIElementPtr Popup::addBody(Vec2 size) {
    auto body = UITools::createScaledBg("Body", "popup_bkg_blue_%s.png", 1, size, {1, 2}, {1, 2}, {0, 0});
    mRootElement->addChild(body);
    return body;
}

// Builds the body below the head, with a text box at its top and room for a row of buttons at its
// bottom. Returns the body, though the box is already filled.
host::UIElementPtr Popup::addAssistantBody(const std::string& assistKey, const std::string& text, double buttonMargin) {
    const Vec2 size = mRootElement->getSize();
    auto body = addBody({size.x, size.y - HeadHeight});
    // From the body's height this takes the 15 above the box, the button's height and a margin
    // both above and below the button. With a body 320 high, buttons 70 high and a margin of 20,
    // the box would be 195 high.
    const Vec2 boxSize{size.x - 40, size.y - HeadHeight - CaptionButtonSize.y - 2 * buttonMargin - 15};
    auto box = UITools::createScaledBg("Bkg", "popup_txt_bkg_03_blue_%s.png", 1, boxSize, {1, 0}, {1, 0}, {0, 15});
    // shown still: a notice never advances its panel
    auto assistant = AssistPanel::createPanel(assistKey, {0, 1}, {0, 1}, {10, 0});
    box->addChild(assistant);
    // The panel stands 10 in from the left, so 20 plus its width leaves a gap of 10 before the
    // text.
    const double textLeft = 20 + assistant->getSize().x;
    UITools::TextStyle style{.constrainSize = Vec2{boxSize.x - textLeft - 20, boxSize.y - 20}, .label = "small"};
    box->addChild(UITools::createText("StartText", text, style, 2, {0, 1}, {0, 1}, {textLeft, 0}, false));
    body->addChild(box);
    return body;
}

// Differs from createTextButton only in taking a text key, which it looks up, instead of a
// finished caption.
host::UIElementPtr Popup::createCaptionButton(const std::string& name, const std::string& picture,
                                              const std::string& captionKey, Vec2 anchor, Vec2 align, Vec2 position,
                                              const std::string& captionName, Vec2 size) {
    return createTextButton(name, picture, UITools::getString(captionKey, true), anchor, align, position, captionName,
                            size);
}

host::UIElementPtr Popup::createTextButton(const std::string& name, const std::string& picture,
                                           const std::string& caption, Vec2 anchor, Vec2 align, Vec2 position,
                                           const std::string& captionName, Vec2 size) {
    auto button = UITools::createButtonWithAddImage(name, picture, 2, size, anchor, align, position);
    // The caption's box is 20 narrower and 10 lower than the button, so centred text keeps 10 free
    // at each side and 5 above and below.
    UITools::TextStyle style{.constrainSize = size - Vec2{20, 10}, .label = "middle"};
    button->addChild(UITools::createText(captionName, caption, style, 2, {1, 1}, {1, 1}, {0, 0}));
    return button;
}

} // namespace starbase
