/*
 * Keeps a tree of UI elements for the simulated host: a setter records its value, and positions,
 * boxes and text sizes are computed from the records when asked. An element gains an image, text,
 * scroller or other part the first time that part's accessor is called, and the part reaches back
 * to its element through el. Calls from the host pass through live(), which journals a use of a
 * removed element and turns the call into a no-op with a neutral result. Children are owned by
 * their parent's list while the link upward is weak. SimUI creates elements out of recycled memory
 * blocks, and its remove unlinks an element and marks the whole subtree invalid, though the
 * objects last as long as anyone holds them.
 */
#include "sim/SimUI.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "host/Vec2.h"
#include "sim/Journal.h"
#include "sim/SimAssets.h"
#include "sim/SimGrid.h"
#include "sim/SimHost.h"
#include "sim/SimState.h"

using namespace starbase;

namespace sim {

// Gives null for a null pointer or an element of another class, so callers test the result before
// using it.
SimElementPtr asSim(const host::UIElementPtr& e) { return std::dynamic_pointer_cast<SimElement>(e); }

// --- parts ---------------------------------------------------------------------------------------

void SimImage::setMaterial(const std::string& p, bool takeSize) {
    if (!el.live("image.setMaterial")) return;
    picture = p;
    if (takeSize) el.size = el.h.materials.getPictureSize(p);
}
void SimImage::setBlendAdditive(bool on) {
    if (el.live("image.setBlendAdditive")) additive = on;
}
void SimImage::setFilterNearest(bool on) {
    if (el.live("image.setFilterNearest")) nearest = on;
}
void SimImage::setColor(host::Color c) {
    if (el.live("image.setColor")) color = c;
}

void SimText::setup(const std::string& t, const std::string& f, double s, host::Color c, Vec2 cs, UIPText::ContentMode m,
                    bool ctr) {
    if (!el.live("text.setup")) return;
    text = t;
    font = f;
    size = s;
    color = c;
    constrainSize = cs;
    mode = m;
    centred = ctr;
}
void SimText::change(const std::string& t) {
    if (!el.live("text.change")) return;
    text = t;
    ++changes;
}
void SimText::setColor(host::Color c) {
    if (el.live("text.setColor")) color = c;
}
// Estimates the text's box from fixed character and line proportions, wrapping by character count
// and not at words. With characters 10 wide and a limit of 95, a line holds 9; 20 characters then
// take 3 lines and the width is 90.
Vec2 SimText::measure() {
    if (!el.live("text.measure")) return {0, 0};
    const double charWidth = size * el.h.ui.charWidth;
    const double lineHeight = size * el.h.ui.lineHeight;
    // A limit narrower than one character still yields 1 per line, which keeps the division below
    // from dividing by zero. Without a limit, npos stands for no wrapping.
    const std::size_t perLine =
        constrainSize.x > 0 && charWidth > 0 ? std::max<std::size_t>(1, static_cast<std::size_t>(constrainSize.x / charWidth))
                                             : std::string::npos;
    std::size_t lines = 0, widest = 0, start = 0;
    // The comparison includes the end of the text, so an empty text counts as one line and a
    // trailing newline adds an empty one: "a\n" gives 2.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::size_t n = end - start;
        // Rounds up, so a part-filled line counts whole. An empty line is set to 1 here because
        // the rounding would give 0.
        const std::size_t wrapped = perLine == std::string::npos || n == 0 ? 1 : (n + perLine - 1) / perLine;
        lines += wrapped;
        widest = std::max(widest, std::min(n, perLine));
        // Steps over the newline; after the last line this is one past the text's size, which ends
        // the loop.
        start = end + 1;
    }
    return {static_cast<double>(widest) * charWidth, static_cast<double>(lines) * lineHeight};
}

