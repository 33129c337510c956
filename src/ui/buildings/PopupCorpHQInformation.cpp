/*
 * Builds the headquarters popup and runs its two-knob switch. Only one knob shows at rest: On at
 * the left end of the track or Off at the right. A tap starts a slide out, while a drag moves the
 * knob by hand and starts a slide out or home when let go. onUpdate advances the single slide held
 * in mAnim and calls its stop method at the end, which swaps the knobs or puts the knob back. All
 * of this works in offsets from a knob's own home, so both directions share the same code.
 */
#include "ui/buildings/PopupCorpHQInformation.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "buildings/base_building.h"
#include "core/Game.h"
#include "host/Pages.h"
#include "ui/buildings/PopupCorpHQUpgrade.h"
#include "uikit/IconsManager.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

constexpr Vec2 kRootSize{960, 640};
constexpr double kMargin = 20;
// 960 less a margin of 20 on either side leaves 920.
constexpr double kInnerWidth = kRootSize.x - 2 * kMargin;
constexpr Vec2 kUpPanelSize{kInnerWidth, 122};
constexpr Vec2 kDownPanelSize{kInnerWidth, 405};
constexpr Vec2 kAssistSize{102, 102};
constexpr Vec2 kFrameSize{200, 200};
constexpr double kSideFrame = 300;
// The span is the track's width less the knob's, 316 - 116 = 200; changing either width changes
// how far the knobs travel.
constexpr Vec2 kTrackSize{316, 76}; // a span of 200 for the knobs
constexpr Vec2 kKnobSize{116, 72};
constexpr const char* kPanelPattern = "popup_txt_bkg_03_blue_%s.png";
constexpr const char* kFramePicture = "popup_elem_icon_bkg_460.png";
constexpr const char* kPicture = "icon_corporate_hq_10.png";

// The level as it stands: 0 while the building is first built, 1 without one.
int shownLevel(const BaseObjectPtr& object) {
    auto building = std::dynamic_pointer_cast<BaseBuilding>(object);
    return building ? building->getLevel() : 1;
}

host::UIElementPtr frame(const std::string& name, Vec2 anchor, Vec2 align, Vec2 position) {
    auto e = UITools::createImage(name, kFramePicture, 1, anchor, align, position);
    e->setSize(kFrameSize);
    return e;
}

// The side serves as both anchor and alignment, so position 0 puts the knob at its home end.
// offset() and setOffset() depend on that.
host::UIElementPtr createKnob(const std::string& name, const std::string& picture, const char* key, Vec2 side) {
    auto knob = UITools::createButtonWithAddImage(name, picture, 2, kKnobSize, side, side, {0, 0});
    UITools::TextStyle style{.constrainSize = kKnobSize - Vec2{10, 10}, .label = "middle"};
    knob->addChild(UITools::createText("ButtonText", UITools::getString(key, true), style, 3, {1, 1}, {1, 1}, {0, 0}));
    knob->button().setDragEnabled(true);
    return knob;
}

} // namespace

void PopupCorpHQInformation::build(Vec2) {
    auto body = buildFrame(RootName, kRootSize,
                           UITools::getFormatedString("CORPORATION_BUILDING_INFO_HEADER",
                                                      {{"&value", shownLevel(selectedObject())}}),
                           {.closeSize = WideCloseButtonSize});

    auto up = UITools::createScaledBg("UpPanel", kPanelPattern, 1, kUpPanelSize, {1, 0}, {1, 0}, {0, kMargin});
    auto assistant = UITools::createImage("AssistImage", "popup_elem_assistant.png", 1, {0, 1}, {0, 1}, {10, 0});
    assistant->setSize(kAssistSize);
    // Leaves the text 920 - 102 - 40 = 778 wide and 122 - 10 = 112 high beside the assistant.
    UITools::TextStyle style{.constrainSize = Vec2{kUpPanelSize.x - kAssistSize.x - 40, kUpPanelSize.y - 10},
                             .label = "small"};
    assistant->addChild(UITools::createText("Text", UITools::getString("CORPORATION_BUILDING_INFO_DESCRIPTION"), style, 1,
                                            {0, 1}, {2, 1}, {10, 0}, false));
    up->addChild(assistant);
    body->addChild(up);
    addDownPanel(body);

    // The keys are full paths below the root and must follow the element names given in
    // addDownPanel.
    ButtonCallback["Body.DownPanel.UpgradeButton"] = action(&PopupCorpHQInformation::onUpgradeButton);
    ButtonCallback[OnPath] = action(&PopupCorpHQInformation::startOnToOff);
    ButtonCallback[OffPath] = action(&PopupCorpHQInformation::startOffToOn);
    DragCallback[OnPath] = action(&PopupCorpHQInformation::dragOn);
    DragCallback[OffPath] = action(&PopupCorpHQInformation::dragOff);
    // Sets the opening state, Off hidden and On shown, without a slide. It needs both knobs, so it
    // comes after addDownPanel.
    stopOffToOn();
}

