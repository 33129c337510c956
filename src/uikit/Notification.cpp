/*
 * Queues toasts and plays them one at a time through arrive, hold and leave. add goes through
 * push, which checks the kind, plays a sound and queues the toast; next picks the one to show, and
 * onUpdate advances the time and calls next again when the toast has left. The queue and timing
 * live apart from the elements, so they keep advancing when the elements are gone.
 */
#include "uikit/Notification.h"

#include <algorithm>
#include <iterator>

#include "core/Game.h"
#include "core/log.h"
#include "host/Sound.h"
#include "host/UIElement.h"

namespace starbase {

namespace Notification {

namespace {

constexpr double kStateLength[] = {0.2, 2.0, 0.5}; // arrive, hold, leave
constexpr double kTopOffset = 50;
// Frame times add up with rounding; a state whose time is all but over is over.
constexpr double kEndSlack = 1e-9;

State& state() { return game().state<State>(); }

// The toast lives on the page's root; while that is gone (or not built yet) it shows nowhere.
host::UIElementPtr live(const host::UIElementPtr& e) { return e && e->isValid() ? e : nullptr; }

// Restarts the clock for the state. Only arrival touches the elements: it restores the position
// and alpha that the previous toast's fade changed.
void enter(int animState) {
    auto& a = state().mAnim;
    a.curAnimState = animState;
    a.timeCur = 0;
    a.timeFlag = kStateLength[animState];
    if (animState != 0) return;
    if (auto bg = live(state().bg)) {
        bg->setVisible(true);
        bg->setAlpha(1, true);
        bg->setPosition({0, kTopOffset}, true);
    }
    if (auto glow = live(state().glow)) {
        glow->setVisible(true);
        glow->setAlpha(1, true);
    }
}

// push has already refused 0 and kinds past the end of Array, so the index is in range here.
std::string textOf(const Toast& t) {
    if (t.id < 0) return t.text;
    const char* key = Array[t.id];
    return t.replacements ? UITools::getFormatedString(key, *t.replacements) : UITools::getString(key);
}

// Moves to the following toast, or stops when there is none. With two queued and the first on
// show, currentNum becomes 2, one toast is erased and the second is at the front as number 1. With
// one queued, 2 exceeds the size and the queue empties.
void next() {
    auto& a = state().mAnim;
    ++a.currentNum;
    if (a.currentNum > static_cast<int>(a.array.size())) {
        a.array.clear();
        a.currentNum = 0;
        a.isAnim = false;
        return;
    }
    // The toasts before this one never show again.
    a.array.erase(a.array.begin(), a.array.begin() + (a.currentNum - 1));
    a.currentNum = 1;
    changeText(textOf(a.array.front()));
    enter(0);
}

void push(Toast t) {
    if (t.id == 0) return;
    if (t.id >= static_cast<int>(std::size(Array))) {
        print("Notification.add: unknown kind " + std::to_string(t.id));
        return;
    }
    game().host.sound->GameSound_play("error");
    auto& a = state().mAnim;
    a.array.push_back(std::move(t));
    a.isAnim = true;
    // Calling next at once cuts short the toast on show. With the flag off, the new one waits its
    // turn, and onUpdate starts the queue when nothing is on show.
    if (state().mIsDhowImmediatly) next();
}

} // namespace

void create(const host::UIElementPtr& parent) {
    auto& s = state();
    s.bg = UITools::createImage("NotificationBg", "hud_notification_bg.png", 21000, {1, 1}, {1, 0}, {0, 0});
    s.bg->setVisible(false);
    s.glow = UITools::createImage("NotificationGlow", "hud_notification_glow.png", 1, {1, 1}, {1, 1}, {0, 0});
    s.glow->image().setBlendAdditive(true);
    UITools::TextStyle style;
    style.label = "small";
    style.constrainSize = s.bg->getSize() - Vec2{50, 0};
    s.text = UITools::createText("Text", "#Error", style, 2, {1, 1}, {1, 1}, {0, 0});
    s.bg->addChild(s.glow);
    s.bg->addChild(s.text);
    if (parent) parent->addChild(s.bg);
}

void add(int kind) { push({kind, "", std::nullopt}); }
void add(int kind, const std::string& text) { push({kind, text, std::nullopt}); }
void add(int kind, const UITools::Replacements& replacements) {
    // Only a key's text has placeholders; a negative kind has nothing to show without its text.
    push({kind, "", replacements});
}

void onUpdate(double dt) {
    auto& a = state().mAnim;
    if (!a.isAnim) return;
    if (a.currentNum == 0) {
        next();
        if (!a.isAnim) return;
    }
    a.timeCur += dt;
    // Time left over from the frame is dropped, because enter sets the clock back to 0.
    const bool over = a.timeCur / a.timeFlag >= 1 - kEndSlack;
    const double p = over ? 1.0 : a.timeCur / a.timeFlag;
    switch (a.curAnimState) {
    case 0:
        if (auto glow = live(state().glow)) {
            glow->setAlpha(1 - p, true);
            if (over) glow->setVisible(false);
        }
        if (over) enter(1);
        break;
    case 1:
        if (over) enter(2);
        break;
    default:
        if (auto bg = live(state().bg)) {
            bg->setPosition({0, kTopOffset * (1 - p)}, true);
            bg->setAlpha(1 - p, true);
        }
        // Must follow the fade above: next may call enter(0), which sets alpha back to 1, and
        // fading afterwards would hide the new toast.
        if (over) next();
        break;
    }
}

void changeText(const std::string& text) {
    if (auto t = live(state().text)) t->text().change(text);
}

} // namespace Notification

} // namespace starbase
