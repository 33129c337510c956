#include "uikit/PopupAnimManager.h"

#include <algorithm>

#include "core/Game.h"
#include "core/log.h"
#include "host/Pages.h"
#include "host/UIElement.h"
#include "uikit/ActionBarSlot.h"
#include "uikit/PopupBackground.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace PopupAnimManager {

namespace {

State& state() { return game().state<State>(); }

double screenWidth() { return game().state<UITools::State>().RootParam.size.x; }

// Looked up again only once a screen was made since: an animated frame asks for it every time.
std::shared_ptr<PopupBackground> background() {
    auto& s = state();
    const auto& screens = game().state<ScreenRegistry>();
    if (s.backgroundGeneration != screens.generation()) {
        s.background = screens.find<PopupBackground>(PopupBackground::id);
        s.backgroundGeneration = screens.generation();
    }
    return s.background.lock();
}

PopupRecord* findPopup(const host::UIElementPtr& root) {
    for (auto& p : state().PopupArray)
        if (p.root == root) return &p;
    return nullptr;
}

AnimRecord* findAnim(std::uint64_t id) {
    for (auto& a : state().AnimArray)
        if (a.id == id) return &a;
    return nullptr;
}

// Depth 0 is the top at rest; deeper popups shrink, fade and slide to the right edge. Past depth 3
// a popup keeps the pose of depth 3.
Pose poseAt(const PopupRecord& p, int depth) {
    const double w = screenWidth();
    const Vec2 s = p.size, at = p.pos;
    switch (std::clamp(depth, 0, 3)) {
    case 0: return {at, s, 1};
    case 1: return {{0.4 * w - 0.5 * s.x, 0.5 * at.y}, s * 0.5, 0.2};
    case 2: return {{0.45 * w - 0.2 * s.x, 0.2 * at.y}, s * 0.2, 0.1};
    default: return {{0.5 * w - 0.1 * s.x, 0.1 * at.y}, s * 0.1, 0};
    }
}

Pose gonePose(const PopupRecord& p) { return {{-screenWidth() / 2, p.pos.y}, {0, p.size.y}, 0}; }

Pose offset(const Pose& from, const Pose& to) {
    return {from.position - to.position, from.scaledSize - to.scaledSize, from.alpha - to.alpha};
}

void applyPose(const host::UIElementPtr& root, const Pose& pose) {
    root->setPosition(pose.position, true);
    root->setScaledSize(pose.scaledSize, false);
    root->setAlphaRate(pose.alpha);
}

void renumber() {
    auto& s = state();
    std::stable_sort(s.PopupArray.begin(), s.PopupArray.end(),
                     [](const PopupRecord& a, const PopupRecord& b) { return a.index < b.index; });
    for (std::size_t i = 0; i < s.PopupArray.size(); ++i) s.PopupArray[i].index = static_cast<int>(i) + 1;
    s.CurrentPopupIndex = static_cast<int>(s.PopupArray.size());
}


// The end of a hide: the popup leaves the stack. Popups above one that was not on top move down a place.
// False when it was not the top.
bool removePopup(const host::UIElementPtr& root) {
    auto& s = state();
    auto it = std::find_if(s.PopupArray.begin(), s.PopupArray.end(), [&](const PopupRecord& p) { return p.root == root; });
    if (it == s.PopupArray.end()) return true;
    const int index = it->index;
    const bool wasTop = index == s.CurrentPopupIndex;
    if (!wasTop) print(" --- Error PopupAnimManager.remove()");
    s.PopupArray.erase(it);
    --s.CurrentPopupIndex;
    for (auto& p : s.PopupArray)
        if (p.index > index) --p.index;
    return wasTop;
}

// The host closes its top popup; one that has popups above it is closed by its root, so that the popup
// closed is the one hidden and those above stay open.
void closeHidden(const host::UIElementPtr& root, bool wasTop) {
    if (wasTop) game().host.pages->closePopupFromScript(false);
    else game().host.pages->closePopupFromScriptWithRoot(root);
}

void finish(AnimRecord done) {
    UITools::releaseInput(done.root);
    if (done.callaback) done.callaback();
    if (done.isNew || done.isRemoveAfter) state().Queue.isNeedCheckForNextStep = true;
}

void advance(std::uint64_t id, double dt) {
    AnimRecord* a = findAnim(id);
    if (!a) return;
    if (!a->root->isValid()) { // closed by a callback earlier in this update
        std::erase_if(state().AnimArray, [id](const AnimRecord& r) { return r.id == id; });
        return;
    }
    a->time += dt;
    const double p = a->time / AnimTime;
    if (state().CurrentPopupIndex == 1 && (a->isNew || a->isRemoveAfter)) {
        if (auto bg = background()) {
            const double factor = a->isNew ? p : 1 - p;
            bg->setAlpha(factor);
            a = findAnim(id);
            if (!a) return;
        }
    }
    if (p >= 1) {
        applyPose(a->root, a->target);
        auto it = state().AnimArray.begin() + (a - state().AnimArray.data());
        AnimRecord done = std::move(*it);
        state().AnimArray.erase(it);
        finish(std::move(done));
        return;
    }
    const double q = 1 - p;
    applyPose(a->root, {a->target.position + a->add.position * q, a->target.scaledSize + a->add.scaledSize * q,
                    a->target.alpha + a->add.alpha * q});
}

void startAnimation(const host::UIElementPtr& root, AnimKind::Kind kind, const Pose& start, const Pose& end,
                    Callback callback) {
    auto& s = state();
    std::erase_if(s.AnimArray, [&](const AnimRecord& a) { return a.root == root; });
    AnimRecord a;
    a.root = root;
    a.id = ++s.lastAnimId;
    a.kind = kind;
    a.isNew = kind == AnimKind::atShowPopup;
    a.isRemoveAfter = kind == AnimKind::atHidePopup;
    a.isShiftOnTop = kind == AnimKind::atLeft1;
    a.callaback = std::move(callback);
    a.target = end;
    a.add = offset(start, end);
    const std::uint64_t id = a.id;
    s.AnimArray.push_back(std::move(a));
    advance(id, 0.001);
    if (findAnim(id)) UITools::blockInput(root);
}

// A popup steps from one depth to another; it starts from where it stands now.
void shift(const PopupRecord& p, int fromDepth, int toDepth) {
    AnimKind::Kind kind;
    if (toDepth > fromDepth)
        kind = static_cast<AnimKind::Kind>(AnimKind::atRight1 + std::min(toDepth, 3) - 1);
    else
        kind = static_cast<AnimKind::Kind>(AnimKind::atLeft1 + std::min(fromDepth, 3) - 1);
    Pose start = poseAt(p, fromDepth);
    start.position = p.root->getPosition();
    startAnimation(p.root, kind, start, poseAt(p, toDepth), kind == AnimKind::atLeft1 ? p.shiftCallback : Callback{});
}

std::vector<PopupRecord> snapshotPopups() { return state().PopupArray; }

// Popups the host closed without us (a page change with popups open, a close of its own) leave the
// stack, so a new page starts with an empty one and no stale hide closes a popup of the new page; those
// left come up to their new places as after a hide, so none stays aside out of a finger's reach.
void dropClosed() {
    auto& s = state();
    auto closed = [](const host::UIElementPtr& root) { return !root || !root->isValid(); };
    const std::size_t before = s.PopupArray.size();
    std::erase_if(s.PopupArray, [&](const PopupRecord& p) { return closed(p.root); });
    std::erase_if(s.AnimArray, [&](const AnimRecord& a) { return closed(a.root); });
    if (s.PopupArray.size() == before) return;
    const int top = s.CurrentPopupIndex;
    const auto left = snapshotPopups();
    renumber();
    if (s.PopupArray.empty()) Queue::clearAllSteps();
    for (const auto& was : left) {
        const PopupRecord* found = findPopup(was.root);
        if (!found) continue;
        const PopupRecord now = *found;
        const int from = top - was.index, to = s.CurrentPopupIndex - now.index;
        if (from != to) shift(now, from, to);
    }
}

} // namespace

