/*
 * Runs the tutorial overlay: a helper box, touch walls, moving hands and building banners, filled
 * from the step records of a scenario. create builds the tree and stores it in the shared game
 * state, setParent hangs it under a screen, and nextStep raises the step number and gives that
 * record to fillContent. Steps advance through a press on the lock button, a delay counted down in
 * update, or the end of the marine fight. A step can destroy the overlay, so a pointer to it must
 * be fetched again after nextStep.
 */
#include "ui/TutorialPanel.h"

#include <iterator>

#include "core/BaseObjectHooks.h"
#include "core/Game.h"
#include "core/base_object.h"
#include "core/log.h"
#include "core/objects.h"
#include "host/Camera.h"
#include "host/GameState.h"
#include "host/GameTables.h"
#include "host/MapGrid.h"
#include "host/ObjectRecord.h"
#include "host/Pages.h"
#include "host/Player.h"
#include "host/Tutorial.h"
#include "host/UIElement.h"
#include "host/World.h"
#include "ui/BattleHUD.h"
#include "ui/BuildingBaseUI.h"
#include "ui/HUD.h"
#include "uikit/AssistPanel.h"
#include "uikit/Screen.h"
#include "uikit/ScreenIds.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"
#include "units/base_army.h"

namespace starbase {

namespace TutorialPanel {

namespace {

using TutorialScenario::Hand;
using TutorialScenario::Placement;
using TutorialScenario::StepRecord;

// Button paths may arrive with or without this prefix; buttonCallback strips it before comparing.
constexpr std::string_view kScreenPrefix = "Screen.";
constexpr std::string_view kLockButtonPath = "TutorialPanel.Button";
constexpr std::string_view kSkipButtonPath = "TutorialPanel.SkipButton";
// One key for registering and unregistering the damage hook, so that any of the exits can take it
// off.
constexpr const char* kDamageKey = "TutorialPanel.onRecievesDamage";
constexpr const char* kBattleButtonPath = "Body.MapPanel.PathScroller._container.Path.SelectElem.BattleButton";
constexpr const char* kConfirmButtonPath = "ButtonsContainer.ConfirmButton";
constexpr Vec2 kBoxSize{691, 150};
// On each axis 0 is the near edge, 1 the middle and 2 the far edge, with y growing downwards: {1,
// 0} is the middle of the top and {1, 2} the middle of the bottom.
constexpr Vec2 kCentre{1, 1};

// The path a hand swings along. Diagonal moves x and y together, towards the bottom right and
// back; AntiDiagonal moves them in opposite senses; Tap turns the hand instead.
enum class Motion { Horizontal, Diagonal, AntiDiagonal, Tap };

// The container name does double duty: it names the element in the tree and is what a step record
// gives as its anim type.
struct HandKind {
    std::string_view container;
    const char* picture;
    double angle;
    Motion motion;
};

// In the order of Overlay::directions.
constexpr HandKind kHands[HandCount] = {
    {AnimType::LEFT_RIGHT, "tutorial_hand_right.png", 0, Motion::Horizontal},
    {AnimType::RIGHT_LEFT, "tutorial_hand_left.png", 0, Motion::Horizontal},
    {AnimType::TOP_LEFT, "tutorial_hand_right.png", -135, Motion::Diagonal},
    {AnimType::TOP_RIGHT, "tutorial_hand_left.png", 135, Motion::AntiDiagonal},
    {AnimType::BOTTOM_LEFT, "tutorial_hand_right.png", 140, Motion::AntiDiagonal},
    {AnimType::BOTTOM_RIGHT, "tutorial_hand_left.png", -140, Motion::Diagonal},
    {AnimType::TOUCH, "tutorial_hand_right.png", RotateDef, Motion::Tap},
};
constexpr int kTouchHand = HandCount - 1;

struct Banner {
    const char* type;
    double offset;
};
constexpr Banner kBanners[] = {
    {"headquarters", 135}, {"command_center", 100}, {"dron_pod", 30}, {"titan_mine", 80}, {"star_port", 100},
};

State& state() { return game().state<State>(); }
// Null when no tutorial runs. The pointer goes stale as soon as destroy resets the state.
Overlay* overlay() { return state().overlay ? &*state().overlay : nullptr; }
// The host can remove an element while a handle to it is still held, so a null test alone is not
// enough.
bool isLive(const host::UIElementPtr& e) { return e && e->isValid(); }

host::UIElementPtr part(Overlay& o, const char* path) {
    return isLive(o.mRootElement) ? o.mRootElement->getChildByPath(path) : nullptr;
}

void setShown(Overlay& o, const char* path, bool shown) {
    if (auto e = part(o, path)) e->setVisible(shown);
}

// The result of -1 for an unknown name is also the mark for an empty animation slot.
int handIndex(std::string_view container) {
    for (int i = 0; i < HandCount; ++i)
        if (kHands[i].container == container) return i;
    return -1;
}

Vec2 overlaySize(Overlay& o) { return isLive(o.mRootElement) ? o.mRootElement->getSize() : Vec2{}; }

// --- the tree ------------------------------------------------------------------------------------

host::UIElementPtr buildHelperBox() {
    auto box = UITools::createEmptyElement("HelperCon", 5, kBoxSize, {1, 0}, {1, 0}, {0, 6});
    auto dark = UITools::createImage("DarkBg", "hud_popup_bg.png", 1, kCentre, kCentre, {0, 0});
    dark->image().setFilterNearest(true);
    dark->setScaledSize(kBoxSize - Vec2{6, 6});
    dark->setAlpha(0.6);
    box->addChild(dark);
    box->addChild(UITools::createScaledBg("ScaledBg", "popup_txt_bkg_02_blue_%s.png", 2, kBoxSize, kCentre, kCentre, {0, 0}));
    auto portrait = AssistPanel::createPanel(AssistKey, {0, 1}, {0, 1}, {10, 0});
    portrait->setScale(0.6);
    box->addChild(portrait);
    UITools::TextStyle mainStyle;
    mainStyle.label = "small";
    // The text starts 140 from the left, right of the portrait, and is 691 - 150 = 541 wide, which
    // leaves 10 free at the right edge.
    mainStyle.constrainSize = Vec2{kBoxSize.x - 150, kBoxSize.y - 20};
    box->addChild(UITools::createText("MainText", "", mainStyle, 3, {0, 0}, {0, 0}, {140, 10}, false));
    UITools::TextStyle actionStyle;
    actionStyle.label = "small";
    actionStyle.constrainSize = Vec2{1000, 100};
    box->addChild(UITools::createText("ActionText", "", actionStyle, 3, {1, 2}, {1, 2}, {60, -10}));
    // Stays hidden until helperBox fills it for a step.
    box->setVisible(false);
    return box;
}

// Every hand is built once and hidden; steps only show and place them. The record places the
// container while moveHand shifts the picture inside it, so placement and animation do not disturb
// each other.
void buildHands(Overlay& o) {
    for (int i = 0; i < HandCount; ++i) {
        const HandKind& kind = kHands[i];
        auto con = UITools::createEmptyElement(std::string(kind.container), 5, {10, 10}, kCentre, kCentre, {0, 0});
        auto hand = UITools::createImage("Hand", kind.picture, kind.motion == Motion::Tap ? 2 : 1, kCentre, kCentre, {0, 0});
        hand->setAngle(kind.angle);
        con->addChild(hand);
        // Remains null for hands that do not tap, which is why moveHand tests it.
        host::UIElementPtr touch;
        if (kind.motion == Motion::Tap) {
            touch = UITools::createImage("Touch", "tutorial_touch.png", 1, kCentre, kCentre, {-76, -25});
            touch->setAngle(-90);
            touch->setAlpha(0);
            con->addChild(touch);
        }
        con->setVisible(false);
        o.mRootElement->addChild(con);
        o.hands[static_cast<std::size_t>(i)] = {con, hand, touch};
    }
}

void build(Overlay& o) {
    // In force until the function returns, so every element below is made under it.
    const UITools::ScreenSpaceScope screenSpace(true);
    const Vec2 screen = game().state<UITools::State>().RootParam.size;
    o.mRootElement = UITools::createEmptyElement("TutorialPanel", Layer, screen, kCentre, kCentre, {0, 0});
    o.mRootElement->addChild(buildHelperBox());
    // The walls have no size yet. They match the four entries of a record's buttons, and showHole
    // uses the same four to frame a gap.
    for (int n = 1; n <= 4; ++n) {
        auto wall = UITools::createTouchWall("Wall_" + std::to_string(n), 1, {0, 0}, kCentre, kCentre, {0, 0});
        wall->setVisible(false);
        o.mRootElement->addChild(wall);
    }
    // Spans the whole overlay, so while it is shown a press anywhere on it can advance the step.
    auto lock = UITools::createEmptyButton("Button", 10, screen, kCentre, kCentre, {0, 0});
    lock->setVisible(false);
    o.mRootElement->addChild(lock);
    buildHands(o);
    // Read here once, so create has to set the flag before it calls build.
    if (o.mIsSkipEnabled) {
        constexpr const char* picture = "hud_building_btn_cancel.png";
        auto skip = UITools::createButton("SkipButton", picture, 1, {72, 72}, kCentre, {0, 0}, {41, 41});
        skip->setScale(0.9);
        skip->button().setStatePicture(ButtonState::PRESSED, picture, {0, 0}, {1, 1}, UITools::getColor(255, 255, 255));
        o.mRootElement->addChild(skip);
    }
}

// --- placing -------------------------------------------------------------------------------------

void place(const host::UIElementPtr& e, const Placement& p, bool withSize) {
    // Fields the record leaves out are not touched, so the element keeps what an earlier step gave
    // it.
    if (!e) return;
    if (p.anchor) e->setAnchor(*p.anchor);
    if (p.align) e->setAlign(*p.align);
    if (p.position) e->setPosition(*p.position);
    if (withSize && p.size) e->setScaledSize(*p.size);
}

void hideHands(Overlay& o) {
    // Empties both slots as well, so that update stops moving the hidden hands.
    o.mAnimCurrent = -1;
    o.mAnimCurrent2 = -1;
    for (auto& h : o.hands)
        if (h.container) h.container->setVisible(false);
}

// Shows the hand of the record in a slot; none when it names no hand.
int showHand(Overlay& o, const Hand& anim, std::optional<Vec2> centredAt) {
    const int i = handIndex(anim.type);
    if (i < 0) return -1;
    const HandElements& h = o.hands[static_cast<std::size_t>(i)];
    h.container->setVisible(true);
    // A given point overrides the record's own placement and rotation: the hand is measured from
    // the overlay's centre.
    if (centredAt) {
        h.container->setAnchor(kCentre);
        h.container->setAlign(kCentre);
        h.container->setPosition(*centredAt);
        return i;
    }
    if (anim.rotate) h.hand->setAngle(*anim.rotate);
    place(h.container, anim.place, false);
    return i;
}

void setWall(Overlay& o, int n, Vec2 anchor, Vec2 position, Vec2 size) {
    const std::string name = "Wall_" + std::to_string(n);
    auto wall = o.mRootElement->getChild(name);
    if (!wall) return;
    wall->setVisible(true);
    // The anchor picks the wall's own point that lands on the position, and the position counts
    // from the overlay's centre. With {1, 2} the wall's bottom edge lies at position.y and the
    // wall reaches upwards.
    place(wall, {anchor, kCentre, position, size}, true);
}

// A hole from a target point on the screen: the gap and the two walls beside it, the record's hand on the point.
struct HoleShape {
    Vec2 gapFrom; // from the target point
    Vec2 gapTo;
    // The side walls start at the top of the gap and must be at least as tall as it, or a strip
    // above the lower wall would stay open.
    Vec2 leftWall;
    Vec2 rightWall;
    Vec2 hand; // from the target point
};
// Take an overlay of 1000 x 600 and a button at (600, 400). From the centre that is (100, 100), so
// the gap runs from (100, 100) to (140, 140) and the hand stands at (220, 200).
constexpr HoleShape kConfirmHole{{0, 0}, {40, 40}, {700, 40}, {700, 40}, {120, 100}};
constexpr HoleShape kSelectHole{{30, -80}, {150, 40}, {900, 120}, {900, 120}, {180, -180}};
constexpr HoleShape kBattleHole{{10, 10}, {120, 45}, {700, 40}, {1000, 40}, {160, 110}};

void showHole(Overlay& o, const StepRecord& record, Vec2 screenPoint, const HoleShape& shape) {
    // Screen points count from the top left but the walls from the centre, so half the overlay is
    // taken off.
    const Vec2 p = screenPoint - overlaySize(o) / 2;
    const Vec2 from = p + shape.gapFrom;
    const Vec2 to = p + shape.gapTo;
    // In order: above the gap, below it, left of it and right of it.
    setWall(o, 1, {1, 2}, {0, from.y}, {1400, 500});
    setWall(o, 2, {1, 0}, {0, to.y}, {1400, 500});
    setWall(o, 3, {2, 0}, {from.x, from.y}, shape.leftWall);
    setWall(o, 4, {0, 0}, {to.x, from.y}, shape.rightWall);
    // Clears the last step's hands first, so a record without a hand shows none.
    hideHands(o);
    if (record.anim) o.mAnimCurrent = showHand(o, *record.anim, p + shape.hand);
}

void confirmBuildContent(Overlay& o, const StepRecord& record) {
    // Needs a selected object and a live confirm button; when either is absent the walls stay as
    // the last step left them.
    if (!UIBuffer::load().BufferGameObjects.SelectedGameObject.lock()) {
        print("ERROR: TutorialPanel.confirmBuildContent() 'BufferGameObjects.SelectedGameObject == nil'");
        return;
    }
    auto elem = BuildingBaseUI::getElem();
    auto confirm = isLive(elem) ? elem->getChildByPath(kConfirmButtonPath) : nullptr;
    if (!confirm) {
        print("TutorialPanel.confirmBuildContent(): no confirm button");
        return;
    }
    // The confirm button lives in map space, so its corner is converted to the screen first.
    showHole(o, record, game().host.camera->cnvPointMapToScreen(confirm->getGlobalPositionLT()), kConfirmHole);
}

host::ObjectAPIPtr firstBuildingOf(std::string_view typeName) {
    const auto* info = UIBuffer::load().BufferObjectType.find(std::string(typeName));
    // A type name that is not in the buffer, or has no id there, counts as no building; callers
    // must handle null.
    if (!info || !info->id) return nullptr;
    return game().host.doruVizu->getBuildingAtIndex(*info->id, 0);
}

Vec2 screenPointOfCell(Vec2 cell) {
    auto& h = game().host;
    // Two conversions: cell to map position, then map position to screen through the camera.
    return h.camera->cnvPointMapToScreen(h.grid->cellToPos(cell));
}

void selectBuildingContent(Overlay& o, const StepRecord& record) {
    if (!record.buildingType) return;
    auto building = firstBuildingOf(*record.buildingType);
    if (!building) {
        print("TutorialPanel.selectBuildingContent(): no " + std::string(*record.buildingType));
        return;
    }
    auto& h = game().host;
    if (auto object = objects::getObjectByUID(building->getUID())) {
        // The camera position is in scaled units: a map point (800, 400) at scale 0.5 becomes
        // (400, 200). The camera moves before the hole is placed, because the screen point below
        // depends on it. Without the object the camera stays put and the hole is still shown.
        const Vec2 centre = h.grid->cellToPos(object->getCenterPosition()) * h.camera->getCameraScale();
        h.camera->setCameraPos(centre.x, centre.y);
    } else {
        print("TutorialPanel.selectBuildingContent(): no object " + std::to_string(building->getUID()));
    }
    showHole(o, record, screenPointOfCell(building->getPosition()), kSelectHole);
}

void startBattleContent(Overlay& o, const StepRecord& record) {
    auto button = isLive(o.mParentElement) ? o.mParentElement->getChildByPath(kBattleButtonPath) : nullptr;
    if (!button) {
        print("TutorialPanel.startBattleContent(): no battle button");
        return;
    }
    // This button is part of the page, so its position is used without the map conversion.
    showHole(o, record, button->getGlobalPositionLT(), kBattleHole);
}

void buildingBannersContent(Overlay& o) {
    const UITools::ScreenSpaceScope screenSpace(true);
    const Vec2 size = overlaySize(o);
    // One container for all banners, so removeBanners can take them away in a single call.
    o.mBuildingsElement = UITools::createEmptyElement("BuildingsBanner", 1, size, kCentre, kCentre, {0, 0});
    o.mRootElement->addChild(o.mBuildingsElement);
    const auto& types = UIBuffer::load().BufferObjectType;
    for (std::size_t row = 0; row < std::size(kBanners); ++row) {
        const Banner& b = kBanners[row];
        auto building = firstBuildingOf(b.type);
        if (!building) {
            print(std::string("TutorialPanel.buildingBannersContent(): no ") + b.type);
            continue;
        }
        // Measured from the centre, so the sign of x tells the half of the screen. With an overlay
        // 1000 wide, a building at x 700 gives 200: it gets the right-hand picture, whose bottom
        // left corner is placed there plus the row's offset.
        const Vec2 p = screenPointOfCell(building->getPosition()) - size / 2;
        const bool right = p.x >= 0;
        auto banner = UITools::createImage("Banner_" + std::to_string(row + 1),
                                           right ? "tutorial_banner_right.png" : "tutorial_banner_left.png", 1,
                                           right ? Vec2{0, 2} : Vec2{2, 2}, kCentre, p + Vec2{b.offset, 0});
        const auto* info = types.find(b.type);
        UITools::TextStyle style;
        style.label = "small";
        style.constrainSize = Vec2{400, 60};
        banner->addChild(UITools::createText("Text", info ? info->name : std::string(), style, 1, {1, 2}, {1, 0},
                                             {right ? 10.0 : -10.0, 27}));
        o.mBuildingsElement->addChild(banner);
    }
}

void removeBanners(Overlay& o) {
    if (isLive(o.mBuildingsElement)) game().host.ui->remove(o.mBuildingsElement);
    // Dropped even when the host has already removed the element with its parent.
    o.mBuildingsElement = nullptr;
}

// --- the defence step ----------------------------------------------------------------------------

void onRecievesDamage(const BaseObjectPtr& object);

void spawnMarine(Vec2 cell) {
    // Runs from a timer, so the tutorial may have ended in the meantime.
    if (!exists()) return;
    auto container = game().host.world->createGameObject("space_marine");
    auto marine = container ? std::dynamic_pointer_cast<BaseArmy>(container->getScriptObj()) : nullptr;
    if (!marine) {
        print("TutorialPanel: no space_marine");
        // The container exists but its script object is not an army, so it is removed rather than
        // left on the map.
        if (container) container->removeSelf();
        return;
    }
    marine->setLevel(1);
    marine->deploy(cell);
}

Vec2 firstCellOf(const std::vector<BaseObjectPtr>& objects, std::string_view typeName) {
    for (const auto& object : objects)
        if (object && object->getType() == typeName) return object->getPosition();
    // Without such a building the marines land relative to cell (0, 0), that is at (10, 0) and (5,
    // 5).
    return {0, 0};
}

void spawnUnits(Overlay& o) {
    const auto objects = objects::getObjects();
    const Vec2 commandCentre = firstCellOf(objects, "command_center") + Vec2{10, 0};
    const Vec2 mine = firstCellOf(objects, "titan_mine") + Vec2{5, 5};
    // The cells are worked out now and captured by value. The timers are kept in the overlay so
    // that destroy can cancel them.
    o.spawnTimers[0] = timed::createTimedEvent(0.5, [commandCentre](timed::Timed&) { spawnMarine(commandCentre); });
    o.spawnTimers[1] = timed::createTimedEvent(1.5, [mine](timed::Timed&) { spawnMarine(mine); });
    auto& hooks = objectHooks().onObjectRecievesDamage;
    // Clears an earlier registration under this key, so a repeated step does not leave two.
    hooks.unRegister(kDamageKey);
    hooks.registerCallback(kDamageKey, onRecievesDamage);
}

void onRecievesDamage(const BaseObjectPtr& object) {
    Overlay* o = overlay();
    if (!o) {
        objectHooks().onObjectRecievesDamage.unRegister(kDamageKey);
        return;
    }
    // Damage that leaves its target alive cannot end the fight, so the search below is skipped.
    if (object && object->isAlive()) return;
    for (const auto& other : objects::getObjects())
        if (other && other->getType() == "space_marine" && other->isAlive()) return;
    // Reached when no marine is left alive. With two on the map, the death of the first returns
    // above and the death of the second gets here. The hook comes off at once, so later damage
    // cannot start a second timer.
    objectHooks().onObjectRecievesDamage.unRegister(kDamageKey);
    o->afterDefenceTimer = timed::createTimedEvent(1, [](timed::Timed&) { nextStep(); });
}

// --- the step's items ----------------------------------------------------------------------------

// A text "" hid stays hidden, though showing the box shows its children, until a step gives it a key.
void setText(Overlay& o, const char* path, const std::optional<std::string_view>& key, bool& hidden) {
    auto e = part(o, path);
    if (!e) return;
    // No key at all keeps both the last text and its hidden state; an empty key hides the text
    // without changing it.
    if (key) {
        hidden = key->empty();
        if (!hidden) e->text().change(UITools::getString(std::string(*key)));
    }
    e->setVisible(!hidden);
}

void helperBox(Overlay& o, const StepRecord& record) {
    auto box = part(o, "HelperCon");
    if (!box) return;
    // Leaves the texts and their hidden flags alone, so a later step without keys brings the box
    // back as it was.
    if (record.isHide) {
        box->setVisible(false);
        return;
    }
    // shown before the texts: showing the box shows its hidden children
    box->setVisible(true);
    // Any other value, or none, keeps the box where the last step put it.
    if (record.helperPlace == HelperPlace::Top) {
        box->setAnchor({1, 0});
        box->setAlign({1, 0});
        box->setPosition({0, 6});
    } else if (record.helperPlace == HelperPlace::Bottom) {
        box->setAnchor({1, 2});
        box->setAlign({1, 2});
        box->setPosition({0, -6});
    }
    setText(o, "HelperCon.MainText", record.helperMainText, o.mainTextHidden);
    setText(o, "HelperCon.ActionText", record.helperActionText, o.actionTextHidden);
}

void unSelectBuilding() {
    // The buffer does not own the object, so it may be gone by now.
    if (auto selected = UIBuffer::load().BufferGameObjects.SelectedGameObject.lock()) selected->setSelected(false);
}

void startTutorialAttack() {
    auto record = game().host.doruVizu->getBuildingAtIndex(Building::btStarPort, 0);
    if (!record) print("TutorialPanel: no starport for the tutorial attack");
    // The attack page opens even without a starport, and then receives kNoUid.
    const host::Uid uid = record ? record->getUID() : host::kNoUid;
    game().host.pages->gotoPageFromScriptWithParam(BattleHUD::id, ScreenLayer::Page, InitPageType::tTutorialForAttack, "", 0,
                                                   uid, "");
}

void showWalls(Overlay& o, const StepRecord& record) {
    for (int n = 1; n <= 4; ++n) {
        auto wall = o.mRootElement->getChild("Wall_" + std::to_string(n));
        if (!wall) continue;
        const auto& button = record.buttons[static_cast<std::size_t>(n - 1)];
        // An entry without a value hides its wall, which also clears a gap that showHole framed
        // earlier.
        wall->setVisible(button.has_value());
        if (button) place(wall, *button, true);
    }
}

std::span<const StepRecord> listOf(int type) {
    switch (type) {
    case TutorialType::Battle: return TutorialScenario::Battle();
    case TutorialType::Base: return TutorialScenario::Base();
    case TutorialType::Intro: return TutorialScenario::Intro();
    // An unknown type has no steps, so nextStep destroys the overlay on its first call.
    default: return {};
    }
}

// --- the tick ------------------------------------------------------------------------------------

void moveHand(Overlay& o, int i, double dt) {
    const auto n = static_cast<std::size_t>(i);
    const HandElements& h = o.hands[n];
    if (!h.hand) return;
    int& d = o.directions[n];
    if (kHands[n].motion == Motion::Tap) {
        double& a = o.touchAngle;
        // The angle swings between RotateDef and RotateDef + RotateAngle. Overshoot is clamped
        // before the direction flips, so a long frame cannot leave the hand outside and flipping
        // on each tick.
        a += RotateSpeed * dt * d;
        if (a < RotateDef) {
            a = RotateDef;
            d = -d;
            // The hand is back at its resting angle, which counts as the tap: the ring appears at
            // full strength.
            if (h.touch) h.touch->setAlpha(1);
        } else if (a > RotateDef + RotateAngle) {
            a = RotateDef + RotateAngle;
            d = -d;
        }
        h.hand->setAngle(a);
        // The vertical shift follows the angle: RotateShiftY at RotateDef, half of it midway and 0
        // at the far end.
        h.hand->setPosition({0, RotateShiftY * (1 - (a - RotateDef) / RotateAngle)});
        // the ring fades out and stays out until the next tap
        if (h.touch) {
            const double alpha = h.touch->getAlpha() - AlphaHideSpeed * dt;
            h.touch->setAlpha(alpha > 0 ? alpha : 0);
        }
        return;
    }
    double& x = o.shifts[n];
    x += AnimSpeed * dt * d;
    if (x > ShiftLimit || x < -ShiftLimit) {
        // d still holds the direction that crossed the limit, so the product is the side just
        // passed: the positive limit for 1, the negative for -1.
        x = ShiftLimit * d;
        d = -d;
    }
    // A horizontal hand keeps its own y; for the diagonals y follows x, with the sign giving the
    // slope.
    const double y = kHands[n].motion == Motion::Horizontal ? h.hand->getPosition().y
                     : kHands[n].motion == Motion::Diagonal ? x
                                                            : -x;
    h.hand->setPosition({x, y});
}

// --- the buttons ---------------------------------------------------------------------------------

void onLockButtonCallback() {
    // buttonCallback has already checked that the overlay exists; a new caller must do the same
    // before coming here.
    if (overlay()->mIsClickOnLockButton) nextStep();
}

void onSkipCallback() {
    Overlay* overlayNow = overlay();
    if (!overlayNow || !overlayNow->mIsSkipEnabled) return;
    Overlay& o = *overlayNow;
    // Read before destroy, which ends the life of the overlay that o refers to.
    const bool fromIntro = o.mTutorialType == TutorialType::Intro;
    game().host.tutorial->setCompleted();
    setParent(nullptr);
    destroy();
    // the intro page has nothing left to do once the tutorial is over
    if (fromIntro || !game().state<ScreenRegistry>().loaded(HUD::id))
        game().host.pages->gotoPageFromScript(HUD::id, ScreenLayer::Page, true);
}

} // namespace

bool exists() { return state().overlay.has_value(); }

void create(int type) {
    // The old overlay goes before the atlases are loaded, because destroy unloads them and would
    // otherwise take them from the new one.
    if (exists()) destroy();
    Overlay o;
    o.mTutorialType = type;
    // Step 0 shows nothing; the first nextStep brings record 1.
    o.mTutorialStep = 0;
    UITools::loadTutorialAtlases();
    o.mIsSkipEnabled = game().host.player->canSkipTutorial();
    build(o);
    state().overlay = std::move(o);
    print("TutorialPanel.create(" + std::to_string(type) + ")");
}

// None detaches the overlay, so that it outlives the screen it stood on.
void setParent(const host::UIElementPtr& parent) {
    Overlay* o = overlay();
    if (!o || !isLive(o->mRootElement)) return;
    // Detached from the old parent first. If the new one is null or no longer valid, the overlay
    // simply stays detached.
    if (auto current = o->mRootElement->getParent()) current->removeChild(o->mRootElement);
    o->mParentElement = nullptr;
    if (!isLive(parent)) return;
    print("TutorialPanel.setParent(" + parent->getName() + ")");
    parent->addChild(o->mRootElement);
    // Kept for startBattleContent, which looks for the battle button under this element.
    o->mParentElement = parent;
}

void setStepByGlobalStep(int globalStep) {
    Overlay* o = overlay();
    if (!o) return;
    // The intro gets an empty list here, so it starts from step 0 whatever the global step is.
    const auto list = o->mTutorialType == TutorialType::Intro ? std::span<const StepRecord>{} : listOf(o->mTutorialType);
    int carrying = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].globalIndex == globalStep) carrying = static_cast<int>(i) + 1;
    // The last match wins, and the step is set one before it because nextStep adds one. If records
    // 3 and 5 carry the global step, the result is 4 and nextStep shows record 5. No match, or
    // only the first record, gives 0.
    o->mTutorialStep = carrying > 1 ? carrying - 1 : 0;
    print("TutorialPanel.setStepByGlobalStep(" + std::to_string(globalStep) + ")");
}

