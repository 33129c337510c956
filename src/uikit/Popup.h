#pragma once
// What every popup shares: the build order (popup atlases, root and widgets, valid, in through the popup
// stack, with or without shifting the popups below), the close through the stack, and the common layout
// of a heading, a close button, a body and captioned buttons.

#include <memory>
#include <string>

#include "core/BaseObjectPtr.h"
#include "host/UIElement.h"
#include "uikit/Screen.h"

namespace starbase {

class Popup : public Screen {
public:
    host::UIElementPtr onCreate(Vec2 rootSize, const PageParams& params) final;
    // Removes the root, releases the popup atlases and becomes invalid.
    void onDestroy() override;

    static constexpr double HeadHeight = 67;
    static constexpr Vec2 CaptionButtonSize{236, 74};
    static constexpr const char* CaptionName = "Text";
    static constexpr Vec2 CloseButtonSize{64, 64};
    static constexpr Vec2 WideCloseButtonSize{127, 67};
    static constexpr host::Color HeadTextColor = 0xFF0C2E5C; // dark blue

    // "CloseButton" of that size for the root's top right corner, with its pressed picture; a screen whose
    // layout builder makes it enters it in the button table itself.
    static host::UIElementPtr createCloseButton(Vec2 size);
    // A button with a touch highlight and a capitalised caption in the text element of that name.
    static host::UIElementPtr createCaptionButton(const std::string& name, const std::string& picture,
                                                  const std::string& captionKey, Vec2 anchor, Vec2 align,
                                                  Vec2 position, const std::string& captionName = CaptionName,
                                                  Vec2 size = CaptionButtonSize);
    // The same with its caption as given.
    static host::UIElementPtr createTextButton(const std::string& name, const std::string& picture,
                                               const std::string& caption, Vec2 anchor, Vec2 align, Vec2 position,
                                               const std::string& captionName = CaptionName,
                                               Vec2 size = CaptionButtonSize);
    // The close button's picture, dimmed and taking no touch: a notice or confirmation that cannot be
    // closed but by its answers still shows where the close would be.
    static host::UIElementPtr createDimmedClose(Vec2 size);

protected:
    // Makes mRootElement and everything on it.
    virtual void build(Vec2 rootSize) = 0;
    // The show animation has ended.
    virtual void onShown() {}
    // The popup above has closed and this one has slid back to the top.
    virtual void onShiftTopCallback() {}
    // Asked once, when it opens: true leaves the popups below where they are.
    virtual bool opensWithoutShift() { return false; }
    // Asked once, when it opens: true keeps the popup invalid while it slides in, so its buttons, frames
    // and late callbacks wait for the end of the show animation.
    virtual bool validAfterShow() { return false; }
    // Runs right after the popup has entered the stack: what must follow the stack's own settings (a
    // background kept at full opacity).
    virtual void afterShowPopup() {}
    // Starts the hide animation; the host closes this popup at its end, wherever it stands in the stack.
    bool close();
    void onCloseButton() { close(); }
    // A confirmation's answers: the opener's callback of BufferYesNoDialog, read at the press (a copy: it
    // may close this popup or leave the page), then the close.
    void onYesAndClose();
    void onNoAndClose();

    // "Head" across the top of the root with the title in "HeadText", in that colour.
    void addHead(const std::string& title, host::Color colour = HeadTextColor);
    // "CloseButton" of that size in the root's top right corner; the button table closes the popup through it.
    void addCloseButton(Vec2 size = CloseButtonSize);
    // "Body" of that size at the bottom of the root.
    host::UIElementPtr addBody(Vec2 size);
    // The body of a small notice: the box "Bkg" above a row of caption buttons that many pixels off the
    // root's bottom, the assistant portrait (registered under assistKey) at its left and the text
    // "StartText" to its right.
    host::UIElementPtr addAssistantBody(const std::string& assistKey, const std::string& text, double buttonMargin);
    // A notice's body: the assistant portrait (under the root's name) beside the text, and "YesButton"
    // with OK below it, which closes the notice.
    void addOkNotice(const std::string& text);

    // The frame of the small dialogs (a root of DialogSize): "Head" with "HeadText", the wide close
    // button (or its dimmed picture), and "Body" raised above a row of buttons holding "Bkg" with the
    // assistant figure (made under the key) and the text element of that name. A warning is red, with a
    // white heading.
    static constexpr Vec2 DialogSize{610, 388};
    struct DialogFrame {
        std::string title;
        std::string text;
        std::string textName = "Text";
        std::string assistKey;
        bool warning = false;
        bool closeButton = true;
    };
    void addDialogFrame(const DialogFrame& frame);
    // "YesButton" (blue) and "NoButton" (red) on the root's bottom edge.
    void addYesNoButtons(const std::string& captionName = CaptionName);
    // The look of the confirmations: a root of DialogSize with the heading (none without a title) and the
    // close button, the box of the still assistant (made under the root's name) and the text in
    // "StartText", and "YesButton" (blue) left and "NoButton" (red) right of the centre under it; the
    // answers are the caller's to bind.
    void buildConfirmation(const std::string& rootName, const std::string& title, const std::string& text);

    // The map object selected when the popup opened, for a popup that works on it: its object while it
    // is open, whatever the selection does meanwhile; none once the object is gone.
    BaseObjectPtr selectedObject() const { return mSelectedAtOpen.lock(); }

private:
    void onShowEnded();

    std::weak_ptr<BaseObject> mSelectedAtOpen;
};

} // namespace starbase