void SimTextEdit::setup(KeyboardType::Type k, int m, const std::string& t, const std::string& et, Vec2 o, bool f) {
    if (!el.live("textEdit.setup")) return;
    keyboard = k;
    maxChars = m;
    // A negative limit is raised to 0 before the cast; cast as it is, it would become a huge
    // length and keep the whole text.
    text = t.substr(0, static_cast<std::size_t>(std::max(0, m)));
    editText = et;
    offset = o;
    flag = f;
}
void SimTextEdit::setEditOffset(Vec2 o) {
    if (el.live("textEdit.setEditOffset")) editOffset = o;
}
void SimTextEdit::startEdit() {
    if (!el.live("textEdit.startEdit")) return;
    editing = true;
    el.h.journal.call("textEdit.startEdit", {el.name});
}
std::string SimTextEdit::getText() { return el.live("textEdit.getText") ? text : ""; }
void SimTextEdit::setHolder(const std::string& t, host::Color c) {
    if (!el.live("textEdit.setHolder")) return;
    holder = t;
    holderColour = c;
}
void SimTextEdit::setInputText(const std::string& t) {
    if (el.live("textEdit.setInputText")) text = t.substr(0, static_cast<std::size_t>(std::max(0, maxChars)));
}

void SimButton::setMode(ButtonMode::Mode m) {
    if (el.live("button.setMode")) mode = m;
}
void SimButton::setStatePicture(ButtonState::State s, const std::string& p, Vec2 o, Vec2 sc, host::Color c) {
    if (el.live("button.setStatePicture")) pictures[s] = {p, o, sc, c};
}
void SimButton::setDragEnabled(bool on) {
    if (el.live("button.setDragEnabled")) dragEnabled = on;
}
bool SimButton::getChecked() { return el.live("button.getChecked") && checked; }
void SimButton::setChecked(bool c) {
    if (el.live("button.setChecked")) checked = c;
}

void SimBar::setup(const std::string& p, const std::string& a, const std::string& b, BarDirection::Direction d, double n) {
    if (!el.live("bar.setup")) return;
    picture = p;
    text1 = a;
    text2 = b;
    direction = d;
    number = n;
}
// The value is stored as given, and getRealSize limits it to 0 to 100 when it computes the fill.
// False means only that the element was removed.
bool SimBar::setProgress(double p) {
    if (!el.live("bar.setProgress")) return false;
    progress = p;
    return true;
}
double SimBar::getProgress() { return el.live("bar.getProgress") ? progress : 0; }
void SimBar::setColor(host::Color c) {
    if (el.live("bar.setColor")) color = c;
}
// A bar 200 wide at progress 25 gives a width of 50; at 130 it gives the full 200.
Vec2 SimBar::getRealSize() {
    if (!el.live("bar.getRealSize")) return {};
    // the fill grows along the bar's width with its progress
    return {el.size.x * std::clamp(progress, 0.0, 100.0) / 100.0, el.size.y};
}

void SimScaledBg::setup(const std::string& p, bool f) {
    if (!el.live("scaledBg.setup")) return;
    pattern = p;
    flag = f;
}