void setStep(int n) {
    Overlay* o = overlay();
    if (!o) return;
    // The number of the step before the one wanted: after setStep(2), nextStep shows record 3.
    o->mTutorialStep = n;
    print("TutorialPanel.setStep(" + std::to_string(n) + ")");
}

void nextStep() {
    Overlay* o = overlay();
    if (!o || o->mTutorialType <= 0) return;
    ++o->mTutorialStep;
    print("TutorialPanel.nextStep(): step " + std::to_string(o->mTutorialStep));
    const auto list = listOf(o->mTutorialType);
    // Steps count from 1 and the list from 0. In a list of five, step 5 reads index 4 and step 6
    // ends the tutorial.
    if (o->mTutorialStep < 1 || static_cast<std::size_t>(o->mTutorialStep) > list.size()) {
        destroy();
        return;
    }
    fillContent(list[static_cast<std::size_t>(o->mTutorialStep - 1)]);
}

void fillContent(const StepRecord& record) {
    Overlay* found = overlay();
    if (!found) return;
    Overlay& o = *found;
    auto& h = game().host;
    // A record with globalIndex 4 completes the host's current step only while that is 3, so
    // showing a record out of turn does not push the host's progress on.
    if (record.globalIndex && *record.globalIndex - 1 == h.tutorial->getCurrentStep()) h.tutorial->completeCurrentStep();
    if (record.isComplete) h.tutorial->setCompleted();
    if (record.isStartTutorialAttack) startTutorialAttack();
    if (record.isDestroy) {
        // Taken off its screen before it is destroyed; nothing else in the record is applied after
        // this.
        setParent(nullptr);
        destroy();
        return;
    }
    if (record.isSpawnUnits) spawnUnits(o);
    // the screen it hung under may have taken the tree with it: the step's host calls are made, nothing is shown
    const bool tree = isLive(o.mRootElement);
    if (!tree) print("TutorialPanel.fillContent(): the overlay's tree is gone");
    else helperBox(o, record);
    if (record.isNeedFreezeCamera) h.camera->setCameraFreeze(*record.isNeedFreezeCamera);
    if (record.isNeedUnSelectBuilding) unSelectBuilding();
    if (record.delayTime) {
        // Set even when the tree is gone: update counts the delay before it looks at the tree, so
        // timed steps still move on.
        o.mIsDelay = true;
        o.mDelayTime = *record.delayTime;
    }
    if (!tree) return;
    // Such a step aims at something already on view and returns early, so the lock button and the
    // banners stay as the last step left them.
    if (record.isOnScreen == false) {
        if (record.isNeedConfirmBuild) confirmBuildContent(o, record);
        if (record.isNeedSelectBuilding) selectBuildingContent(o, record);
        if (record.isNeedStartBattle) startBattleContent(o, record);
        return;
    }
    o.mIsClickOnLockButton = record.isClickOnLockButton;
    setShown(o, "Button", record.isClickOnLockButton);
    showWalls(o, record);
    hideHands(o);
    // The two slots let a step move two hands at once.
    if (record.anim) o.mAnimCurrent = showHand(o, *record.anim, std::nullopt);
    if (record.anim2) o.mAnimCurrent2 = showHand(o, *record.anim2, std::nullopt);
    // Comes before the new banners, since buildingBannersContent overwrites the only handle to the
    // old container.
    removeBanners(o);
    if (record.isNeedShowBuildingsBanners) buildingBannersContent(o);
}