void showPopup(const host::UIElementPtr& root, Callback shown, Callback backOnTop, std::optional<bool> shiftGiven) {
    if (!root) return;
    dropClosed();
    auto& s = state();
    const bool doShift = shiftGiven.value_or(!s.isLastHideWithoutShift);
    s.isLastHideWithoutShift = false;
    ++s.CurrentPopupIndex;

    if (ObjectBaseUI::isVisible()) {
        ObjectBaseUI::hide(true);
        game().state<UIBuffer::State>().BufferGameObjects.isNeedShowObjectUI = true;
    }

    if (doShift) {
        for (const auto& p : snapshotPopups()) {
            const int depth = s.CurrentPopupIndex - p.index;
            if (depth >= 1) shift(p, depth - 1, depth);
        }
    }

    PopupRecord rec{root, s.CurrentPopupIndex, root->getSize(), root->getPosition(), std::move(backOnTop)};
    s.PopupArray.push_back(rec);
    const double w = screenWidth();
    const Pose start{{rec.pos.x - (w - rec.size.x) / 2, rec.pos.y}, {0, rec.size.y}, 0};
    startAnimation(root, AnimKind::atShowPopup, start, poseAt(rec, 0), std::move(shown));

    if (auto bg = background()) bg->setFullOpacity(false);
}

