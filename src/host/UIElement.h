#pragma once
// The host's UI element tree. An element has a name, layout (size, anchor, align, position), drawing
// state and children; its parts (image, text, button ...) are made on first request.

#include <cstdint>
#include <string>
#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

// Kind of the part an event comes from.
namespace UIProp {
enum Kind : int { IMAGE = 1, TEXT = 2, BUTTON = 3, BAR = 4, SCALED_BG = 5, SCROLLER = 6, SLIDER = 7, TEXT_EDIT = 8 };
}
// Button events.
namespace InputEvent {
enum Code : int { CLICK = 1, TOUCH = 2, START_DRAG = 3, DRAG = 4, FINISH_DRAG = 5, UNTOUCH = 6, CHECKED = 7, UNCHECKED = 8 };
}
namespace ButtonMode {
enum Mode : int { BUTTON = 0, CHECKER = 1 };
}
namespace ButtonState {
enum State : int { NORMAL = 0, PRESSED = 1, DISABLED = 2, CHECKED = 3 };
}
namespace BarDirection {
enum Direction : int { LEFT = 0, RIGHT = 1 };
}
namespace ScrollType {
enum Type : int { HORZ = 0, VERT = 1, BOTH = 2 };
}
namespace SliderType {
enum Type : int { HORZ = 0, VERT = 1 };
}
// Scroller and slider events.
namespace SliderInputEvent {
enum Code : int { TOUCH = 1, UNTOUCH = 2, SLIDE = 3 };
}
namespace KeyboardType {
enum Type : int { ktName = 0, ktNumbers = 1, ktEmail = 2, ktPassword = 3, numKeyboardTypes = 4 };
}
namespace EditEvents {
enum Code : int { EVENT_UID_START_EDIT = 1, EVENT_UID_RETURN_PRESSED = 2, EVENT_UID_FINISH_EDIT = 3 };
}
// Text content modes of the host's text part.
namespace UIPText {
enum ContentMode : int { cmParentFit, cmDockCenter, cmDockLeftCenter, cmDockLeftTop };
}

namespace host {

using Color = std::uint32_t; // packed 0xAARRGGBB

class UIImage {
public:
    virtual ~UIImage() = default;
    // takeSize false keeps the element's size, true gives the element the picture's size.
    virtual void setMaterial(const std::string& picture, bool takeSize) = 0;
    virtual void setBlendAdditive(bool on) = 0;
    virtual void setFilterNearest(bool on) = 0;
    virtual void setColor(Color color) = 0; // the picture's tint
};

class UIText {
public:
    virtual ~UIText() = default;
    virtual void setup(const std::string& text, const std::string& font, double size, Color color,
                       Vec2 constrainSize, UIPText::ContentMode mode, bool centred) = 0;
    virtual void change(const std::string& text) = 0;
    virtual void setColor(Color color) = 0;
    // The laid-out text's size: wrapped at the constrained width when there is one.
    virtual Vec2 measure() = 0;
};

class UITextEdit {
public:
    virtual ~UITextEdit() = default;
    virtual void setup(KeyboardType::Type keyboard, int maxChars, const std::string& text,
                       const std::string& editText, Vec2 offset, bool flag) = 0;
    virtual void setEditOffset(Vec2 offset) = 0;
    virtual void startEdit() = 0;
    virtual std::string getText() = 0;
    // The grey text shown while nothing is typed.
    virtual void setHolder(const std::string& text, Color colour) = 0;
};

class UIButton {
public:
    virtual ~UIButton() = default;
    virtual void setMode(ButtonMode::Mode mode) = 0;
    virtual void setStatePicture(ButtonState::State state, const std::string& picture, Vec2 offset, Vec2 scale,
                                 Color color) = 0;
    // On, the button reports the start, each step and the end of a drag besides its touches.
    virtual void setDragEnabled(bool on) = 0;
    // A checker's state; the host switches it before the click reaches the screen.
    virtual bool getChecked() = 0;
    virtual void setChecked(bool checked) = 0;
};

class UIBar {
public:
    virtual ~UIBar() = default;
    virtual void setup(const std::string& picture, const std::string& text1, const std::string& text2,
                       BarDirection::Direction direction, double number) = 0;
    virtual bool setProgress(double percent) = 0;
    virtual double getProgress() = 0;
    virtual void setColor(Color color) = 0; // the fill's tint
    // The size of the filled part at the present progress.
    virtual Vec2 getRealSize() = 0;
};

class UIScaledBg {
public:
    virtual ~UIScaledBg() = default;
    // The pattern holds "%s" where the host puts the names of the frame pieces.
    virtual void setup(const std::string& pattern, bool flag) = 0;
};

class UIScroller {
public:
    virtual ~UIScroller() = default;
    virtual void setup(ScrollType::Type type, double number) = 0;
    virtual void add(const UIElementPtr& item) = 0; // under the child "_container"
    virtual void remove(const UIElementPtr& item) = 0;
    virtual void flush() = 0;
    virtual void flushAndArrange(double spacing) = 0;
    virtual double getScrollPercent() = 0;
    virtual void setScrollPercent(double percent) = 0;
    virtual Vec2 getScrollPosition() = 0;
    virtual void setScrollPosition(Vec2 position) = 0;
};

class UISlider {
public:
    virtual ~UISlider() = default;
    virtual void setup(SliderType::Type type, const std::string& picture1, const std::string& picture2,
                       const std::string& text1, const std::string& text2, double number, bool flag) = 0;
    virtual double getSliderPercent() = 0;
    virtual void setSliderPercent(double percent) = 0;
    // Where the knob's centre stands, in the slider element's own space.
    virtual Vec2 getSliderPosition() = 0;
};

// Swallows the touches meant for elements below its layer.
class UITouchWall {
public:
    virtual ~UITouchWall() = default;
};

class UIElement {
public:
    virtual ~UIElement() = default;

