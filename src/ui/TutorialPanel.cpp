#include "ui/TutorialPanel.h"

#include <iterator>
#include <string_view>

#include "core/Game.h"
#include "core/log.h"
#include "host/GameState.h"
#include "host/GameTables.h"
#include "host/ObjectRecord.h"
#include "host/Pages.h"
#include "host/UIElement.h"
#include "ui/BattleHUD.h"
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

// A step of the tutorial attack: the box with its texts (none: hidden), a wait, the screen-wide tap, the
// milestone it carries, and the end of the overlay.
struct BattleStep {
    const char* mainText = nullptr;
    const char* actionText = nullptr;
    double delay = 0;
    bool tap = false;
    int globalIndex = 0;
    bool destroys = false;
};

constexpr BattleStep kBattleSteps[] = {
    {"TUTORIAL_DEPLOY_MARINES_MAIN_TEXT", "TUTORIAL_DEPLOY_MARINES_ACTION_TEXT"}, // until the troops are all down
    {nullptr, nullptr, 2},
    {"TUTORIAL_VIEW_BATTLE_MAIN_TEXT", "TUTORIAL_VIEW_BATTLE_ACTION_TEXT", 0, true},
    {},                                                                           // BattleEnds
    {},                                                                           // until the result popup takes it
    {"TUTORIAL_DEBRIEFING_MAIN_TEXT", "TUTORIAL_DEBRIEFING_ACTION_TEXT", 0, false, FinishAttack},
    {nullptr, nullptr, 0, false, 0, true},
};
constexpr int kBattleStepCount = static_cast<int>(std::size(kBattleSteps));

host::UIElementPtr caption(const char* name, const char* key, Vec2 position) {
    UITools::TextStyle style;
    style.label = "middle";
    style.constrainSize = Vec2{600, 60};
    return UITools::createText(name, key ? UITools::getString(key) : std::string(), style, 2, {1, 0}, {1, 0}, position);
}

void build(Overlay& o) {
    const Vec2 screen = game().state<UITools::State>().RootParam.size;
    o.root = UITools::createEmptyElement("TutorialPanel", Layer, screen, {0, 0}, {0, 0}, {0, 0});
    auto box = UITools::createEmptyElement("AssistBox", 1, {700, 160}, {1, 0}, {1, 0}, {0, 10});
    if (o.type == TutorialType::Intro) {
        box->addChild(caption("MainText", "TUTORIAL_INTRO_MAIN_TEXT", {0, 20}));
        box->addChild(caption("ActionText", "TUTORIAL_INTRO_ACTION_TEXT", {0, 90}));
    } else if (o.type == TutorialType::Battle) {
        box->addChild(caption("MainText", nullptr, {0, 20}));
        box->addChild(caption("ActionText", nullptr, {0, 90}));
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
        game().host.pages->gotoPageFromScriptWithParam(BattleHUD::id, ScreenLayer::Page, InitPageType::tTutorialForAttack, "", 0,
                                                       firstStarportUid(), "");
        removeOverlay();
        break;
    }
}

void setText(const char* path, const char* key) {
    if (auto e = part(path)) e->text().change(UITools::getString(key));
}

// The tutorial attack's step; past the list the overlay goes.
void showBattleStep(Overlay& o) {
    if (o.step < 1 || o.step > kBattleStepCount) {
        removeOverlay();
        return;
    }
    const BattleStep& step = kBattleSteps[o.step - 1];
    if (step.destroys) {
        removeOverlay();
        return;
    }
    const bool shown = step.mainText != nullptr;
    setShown("AssistBox", shown);
    if (shown) {
        setText("AssistBox.MainText", step.mainText);
        setText("AssistBox.ActionText", step.actionText);
    }
    o.delayLeft = step.delay;
    o.waitsForTap = step.tap;
    setShown("Button", step.tap);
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

// None detaches the overlay, so that it outlives the screen it stood on.
void setParent(const host::UIElementPtr& parent) {
    if (!exists()) return;
    auto root = state().overlay->root;
    print("TutorialPanel.setParent(" + (parent ? parent->getName() : std::string("none")) + ")");
    if (!isLive(root)) return;
    if (parent) {
        parent->addChild(root);
    } else if (auto old = root->getParent()) {
        old->removeChild(root);
    }
}

void setStepByGlobalStep(int step) {
    if (!exists()) return;
    Overlay& o = *state().overlay;
    o.globalStep = step;
    if (o.type == TutorialType::Battle) {
        // a step without a milestone (0) carries none
        int carrying = 0;
        for (int i = 1; i <= kBattleStepCount; ++i)
            if (step > 0 && kBattleSteps[i - 1].globalIndex == step) carrying = i;
        o.step = carrying > 0 ? carrying - 1 : 0;
    }
    print("TutorialPanel.setStepByGlobalStep(" + std::to_string(step) + ")");
}

void setStep(int n) {
    if (!exists()) return;
    state().overlay->step = n;
    print("TutorialPanel.setStep(" + std::to_string(n) + ")");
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
    else if (o.type == TutorialType::Battle) showBattleStep(o);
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
