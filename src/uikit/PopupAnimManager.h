#pragma once
// The stack of open popups over the current page: each popup grows in from the left edge and leaves the
// same way, the older ones step aside to the right while a newer one is open, and a queue of deferred
// steps lets a screen open the next popup once the current one has gone.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

class PopupBackground;

namespace PopupAnimManager {

inline constexpr double AnimTime = 0.2;

namespace AnimKind {
enum Kind : int { atShowPopup = 1, atHidePopup = 2, atRight1 = 3, atRight2 = 4, atRight3 = 5, atLeft1 = 6, atLeft2 = 7, atLeft3 = 8 };
}
namespace ShiftKind {
enum Kind : int { stRightShift = 1, stLeftShift = 2 };
}

using Callback = std::function<void()>;

struct Pose {
    Vec2 position;
    Vec2 scaledSize;
    double alpha = 1;
};

struct PopupRecord {
    host::UIElementPtr root;
    int index = 0; // 1 is the bottom of the stack
    Vec2 size;     // the rest pose
    Vec2 pos;
    Callback shiftCallback; // back on top
};

struct AnimRecord {
    host::UIElementPtr root;
    std::uint64_t id = 0;
    AnimKind::Kind kind = AnimKind::atShowPopup;
    double time = 0;
    bool isRemoveAfter = false;
    bool isNew = false;
    bool isShiftOnTop = false;
    Callback callaback; // at the end; a hide carries its own before- and after-close pair in it
    Pose target;
    Pose add; // start minus end
    bool isCentered = false;
};

struct QueueState {
    std::vector<Callback> array;
    int curStepNum = 0; // 0: none running
    bool isNeedCheckForNextStep = false;
    double timeCur = 0;
    double timeFlag = 0;
    // A step that asks for the next one gets it after it has returned, not inside it, so a long
    // run of steps that move straight on does not nest.
    bool isRunningStep = false;
    bool isNextStepAsked = false;
};

struct State {
    int CurrentPopupIndex = 0; // also the index of the top popup
    std::vector<PopupRecord> PopupArray;
    std::vector<AnimRecord> AnimArray;
    bool isLastHideWithoutShift = false;
    QueueState Queue;
    std::uint64_t lastAnimId = 0;
    // The background page as last looked up, and the screen registry's generation then.
    std::weak_ptr<PopupBackground> background;
    std::optional<std::uint64_t> backgroundGeneration;
    std::vector<std::uint64_t> updateIds; // the animations an update advances, kept between updates
    bool updating = false;
};

// Every popup calls it at the end of its onCreate. Without a shift given, the popups below step aside
// unless the last hide was without shift and left a popup open.
void showPopup(const host::UIElementPtr& root, Callback shown = {}, Callback backOnTop = {},
               std::optional<bool> shift = std::nullopt);
void showPopupWithoutShift(const host::UIElementPtr& root, Callback shown = {}, Callback backOnTop = {});
// False when the root is not an open popup; the popups below it come up a place. At the end: before,
// the host closes that popup (the popups above it stay open), after.
bool hidePopup(const host::UIElementPtr& root, Callback beforeClose = {}, Callback afterClose = {}, bool shift = true);
bool hidePopupWithoutShift(const host::UIElementPtr& root, Callback beforeClose = {}, Callback afterClose = {});
// Closes every open popup, top first, one after the other; steps added afterwards run after the last.
void hideAll();
// Called by the host once per frame.
void onUpdate(double dt);
// The page heard that no popup is open any more: every popup record goes, and the count with them.
void forgetPopups();

namespace Queue {
void addStep(Callback step);
void clearAllSteps();
void nextStep();
} // namespace Queue

} // namespace PopupAnimManager

} // namespace starbase