void PopupCorpHQInformation::addDownPanel(const host::UIElementPtr& body) {
    auto down = UITools::createScaledBg("DownPanel", kPanelPattern, 1, kDownPanelSize, {1, 2}, {1, 2}, {0, -kMargin});
    auto centre = frame("CenterIcon", {1, 0}, {1, 0}, {0, 15});
    IconsManager::load(RootName, kPicture, IconsManager::IconType::BUILDING);
    centre->addChild(UITools::createImage("CenterIcon", kPicture, 2, {1, 1}, {1, 1}, {0, 0}));
    centre->addChild(frame("LeftIcon", {1, 1}, {1, 1}, {-kSideFrame, 0}));
    centre->addChild(frame("RightIcon", {1, 1}, {1, 1}, {kSideFrame, 0}));
    // The centre frame reaches 100 to each side and the side frames begin at 200, so arrows at
    // -150 and 150 sit in the middle of the gaps.
    for (auto [name, x] : {std::pair{"ArrowLeft", -kSideFrame / 2}, std::pair{"ArrowRight", kSideFrame / 2}}) {
        auto arrow = UITools::createImage(name, "popup_elem_triangle_right.png", 2, {1, 1}, {1, 1}, {x, 0});
        arrow->image().setBlendAdditive(true);
        centre->addChild(arrow);
    }
    down->addChild(centre);

    // The names "SwitcherBg", "On" and "Off" are parts of OnPath and OffPath; renaming one here
    // cuts its callbacks off.
    auto track = UITools::createImage("SwitcherBg", "popup_elem_switcher_bkg.png", 1, {1, 2}, {1, 2}, {60, -100});
    track->setSize(kTrackSize);
    UITools::TextStyle style{.constrainSize = Vec2{300, kTrackSize.y}, .label = "middle"};
    track->addChild(UITools::createText("Text", UITools::getString("CORPORATION_BUILDING_DEFEND_BASE") + ":", style, 1,
                                        {2, 1}, {0, 1}, {-10, 0}, false));
    mButtonOn = createKnob("On", "popup_elem_switcher_on.png", "ON", {0, 1});
    mButtonOff = createKnob("Off", "popup_elem_switcher_off.png", "OFF", {2, 1});
    track->addChild(mButtonOn);
    track->addChild(mButtonOff);
    down->addChild(track);
    down->addChild(createCaptionButton("UpgradeButton", "popup_elem_btn_471_blue.png", "UPGRADE", {1, 2}, {1, 2}, {0, -10}));
    body->addChild(down);
}

void PopupCorpHQInformation::onUpgradeButton() {
    game().host.pages->showPopupFromScript(PopupCorpHQUpgrade::id, ScreenLayer::Popup, true);
}

// Routes the three drag codes of buttons to DragCallback and leaves everything else to the base.
bool PopupCorpHQInformation::onCustomPropEvent(const std::string& path, int prop, int code, int value) {
    const bool dragEvent = code == InputEvent::START_DRAG || code == InputEvent::DRAG || code == InputEvent::FINISH_DRAG;
    if (prop == UIProp::BUTTON && dragEvent) {
        auto it = DragCallback.find(path);
        if (it != DragCallback.end()) {
            auto run = it->second; // a copy: the table may change under it
            run(code, value);
        }
        // Drags on buttons without an entry in the table also end here and do not reach the base.
        return true;
    }
    return Popup::onCustomPropEvent(path, prop, code, value);
}

// --- the switch -------------------------------------------------------------------------------------

double PopupCorpHQInformation::offset(Knob k) const {
    // The Off knob moves left from its home, so its x is negative: x = -50 is an offset of 50,
    // just as x = 50 is for On.
    const double x = knob(k)->getPosition().x;
    return k == Knob::On ? x : -x;
}

void PopupCorpHQInformation::setOffset(Knob k, double d, double y) { knob(k)->setPosition({k == Knob::On ? d : -d, y}); }