    // tree
    virtual void addChild(const UIElementPtr& child) = 0;
    virtual void removeChild(const UIElementPtr& child) = 0; // detaches it; the element lives on
    virtual UIElementPtr getChild(const std::string& name) = 0;
    virtual UIElementPtr getChildByPath(const std::string& dottedPath) = 0;
    virtual UIElementPtr getParent() = 0;
    virtual std::string getName() = 0;
    virtual bool isValid() = 0; // false once removed

    // layout: the anchor point sits at the position from the parent's align point; per axis
    // 0 start, 1 centre, 2 end, y down
    virtual void setLayer(int layer) = 0;
    virtual void setSize(Vec2 size) = 0;
    virtual Vec2 getSize() = 0;
    virtual void setAnchor(Vec2 anchor) = 0;
    virtual void setAlign(Vec2 align) = 0;
    virtual void setPosition(Vec2 position, bool flag = true) = 0;
    virtual Vec2 getPosition() = 0;
    // The point of the element at that anchor (per axis 0 start, 1 centre, 2 end) in its parent.
    virtual Vec2 getPositionByAnchor(double ax, double ay) = 0;
    // The element's top-left corner on the screen.
    virtual Vec2 getGlobalPositionLT() = 0;

    // drawing and input
    virtual void setAlpha(double alpha, bool flag = true) = 0;
    virtual double getAlpha() = 0;
    virtual void setAlphaRate(double rate) = 0; // multiplier over the subtree
    virtual void setVisible(bool visible) = 0;  // showing also shows hidden children
    virtual bool isVisible() = 0;
    virtual void setDisabled(bool disabled, bool wholeSubtree = true) = 0;
    // false: a scroller takes no drags even where its content would move
    virtual void setForceHandleInput(bool on) = 0;
    virtual void setTag(int tag) = 0;
    virtual int getTag() = 0;
    virtual void setInputScale(Vec2 scale) = 0;
    virtual void setScaledSize(Vec2 size, bool centred = true) = 0; // drawing only, not layout
    virtual void setScale(double scale) = 0;                        // a uniform drawing scale
    virtual void setAngle(double degrees) = 0;

    // parts, made on first request
    virtual UIImage& image() = 0;
    virtual UIText& text() = 0;
    virtual UITextEdit& textEdit() = 0;
    virtual UIButton& button() = 0;
    virtual UIBar& bar() = 0;
    virtual UIScaledBg& scaledBg() = 0;
    virtual UIScroller& scroller() = 0;
    virtual UISlider& slider() = 0;
    virtual UITouchWall& touchWall() = 0;
};

class UI {
public:
    virtual ~UI() = default;
    // An element without parts; screen space, or world space (map pixels, follows the camera).
    virtual UIElementPtr create(const std::string& name, bool screenSpace) = 0;
    // Destroys the element with its subtree; every handle of the subtree becomes stale.
    virtual void remove(const UIElementPtr& element) = 0;
};

} // namespace host

} // namespace starbase