void SimScroller::setup(ScrollType::Type t, double n) {
    if (!el.live("scroller.setup")) return;
    type = t;
    number = n;
    // Makes the container at once, so that a lookup of "_container" finds it before any item is
    // added.
    container();
}
// Finds the container among the element's children or makes it there. Callers check live() first:
// on a removed element both getChild and addChild refuse, and the new container would belong to
// nobody but the caller.
SimElementPtr SimScroller::container() {
    if (auto c = asSim(el.getChild("_container"))) return c;
    auto c = asSim(el.h.ui.create("_container", el.screenSpace));
    el.addChild(c);
    return c;
}
void SimScroller::add(const host::UIElementPtr& item) {
    if (el.live("scroller.add")) container()->addChild(item);
}
void SimScroller::remove(const host::UIElementPtr& item) {
    if (el.live("scroller.remove")) container()->removeChild(item);
}
// The size dates from the last flush, so items added or moved since then don't count yet. Without
// a container it is zero.
Vec2 SimScroller::contentSize() {
    auto c = asSim(el.getChild("_container"));
    return c ? c->size : Vec2{};
}
void SimScroller::flush() {
    if (!el.live("scroller.flush")) return;
    ++flushes;
    // the content, "_container", spans the items as they are placed
    Vec2 extent;
    // The sizes are gathered before the container's own size changes, because localLT of an item
    // with a non-zero align depends on that size. The loop walks the container's list by
    // reference; the scroller's element keeps the container alive meanwhile.
    for (auto& c : container()->children) {
        const Vec2 lt = c->localLT();
        extent.x = std::max(extent.x, lt.x + c->size.x);
        extent.y = std::max(extent.y, lt.y + c->size.y);
    }
    container()->size = extent;
}
// Lays the items end to end along the scroll axis in child order. Heights 30 and 50 with spacing
// 10 put them at 0 and 40, and the content becomes 90 high: the spacing after the last item isn't
// counted.
void SimScroller::flushAndArrange(double spacing) {
    if (!el.live("scroller.flushAndArrange")) return;
    // a list laid out again shows from its start, as a host's does
    position = {};
    double at = 0;
    for (auto& c : container()->children) {
        // With anchor and align at zero, position is the item's top left corner in the container,
        // whatever the container's size was before.
        c->anchor = {0, 0};
        c->align = {0, 0};
        if (type == ScrollType::HORZ) {
            c->position = {at, 0};
            at += c->size.x + spacing;
        } else {
            c->position = {0, at};
            at += c->size.y + spacing;
        }
    }
    // Must follow the placing, since it measures the items where they now stand.
    flush();
}
// Content 500 long in a view of 200 can scroll by 300, so position 150 reads as 50 percent.
double SimScroller::getScrollPercent() {
    if (!el.live("scroller.getScrollPercent")) return 0;
    const bool horz = type == ScrollType::HORZ;
    const Vec2 content = contentSize();
    const double range = horz ? content.x - el.size.x : content.y - el.size.y;
    // Content that fits the view has nowhere to scroll; returning here also avoids a division by
    // zero.
    if (range <= 0) return 0;
    return (horz ? position.x : position.y) / range * 100.0;
}
// The reverse of getScrollPercent, moving only the axis of the scroll type. Where the content
// fits, the range is 0 and so is the position.
void SimScroller::setScrollPercent(double p) {
    if (!el.live("scroller.setScrollPercent")) return;
    const bool horz = type == ScrollType::HORZ;
    const Vec2 content = contentSize();
    const double range = std::max(0.0, horz ? content.x - el.size.x : content.y - el.size.y);
    if (horz)
        position.x = range * p / 100.0;
    else
        position.y = range * p / 100.0;
}
Vec2 SimScroller::getScrollPosition() { return el.live("scroller.getScrollPosition") ? position : Vec2{}; }
// A real scroller stops at its content's ends.
void SimScroller::setScrollPosition(Vec2 p) {
    if (!el.live("scroller.setScrollPosition")) return;
    // Keeps the position as asked for, before it is limited, so the two can be compared.
    requested = p;
    const Vec2 content = contentSize();
    // With content 500 high and a view of 200, a request for 400 stops at 300. The inner max keeps
    // the upper bound from falling below 0, which std::clamp doesn't allow, and pins content
    // smaller than the view to its start.
    position = {std::clamp(p.x, 0.0, std::max(0.0, content.x - el.size.x)),
                std::clamp(p.y, 0.0, std::max(0.0, content.y - el.size.y))};
}

void SimSlider::setup(SliderType::Type t, const std::string& p1, const std::string& p2, const std::string& t1,
                      const std::string& t2, double n, bool f) {
    if (!el.live("slider.setup")) return;
    type = t;
    picture1 = p1;
    picture2 = p2;
    text1 = t1;
    text2 = t2;
    number = n;
    flag = f;
}
double SimSlider::getSliderPercent() { return el.live("slider.getSliderPercent") ? percent : 0; }
void SimSlider::setSliderPercent(double p) {
    if (el.live("slider.setSliderPercent")) percent = p;
}
// The point lies at the percentage along the slider and midway across it: a horizontal slider of
// 200 by 20 at 25 percent gives (50, 10).
Vec2 SimSlider::getSliderPosition() {
    if (!el.live("slider.getSliderPosition")) return {};
    const bool horz = type == SliderType::HORZ;
    const double along = (horz ? el.size.x : el.size.y) * percent / 100.0;
    return horz ? Vec2{along, el.size.y / 2} : Vec2{el.size.x / 2, along};
}

// --- elements ------------------------------------------------------------------------------------

SimElement::SimElement(SimHost& host_, std::string n, bool ss, std::shared_ptr<std::size_t> liveCount)
    : h(host_), name(std::move(n)), screenSpace(ss), liveCount_(std::move(liveCount)) {
    // The counter is shared with the service, so an element that outlives the service can still
    // lower it.
    ++*liveCount_;
}
// An element that dies without being removed comes off the live count here.
SimElement::~SimElement() { setValid(false); }