void update(double dt) {
    if (!exists()) return;
    AssistPanel::updatePanel(AssistKey, dt);
    Overlay* o = overlay();
    if (!o) return;
    if (o->mIsDelay) {
        o->mDelayTime -= dt;
        if (o->mDelayTime <= 0) {
            // Cleared before nextStep, because the new step may start a delay of its own, and
            // clearing it afterwards would cancel that one.
            o->mIsDelay = false;
            nextStep();
            o = overlay();
            if (!o) return; // the timer ended the tutorial
        }
    }
    if (!isLive(o->mRootElement)) return;
    if (o->mAnimCurrent >= 0) moveHand(*o, o->mAnimCurrent, dt);
    if (o->mAnimCurrent2 >= 0) moveHand(*o, o->mAnimCurrent2, dt);
}

void buttonCallback(const std::string& path) {
    if (!exists()) return;
    std::string_view p = path;
    if (p.starts_with(kScreenPrefix)) p.remove_prefix(kScreenPrefix.size());
    print("TutorialPanel.buttonCallback(" + std::string(p) + ")");
    if (p == kLockButtonPath) onLockButtonCallback();
    else if (p == kSkipButtonPath) onSkipCallback();
}

void destroy() {
    Overlay* o = overlay();
    if (!o) return;
    AssistPanel::removePanel(AssistKey);
    // A timer left running could act on an overlay created later.
    for (auto& timer : o->spawnTimers)
        if (timer) timer->invalidate();
    if (o->afterDefenceTimer) o->afterDefenceTimer->invalidate();
    objectHooks().onObjectRecievesDamage.unRegister(kDamageKey);
    // A copy of the handle, because the reset below destroys the overlay that holds it. The state
    // is emptied before the tree is removed, so exists() is already false during the removal.
    const auto root = o->mRootElement;
    state().overlay.reset();
    if (isLive(root)) game().host.ui->remove(root);
    UITools::unloadTutorialAtlases();
    // A step may have frozen the camera, and it must not stay so once the tutorial is gone.
    game().host.camera->setCameraFreeze(false);
    print("TutorialPanel: removed");
}

std::string_view animCurrent(int slot) {
    Overlay* o = overlay();
    // Slot 1 is the first hand and any other number the second; with no overlay or no hand the
    // result is an empty view.
    const int i = !o ? -1 : slot == 1 ? o->mAnimCurrent : o->mAnimCurrent2;
    return i >= 0 ? kHands[i].container : std::string_view{};
}

} // namespace TutorialPanel

} // namespace starbase
