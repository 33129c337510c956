/*
 * Builds host UI elements by one shared recipe, works on elements found by path, keeps the
 * disabled and blocked input state, and turns numbers, times and keys into display text. The
 * factories create an element in the space that State::mIsScreenSpace names at that moment, set up
 * its part and place it last. setDisabled, blockInput and releaseInput share two tables in State:
 * one records what was asked for each element, the other which roots are blocked, and a release
 * replays the records in the order they were made. The loading atlases need a load before their
 * unload, because State holds the picture name in between. The time texts start from getTimeParts,
 * which cuts its input to a whole number not below 0.
 */
#include "uikit/UITools.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>

#include "core/Game.h"
#include "core/log.h"
#include "core/util.h"
#include "host/Camera.h"
#include "host/Localization.h"
#include "host/Materials.h"
#include "host/Pages.h"
#include "uikit/ScreenLayer.h"

namespace starbase {

namespace UITools {

namespace {

// Fetched from the game object at each call, so the space flag, the input tables and the loading
// atlas name belong to the game and not to this module.
State& state() { return game().state<State>(); }

// The choice between screen and world space is read here, at creation, so a ScreenSpaceScope has
// to be alive when the factory is called.
host::UIElementPtr make(const std::string& name, int layer) {
    auto e = game().host.ui->create(name, state().mIsScreenSpace);
    e->setLayer(layer);
    return e;
}

void place(const host::UIElementPtr& e, Vec2 anchor, Vec2 align, Vec2 position) {
    e->setAnchor(anchor);
    e->setAlign(align);
    e->setPosition(position, true);
}

// World-space buttons are hit in map pixels, so touches follow the camera's zoom.
void scaleInputForWorld(const host::UIElementPtr& e) {
    // Reads the same flag as make, so it has to run under the same ScreenSpaceScope as the
    // creation of the element.
    if (state().mIsScreenSpace) return;
    const double s = game().host.camera->getCameraScale();
    e->setInputScale({s, s});
}

// Coordinates and colour are fixed, so the states of one button differ by their picture alone.
void showPicture(host::UIButton& button, ButtonState::State s, const std::string& picture) {
    button.setStatePicture(s, picture, {0, 0}, {1, 1}, Color::WhiteRGB);
}

// The child's name is the one addImageAt appends to a button's path, so the two must stay equal.
// createImage takes no size, hence the separate setSize, and the child stays hidden until
// touchButtonWithAddImage shows it.
host::UIElementPtr addImageChild(const host::UIElementPtr& button, const std::string& picture, int layer, Vec2 size) {
    auto add = createImage("AddImage", picture, layer, {0, 0}, {0, 0}, {0, 0});
    add->setSize(size);
    add->setVisible(false);
    add->image().setBlendAdditive(true);
    button->addChild(add);
    return add;
}

// An empty optional compares unequal to any string, so a style without a label falls through to
// 10, as does a label not listed here.
double labelSize(const std::optional<std::string>& label) {
    if (label == "small") return 20;
    if (label == "middle") return 25;
    if (label == "big") return 40;
    return 10;
}

// Fills gaps only, so a size already present wins over both label and correction. The label
// "middle" with a sizeCorrect of -3 gives 22 with the correction and 25 without it. Since the
// result stays in the record, a style used a second time keeps its first size even if its label
// has changed meanwhile.
void fillStyle(TextStyle& style, bool withCorrection) {
    if (!style.name) style.name = DefaultFont;
    if (!style.color) style.color = Color::White;
    if (!style.constrainSize) style.constrainSize = Vec2{0, 0};
    if (!style.size) {
        double size = labelSize(style.label);
        if (withCorrection && style.sizeCorrect) size += *style.sizeCorrect;
        style.size = size;
    }
}

// The element at a path below the root; the operations that need one say so in the log.
host::UIElementPtr at(const host::UIElementPtr& root, const std::string& path, const char* op) {
    // A null root ends like a path that leads nowhere, with null and a log line, so callers need
    // to test only the result.
    host::UIElementPtr e = root ? root->getChildByPath(path) : nullptr;
    if (!e) print(util::format("UITools.%s: no element at \"%s\"", {op, path}));
    return e;
}

// The width is a minimum: 7 becomes "07", while a longer number such as 123 days keeps its three
// digits.
std::string twoDigits(long long n) { return util::format("%02d", {n}); }

} // namespace

// --- factories ---------------------------------------------------------------------------------

namespace {
// One element with one part set up, placed last: anchor, align and position.
template <class Setup>
host::UIElementPtr build(const std::string& name, int layer, std::optional<Vec2> size, Vec2 anchor, Vec2 align,
                         Vec2 position, Setup setup) {
    auto e = make(name, layer);
    // Images, texts and text edits come without a size, as their factories take none.
    if (size) e->setSize(*size);
    setup(*e);
    place(e, anchor, align, position);
    return e;
}
} // namespace

host::UIElementPtr createEmptyElement(const std::string& name, int layer, Vec2 size, Vec2 anchor, Vec2 align,
                                      Vec2 position) {
    return build(name, layer, size, anchor, align, position, [](host::UIElement&) {});
}

host::UIElementPtr createRoot(const std::string& name, int layer, Vec2 size) {
    // The latest root wins: each call overwrites the recorded size and puts the position back to
    // zero. Popup roots leave this record alone.
    state().RootParam = {size, {0, 0}};
    return createEmptyElement(name, layer, size, {1, 1}, {1, 1}, {0, 0});
}

host::UIElementPtr createPopupRoot(const std::string& name, int layer, Vec2 size, std::optional<Vec2> offset) {
    // Moving by minus half the size puts the popup's middle on the anchor point: 400 by 300 gives
    // {-200, -150}, and an offset of {0, 20} makes that {-200, -130}.
    return createEmptyElement(name, layer, size, {0, 0}, {1, 1}, size * -0.5 + offset.value_or(Vec2{0, 0}));
}

// The base of the button and checker factories, which add their pictures to its result and so get
// the world-space input scale without asking for it.
host::UIElementPtr createEmptyButton(const std::string& name, int layer, Vec2 size, Vec2 anchor, Vec2 align,
                                     Vec2 position) {
    auto e = build(name, layer, size, anchor, align, position,
                   [](host::UIElement& el) { el.button().setMode(ButtonMode::BUTTON); });
    scaleInputForWorld(e);
    return e;
}

host::UIElementPtr createButton(const std::string& name, const std::string& picture, int layer, Vec2 size,
                                Vec2 anchor, Vec2 align, Vec2 position) {
    auto e = createEmptyButton(name, layer, size, anchor, align, position);
    showPicture(e->button(), ButtonState::NORMAL, picture);
    return e;
}

host::UIElementPtr createChecker(const std::string& name, const std::string& normalPicture,
                                 const std::string& checkedPicture, int layer, Vec2 size, Vec2 anchor, Vec2 align,
                                 Vec2 position) {
    auto e = createEmptyButton(name, layer, size, anchor, align, position);
    // Replaces the BUTTON mode that createEmptyButton has just set.
    e->button().setMode(ButtonMode::CHECKER);
    showPicture(e->button(), ButtonState::NORMAL, normalPicture);
    showPicture(e->button(), ButtonState::CHECKED, checkedPicture);
    return e;
}

host::UIElementPtr createButtonWithAddImage(const std::string& name, const std::string& picture, int layer,
                                            Vec2 size, Vec2 anchor, Vec2 align, Vec2 position) {
    auto e = createButton(name, picture, layer, size, anchor, align, position);
    addImageChild(e, picture, 1, size);
    return e;
}

host::UIElementPtr createCheckerWithAddImage(const std::string& name, const std::string& normalPicture,
                                             const std::string& checkedPicture, int layer, Vec2 size, Vec2 anchor,
                                             Vec2 align, Vec2 position) {
    auto e = createChecker(name, normalPicture, checkedPicture, layer, size, anchor, align, position);
    // The highlight carries the normal picture whether or not the checker is checked.
    addImageChild(e, normalPicture, layer + 1, size);
    return e;
}

host::UIElementPtr createTouchWall(const std::string& name, int layer, Vec2 size, Vec2 anchor, Vec2 align,
                                   Vec2 position) {
    auto e = build(name, layer, size, anchor, align, position, [](host::UIElement& el) { el.touchWall(); });
    scaleInputForWorld(e);
    return e;
}

host::UIElementPtr createImage(const std::string& name, const std::string& picture, int layer, Vec2 anchor,
                               Vec2 align, Vec2 position) {
    return build(name, layer, std::nullopt, anchor, align, position,
                 [&](host::UIElement& el) { el.image().setMaterial(picture, true); });
}

host::UIElementPtr createText(const std::string& name, const std::string& text, TextStyle& style, int layer,
                              Vec2 anchor, Vec2 align, Vec2 position, bool centred) {
    // Has to come before the set-up below, which dereferences name, size, color and constrainSize;
    // reading an empty optional there would be undefined behaviour.
    fillStyle(style, true);
    return build(name, layer, std::nullopt, anchor, align, position, [&](host::UIElement& el) {
        el.text().setup(text, *style.name, *style.size, *style.color, *style.constrainSize, UIPText::cmParentFit, centred);
    });
}

host::UIElementPtr createLabelText(const std::string& name, const std::string& value, const char* label, Vec2 constrain,
                                   int layer, Vec2 anchor, Vec2 align, Vec2 position, bool centred,
                                   std::optional<host::Color> colour) {
    // The style is local, so what fillStyle adds does not reach the caller. It has no size, which
    // lets the label decide, and without a colour the text becomes white. label must not be null,
    // since a std::string is made from it.
    TextStyle style{.color = colour, .constrainSize = constrain, .label = label};
    return createText(name, value, style, layer, anchor, align, position, centred);
}

host::UIElementPtr createTextEdit(const std::string& name, const std::string& text, KeyboardType::Type keyboard,
                                  TextStyle& style, int layer, Vec2 anchor, Vec2 align, Vec2 position, bool centred,
                                  int maxChars, UIPText::ContentMode mode) {
    // sizeCorrect is left out here: "big" with a correction of 5 reads at 40 in an edit and at 45
    // in createText.
    fillStyle(style, false);
    return build(name, layer, std::nullopt, anchor, align, position, [&](host::UIElement& el) {
        el.text().setup(text, *style.name, *style.size, *style.color, *style.constrainSize, mode, centred);
        el.textEdit().setup(keyboard, maxChars, text, text, {0, 0}, false);
        el.textEdit().setEditOffset({0, 2});
    });
}

host::UIElementPtr createBar(const std::string& name, const std::string& picture, const std::string& text1,
                             const std::string& text2, BarDirection::Direction direction, double number, int layer,
                             Vec2 size, Vec2 anchor, Vec2 align, Vec2 position) {
    return build(name, layer, size, anchor, align, position, [&](host::UIElement& el) {
        el.bar().setup(picture, text1, text2, direction, number);
        el.bar().setProgress(0);
    });
}

host::UIElementPtr createScaledBg(const std::string& name, const std::string& pattern, int layer, Vec2 size,
                                  Vec2 anchor, Vec2 align, Vec2 position) {
    return build(name, layer, size, anchor, align, position,
                 [&](host::UIElement& el) { el.scaledBg().setup(pattern, true); });
}

host::UIElementPtr createScroll(const std::string& name, ScrollType::Type type, double number, int layer, Vec2 size,
                                Vec2 anchor, Vec2 align, Vec2 position) {
    return build(name, layer, size, anchor, align, position,
                 [&](host::UIElement& el) { el.scroller().setup(type, number); });
}

host::UIElementPtr createSlider(const std::string& name, SliderType::Type type, const std::string& picture1,
                                const std::string& picture2, const std::string& text1, const std::string& text2,
                                int layer, Vec2 size, Vec2 anchor, Vec2 align, Vec2 position, bool enabled,
                                double number) {
    auto slider = build(name, layer, size, anchor, align, position, [&](host::UIElement& el) {
        el.slider().setup(type, picture1, picture2, text1, text2, number, true);
        el.slider().setSliderPercent(0);
    });
    // Goes through setDisabled and not to the element, so the starting state is recorded and comes
    // back after a popup block. With the default arguments a slider starts disabled; the last
    // false limits the word to the slider itself.
    setDisabled(slider, !enabled, false);
    return slider;
}

// --- alignment containers ----------------------------------------------------------------------

host::UIElementPtr createAligmentContainer(const std::string& name, int layer, double height, Vec2 anchor, Vec2 align,
                                           Vec2 position) {
    // Starts with no width, because addAligmentPart uses the width so far as the place of the next
    // part.
    return createEmptyElement(name, layer, {0, height}, anchor, align, position);
}

// The part goes where the container ends now, and the container then grows by width; the part's
// own size is not touched. At height 30, an icon added with width 40 stands at x 0, a text added
// with width 65 stands at x 40, and the container ends up 105 wide.
void addAligmentPart(const host::UIElementPtr& container, const host::UIElementPtr& part, double width) {
    const Vec2 size = container->getSize();
    part->setAnchor({0, 1});
    part->setAlign({0, 1});
    part->setPosition({size.x, 0});
    container->addChild(part);
    container->setSize({size.x + width, size.y});
}

void addAligmentText(const host::UIElementPtr& container, const host::UIElementPtr& text, double gap) {
    const Vec2 measured = text->text().measure();
    // The text's size is stored without the gap, because updateAligmentContainer later reads it
    // back as the old width.
    text->setSize(measured);
    addAligmentPart(container, text, measured.x + gap);
}

void updateAligmentContainer(const host::UIElementPtr& container, const std::string& textName, const std::string& text) {
    auto t = container && container->isValid() ? container->getChild(textName) : nullptr;
    if (!t) return;
    // Has to be read before the text changes. In a container 105 wide, a text going from 60 to 75
    // gives 105 + 75 - 60 = 120, and the gap stays included. No part is moved, which is why the
    // text that changes must be the last one.
    const double before = t->getSize().x;
    t->text().change(text);
    const Vec2 measured = t->text().measure();
    t->setSize(measured);
    const Vec2 size = container->getSize();
    container->setSize({size.x + measured.x - before, size.y});
}

// --- operations by path ------------------------------------------------------------------------

namespace {
// With an empty path the root is the button itself. A missing highlight gives null without a log
// line, so the touch functions can be called on buttons that have none.
host::UIElementPtr addImageAt(const host::UIElementPtr& root, const std::string& path) {
    if (!root) return nullptr;
    return root->getChildByPath(path.empty() ? "AddImage" : path + ".AddImage");
}
} // namespace

void touchButtonWithAddImage(const host::UIElementPtr& root, const std::string& path) {
    auto add = addImageAt(root, path);
    if (!add) return;
    // a button resized after it was built is highlighted whole
    if (auto button = add->getParent()) add->setSize(button->getSize());
    add->setVisible(true);
}

void untouchButtonWithAddImage(const host::UIElementPtr& root, const std::string& path) {
    if (auto add = addImageAt(root, path)) add->setVisible(false);
}

void updateCheckerWithAddImage(const host::UIElementPtr& root, const std::string& path) {
    touchButtonWithAddImage(root, path);
}

// Does not go through at, so a missing bar is passed over without a log line and reported as
// false.
bool setBarProgress(const host::UIElementPtr& root, const std::string& path, double percent) {
    auto e = root ? root->getChildByPath(path) : nullptr;
    return e ? e->bar().setProgress(percent) : false;
}

// A 0 can also mean that there was no element, in which case the log says so. The scroll and
// slider getters below answer in the same way, the position ones with a default Vec2.
double getBarProgress(const host::UIElementPtr& root, const std::string& path) {
    auto e = at(root, path, "getBarProgress");
    return e ? e->bar().getProgress() : 0;
}

void addScrollElem(const host::UIElementPtr& root, const std::string& path, const host::UIElementPtr& element) {
    if (auto e = at(root, path, "addScrollElem")) e->scroller().add(element);
}

void removeScrollElem(const host::UIElementPtr& root, const std::string& path, const host::UIElementPtr& element) {
    if (auto e = at(root, path, "removeScrollElem")) e->scroller().remove(element);
}

// spacing matters only when arrange is true; a plain flush ignores it.
void flushScroll(const host::UIElementPtr& root, const std::string& path, bool arrange, double spacing) {
    auto e = at(root, path, "flushScroll");
    if (!e) return;
    if (arrange)
        e->scroller().flushAndArrange(spacing);
    else
        e->scroller().flush();
}

double getScrollPercent(const host::UIElementPtr& root, const std::string& path) {
    auto e = at(root, path, "getScrollPercent");
    return e ? e->scroller().getScrollPercent() : 0;
}

void setScrollPercent(const host::UIElementPtr& root, const std::string& path, double percent) {
    if (auto e = at(root, path, "setScrollPercent")) e->scroller().setScrollPercent(percent);
}

Vec2 getScrollPosition(const host::UIElementPtr& root, const std::string& path) {
    auto e = at(root, path, "getScrollPosition");
    return e ? e->scroller().getScrollPosition() : Vec2{};
}

void setScrollPosition(const host::UIElementPtr& root, const std::string& path, Vec2 position) {
    if (auto e = at(root, path, "setScrollPosition")) e->scroller().setScrollPosition(position);
}

double getSliderPercent(const host::UIElementPtr& root, const std::string& path) {
    auto e = at(root, path, "getSliderPercent");
    return e ? e->slider().getSliderPercent() : 0;
}

void setSliderPercent(const host::UIElementPtr& root, const std::string& path, double percent) {
    if (auto e = at(root, path, "setSliderPercent")) e->slider().setSliderPercent(percent);
}

Vec2 getSliderPosition(const host::UIElementPtr& root, const std::string& path) {
    auto e = at(root, path, "getSliderPosition");
    return e ? e->slider().getSliderPosition() : Vec2{};
}

// Changes the recorded size alone: the recorded position stays, and no element is resized.
void changeRootSize(Vec2 size) { state().RootParam.size = size; }

// The old flag is saved in the initialiser list, before the body overwrites it.
ScreenSpaceScope::ScreenSpaceScope(bool screenSpace) : previous_(state().mIsScreenSpace) {
    state().mIsScreenSpace = screenSpace;
}
// Scopes can be nested: C++ destroys locals in reverse order, so each one puts back the value it
// found, also when an exception leaves the block.
ScreenSpaceScope::~ScreenSpaceScope() { state().mIsScreenSpace = previous_; }

// --- input blocking ------------------------------------------------------------------------------

bool isLive(const host::UIElementPtr& e) { return e && e->isValid(); }

void setText(const host::UIElementPtr& root, const std::string& path, const std::string& text) {
    if (auto e = root ? root->getChildByPath(path) : nullptr) e->text().change(text);
}

void openPopup(const std::string& id) { game().host.pages->showPopupFromScript(id, ScreenLayer::Popup, true); }

namespace {

// The climb begins with the element itself, so a root counts as being under itself and its own
// record is replayed at a release.
bool isUnder(host::UIElementPtr element, const host::UIElement* root) {
    for (; element; element = element->getParent())
        if (element.get() == root) return true;
    return false;
}

// By the element's ancestors, so that the cost is its depth whatever the popup stack holds.
bool isBlocked(host::UIElementPtr element) {
    const auto& roots = state().blockedRoots;
    if (roots.entries.empty()) return false;
    // Begins at the element, so a blocked root is itself blocked. find passes over entries whose
    // element is gone, so a new element at a reused address is not taken for a blocked one.
    for (; element; element = element->getParent())
        if (roots.find(element.get())) return true;
    return false;
}

} // namespace

// Records the word first, then applies it unless it would enable something under a blocked root.
// With a popup blocked, setDisabled(button, false) only changes the record; the button stays
// disabled until releaseInput replays it. A null or removed element leaves no record.
void setDisabled(const host::UIElementPtr& element, bool disabled, bool wholeSubtree) {
    if (!isLive(element)) return;
    auto& s = state();
    // The last word on an element replaces the earlier one.
    s.disabledStates.put(element, {disabled, wholeSubtree, s.disabledOrder++});
    // Disabling is safe at once, also for an element added under a root after its block.
    if (disabled || !isBlocked(element)) element->setDisabled(disabled, wholeSubtree);
}

void setDisabledAt(const host::UIElementPtr& root, const std::string& path, bool disabled) {
    if (auto e = root ? root->getChildByPath(path) : nullptr) setDisabled(e, disabled);
}

// Disables the root directly and not through setDisabled, so the block never enters disabledStates
// and cannot replace what a screen asked for. Blocks are not counted: blocking a root twice still
// leaves one entry, which a single release removes.
void blockInput(const host::UIElementPtr& root) {
    if (!isLive(root)) return;
    state().blockedRoots.put(root, true);
    root->setDisabled(true, true);
}

void releaseInput(const host::UIElementPtr& root) {
    auto& s = state();
    // Done before the check below, so the entry of a root that has been removed meanwhile also
    // leaves the table.
    s.blockedRoots.erase(root.get());
    if (!isLive(root)) return;
    // Lifts the block from the whole subtree first. Elements without a record stay enabled after
    // this, and the replay below then disables again those whose record says so.
    root->setDisabled(false, true);
    // In the order they were set, so a later word on a parent's subtree overrides an earlier child's.
    std::vector<std::pair<host::UIElementPtr, DisabledRecord>> under;
    // lock gives null for an element that no longer exists, so its leftover record is skipped. The
    // strong pointers kept in the list hold the others alive until the replay is done.
    for (const auto& [key, entry] : s.disabledStates.entries)
        if (auto e = entry.element.lock(); isLive(e) && isUnder(e, root.get())) under.emplace_back(std::move(e), entry.value);
    // The table is unordered, so the sequence has to be rebuilt from order. disabledOrder goes up
    // with each record, so no two are equal and an unstable sort is enough.
    std::sort(under.begin(), under.end(), [](const auto& a, const auto& b) { return a.second.order < b.second.order; });
    // Applied to the elements directly, so the records keep their order for the next release. If a
    // child was disabled with order 3 and its parent's subtree enabled with order 5, the child
    // ends enabled, as it was before the block.
    for (const auto& [e, r] : under) e->setDisabled(r.disabled, r.wholeSubtree);
}

Vec2 getDragOffset(int value) {
    if (value == 0) return {0, 0};
    // Widened before the sign is dropped, because the absolute value of the smallest int does not
    // fit an int. 196613 is 3 * 65536 + 5 and gives {3, 5}; -196613 gives {-3, -5}.
    const long long magnitude = std::llabs(static_cast<long long>(value));
    const double sign = value < 0 ? -1 : 1;
    return {sign * static_cast<double>(magnitude >> 16), sign * static_cast<double>(magnitude & 65535)};
}

int wholeMilliseconds(double seconds) { return static_cast<int>(std::floor(seconds * 1000 + 1e-9)); }

// --- atlases -----------------------------------------------------------------------------------

namespace {
void loadUi(const std::string& atlas) { game().host.material->loadAtlas(atlas, UiAtlasFolder); }
void unloadUi(const std::string& atlas) { game().host.material->unloadAtlas(atlas); }
} // namespace

// Popups share the page's atlases.
void loadPopupAtlases() {}
void unloadPopupAtlases() {}

void loadLogoAtlases() { loadUi("corpLogo_0"); }
void unloadLogoAtlases() { unloadUi("corpLogo_0"); }

void loadGalaxyMapAtlases() {
    loadUi("galaxyMap_0");
    loadUi("galaxyMap_1");
}
void unloadGalaxyMapAtlases() {
    unloadUi("galaxyMap_0");
    unloadUi("galaxyMap_1");
}

// A given n is used as it is, without a range check: 2 loads "loading_2". State holds one name
// only, so a pair should be released before the next is loaded, or the earlier name is lost to the
// unload.
void loadLoadingAtlases(std::optional<int> n) {
    // Both ends of the distribution are included, so the draw is 1, 2 or 3.
    const int picture = n ? *n : std::uniform_int_distribution<int>(1, 3)(game().random());
    loadUi("loading_0");
    state().mLoadingAtlasName = "loading_" + std::to_string(picture);
    loadUi(state().mLoadingAtlasName);
}
void unloadLoadingAtlases() {
    // A page may release the pair of an overlay that is still recorded; its destroy then finds none.
    if (state().mLoadingAtlasName.empty()) return;
    unloadUi("loading_0");
    unloadUi(state().mLoadingAtlasName);
    // The empty name marks the pair as released and makes a second call return early.
    state().mLoadingAtlasName.clear();
}

void loadBigIconAtlases() { loadUi("icons_big_0"); }
void unloadBigIconAtlases() { unloadUi("icons_big_0"); }
void loadTutorialAtlases() { loadUi("tutorial_0"); }
void unloadTutorialAtlases() { unloadUi("tutorial_0"); }
void loadAdvisorsAtlases() { loadUi("advisors_0"); }
void unloadAdvisorsAtlases() { unloadUi("advisors_0"); }

// --- formatting --------------------------------------------------------------------------------

host::Color getColor(int red, int green, int blue) {
    // Packs alpha, red, green and blue from the top byte down, with alpha fixed at 255: (255, 176,
    // 0) gives 0xFFFFB000. The masks keep each channel inside its own byte, so 256 wraps to 0 and
    // -1 to 255 instead of spilling into a neighbour.
    return 0xFF000000u | (static_cast<std::uint32_t>(red & 255) << 16) |
           (static_cast<std::uint32_t>(green & 255) << 8) | static_cast<std::uint32_t>(blue & 255);
}
host::Color getColorRGB(int red, int green, int blue) { return getColor(red, green, blue); }
host::Color getColorRGBA(int red, int green, int blue, int) { return getColor(red, green, blue); }

// MissingText goes in as the second argument, and getFormatedString compares with the same
// constant to recognise a key without a text.
std::string getString(const std::string& key, bool upper) {
    std::string text = game().host.localization->localization_getString(key, MissingText);
    return upper ? util::toUpper(std::move(text)) : text;
}

std::string getFormatedString(const std::string& key, const Replacements& replacements) {
    std::string text = getString(key);
    if (text == MissingText) return text;
    // Each replacement works on the result of the one before, so order matters. A value that
    // contains a later tag has that tag replaced too, and a tag that begins another one, such as
    // "&level" and "&levelMax", must come after the longer one.
    for (const auto& r : replacements) text = replaceStrings(text, r.tag, util::toString(r.value));
    return text;
}

std::string replaceStrings(const std::string& text, const std::string& search, const std::string& replacement) {
    // An empty search would be found at each position without moving from forward, and the loop
    // would not end.
    if (search.empty()) return text;
    std::string out;
    std::size_t from = 0;
    for (std::size_t hit = text.find(search); hit != std::string::npos; hit = text.find(search, from)) {
        out.append(text, from, hit - from);
        out += replacement;
        // Continues behind the match in the source text, so matches do not overlap: "aaa" with
        // "aa" replaced by "b" gives "ba".
        from = hit + search.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

// Sign, whole part and fraction are handled apart, so the minus does not count as a digit in the
// grouping: -1234.5 becomes "-1,234.5".
std::string getNumber(double number) {
    const bool negative = number < 0;
    const double whole = std::trunc(std::fabs(number));
    const std::string digits = util::numberToString(whole);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: for 1234567 that
        // is before the 2 and the 5, giving "1,234,567". The test on i keeps one from leading a
        // number such as 123456.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    std::string fraction;
    if (const double rest = std::fabs(number) - whole; rest > 0) {
        fraction = util::numberToString(rest); // "0.5"
        fraction.erase(0, 1);
    }
    return (negative ? "-" : "") + grouped + fraction;
}

// The first test is written as a negation because a NaN fails every comparison and so lands on 0.
// The upper limit is 2^63 and not the largest long long, as a double cannot hold that number
// exactly.
long long wholeOrMost(double value) {
    if (!(value > 0)) return 0;
    // one beyond what an integer holds (infinity too) is the largest it holds, never a cast out of range
    if (value >= 0x1p63) return std::numeric_limits<long long>::max();
    return static_cast<long long>(std::floor(value));
}

double ageOf(double time, double now) {
    const double age = now - time;
    return age > 0 ? age : 0; // a NaN fails the test too
}

// 93784 seconds give 1 day, 2 hours, 3 minutes and 4 seconds, and 59.9 gives 59 seconds. Hours,
// minutes and seconds wrap at their unit; days do not, which is why they have the wider type.
TimeParts getTimeParts(double seconds) {
    const long long t = wholeOrMost(seconds);
    TimeParts p;
    p.seconds = static_cast<int>(t % 60);
    p.minutes = static_cast<int>(t / 60 % 60);
    p.hours = static_cast<int>(t / 3600 % 24);
    p.days = t / 86400;
    return p;
}

std::string getTimeString(double seconds) {
    const TimeParts p = getTimeParts(seconds);
    std::string out = twoDigits(p.minutes) + ":" + twoDigits(p.seconds);
    // Days force the hours in as well, so no field is skipped in between: 75 gives "01:15", 3725
    // gives "01:02:05", and 86400 gives "01:00:00:00".
    if (p.days > 0 || p.hours > 0) out = twoDigits(p.hours) + ":" + out;
    if (p.days > 0) out = twoDigits(p.days) + ":" + out;
    return out;
}

namespace {
struct Unit {
    long long value;
    const char* key;
};

// Largest unit first, with the seconds at index 3. getTimeStringWithLetter and getTimeStringAgo
// rely on these positions, and getTimeStringWithLetterOnlyMax on the order.
std::vector<Unit> units(const TimeParts& p) {
    return {{p.days, "TIMEUNIT_DAY"}, {p.hours, "TIMEUNIT_HOUR"}, {p.minutes, "TIMEUNIT_MINUTE"}, {p.seconds, "TIMEUNIT_SECOND"}};
}

std::string withUnit(long long value, const char* key) { return util::numberToString(static_cast<double>(value)) + getString(key); }
} // namespace

// Starts at the first unit above 0, written without padding; later ones have two digits and show
// even at zero, except the seconds. With d, h, m and s as the unit texts, 7384 gives "2h 03m 04s",
// 3600 gives "1h 00m", and 0 gives an empty text.
std::string getTimeStringWithLetter(double seconds) {
    const auto u = units(getTimeParts(seconds));
    std::string out;
    int written = 0;
    for (std::size_t i = 0; i < u.size(); ++i) {
        const bool isSeconds = i == 3;
        // Seconds need a value of their own and fewer than three units before them, so 93784 reads
        // "1d 02h 03m" and drops its 4 seconds.
        const bool show = isSeconds ? (u[i].value > 0 && written < 3) : (u[i].value > 0 || written > 0);
        if (!show) continue;
        if (written > 0) out += " ";
        out += written == 0 ? withUnit(u[i].value, u[i].key) : twoDigits(u[i].value) + getString(u[i].key);
        ++written;
    }
    return out;
}

// Returns at the first unit that is not zero, and only days bring a second one along: 93784 gives
// "1d 2h", 7384 gives "2h", and 86400 gives "1d". Less than one second gives an empty text.
std::string getTimeStringWithLetterOnlyMax(double seconds) {
    const TimeParts p = getTimeParts(seconds);
    for (const auto& unit : units(p)) {
        if (unit.value == 0) continue;
        std::string out = withUnit(unit.value, unit.key);
        if (p.days > 0 && p.hours > 0) out += " " + withUnit(p.hours, "TIMEUNIT_HOUR");
        return out;
    }
    return "";
}

// Names only the largest unit, so 90 seconds read as one minute. Seconds count from 11 on; 10 or
// fewer give the "NOW" text.
std::string getTimeStringAgo(double seconds) {
    const TimeParts p = getTimeParts(seconds);
    const auto u = units(p);
    for (std::size_t i = 0; i < 3; ++i)
        if (u[i].value > 0) return getFormatedString("TIME_AGO", {{"&time", withUnit(u[i].value, u[i].key)}});
    if (p.seconds > 10) return getFormatedString("TIME_AGO", {{"&time", withUnit(p.seconds, "TIMEUNIT_SECOND")}});
    return getString("NOW");
}

// Keeps the order and repeats of the input: "a-1b2" with only digits allowed gives "12". An empty
// allowed set leaves nothing.
std::string checkForValidSymbols(const std::string& text, const std::string& allowed) {
    std::string out;
    for (char c : text)
        if (allowed.find(c) != std::string::npos) out += c;
    return out;
}

std::optional<int> readsAsNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes the minus but no plus and no blanks, which is the form a number edit accepts
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // stop shows how far the reading got: "12a" yields 12 but ends before the last character, and
    // "2147483648" reports a range error, so both are refused.
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

// One step of a counter that runs towards its target, to be called again with the result until
// both are equal. From 0 to 1250 it goes to 1000, 1100, then by tens to 1240 and by ones to the
// end. Between whole numbers a step is never larger than the distance left, so the target is not
// passed.
double animCounter(double shown, double target) {
    const double d = target - shown;
    if (d == 0) return shown;
    struct Band {
        double below, step;
    };
    // Must stay in ascending order, as the first band that fits ends the search. A distance of
    // exactly 20 already belongs to the next band; from 1,000,000 up the default step holds.
    static constexpr Band bands[] = {{20, 1}, {200, 10}, {1000, 100}, {10'000, 1000}, {100'000, 10'000}, {1'000'000, 100'000}};
    double step = 1'000'000;
    for (const Band& b : bands) {
        if (std::fabs(d) < b.below) {
            step = b.step;
            break;
        }
    }
    return shown + (d > 0 ? step : -step);
}

// The result is not limited: 3 of 2 gives 150, and a negative part gives a negative percent. A NaN
// as the whole gives 0, since it fails the test.
double wholePercent(double part, double whole) {
    if (!(whole > 0)) return 0;
    // The product first (1450 / 5000 is a hair below 0.29: 28), and a hair of slack for a part that is a
    // binary fraction itself (0.29 * 100 is a hair below 29).
    return std::floor(part * 100 / whole + 1e-9);
}

// 61,749,999 bytes give 617 tenths; a negative or NaN size gives 0 through wholeOrMost.
long long getMegabyteTenths(double bytes) {
    // Whole bytes over 100,000 are exact in integers, where bytes / 1e6 * 10 is not (0.3 * 10 < 3).
    return wholeOrMost(bytes) / 100'000;
}

// Expects tenths not below 0, as getMegabyteTenths gives them, because a C++ remainder takes the
// sign of the number divided. A zero decimal is left out, so 120 reads "12".
std::string getMegabytesFigure(long long tenths) {
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
    return text;
}

std::string getMegabytesString(long long tenths) { return getMegabytesFigure(tenths) + "Mb"; }

} // namespace UITools

} // namespace starbase
