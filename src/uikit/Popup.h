#pragma once
// What every popup shares: the build order (popup atlases, root and widgets, valid, in through the popup
// stack, with or without shifting the popups below), the close through the stack, and the common layout
// of a heading, a close button, a body and captioned buttons.

#include <string>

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
    static constexpr host::Color HeadTextColor = 0xFF0C2E5C; // dark blue

protected:
    // Makes mRootElement and everything on it.
    virtual void build(Vec2 rootSize) = 0;
    // The show animation has ended.
    virtual void onShown() {}
    // The popup above has closed and this one has slid back to the top.
    virtual void onShiftTopCallback() {}
    // Asked once, when it opens: true leaves the popups below where they are.
    virtual bool opensWithoutShift() { return false; }
    // Starts the hide animation; the host closes the popup at its end.
    bool close();
    void onCloseButton() { close(); }

    // "Head" across the top of the root with the title in "HeadText".
    void addHead(const std::string& title);
    // "CloseButton" in the root's top right corner; the button table closes the popup through it.
    void addCloseButton();
    // "Body" of that size at the bottom of the root.
    host::UIElementPtr addBody(Vec2 size);
    // A button with a touch highlight and a capitalised caption.
    static host::UIElementPtr createCaptionButton(const std::string& name, const std::string& picture,
                                                  const std::string& captionKey, Vec2 anchor, Vec2 align,
                                                  Vec2 position);
};

} // namespace starbase
