#pragma once
// The UI element tree of the simulated host: a real tree of nodes whose properties and parts are
// plain values. Geometry is computed only where the logic reads it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/UIElement.h"

using namespace starbase;

namespace sim {

class SimHost;
class SimElement;
using SimElementPtr = std::shared_ptr<SimElement>;

// The memory of the elements and their parts, taken back by size once freed and given first to the next
// of that size, as a real host pools its widgets: a list built anew after the last one went costs no
// walk of the heap.
void* takeBlock(std::size_t size);
void giveBlock(void* p, std::size_t size) noexcept;
struct Recycled {
    static void* operator new(std::size_t size) { return takeBlock(size); }
    static void operator delete(void* p, std::size_t size) noexcept { giveBlock(p, size); }
};

struct SimImage : host::UIImage, Recycled {
    explicit SimImage(SimElement& e) : el(e) {}
    void setMaterial(const std::string& picture, bool takeSize) override;
    void setBlendAdditive(bool on) override;
    void setFilterNearest(bool on) override;
    void setColor(host::Color c) override;
    SimElement& el;
    std::string picture;
    host::Color color = 0xFFFFFFFF;
    bool additive = false;
    bool nearest = false;
};

struct SimText : host::UIText, Recycled {
    explicit SimText(SimElement& e) : el(e) {}
    void setup(const std::string& text, const std::string& font, double size, host::Color color, Vec2 constrainSize,
               UIPText::ContentMode mode, bool centred) override;
    void change(const std::string& text) override;
    void setColor(host::Color c) override;
    // By the UI's font metrics, wrapped at the constrained width.
    Vec2 measure() override;
    SimElement& el;
    std::string text, font;
    double size = 0;
    host::Color color = 0xFFFFFFFF;
    Vec2 constrainSize;
    UIPText::ContentMode mode = UIPText::cmParentFit;
    bool centred = true;
    int changes = 0; // texts written by change
};

struct SimTextEdit : host::UITextEdit, Recycled {
    explicit SimTextEdit(SimElement& e) : el(e) {}
    void setup(KeyboardType::Type keyboard, int maxChars, const std::string& text, const std::string& editText,
               Vec2 offset, bool flag) override;
    void setEditOffset(Vec2 offset) override;
    void startEdit() override;
    std::string getText() override;
    void setHolder(const std::string& text, host::Color colour) override;
    void setInputText(const std::string& text); // the player types: cut at maxChars
    SimElement& el;
    KeyboardType::Type keyboard = KeyboardType::ktName;
    int maxChars = 16;
    std::string text, editText;
    std::string holder; // the placeholder
    host::Color holderColour = 0;
    Vec2 offset, editOffset;
    bool flag = false;
    bool editing = false;
};

struct SimButton : host::UIButton, Recycled {
    explicit SimButton(SimElement& e) : el(e) {}
    void setMode(ButtonMode::Mode mode) override;
    void setStatePicture(ButtonState::State state, const std::string& picture, Vec2 offset, Vec2 scale,
                         host::Color color) override;
    void setDragEnabled(bool on) override;
    bool getChecked() override;
    void setChecked(bool checked) override;
    struct StatePicture {
        std::string picture;
        Vec2 offset, scale;
        host::Color color = 0;
    };
    SimElement& el;
    ButtonMode::Mode mode = ButtonMode::BUTTON;
    std::map<int, StatePicture> pictures;
    bool dragEnabled = false;
    bool checked = false;
};

struct SimBar : host::UIBar, Recycled {
    explicit SimBar(SimElement& e) : el(e) {}
    void setup(const std::string& picture, const std::string& text1, const std::string& text2,
               BarDirection::Direction direction, double number) override;
    bool setProgress(double percent) override;
    double getProgress() override;
    void setColor(host::Color c) override;
    Vec2 getRealSize() override;
    SimElement& el;
    std::string picture, text1, text2;
    BarDirection::Direction direction = BarDirection::LEFT;
    double number = 0;
    double progress = 0;
    host::Color color = 0xFFFFFFFF;
};

struct SimScaledBg : host::UIScaledBg, Recycled {
    explicit SimScaledBg(SimElement& e) : el(e) {}
    void setup(const std::string& pattern, bool flag) override;
    SimElement& el;
    std::string pattern;
    bool flag = false;
};

struct SimScroller : host::UIScroller, Recycled {
    explicit SimScroller(SimElement& e) : el(e) {}
    void setup(ScrollType::Type type, double number) override;
    void add(const host::UIElementPtr& item) override;
    void remove(const host::UIElementPtr& item) override;
    void flush() override;
    void flushAndArrange(double spacing) override;
    double getScrollPercent() override;
    void setScrollPercent(double percent) override;
    Vec2 getScrollPosition() override;
    void setScrollPosition(Vec2 position) override;
    SimElementPtr container(); // the child "_container"
    Vec2 contentSize(); // the size of "_container", which the last flush set to the items' extent
    SimElement& el;
    ScrollType::Type type = ScrollType::VERT;
    double number = 0;
    Vec2 position;
    Vec2 requested; // the last position asked for, before the scroller stopped it at its ends
    int flushes = 0;
};

struct SimSlider : host::UISlider, Recycled {
    explicit SimSlider(SimElement& e) : el(e) {}
    void setup(SliderType::Type type, const std::string& picture1, const std::string& picture2,
               const std::string& text1, const std::string& text2, double number, bool flag) override;
    double getSliderPercent() override;
    void setSliderPercent(double percent) override;
    // The knob travels the element's width; its centre at the middle of the height.
    Vec2 getSliderPosition() override;
    SimElement& el;
    SliderType::Type type = SliderType::HORZ;
    std::string picture1, picture2, text1, text2;
    double number = 0;
    bool flag = false;
    double percent = 0;
};

struct SimTouchWall : host::UITouchWall, Recycled {
    explicit SimTouchWall(SimElement& e) : el(e) {}
    SimElement& el;
};

class SimElement : public host::UIElement, public std::enable_shared_from_this<SimElement> {
public:
    SimElement(SimHost& h, std::string name, bool screenSpace, std::shared_ptr<std::size_t> liveCount);
    ~SimElement() override;