// The distance a knob can travel, or 0 while it has no parent.
double PopupCorpHQInformation::span(Knob k) const {
    auto track = knob(k)->getParent();
    return track ? track->getSize().x - knob(k)->getSize().x : 0;
}

// Does not move the knob itself: the slide continues from wherever the knob stands, such as the
// point where a drag let it go.
void PopupCorpHQInformation::startSlide(Knob k, int direct, double border, void (PopupCorpHQInformation::*callback)()) {
    // a new slide takes the place of a running one
    mAnim = {true, k, direct, border, callback};
}

void PopupCorpHQInformation::startOnToOff() { startSlide(Knob::On, 1, span(Knob::On), &PopupCorpHQInformation::stopOnToOff); }
// Both knobs have the same size and track, so the span of On serves for Off as well.
void PopupCorpHQInformation::startOffToOn() { startSlide(Knob::Off, 1, span(Knob::On), &PopupCorpHQInformation::stopOffToOn); }
void PopupCorpHQInformation::startOnToHome() { startSlide(Knob::On, -1, 0, &PopupCorpHQInformation::stopOnToHome); }
void PopupCorpHQInformation::startOffToHome() { startSlide(Knob::Off, -1, 0, &PopupCorpHQInformation::stopOffToHome); }

// At offset 200 the On knob covers exactly the home place of Off, so the swap causes no jump.
void PopupCorpHQInformation::stopOnToOff() {
    hideAtHome(Knob::On);
    showAtRest(Knob::Off);
}

void PopupCorpHQInformation::stopOffToOn() {
    hideAtHome(Knob::Off);
    showAtRest(Knob::On);
}

void PopupCorpHQInformation::stopOnToHome() { setOffset(Knob::On, 0, 0); }
void PopupCorpHQInformation::stopOffToHome() { setOffset(Knob::Off, 0, 0); }

void PopupCorpHQInformation::showAtRest(Knob k) {
    knob(k)->setVisible(true);
    // showing shows the highlight too
    UITools::untouchButtonWithAddImage(mRootElement, k == Knob::On ? OnPath : OffPath);
}

// The hidden knob goes back to offset 0, so that it is in place when showAtRest next shows it,
// which sets no position.
void PopupCorpHQInformation::hideAtHome(Knob k) {
    knob(k)->setVisible(false);
    setOffset(k, 0, 0);
}

// Handles one knob's drag from start to release. A DRAG without an earlier start meets the initial
// limits of 0 and 0, which hold the knob at home.
void PopupCorpHQInformation::drag(Knob k, int code, int value) {
    if (code == InputEvent::START_DRAG) {
        mDrag.border[0] = 0;
        mDrag.border[1] = span(k);
        return;
    }
    if (code == InputEvent::DRAG) {
        if (value == 0) return;
        const double dx = UITools::getDragOffset(value).x;
        // Moving left by 40 gives Off dx = -40 and so an offset of 40. An On knob at 190 moved
        // right by 30 would reach 220 and is held at 200.
        const double d = std::clamp(offset(k) + (k == Knob::On ? dx : -dx), mDrag.border[0], mDrag.border[1]);
        setOffset(k, d, knob(k)->getPosition().y);
        return;
    }
    const double whole = span(k);
    // With a span of 200 the limit is 66: let go at 70 the knob slides out, at 60 it goes home. A
    // span of 0 skips the division and counts as home.
    const bool out = whole > 0 && offset(k) / whole > FlipShare;
    if (k == Knob::On) {
        if (out) startOnToOff(); else startOnToHome();
    } else {
        if (out) startOffToOn(); else startOffToHome();
    }
}

void PopupCorpHQInformation::onUpdate(double dt) {
    if (!mIsValid || !mAnim.isAnim) return;
    // At 1000 pixels a second the full span of 200 takes 0.2 seconds. A long frame may carry the
    // knob past the border; the stop methods then set its offset to 0.
    const double d = offset(mAnim.item) + mAnim.direct * Speed * dt;
    setOffset(mAnim.item, d, 0);
    const bool ended = mAnim.direct > 0 ? d >= mAnim.border : d <= mAnim.border;
    if (!ended) return;
    // Cleared before the call, so a callback that started another slide would not have it
    // cancelled here.
    mAnim.isAnim = false;
    if (mAnim.callback) (this->*mAnim.callback)();
}

} // namespace starbase
