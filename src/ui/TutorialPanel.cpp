#include "ui/TutorialPanel.h"

#include <string_view>

#include "core/Game.h"
#include "core/log.h"
#include "host/GameState.h"
#include "host/GameTables.h"
#include "host/ObjectRecord.h"
#include "host/Pages.h"
#include "host/UIElement.h"
#include "uikit/ScreenIds.h"
#include "uikit/UITools.h"

namespace starbase {

namespace TutorialPanel {

namespace {

constexpr std::string_view kScreenPrefix = "Screen.";
constexpr const char* kTapButtonPath = "TutorialPanel.Button";

State& state() { return game().state<State>(); }

bool isLive(const host::UIElementPtr& e) { return e && e->isValid(); }

host::UIElementPtr part(const char* path) {
    auto& root = state().overlay->root;
    return isLive(root) ? root->getChildByPath(path) : nullptr;
}

void setShown(const char* path, bool shown) {
    if (auto e = part(path)) e->setVisible(shown);
}

host::UIElementPtr caption(const char* name, const char* key, Vec2 position) {
    UITools::TextStyle style;
    style.label = "middle";
    style.constrainSize = Vec2{600, 60};
    return UITools::createText(name, UITools::getString(key), style, 2, {1, 0}, {1, 0}, position);
}

void build(Overlay& o) {
    const Vec2 screen = game().state<UITools::State>().RootParam.size;
    o.root = UITools::createEmptyElement("TutorialPanel", Layer, screen, {0, 0}, {0, 0}, {0, 0});
    auto box = UITools::createEmptyElement("AssistBox", 1, {700, 160}, {1, 0}, {1, 0}, {0, 10});
    if (o.type == TutorialType::Intro) {
        box->addChild(caption("MainText", "TUTORIAL_INTRO_MAIN_TEXT", {0, 20}));
        box->addChild(caption("ActionText", "TUTORIAL_INTRO_ACTION_TEXT", {0, 90}));
    }
    box->setVisible(false);
    o.root->addChild(box);
    auto tap = UITools::createEmptyButton("Button", 3, screen, {0, 0}, {0, 0}, {0, 0});
    tap->setVisible(false);
    o.root->addChild(tap);
}

void removeOverlay() {
    auto root = state().overlay->root;
    state().overlay.reset();
    if (isLive(root)) game().host.ui->remove(root);
    print("TutorialPanel: removed");
}

int firstStarportUid() {
    auto record = game().host.doruVizu->getBuildingAtIndex(Building::btStarPort, 0);
    return record ? record->getUID() : host::kNoUid;
}

// The intro stage: a quiet wait, the assistant's first message waiting for a tap, the tutorial attack.
void showIntroStep(Overlay& o) {
    switch (o.step) {
    case 1:
        setShown("AssistBox", false);
        o.delayLeft = IntroWaitSeconds;
        break;
    case 2:
        setShown("AssistBox", true);
        setShown("Button", true);
        o.waitsForTap = true;
        break;
    default:
        game().host.pages->gotoPageFromScriptWithParam(ScreenIds::BattleHUD, ScreenLayer::Page, InitPageType::tTutorialForAttack, "", 0,
                                                       firstStarportUid(), "");
        removeOverlay();
        break;
    }
}

} // namespace

bool exists() { return state().overlay.has_value(); }

void create(int type) {
    if (exists()) destroy();
    Overlay o;
    o.type = type;
    build(o);
    state().overlay = std::move(o);
    print("TutorialPanel.create(" + std::to_string(type) + ")");
}

void setParent(const host::UIElementPtr& parent) {
    if (!exists() || !parent) return;
    print("TutorialPanel.setParent(" + parent->getName() + ")");
    if (isLive(state().overlay->root)) parent->addChild(state().overlay->root);
}

void setStepByGlobalStep(int step) {
    if (!exists()) return;
    state().overlay->globalStep = step;
    print("TutorialPanel.setStepByGlobalStep(" + std::to_string(step) + ")");
}

void nextStep() {
    if (!exists()) return;
    Overlay& o = *state().overlay;
    ++o.step;
    o.delayLeft = 0;
    o.waitsForTap = false;
    setShown("Button", false);
    print("TutorialPanel.nextStep(): step " + std::to_string(o.step));
    if (o.type == TutorialType::Intro) showIntroStep(o);
}

void update(double dt) {
    if (!exists()) return;
    Overlay& o = *state().overlay;
    if (o.delayLeft <= 0) return;
    o.delayLeft -= dt;
    if (o.delayLeft <= 0) nextStep();
}

void buttonCallback(const std::string& path) {
    if (!exists()) return;
    std::string_view p = path;
    if (p.starts_with(kScreenPrefix)) p.remove_prefix(kScreenPrefix.size());
    print("TutorialPanel.buttonCallback(" + std::string(p) + ")");
    if (p == kTapButtonPath && state().overlay->waitsForTap) nextStep();
}

void destroy() {
    if (exists()) removeOverlay();
}

} // namespace TutorialPanel

} // namespace starbase