    void addChild(const host::UIElementPtr& child) override;
    void removeChild(const host::UIElementPtr& child) override;
    host::UIElementPtr getChild(const std::string& name) override;
    host::UIElementPtr getChildByPath(const std::string& dottedPath) override;
    host::UIElementPtr getParent() override;
    std::string getName() override { return name; }
    bool isValid() override { return valid; }

    void setLayer(int l) override;
    void setSize(Vec2 s) override;
    Vec2 getSize() override { return live("getSize") ? size : Vec2{}; }
    void setAnchor(Vec2 a) override;
    void setAlign(Vec2 a) override;
    void setPosition(Vec2 p, bool flag = true) override;
    Vec2 getPosition() override { return live("getPosition") ? position : Vec2{}; }
    // a point of the element in its parent
    Vec2 getPositionByAnchor(double ax, double ay) override;
    // the top-left corner on the screen
    Vec2 getGlobalPositionLT() override;
    // A world-space element stands on the map: the point of it at the anchor (per axis 0 start, 1 centre,
    // 2 end) in map pixels, through its world-space ancestors.
    Vec2 mapPoint(Vec2 at = {1, 1});
    // Where the element lies on the screen, its top-left and bottom-right corners; a world-space one as
    // the camera shows it.
    std::pair<Vec2, Vec2> screenBox();
    // Where it swallows touches: a touch wall drawn at a scaled size covers that size, placed by its anchor
    // at its position; anything else its screen box.
    std::pair<Vec2, Vec2> touchBox();

