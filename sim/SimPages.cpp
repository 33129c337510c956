/*
 * Keeps one page, a stack of popups with the newest last and a background under them, and feeds
 * scripted input to their elements. Requests to open or close are journalled and handed to
 * h_.defer, and the apply methods then do the work. A screen leaves page_ or popups_ before its
 * onDestroy runs, and a new one is stored there before its onCreate. Input meant for a screen goes
 * through deliver, which settles pending removals, finds the target, tests whether it can be
 * reached and then calls the screen. update runs the per-frame callbacks.
 */
#include "sim/SimPages.h"

#include <algorithm>

#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimHost.h"
#include "sim/SimScene.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"
#include "sim/SimWorld.h"
#include "uikit/Screen.h"

using namespace starbase;

namespace sim {

// An identifier that no screen answers is a misuse: nothing opens, and what was open stays.
bool SimPages::answered(const char* call, const std::string& id) {
    if (exports::isScreen(id)) return true;
    h_.journal.error(std::string(call) + ": no screen answers " + id);
    return false;
}

void SimPages::gotoPageFromScript(const std::string& id, int layer, bool) {
    h_.journal.call("gotoPageFromScript", {id, layer});
    if (!answered("gotoPageFromScript", id)) return;
    // Both page requests draw from this counter. If A takes 1 and B takes 2 before either runs, A
    // finds 2 and does nothing. A refused identifier has returned above, so it doesn't cancel a
    // switch still waiting.
    const unsigned token = ++pageSwitchToken_;
    // Of two switches asked for in one callback, the last wins.
    h_.defer([this, id, token] {
        if (token == pageSwitchToken_) applyPage(id, PageParams{});
    });
}

void SimPages::gotoPageFromScriptWithParam(const std::string& id, int layer, int kind, const std::string& text1,
                                           double number1, double number2, const std::string& text2) {
    h_.journal.call("gotoPageFromScriptWithParam", {id, layer, kind, text1, number1, number2, text2});
    if (!answered("gotoPageFromScriptWithParam", id)) return;
    const unsigned token = ++pageSwitchToken_;
    // Built here and captured by copy, because the text arguments are references that may be gone
    // when the deferred call runs.
    PageParams p{kind, text1, number1, number2, text2, true};
    h_.defer([this, id, p, token] {
        if (token == pageSwitchToken_) applyPage(id, p);
    });
}

void SimPages::showPopupFromScript(const std::string& id, int layer, bool) {
    h_.journal.call("showPopupFromScript", {id, layer});
    if (!answered("showPopupFromScript", id)) return;
    // Popups have no token: each accepted request opens one, so asking twice for the same
    // identifier stacks two.
    h_.defer([this, id, layer] { applyPopup(id, layer); });
}

void SimPages::closePopupFromScript(bool) {
    h_.journal.call("closePopupFromScript", {});
    // The popup to close is picked when this runs, not when it was asked for.
    h_.defer([this] { applyClose(); });
}

void SimPages::closePopupFromScriptWithRoot(const host::UIElementPtr& root) {
    h_.journal.call("closePopupFromScriptWithRoot", {root ? root->getName() : std::string("none")});
    // The element identifies the popup, so others opened above it in the meantime don't change
    // which one closes.
    h_.defer([this, root] { applyCloseOf(root); });
}

void SimPages::pageFadeIn(double value) {
    h_.journal.call("pageFadeIn", {value});
    // The value plays no part in the timing: the next update ends the fade, unless the page is
    // left first.
    fadePending_ = true;
}


void SimPages::pageFadeOut(double value) { h_.journal.call("pageFadeOut", {value}); }

void SimPages::gameUpdate(double dt) {
    gameUpdated_ = true;
    h_.world.gameUpdate(dt);
}

void SimPages::gameShutdown() {
    h_.journal.call("gameShutdown", {});
    h_.world.teardownWorld();
}

void SimPages::BasePage_changeAnalyticsTrackerName(const std::string& name) {
    h_.journal.call("BasePage_changeAnalyticsTrackerName", {name});
    analyticsName = name;
}

// The caller must already have taken the entry out of page_ or popups_, so that a callback from
// onDestroy finds the screen closed. An entry without a screen still gets its "closed" line.
void SimPages::destroyScreen(Open& open) {
    if (open.screen) {
        auto screen = open.screen;
        h_.guard("onDestroy", [&] { screen->onDestroy(); });
    }
    h_.journal.call("closed", {open.id});
    open.screen.reset();
    open.root.reset();
}

void SimPages::leavePage() {
    // its popups close first (top first), then the page goes
    while (!popups_.empty()) {
        Open top = std::move(popups_.back());
        popups_.pop_back();
        destroyScreen(top);
    }
    closeBackground();
    if (page_) {
        Open old = std::move(*page_);
        page_.reset();
        destroyScreen(old);
    }
    // A fade still pending belonged to the page just left. applyPage creates the new page after
    // this, so a fade asked for in its onCreate survives.
    fadePending_ = false;
}

void SimPages::applyPage(const std::string& id, const PageParams& params) {
    leavePage(); // then the new one comes
    Open open{id, exports::createScreen(id), nullptr, 10000, params};
    history_.push_back(id);
    // Stored before createRoot, so onCreate already sees itself as the open page. The local copy
    // keeps the screen alive should onCreate leave it.
    page_ = open;
    h_.journal.call("opened", {id});
    createRoot(open.screen, params);
}

void SimPages::createRoot(const ScreenPtr& screen, const PageParams& params) {
    // An entry without a screen stays open but rootless, and deliver refuses input to it.
    if (!screen) return;
    host::UIElementPtr root;
    h_.guard("onCreate", [&] { root = screen->onCreate(h_.state.screenSize, params); });
    // onCreate may open or close screens itself: the root goes to wherever the screen stands now
    auto take = [&](std::optional<Open>& o) {
        if (o && o->screen == screen) o->root = root;
    };
    // The screen is searched for by identity rather than through a saved reference, which a change
    // to popups_ during onCreate could leave dangling. If the screen is no longer open, its root
    // is dropped here.
    take(page_);
    take(background_);
    for (auto& p : popups_)
        if (p.screen == screen) p.root = root;
}

// The background is not a page of the history: the host makes one under the popups when the first
// popup over a page opens, and keeps it until the page goes.
void SimPages::openBackground() {
    // Closing the last popup leaves the background in place, so later popups over the same page
    // reuse it.
    if (background_) return;
    auto screen = exports::createScreen(exports::PopupBackgroundId);
    if (!screen) return;
    // Stored with no root yet: createRoot fills it in, as it does for pages and popups.
    background_ = Open{exports::PopupBackgroundId, screen, nullptr, exports::PopupBackgroundLayer, {}};
    createRoot(screen, PageParams{});
}

void SimPages::closeBackground() {
    if (!background_) return;
    auto screen = background_->screen;
    // Cleared before onDestroy for the same reason as in destroyScreen. Unlike pages and popups,
    // the background leaves no "opened" or "closed" line in the journal.
    background_.reset();
    h_.guard("onDestroy", [&] { screen->onDestroy(); });
}

void SimPages::applyPopup(const std::string& id, int layer) {
    // Comes first so that the background's onCreate runs before the popup's.
    openBackground();
    Open open{id, exports::createScreen(id), nullptr, layer, {}};
    history_.push_back(id);
    popups_.push_back(open);
    h_.journal.call("opened", {id});
    createRoot(open.screen, PageParams{});
}

void SimPages::applyClose() {
    if (!popups_.empty()) {
        Open top = std::move(popups_.back());
        popups_.pop_back();
        destroyScreen(top);
    }
    // Reached even when no popup was open, so the page hears onCloseTopPopup then too.
    closedLast();
}

void SimPages::applyCloseOf(const host::UIElementPtr& root) {
    // A null root matches nothing, not even a popup whose own root is still null.
    auto it = std::find_if(popups_.begin(), popups_.end(), [&](const Open& o) { return root && o.root == root; });
    if (it == popups_.end()) {
        h_.journal.error("closePopupFromScriptWithRoot: no open popup has the root " + (root ? root->getName() : "none"));
        return;
    }
    // Moved out first because erase invalidates the iterator, and erased before onDestroy so the
    // callback sees the popup gone.
    Open closing = std::move(*it);
    popups_.erase(it);
    destroyScreen(closing);
    closedLast();
}

// Tells the page that nothing lies over it any more. With two popups open, closing one is silent
// and closing the second calls the page. leavePage skips this, since its page is going as well.
void SimPages::closedLast() {
    if (popups_.empty() && page_ && page_->screen) {
        auto screen = page_->screen;
        h_.guard("onCloseTopPopup", [&] { screen->onCloseTopPopup(); });
    }
}

// The background doesn't count as open, here or in isOpenScreen.
bool SimPages::isOpen(const std::string& id) const {
    if (page_ && page_->id == id) return true;
    for (const auto& p : popups_)
        if (p.id == id) return true;
    return false;
}

ScreenPtr SimPages::top() const {
    if (!popups_.empty()) return popups_.back().screen;
    return page_ ? page_->screen : nullptr;
}

SimPages::Open* SimPages::findOpen(const std::string& screenId) {
    // Searched from the top, so of two popups with the same identifier the upper one answers. The
    // pointer holds until the next open or close.
    for (auto it = popups_.rbegin(); it != popups_.rend(); ++it)
        if (it->id == screenId) return &*it;
    if (page_ && page_->id == screenId) return &*page_;
    return nullptr;
}

void SimPages::settleBeforeInput() {
    // removals asked for earlier take effect before the next input event
    if (!h_.inCallback()) h_.world.flush();
}

// Checks run in a fixed order, and the first that fails writes one error line and returns false
// without calling the screen. True means the screen's handler was called, not that it did anything
// with the event.
bool SimPages::deliver(const std::optional<std::string>& screenId, const std::string& path, const Input& in) {
    // Only after the removals is the screen looked up: a destroy may have opened or closed one.
    settleBeforeInput();
    Open* target = screenId ? findOpen(*screenId) : topOpen();
    if (!target || !target->screen || !target->root) {
        h_.journal.error("input: no open screen for " + path);
        return false;
    }
    auto root = asSim(target->root);
    // An empty path means the root itself.
    auto el = path.empty() ? root : asSim(root->getChildByPath(path));
    if (!el) {
        h_.journal.error("input: " + target->id + " has no element " + path);
        return false;
    }
    if (!in.hiddenToo && !el->shownOnScreen()) {
        h_.journal.error("input: " + path + " is hidden");
        return false;
    }
    if (el->disabled) {
        h_.journal.error("input: " + path + " is disabled");
        return false;
    }
    // Events that don't come from a finger, such as a scroll or an edit, skip the tests of size,
    // position and covering screens. The touch wall test below holds for them too.
    if (in.finger)
        if (auto why = unreachable(*target, *el, in.hiddenToo)) {
            h_.journal.error("input: " + path + " " + *why);
            return false;
        }
    if (underTouchWall(*target, *el)) {
        h_.journal.error("input: " + path + " is under a touch wall");
        return false;
    }
    // The screen may open or close screens while it hears of the event: nothing below reads target.
    const ScreenPtr screen = target->screen;
    const std::string id = target->id;
    // The screen hears the element's path as measured from its root, whatever spelling the caller
    // used.
    const std::string rel = el->pathFrom(root.get());
    // Runs after every check, so a refused event leaves the element as it was, and before the
    // handler, so the screen reads the new text or percent.
    if (in.prepare) in.prepare(*el);
    if (in.isTap) {
        if (el->buttonPart && el->buttonPart->mode == ButtonMode::CHECKER) el->buttonPart->checked = !el->buttonPart->checked;
        h_.journal.call(in.hiddenToo ? "click" : "tap", {id, rel});
        h_.guard("onButtonClicked", [&] { screen->onButtonClicked(rel); });
    } else {
        h_.journal.call("event", {id, rel, in.prop, in.code, in.value});
        h_.guard("onCustomPropEvent", [&] { screen->onCustomPropEvent(rel, in.prop, in.code, in.value); });
    }
    return true;
}

// Works out where the finger lands, then tests that point. It starts at the centre of the
// element's box and is moved for measured texts, for lists and for the map, in that order, before
// the screen edges and the covering screens are looked at.
std::optional<std::string> SimPages::unreachable(const Open& target, SimElement& el, bool hiddenToo) {
    const auto box = el.screenBox();
    Vec2 finger = (box.first + box.second) / 2;
    // A text without a size of its own is drawn at its measured size about its anchor.
    const Vec2 drawn = el.size.x > 0 && el.size.y > 0 ? el.size : el.textPart && el.screenSpace ? el.textPart->measure() : el.size;
    if (!hiddenToo && (drawn.x <= 0 || drawn.y <= 0)) return "has no size";
    // Shifts the point from the box to the middle of the drawn text. With size 0 by 0, a measured
    // 100 by 20 and anchor (0, 0), the finger lands (50, 10) from the box's corner; with anchor
    // (1, 1) the offset is zero and it lands on the corner itself.
    if (drawn != el.size) finger = box.first + el.size * el.anchor / 2 + drawn * (Vec2{1, 1} - el.anchor) / 2;
    // A row of a list lies where the finger scrolls it: within the list's window along its axis.
    for (SimElement* e = &el; e; e = e->parent.lock().get()) {
        auto list = e->parent.lock();
        // A row is recognised by an ancestor named _container directly below an element with a
        // scroller. The walk goes on to the root, so a list inside another list is held to both
        // windows.
        if (e->name != "_container" || !list || !list->scrollerPart) continue;
        const auto window = list->screenBox();
        const ScrollType::Type type = list->scrollerPart->type;
        if (type != ScrollType::VERT) finger.x = std::clamp(finger.x, window.first.x, window.second.x);
        // In a vertical list whose window spans y 100 to 500, a row centred at 900 is tested at
        // 500, as if scrolled into view. Its x is left alone, so a row off to the side is still
        // refused.
        if (type != ScrollType::HORZ) finger.y = std::clamp(finger.y, window.first.y, window.second.y);
    }
    const Vec2 screen = h_.state.screenSize;
    // and the map where the finger moves the camera, unless it is held
    if (!el.screenSpace && !h_.state.cameraFrozen)
        finger = {std::clamp(finger.x, 0.0, screen.x), std::clamp(finger.y, 0.0, screen.y)};
    if (finger.x < 0 || finger.y < 0 || finger.x > screen.x || finger.y > screen.y)
        return "lies off the screen: its centre at " + finger.toString();
    if (const Open* cover = coveringScreen(target, finger)) return "is under " + cover->id;
    return std::nullopt;
}

// The background the host keeps under the popups takes every touch meant for the page while a popup is
// open; a popup takes those its shown controls (buttons, walls, scrollers, sliders, edits) cover.
const SimPages::Open* SimPages::coveringScreen(const Open& target, Vec2 point) {
    auto takes = [&](SimElement& e) {
        if (!(e.buttonPart || e.touchWallPart || e.scrollerPart || e.sliderPart || e.textEditPart)) return false;
        if (e.size.x <= 0 || e.size.y <= 0 || !e.shownOnScreen()) return false;
        const auto b = e.touchBox();
        return b.first.x <= point.x && point.x <= b.second.x && b.first.y <= point.y && point.y <= b.second.y;
    };
    auto takesIn = [&](const Open& o) {
        bool found = false;
        if (auto r = asSim(o.root)) r->forEach([&](SimElement& e) { found = found || takes(e); });
        return found;
    };
    const bool onPage = page_ && &target == &*page_;
    // The point doesn't matter here: the background takes the touch wherever it lands. If it has
    // no root, the popups' own controls are tested below instead.
    if (onPage && !popups_.empty() && background_ && background_->root) return &*background_;
    // Popups count once the target has been passed. With A below B and A as target, A sets reached
    // and B alone is tested; with the page as target, both are.
    bool reached = onPage;
    for (const auto& p : popups_) {
        if (&p == &target) {
            reached = true;
            continue;
        }
        if (reached && takesIn(p)) return &p;
    }
    return nullptr;
}

// Touch walls of the screens above, and higher ones of the same screen, swallow the touch where they
// cover the element on the screen (edges touching count). A wall drawn at a scaled size, the edge of a
// hole left open over a control, swallows the touch only where the finger lands: the element's centre.
bool SimPages::underTouchWall(const Open& target, SimElement& el) {
    bool above = false;
    const auto box = el.screenBox();
    const Vec2 finger = (box.first + box.second) / 2;
    auto covers = [&](SimElement& wall) {
        const auto w = wall.touchBox();
        if (wall.scaledSizeSet)
            return w.first.x <= finger.x && finger.x <= w.second.x && w.first.y <= finger.y && finger.y <= w.second.y;
        // Two boxes overlap when neither ends before the other begins on either axis. An element
        // spanning x 0 to 100 and a wall spanning 100 to 200 meet at 100, which counts if their y
        // ranges meet too.
        return w.first.x <= box.second.x && box.first.x <= w.second.x && w.first.y <= box.second.y &&
               box.first.y <= w.second.y;
    };
    auto blocks = [&](SimElement& wall) {
        if (!wall.touchWallPart || !wall.shownOnScreen() || !covers(wall)) return false;
        if (above) return true;
        // A wall never blocks itself or what lies inside it, so the buttons of a panel that is
        // itself a wall stay usable.
        for (SimElement* e = &el; e; e = e->parent.lock().get())
            if (e == &wall) return false;
        // Strictly higher: a wall on the element's own layer lets the touch through.
        return wall.globalLayer() > el.globalLayer();
    };
    auto wallIn = [&](const Open& o) {
        bool found = false;
        if (auto r = asSim(o.root)) r->forEach([&](SimElement& e) { found = found || blocks(e); });
        return found;
    };
    bool blocked = wallIn(target);
    // wallIn reads this through blocks, so it has to change after the target's own screen is
    // scanned and before the popups are.
    above = true;
    bool reached = page_ && &target == &*page_;
    for (const auto& p : popups_) {
        if (&p == &target) {
            reached = true;
            continue;
        }
        if (reached && wallIn(p)) blocked = true;
    }
    return blocked;
}

SimPages::Open* SimPages::topOpen() { return !popups_.empty() ? &popups_.back() : (page_ ? &*page_ : nullptr); }

SimElementPtr SimPages::topElement(const std::string& path) {
    Open* target = topOpen();
    if (!target || !target->root) return nullptr;
    return path.empty() ? asSim(target->root) : asSim(target->root->getChildByPath(path));
}

bool SimPages::tap(const std::string& path) { return deliver(std::nullopt, path, {.isTap = true, .finger = true}); }

bool SimPages::click(const std::string& path) {
    return deliver(std::nullopt, path, {.isTap = true, .finger = true, .hiddenToo = true});
}

bool SimPages::tapIn(const std::string& screenId, const std::string& path) {
    return deliver(screenId, path, {.isTap = true, .finger = true});
}

bool SimPages::buttonEvent(const std::string& path, int code, int value) {
    return deliver(std::nullopt, path, {.finger = true, .prop = UIProp::BUTTON, .code = code, .value = value});
}

// Sent without a finger, so an element off the screen or of no size still takes it; hidden,
// disabled and walled ones are refused.
bool SimPages::event(const std::string& path, int prop, int code, int value) {
    return deliver(std::nullopt, path, {.prop = prop, .code = code, .value = value});
}

bool SimPages::eventIn(const std::string& screenId, const std::string& path, int prop, int code, int value) {
    return deliver(screenId, path, {.prop = prop, .code = code, .value = value});
}

bool SimPages::finishEdit(const std::string& path, const std::string& text) {
    return deliver(std::nullopt, path,
                   {.prop = UIProp::TEXT_EDIT,
                    .code = EditEvents::EVENT_UID_FINISH_EDIT,
                    .prepare = [&text](SimElement& el) { el.textEdit().setInputText(text); }});
}

bool SimPages::touch(const std::string& path) { return buttonEvent(path, InputEvent::TOUCH); }
bool SimPages::untouch(const std::string& path) { return buttonEvent(path, InputEvent::UNTOUCH); }

// Puts the sizes of both moves in one int, dx in the high half and dy in the low 16 bits, with one
// sign for both. (3, 5) gives 3 * 65536 + 5 = 196613 and (-3, -5) gives -196613, while (3, -5) has
// no packed form. Capping dx at 32767 keeps the shift out of the sign bit.
std::optional<int> SimPages::packDrag(int dx, int dy) {
    if ((dx < 0 && dy > 0) || (dx > 0 && dy < 0)) return std::nullopt;
    const int ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
    if (ay > 65535 || ax > 32767) return std::nullopt;
    const int v = (ax << 16) | ay;
    return dx < 0 || dy < 0 ? -v : v;
}

bool SimPages::drag(const std::string& path, int dx, int dy) {
    settleBeforeInput();
    auto el = topElement(path);
    // A missing element passes this test on purpose of the later one: buttonEvent refuses it with
    // its own error line.
    if (el && (!el->buttonPart || !el->buttonPart->dragEnabled)) {
        h_.journal.error("input: " + path + " does not drag");
        return false;
    }
    // Packed before the first event, so a move that can't be packed sends no START_DRAG.
    const auto packed = packDrag(dx, dy);
    if (!packed) {
        h_.journal.error("input: a drag by (" + std::to_string(dx) + ", " + std::to_string(dy) + ") cannot be packed");
        return false;
    }
    // Each step is a full delivery to whatever screen is on top by then. If the screen closes on
    // START_DRAG, the later steps look for the path anew, and the first refusal ends the chain.
    return buttonEvent(path, InputEvent::START_DRAG) && buttonEvent(path, InputEvent::DRAG, *packed) &&
           buttonEvent(path, InputEvent::FINISH_DRAG);
}

bool SimPages::scroll(const std::string& path, double percent) {
    return deliver(std::nullopt, path,
                   {.prop = UIProp::SCROLLER,
                    .code = SliderInputEvent::SLIDE,
                    .prepare = [percent](SimElement& el) {
                        if (el.scrollerPart) el.scrollerPart->setScrollPercent(percent);
                    }});
}

// Three separate deliveries, each checked anew. The percent is set between TOUCH and SLIDE, so the
// screen hears TOUCH with the old value and SLIDE with the new one.
bool SimPages::slide(const std::string& path, double percent) {
    return event(path, UIProp::SLIDER, SliderInputEvent::TOUCH) &&
           deliver(std::nullopt, path,
                   {.prop = UIProp::SLIDER,
                    .code = SliderInputEvent::SLIDE,
                    .prepare = [percent](SimElement& el) { el.slider().setSliderPercent(percent); }}) &&
           event(path, UIProp::SLIDER, SliderInputEvent::UNTOUCH);
}

bool SimPages::startEdit(const std::string& path) {
    return event(path, UIProp::TEXT_EDIT, EditEvents::EVENT_UID_START_EDIT);
}

bool SimPages::typeText(const std::string& path, const std::string& text) {
    settleBeforeInput();
    auto el = topElement(path);
    if (!el || !el->textEditPart) {
        h_.journal.error("input: no text edit at " + path);
        return false;
    }
    // Changes the text without telling the screen, and without the checks for hidden, disabled or
    // walled elements. A following returnPressed or finishEdit is what the screen hears.
    el->textEditPart->setInputText(text);
    return true;
}

bool SimPages::returnPressed(const std::string& path) {
    return event(path, UIProp::TEXT_EDIT, EditEvents::EVENT_UID_RETURN_PRESSED);
}

void SimPages::cameraScaleEvent(int event) {
    h_.journal.call("onCameraScaleEvent", {event});
    h_.guard("onCameraScaleEvent", [event] { onCameraScaleEvent(event); });
}

void SimPages::resize(Vec2 size) {
    h_.journal.call("resize", {size});
    // Stored before the page is looked at, so with no page open the next one still gets this size
    // in its onCreate. Roots of popups and of the background aren't resized here.
    h_.state.screenSize = size;
    if (!page_ || !page_->screen) return;
    if (page_->root) page_->root->setSize(size);
    auto screen = page_->screen;
    h_.guard("onChangeRootSize", [&] { screen->onChangeRootSize(); });
}

// Lists the page, then the popups from bottom to top; the background is left out. An empty
// identifier selects them all, and one shared by two popups prints both.
std::string SimPages::dump(const std::string& screenId) const {
    std::string out;
    auto one = [&](const Open& o) {
        if (!screenId.empty() && o.id != screenId) return;
        out += "[" + o.id + "]\n";
        if (auto r = asSim(o.root)) out += r->dump(2);
    };
    if (page_) one(*page_);
    for (const auto& p : popups_) one(p);
    return out;
}

void SimPages::update(double dt) {
    // A base asked for loads as the frame starts; the frame then runs the loaded scene's follow-up.
    if (h_.scene.loadOnFrame && h_.scene.requested()) h_.scene.loadRequested(SimScene::Step::afterSceneLoaded);
    if (fadePending_) {
        // Cleared before the callback, so a fade asked for inside it ends on the next frame
        // instead of being lost.
        fadePending_ = false;
        if (page_ && page_->screen) h_.guard("onFadeInDone", [] { onPageFadeInDone(); });
    }
    // the list keeps its room from frame to frame, so a steady frame with popups open costs no allocation
    updating_.clear();
    // Screens are copied into a list because onUpdate may change popups_ while the loop runs. One
    // opened during the loop waits for the next frame, and the background gets no onUpdate.
    if (page_ && page_->screen) updating_.push_back(page_->screen);
    for (const auto& p : popups_)
        if (p.screen) updating_.push_back(p.screen);
    for (auto& s : updating_) {
        // a screen closed by an earlier one this frame has had its onDestroy
        if (!isOpenScreen(s)) continue;
        h_.guard("onUpdate", [&] { s->onUpdate(dt); });
    }
    // Lets go of the shared pointers while keeping the capacity, so a screen closed this frame
    // isn't kept alive by the list.
    updating_.clear();
}

bool SimPages::isOpenScreen(const ScreenPtr& screen) const {
    if (page_ && page_->screen == screen) return true;
    for (const auto& p : popups_)
        if (p.screen == screen) return true;
    return false;
}

} // namespace sim
