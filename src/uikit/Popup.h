#pragma once
// What every popup shares: the build order (popup atlases, root and widgets, valid, in through the popup
// stack, with or without shifting the popups below), the close through the stack, and the common layout
// of a heading, a close button, a body and captioned buttons.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/BaseObjectPtr.h"
#include "host/UIElement.h"
#include "uikit/Screen.h"

namespace starbase {

class Popup : public Screen {
public:
    host::UIElementPtr onCreate(Vec2 rootSize, const PageParams& params) final;
    // Removes the root, releases the popup atlases and becomes invalid.
    void onDestroy() override;
    // Advances the wait banners while the popup is valid; a popup with frames of its own calls it.
    void onUpdate(double dt) override;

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

    // The mark "SelectImage" of a tab of the tab bar below: that picture at that layer, at the tab's size when
    // sized, hidden until the tab is the current one.
    static void addTabMark(const host::UIElementPtr& tab, const std::string& picture, int layer, bool sized = false);

    // The path of the tab that is selected; empty before the first selection and in popups without tabs.
    const std::string& currentTab() const { return mCurrentTab; }

    // A tap on the current tab goes no further: it neither lights nor selects again.
    bool onCustomPropEvent(const std::string& path, int prop, int code, int value) override;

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

    // The frame of most popups: mRootElement of that name and size (moved by offset from the centre), "Head"
    // with the title, "CloseButton" of closeSize that closes the popup, and "Body" of bodySize (the root
    // below the head without one) at the bottom, which it returns; a notice that builds its own body asks
    // for none and gets nullptr.
    struct Frame {
        Vec2 closeSize = CloseButtonSize;
        std::optional<Vec2> bodySize = std::nullopt;
        bool body = true;
        std::optional<Vec2> offset = std::nullopt;
        host::Color headColour = HeadTextColor;
    };
    host::UIElementPtr buildFrame(const std::string& rootName, Vec2 size, const std::string& title);
    host::UIElementPtr buildFrame(const std::string& rootName, Vec2 size, const std::string& title, const Frame& frame);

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

    // The tab bar. A tab is a button with its mark, entered in parent, whose tap at its path calls select
    // with that path.
    void addTab(const host::UIElementPtr& parent, const host::UIElementPtr& tab, const std::string& path,
                std::function<void(const std::string&)> select);
    // The tab at the path becomes the current one: it shows its mark and takes no touch, and the one before
    // is a button again; false (and nothing changes) when it is the current one already.
    bool swapTab(const std::string& path);
    // The current tab takes no touch again, after the popup stack has given the popup its input back.
    void disableCurrentTab();
    // No tab is current.
    void clearCurrentTab() { mCurrentTab.clear(); }

    // Wait banners, each under a key: one laid over parent at that size while a server request runs (a
    // banner held under the key goes first), advanced every frame while the popup is valid, removed by
    // endWait on the answer or with the popup's root.
    void beginWait(const std::string& key, const host::UIElementPtr& parent, Vec2 size);
    void endWait(const std::string& key);
    // A banner is held under the key (it may have gone with what it covered).
    bool waiting(const std::string& key) const;

    // The map object selected when the popup opened, for a popup that works on it: its object while it
    // is open, whatever the selection does meanwhile; none once the object is gone.
    BaseObjectPtr selectedObject() const { return mSelectedAtOpen.lock(); }

private:
    void onShowEnded();

    std::weak_ptr<BaseObject> mSelectedAtOpen;
    std::string mCurrentTab;
    std::vector<std::pair<std::string, host::UIElementPtr>> mWaits; // in the order they were laid
};

} // namespace starbase