    void setAlpha(double a, bool flag = true) override;
    double getAlpha() override { return live("getAlpha") ? alpha : 0; }
    void setAlphaRate(double rate) override;
    void setVisible(bool v) override;
    bool isVisible() override { return live("isVisible") && visible; }
    void setDisabled(bool d, bool wholeSubtree = true) override;
    void setForceHandleInput(bool on) override;
    void setTag(int t) override;
    int getTag() override { return live("getTag") ? tag : 0; }
    void setInputScale(Vec2 s) override;
    void setScaledSize(Vec2 s, bool centred = true) override;
    void setScale(double s) override;
    void setAngle(double deg) override;

    SimImage& image() override;
    SimText& text() override;
    SimTextEdit& textEdit() override;
    SimButton& button() override;
    SimBar& bar() override;
    SimScaledBg& scaledBg() override;
    SimScroller& scroller() override;
    SimSlider& slider() override;
    SimTouchWall& touchWall() override;

    // --- the host's view ---------------------------------------------------------------------
    // The element's top-left corner in its parent (the screen for a root).
    Vec2 localLT();
    bool shownOnScreen();       // it and every ancestor visible
    int globalLayer();          // layers summed from the root
    SimElementPtr root();       // topmost ancestor
    std::string pathFrom(const SimElement* ancestor); // dotted names below the ancestor
    void invalidate();          // the element and its subtree become stale
    bool live(const char* op);  // journals a use of a stale element as an error
    std::string dump(int indent = 0);
    // The element and its subtree, parents first; fn may not add or remove children.
    template <class F>
    void forEach(F&& fn) {
        fn(*this);
        for (std::size_t i = 0; i < children.size(); ++i) children[i]->forEach(fn);
    }

    SimHost& h;
    const std::string name;
    bool screenSpace = true;
    int layer = 0;
    Vec2 size, anchor, align, position;
    double alpha = 1;
    double alphaRate = 1;
    bool visible = true;
    bool disabled = false;
    bool forceHandleInput = true;
    int tag = 0;
    Vec2 inputScale{1, 1};
    Vec2 scaledSize;
    bool scaledSizeSet = false;
    double scale = 1;
    double angle = 0;
    bool valid = true;
    std::weak_ptr<SimElement> parent;
    std::vector<SimElementPtr> children; // in the order added

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // The children by name, each name's in the order added, as a real host's hashed lookup finds them;
    // made at the first look among more children than a look along them costs, and kept from then on.
    static constexpr std::size_t kIndexFrom = 16;
    using NameIndex = std::unordered_map<std::string, std::vector<SimElement*>, NameHash, std::equal_to<>>;
    std::unique_ptr<NameIndex> byName_;
    void detach(const SimElementPtr& child);
    void setValid(bool v);
    std::shared_ptr<std::size_t> liveCount_; // the host's count of live elements, which may outlive it
    SimElement* childNamed(std::string_view name); // the first live one
    friend class SimUI;

public:

    std::unique_ptr<SimImage> imagePart;
    std::unique_ptr<SimText> textPart;
    std::unique_ptr<SimTextEdit> textEditPart;
    std::unique_ptr<SimButton> buttonPart;
    std::unique_ptr<SimBar> barPart;
    std::unique_ptr<SimScaledBg> scaledBgPart;
    std::unique_ptr<SimScroller> scrollerPart;
    std::unique_ptr<SimSlider> sliderPart;
    std::unique_ptr<SimTouchWall> touchWallPart;
};

class SimUI : public host::UI {
public:
    explicit SimUI(SimHost& h) : h_(h) {}
    host::UIElementPtr create(const std::string& name, bool screenSpace) override;
    void remove(const host::UIElementPtr& element) override;

    std::size_t liveCount() const;

    // The font metrics text measures by: a character's width and a line's height, in font sizes.
    double charWidth = 0.5;
    double lineHeight = 1.2;

private:
    SimHost& h_;
    std::shared_ptr<std::size_t> live_ = std::make_shared<std::size_t>(0);
};

SimElementPtr asSim(const host::UIElementPtr& e);

} // namespace sim