void SimElement::setValid(bool v) {
    // Counts down only on the step from valid to invalid, so removal followed by destruction
    // lowers the count once.
    if (valid && !v) --*liveCount_;
    valid = v;
}

namespace {

// The freed blocks of each size, per thread, given out again first: the general heap slows with its size
// and would make a long list look slower per row than a short one. The sanitized build leaves every block
// to the heap, which then finds a use of a freed one.
#if defined(__SANITIZE_ADDRESS__)
#define SIM_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SIM_UNDER_ASAN 1 // clang's fuzz build
#endif
#endif
#if defined(SIM_UNDER_ASAN)
// With zero to keep, giveBlock returns each block to the heap at once.
constexpr std::size_t kKeptFreed = 0;
#else
// The limit is per block size and per thread: 1048576 blocks, beyond which giveBlock frees.
constexpr std::size_t kKeptFreed = 1u << 20;
#endif

// Set once the thread's lists are gone: an element released later (by an object that outlives them, at
// the program's end) goes straight back to the heap.
thread_local bool freedGone = false;

// Owns raw memory whose objects are already destroyed, so its destructor only releases the blocks.
// Copying is barred because two copies would free the same blocks twice.
struct FreedBlocks {
    struct OfSize {
        std::size_t size;
        std::vector<void*> blocks;
    };
    std::vector<OfSize> sizes; // a few: the element with its count, and each part
    FreedBlocks() = default;
    FreedBlocks(const FreedBlocks&) = delete;
    FreedBlocks& operator=(const FreedBlocks&) = delete;
    ~FreedBlocks() {
        // The flag is a plain bool with no destructor, so takeBlock and giveBlock can still read
        // it once this object is gone.
        freedGone = true;
        for (auto& each : sizes)
            for (void* p : each.blocks) ::operator delete(p);
    }
    // A linear search, fit for a few sizes. The pointer leads into the sizes vector and is stale
    // once another size is added, so it must be used at once.
    std::vector<void*>* of(std::size_t size) {
        for (auto& each : sizes)
            if (each.size == size) return &each.blocks;
        return nullptr;
    }
};

FreedBlocks& freedBlocks() {
    thread_local FreedBlocks freed;
    return freed;
}

// The allocator that makes an element and its shared count one block from the freed ones.
template <class T>
struct BlockAllocator {
    using value_type = T;
    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) {} // NOLINT: rebinds as std::allocate_shared needs
    // std::allocate_shared rebinds T to its own type holding both the element and the counts, so
    // sizeof(T) here is the combined block. deallocate computes the size the same way, which
    // brings the block back to the list it can be reused from.
    T* allocate(std::size_t n) { return static_cast<T*>(takeBlock(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { giveBlock(p, n * sizeof(T)); }
    // The allocator has no state, so a block from one instance may be returned through any other.
    template <class U>
    bool operator==(const BlockAllocator<U>&) const { return true; }
};

} // namespace

// Hands out the block freed last, or asks the heap when none of exactly this size is kept. The
// memory is uninitialised either way.
void* takeBlock(std::size_t size) {
    if (freedGone) return ::operator new(size);
    auto* freed = freedBlocks().of(size);
    if (!freed || freed->empty()) return ::operator new(size);
    void* p = freed->back();
    freed->pop_back();
    return p;
}

// The size must be the one passed to takeBlock, because the block goes to the next caller asking
// for that size. Growing a list can throw, and this function must not: the block is then not in
// the list and goes to the heap instead.
void giveBlock(void* p, std::size_t size) noexcept {
    if (kKeptFreed == 0 || freedGone) return ::operator delete(p);
    try {
        auto& all = freedBlocks();
        auto* freed = all.of(size);
        // The first block of a new size opens its list.
        if (!freed) freed = &all.sizes.emplace_back(FreedBlocks::OfSize{size, {}}).blocks;
        if (freed->size() >= kKeptFreed) return ::operator delete(p);
        freed->push_back(p);
    } catch (...) {
        ::operator delete(p);
    }
}

// The gate for host calls. A removed element stays a whole object while someone holds it, so its
// name can still go into the journal.
bool SimElement::live(const char* op) {
    if (valid) return true;
    h.journal.error(std::string(op) + " on removed element " + name);
    return false;
}

// Moves the child here from any earlier parent, so an element has one parent at a time. Adding it
// again to the same parent puts it last.
void SimElement::addChild(const host::UIElementPtr& child) {
    auto c = asSim(child);
    if (!live("addChild") || !c || !c->live("addChild")) return;
    // an element under itself would make the tree a loop
    for (SimElement* e = this; e; e = e->parent.lock().get())
        if (e == c.get()) {
            h.journal.error("addChild: element " + c->name + " under itself");
            return;
        }
    // Comes after all the checks, so a refused call leaves the child where it was. The local c
    // keeps the child alive when the old parent drops it.
    if (auto old = c->parent.lock()) old->detach(c);
    c->parent = weak_from_this();
    children.push_back(c);
    // Once the name index exists it must follow each change of the children; before that there is
    // nothing to update.
    if (byName_) (*byName_)[c->name].push_back(c.get());
}

// Unlinks a child without invalidating it, and does nothing if it isn't here. The caller must hold
// its own pointer, not a reference into children, since the erase would change what that refers
// to.
void SimElement::detach(const SimElementPtr& child) {
    // a child is there once; the search stops at it
    auto at = std::find(children.begin(), children.end(), child);
    if (at == children.end()) return;
    children.erase(at);
    // The index holds raw pointers, so an entry left behind could dangle after the child is
    // destroyed.
    if (byName_) {
        if (auto it = byName_->find(child->name); it != byName_->end()) {
            auto& named = it->second;
            if (auto one = std::find(named.begin(), named.end(), child.get()); one != named.end()) named.erase(one);
            if (named.empty()) byName_->erase(it);
        }
    }
    child->parent.reset();
}

// Unlike SimUI::remove, this leaves the child valid, and it can be added elsewhere. An already
// removed child is accepted too.
void SimElement::removeChild(const host::UIElementPtr& child) {
    auto c = asSim(child);
    if (!live("removeChild") || !c) return;
    detach(c);
}

// Returns the first valid child of that name in child order. The plain search and the index agree
// on it, because the index is filled in child order and addChild appends to both.
SimElement* SimElement::childNamed(std::string_view n) {
    // the index is made at the first look among many children, not for a list that nobody searches
    if (!byName_ && children.size() > kIndexFrom) {
        byName_ = std::make_unique<NameIndex>();
        for (const auto& each : children) (*byName_)[each->name].push_back(each.get());
    }
    if (!byName_) {
        for (const auto& c : children)
            if (c->name == n && c->valid) return c.get();
        return nullptr;
    }
    auto it = byName_->find(n);
    if (it == byName_->end()) return nullptr;
    for (SimElement* c : it->second)
        if (c->valid) return c;
    return nullptr;
}

host::UIElementPtr SimElement::getChild(const std::string& n) {
    if (!live("getChild")) return nullptr;
    auto c = childNamed(n);
    return c ? c->shared_from_this() : nullptr;
}

// Walks down one name per dot: "list.row.icon" looks up list here, row in it and icon in that. An
// empty part, as in "", "a..b" or "a.", gives null, as does a name not found.
host::UIElementPtr SimElement::getChildByPath(const std::string& path) {
    if (!live("getChildByPath")) return nullptr;
    SimElement* at = this;
    std::string_view rest = path;
    while (at) {
        const std::size_t dot = rest.find('.');
        const std::string_view part = rest.substr(0, dot);
        if (part.empty()) return nullptr;
        at = at->childNamed(part);
        // No dot was left, so this was the last part and at is the answer, null included.
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    return at ? at->shared_from_this() : nullptr;
}

host::UIElementPtr SimElement::getParent() { return live("getParent") ? parent.lock() : nullptr; }

void SimElement::setLayer(int l) {
    if (live("setLayer")) layer = l;
}
void SimElement::setSize(Vec2 s) {
    if (live("setSize")) size = s;
}
void SimElement::setAnchor(Vec2 a) {
    if (live("setAnchor")) anchor = a;
}
void SimElement::setAlign(Vec2 a) {
    if (live("setAlign")) align = a;
}
void SimElement::setPosition(Vec2 p, bool) {
    if (live("setPosition")) position = p;
}

// The top left corner relative to the parent's, or to the screen without a parent. Align and
// anchor count in halves: 0 is the start, 1 the middle, 2 the end. In a parent 800 wide, an
// element 200 wide with both at 1 and position 10 starts at 400 + 10 - 100 = 310.
Vec2 SimElement::localLT() {
    auto p = parent.lock();
    const Vec2 parentSize = p ? p->size : h.state.screenSize;
    return parentSize * align / 2 + position - size * anchor / 2;
}

// Takes the same half units as anchor, so (1, 1) is the centre, and answers in the parent's
// coordinates.
Vec2 SimElement::getPositionByAnchor(double ax, double ay) {
    if (!live("getPositionByAnchor")) return {};
    return localLT() + size * Vec2(ax, ay) / 2;
}

Vec2 SimElement::getGlobalPositionLT() {
    if (!live("getGlobalPositionLT")) return {};
    Vec2 at = localLT();
    for (auto p = parent.lock(); p; p = p->parent.lock()) at = at + p->localLT();
    return at;
}

// Gives a world point: at is in half units, and the climb stops before the first ancestor on the
// screen, whose offset isn't in world units. A call on a screen element is journalled but still
// answered.
Vec2 SimElement::mapPoint(Vec2 at) {
    if (!live("mapPoint")) return {};
    if (screenSpace) h.journal.error("mapPoint: element " + name + " stands on the screen");
    Vec2 point = localLT() + size * at / 2;
    for (auto p = parent.lock(); p && !p->screenSpace; p = p->parent.lock()) point = point + p->localLT();
    return point;
}

// Returns two opposite corners in screen coordinates. A world element has its corners (0, 0) and
// (2, 2) converted through the grid; a screen element needs no conversion.
std::pair<Vec2, Vec2> SimElement::screenBox() {
    if (!screenSpace) return {h.grid.tools_convertWorldToScreen(mapPoint({0, 0})), h.grid.tools_convertWorldToScreen(mapPoint({2, 2}))};
    const Vec2 lt = getGlobalPositionLT();
    return {lt, lt + size};
}

// The scaled size counts only for a screen element that has a touch wall part and was given such a
// size; otherwise the touch area is the drawn box.
std::pair<Vec2, Vec2> SimElement::touchBox() {
    if (!touchWallPart || !scaledSizeSet || !screenSpace) return screenBox();
    auto p = parent.lock();
    // The formula of localLT with the scaled size in place of the size, so the area grows about
    // the anchor: from 100 to 160 wide with anchor 1, the left edge moves out by 30.
    Vec2 lt = (p ? p->size : h.state.screenSize) * align / 2 + position - scaledSize * anchor / 2;
    if (p) lt = lt + p->getGlobalPositionLT();
    return {lt, lt + scaledSize};
}

void SimElement::setAlpha(double a, bool) {
    if (live("setAlpha")) alpha = a;
}
void SimElement::setAlphaRate(double r) {
    if (live("setAlphaRate")) alphaRate = r;
}

void SimElement::setVisible(bool v) {
    if (!live("setVisible")) return;
    // Hiding changes only this flag, as shownOnScreen takes the ancestors into account. Showing
    // overwrites the descendants' flags, so a child meant to stay hidden must be hidden again
    // afterwards.
    visible = v;
    // Showing an element also shows the children that were hidden.
    if (v) forEach([](SimElement& e) { e.visible = true; });
}

void SimElement::setDisabled(bool d, bool wholeSubtree) {
    if (!live("setDisabled")) return;
    if (wholeSubtree)
        forEach([d](SimElement& e) { e.disabled = d; });
    else
        disabled = d;
}

void SimElement::setForceHandleInput(bool on) {
    if (live("setForceHandleInput")) forceHandleInput = on;
}

void SimElement::setTag(int t) {
    if (live("setTag")) tag = t;
}
void SimElement::setInputScale(Vec2 s) {
    if (live("setInputScale")) inputScale = s;
}
void SimElement::setScaledSize(Vec2 s, bool) {
    if (!live("setScaledSize")) return;
    scaledSize = s;
    // Recorded apart from the value, so that touchBox can tell a size that was set from the
    // default.
    scaledSizeSet = true;
}
void SimElement::setScale(double s) {
    if (live("setScale")) scale = s;
}
void SimElement::setAngle(double d) {
    if (live("setAngle")) angle = d;
}

// Makes the part on first use and keeps it. Merely calling an accessor therefore has a lasting
// effect: touchBox and dump go by whether the part exists.
template <class P>
static P& part(std::unique_ptr<P>& slot, SimElement& e) {
    if (!slot) slot = std::make_unique<P>(e);
    return *slot;
}

SimImage& SimElement::image() { return part(imagePart, *this); }
SimText& SimElement::text() { return part(textPart, *this); }
SimTextEdit& SimElement::textEdit() { return part(textEditPart, *this); }
SimButton& SimElement::button() { return part(buttonPart, *this); }
SimBar& SimElement::bar() { return part(barPart, *this); }
SimScaledBg& SimElement::scaledBg() { return part(scaledBgPart, *this); }
SimScroller& SimElement::scroller() {
    // Read before part() fills the slot, so the container is made only on the first access. A
    // removed element is left out, as it would refuse the child.
    const bool made = scrollerPart != nullptr;
    auto& s = part(scrollerPart, *this);
    if (!made && valid) s.container();
    return s;
}
SimSlider& SimElement::slider() { return part(sliderPart, *this); }
SimTouchWall& SimElement::touchWall() { return part(touchWallPart, *this); }

// One hidden or removed element on the way up is enough for false. The walk uses bare pointers
// taken from weak links, so the ancestors must be owned elsewhere while it runs.
bool SimElement::shownOnScreen() {
    for (SimElement* e = this; e; e = e->parent.lock().get())
        if (!e->visible || !e->valid) return false;
    return true;
}

// Layers add up along the ancestors: layer 2 inside a parent of layer 10 gives 12.
int SimElement::globalLayer() {
    int l = 0;
    for (SimElement* e = this; e; e = e->parent.lock().get()) l += e->layer;
    return l;
}

SimElementPtr SimElement::root() {
    SimElementPtr at = shared_from_this();
    while (auto p = at->parent.lock()) at = p;
    return at;
}

// Leaves the ancestor's own name out, so the result suits getChildByPath called on it: an icon in
// a row of a list gives "row.icon" from the list. If the ancestor is null or not above this
// element, the path starts at the root.
std::string SimElement::pathFrom(const SimElement* ancestor) {
    std::vector<std::string> names;
    for (SimElement* e = this; e && e != ancestor; e = e->parent.lock().get()) names.push_back(e->name);
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!out.empty()) out += '.';
        out += *it;
    }
    return out;
}

// Only marks the subtree; the links inside it stay, and whoever still holds one of its elements
// gets journalled refusals.
void SimElement::invalidate() {
    forEach([](SimElement& e) { e.setValid(false); });
}

// Prints one line per element, children indented by 2 more. "hidden" shows the element's own flag,
// not an ancestor's.
std::string SimElement::dump(int indent) {
    std::ostringstream out;
    out << std::string(static_cast<std::size_t>(indent), ' ') << name;
    if (!visible) out << " hidden";
    if (disabled) out << " disabled";
    if (imagePart) out << " image=" << imagePart->picture;
    if (textPart) out << " text=\"" << textPart->text << "\"";
    if (buttonPart) out << " button";
    if (barPart) out << " bar=" << numberToString(barPart->progress);
    out << "\n";
    for (auto& c : children) out << c->dump(indent + 2);
    return out.str();
}

// --- the service ---------------------------------------------------------------------------------

host::UIElementPtr SimUI::create(const std::string& name, bool screenSpace) {
    return std::allocate_shared<SimElement>(BlockAllocator<SimElement>{}, h_, name, screenSpace, live_);
}

void SimUI::remove(const host::UIElementPtr& element) {
    auto e = asSim(element);
    if (!e) return;
    // Removal marks the descendants too, so removing a child after its parent is journalled here
    // as well.
    if (!e->valid) {
        h_.journal.error("UIElement.remove: element " + e->name + " removed twice");
        return;
    }
    // Unlinking first takes the element out of the parent's list and name index; the local e keeps
    // it alive until it has been invalidated.
    if (auto p = e->parent.lock()) p->detach(e);
    e->parent.reset();
    e->invalidate();
}

// Counts valid elements, not allocated ones: it falls at removal even while someone still holds
// the element.
std::size_t SimUI::liveCount() const { return *live_; }

} // namespace sim