void showPopupWithoutShift(const host::UIElementPtr& root, Callback shown, Callback backOnTop) {
    showPopup(root, std::move(shown), std::move(backOnTop), false);
}

bool hidePopup(const host::UIElementPtr& root, Callback beforeClose, Callback afterClose, bool doShift) {
    dropClosed();
    PopupRecord* rec = root ? findPopup(root) : nullptr;
    if (!rec) return false;
    auto& s = state();
    s.isLastHideWithoutShift = !doShift && s.CurrentPopupIndex > 1;

    // The popups below it come up a place; those above it stay where they are.
    if (doShift) {
        const int hiddenIndex = rec->index;
        for (const auto& p : snapshotPopups()) {
            if (p.index >= hiddenIndex) continue;
            const int depth = s.CurrentPopupIndex - p.index;
            if (depth >= 1) shift(p, depth, depth - 1);
        }
    }

    rec = findPopup(root);
    if (!rec) return false;
    const Pose start{{-rec->size.x / 2, rec->pos.y}, rec->size, 1};
    // Each hide keeps its own pair, so two hides in flight each run theirs once.
    Callback atEnd = [root, before = std::move(beforeClose), after = std::move(afterClose)] {
        const bool wasTop = removePopup(root);
        if (before) before();
        closeHidden(root, wasTop);
        if (after) after();
    };
    startAnimation(root, AnimKind::atHidePopup, start, gonePose(*rec), std::move(atEnd));
    return true;
}

bool hidePopupWithoutShift(const host::UIElementPtr& root, Callback beforeClose, Callback afterClose) {
    return hidePopup(root, std::move(beforeClose), std::move(afterClose), false);
}

void hideAll() {
    Queue::clearAllSteps();
    auto popups = snapshotPopups();
    std::sort(popups.begin(), popups.end(), [](const PopupRecord& a, const PopupRecord& b) { return a.index > b.index; });
    for (const auto& p : popups) {
        Queue::addStep([root = p.root] {
            if (!hidePopup(root)) Queue::nextStep();
        });
    }
    Queue::nextStep();
}

void onUpdate(double dt) {
    dropClosed();
    // the ids of this update's animations, in a list kept from update to update (one of its own for an
    // update that a callback starts meanwhile)
    auto& s = state();
    std::vector<std::uint64_t> nested;
    std::vector<std::uint64_t>& ids = s.updating ? nested : s.updateIds;
    struct Updating {
        bool& flag;
        const bool was = flag;
        ~Updating() { flag = was; }
    } updating{s.updating};
    s.updating = true;
    ids.clear();
    for (const auto& a : s.AnimArray) ids.push_back(a.id);
    for (auto id : ids) advance(id, dt);

    auto& q = state().Queue;
    if (q.isNeedCheckForNextStep) {
        q.timeCur -= dt;
        if (q.timeCur <= 0) Queue::nextStep();
    }
}

namespace Queue {

void addStep(Callback step) { state().Queue.array.push_back(std::move(step)); }

void clearAllSteps() {
    auto& q = state().Queue;
    q.array.clear();
    q.curStepNum = 0;
    q.timeCur = q.timeFlag;
}

void nextStep() {
    auto& q = state().Queue;
    if (q.isRunningStep) {
        q.isNextStepAsked = true;
        return;
    }
    q.isRunningStep = true;
    struct Done {
        QueueState& q;
        ~Done() { q.isRunningStep = q.isNextStepAsked = false; }
    } done{q};
    do {
        q.isNextStepAsked = false;
        q.isNeedCheckForNextStep = false;
        q.timeCur = q.timeFlag;
        ++q.curStepNum;
        if (q.curStepNum > static_cast<int>(q.array.size())) {
            q.array.clear();
            q.curStepNum = 0;
            return;
        }
        Callback step = q.array[static_cast<std::size_t>(q.curStepNum - 1)];
        if (step) step();
    } while (q.isNextStepAsked);
}

} // namespace Queue

void forgetPopups() {
    auto& s = state();
    s.PopupArray.clear();
    s.CurrentPopupIndex = 0;
}

} // namespace PopupAnimManager

} // namespace starbase
