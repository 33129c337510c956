/*
 * Places one shared pair of buttons at the selected object and turns taps on them into cancelling
 * or buying. The elements are built once, hidden, and later shown, moved and enabled for whatever
 * is selected at that moment. A call to show leads through updateContent, which places the widget
 * and checks the spot; a drag repeats the move and the check. Both tap handlers hide the widget
 * before they act on the building. create has to run first, and the update functions return early
 * while the state is not live or nothing is selected.
 */
#include "ui/objects/BuildingBaseUI.h"

#include "buildings/base_building.h"
#include "core/Game.h"
#include "host/BaseBorder.h"
#include "host/UIElement.h"
#include "ui/tutorial/TutorialPanel.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/UITools.h"

namespace starbase {

namespace BuildingBaseUI {

namespace {

constexpr Vec2 kButtonSize{72, 72};
constexpr Vec2 kHitSize{144, 144};
// These paths start at the overlay's own element, for getChildByPath; the callback table uses full
// paths that start at the world instead.
constexpr const char* kButtons = "ButtonsContainer";
constexpr const char* kCancel = "ButtonsContainer.CancelButton";
constexpr const char* kConfirm = "ButtonsContainer.ConfirmButton";
constexpr const char* kConfirmHit = "ButtonsContainer.ConfirmEmptyButton";
constexpr const char* kPathPrefix = "World.BuildingBaseUIContainer.ButtonsContainer.";

State& state() { return game().state<State>(); }

host::UIElementPtr part(const char* path) { return state().mElem->getChildByPath(path); }

std::shared_ptr<BaseBuilding> selectedBuilding() {
    // Null when nothing is selected or when the selected object is not a BaseBuilding, so callers
    // test it before use.
    return std::dynamic_pointer_cast<BaseBuilding>(WorldOverlay::selected());
}

host::UIElementPtr titleImage() {
    auto title = UITools::createImage("TitleImage", "hud_building_title_bg.png", 2, {1, 2}, {1, 0}, {0, 0});
    UITools::TextStyle name, level;
    name.label = "middle";
    level.label = "small";
    title->addChild(UITools::createText("NameText", "", name, 1, {1, 1}, {1, 1}, {0, -8}));
    title->addChild(UITools::createText("LevelText", "", level, 1, {1, 1}, {1, 1}, {0, 14}));
    // built for its place in the tree; nothing shows it
    title->setVisible(false);
    return title;
}

// A button at a bottom corner (x align 0 left, 2 right) with its invisible, larger hit area centred on it.
void addButton(const host::UIElementPtr& row, const std::string& name, const char* picture, double side) {
    row->addChild(UITools::createButtonWithAddImage(name, picture, 3, kButtonSize, {side, 2}, {side, 2}, {0, 0}));
    // The hit area is placed by its centre, half a button in from the corner: {36, -36} at the
    // left and {-36, -36} at the right. At 144 px it reaches 36 px past the 72 px picture on each
    // side.
    const Vec2 centre{side == 0 ? kButtonSize.x / 2 : -kButtonSize.x / 2, -kButtonSize.y / 2};
    // The last six letters, "Button", are cut off, so CancelButton gives CancelEmptyButton. Names
    // passed in must end that way, as the callback paths and kConfirmHit rely on the result.
    row->addChild(UITools::createEmptyButton(name.substr(0, name.size() - 6) + "EmptyButton", 1, kHitSize, {1, 1},
                                             {side, 2}, centre));
}

void moveToSelected() {
    if (auto b = WorldOverlay::selected()) state().mElem->setPosition(b->getPosForHud(), true);
}

} // namespace

void create() {
    auto& s = state();
    WorldOverlay::start(s, "BuildingBaseUIContainer", -4050, {1, 2});
    s.mElem->addChild(titleImage());
    // Two 72 px buttons at the ends of a 150 px row leave a gap of 6 px between the pictures.
    auto row = UITools::createEmptyElement(kButtons, 2, {150, 100}, {1, 2}, {1, 2}, {0, 0});
    addButton(row, "CancelButton", "hud_building_btn_cancel.png", 0);
    addButton(row, "ConfirmButton", "hud_building_btn_confirm.png", 2);
    // The grey picture gives the disabled state set by checkForDisabledConfirmButton its own look.
    row->getChild("ConfirmButton")
        ->button()
        .setStatePicture(ButtonState::DISABLED, "hud_building_btn_confirm_grey.png", {0, 0}, {1, 1}, UITools::Color::WhiteRGB);
    s.mElem->addChild(row);
    // Picture and hit area are separate buttons, so each needs its own entry for the same handler.
    for (const char* name : {"CancelButton", "CancelEmptyButton"}) s.ButtonsCallback[std::string(kPathPrefix) + name] = onCancelProxyBuilding;
    for (const char* name : {"ConfirmButton", "ConfirmEmptyButton"})
        s.ButtonsCallback[std::string(kPathPrefix) + name] = onConfirmProxyBuilding;
    s.mElem->setVisible(false);
}

host::UIElementPtr getElem() { return state().mElem; }
const ButtonTable& getButtonsCallback() { return state().ButtonsCallback; }

void show() {
    if (!state().isLive()) return;
    state().mElem->setVisible(true);
    updateContent();
}

void hide() {
    if (state().isLive()) state().mElem->setVisible(false);
}

void updateContent() {
    auto object = WorldOverlay::selected();
    if (!state().isLive() || !object) return;
    const bool proxy = object->isProxy();
    part(kButtons)->setVisible(proxy);
    part("TitleImage")->setVisible(false);
    if (!proxy) return;
    moveToSelected();
    // A tap hides the widget from within the button's own callback, so both buttons are released
    // here before they are used for the next placement.
    UITools::untouchButtonWithAddImage(state().mElem, kCancel);
    UITools::untouchButtonWithAddImage(state().mElem, kConfirm);
    checkForDisabledConfirmButton();
    // the tutorial's own walls keep the larger hit area covered; once it is over Cancel works again
    UITools::setDisabled(part(kCancel), TutorialPanel::exists(), true);
}

void checkForDisabledConfirmButton() {
    auto object = WorldOverlay::selected();
    if (!state().isLive() || !object) return;
    const bool blocked = !object->canEstablishHere();
    // Both have to change together: with the picture alone disabled, a tap beside it would still
    // land on the hit area and confirm.
    UITools::setDisabled(part(kConfirm), blocked, true);
    UITools::setDisabled(part(kConfirmHit), blocked, true);
}

void onChangePosition() {
    auto object = WorldOverlay::selected();
    if (!state().isLive() || !object) return;
    moveToSelected();
    // The move can change whether the building fits, so Confirm is checked again at the new spot.
    if (object->isProxy()) checkForDisabledConfirmButton();
}

void onCancelProxyBuilding() {
    hide();
    if (auto b = selectedBuilding()) b->doCancel();
}

void onConfirmProxyBuilding() {
    hide();
    if (auto b = selectedBuilding()) b->doBuy();
    // The counters and the border are refreshed after doBuy, so that they start from the state it
    // leaves behind. This part runs even if no building was found above.
    GUICallbackCenter::onCountersChanged({.resources = GUICallbackCenter::Counter::rolled,
                                          .crystals = GUICallbackCenter::Counter::rolled,
                                          .drones = true});
    game().host.border->doruvizu_border_recreate();
    if (TutorialPanel::exists()) TutorialPanel::nextStep();
}

} // namespace BuildingBaseUI

} // namespace starbase
