// The panel's one hint bubble beside a list row, which the current tab fills, and the filler of member
// actions whose buttons follow the player's own role.

#include <string>
#include <vector>

#include "corporation_client/corporations.h"
#include "host/Corporation.h"
#include "host/UIElement.h"
#include "ui/corporation/PanelCorporation.h"
#include "uikit/UITools.h"

namespace starbase {

namespace PanelCorporation {

namespace Hint {

namespace {

constexpr Vec2 kStartSize{100, 100};
constexpr Vec2 kBodyStartSize{83, 100};
constexpr double kBodyOverArrow = 3;
constexpr double kScreenMargin = 2;
constexpr const char* kBodyPattern = "corp_panel_hint_bg_%s.png";

constexpr double kActionWidth = 130;
constexpr Vec2 kActionButtonSize{125, 60};
constexpr double kActionStep = 44;

HintRecord& hint() { return state().Hint; }
using UITools::isLive;

struct ActionButton {
    const char* name;
    const char* label;
    bool red;
    bool enabled;
};

host::UIElementPtr actionButton(const ActionButton& b, Vec2 position) {
    const char* picture = !b.enabled ? "corp_panel_btn_grey.png" : b.red ? "corp_panel_btn_red.png" : "corp_panel_btn_blue.png";
    auto button = UITools::createButton(b.name, picture, 2, kActionButtonSize, {1, 1}, {1, 1}, position);
    UITools::TextStyle style{.constrainSize = kActionButtonSize - Vec2{10, 10}, .label = "small"};
    button->addChild(UITools::createText("Text", UITools::getString(b.label, true), style, 1, {1, 1}, {1, 1}, {0, 0}));
    if (!b.enabled) UITools::setDisabled(button, true, true);
    return button;
}

} // namespace

void show(int id) {
    const int shown = hint().id;
    hide();
    if (shown == id) return;
    hint().id = id;
    create();
}

void hide() {
    auto& h = hint();
    if (isLive(h.elem)) game().host.ui->remove(h.elem);
    h.elem.reset();
    h.id = -1;
}

bool isShow() { return isLive(hint().elem); }

void setGlobalPosition(Vec2 point) {
    auto& h = hint();
    h.globalPos = point;
    if (!isLive(h.elem)) return;
    // the container's left-middle point is its anchor: the top-left corner lies half its height above
    const auto parent = h.elem->getParent();
    h.elem->setPosition(point - (parent ? parent->getGlobalPositionLT() : Vec2{}), true);
}

void create() {
    auto& s = state();
    auto& h = s.Hint;
    const auto container = s.mTabContentElement;
    if (!isLive(container)) {
        h.id = -1;
        return;
    }
    h.elem = UITools::createEmptyButton("HintContainer", 350, kStartSize, {0, 1}, {0, 0}, {0, 0});
    container->addChild(h.elem);
    setGlobalPosition(h.globalPos);
    auto arrow = UITools::createImage("ArrowImage", "corp_panel_hint_arrow.png", 2, {0, 1}, {0, 1}, {0, 0});
    arrow->setAlpha(0.7, true);
    h.elem->addChild(arrow);
    auto body = UITools::createScaledBg("HintScaledBg", kBodyPattern, 1, kBodyStartSize, {2, 1}, {2, 1}, {0, 0});
    h.elem->addChild(body);

    // a copy: the filler may set another
    if (auto fill = h.contentCreator; fill && !fill(body, h.id)) {
        hide();
        return;
    }
    if (!isLive(h.elem)) return; // the filler took the bubble away
    const Vec2 bodySize = body->getSize();
    h.elem->setSize({arrow->getSize().x + bodySize.x - kBodyOverArrow, bodySize.y});
    // the size came after the placing: the arrow goes back onto the point
    setGlobalPosition(h.globalPos);
    checkScreenCrop();
    body->addChild(UITools::createScaledBg("FrameScaledBg", kBodyPattern, -1, bodySize, {1, 1}, {1, 1}, {0, 0}));
}

void checkScreenCrop() {
    auto& h = hint();
    auto body = isLive(h.elem) ? h.elem->getChild("HintScaledBg") : nullptr;
    if (!body) return;
    const double screenHeight = game().state<UITools::State>().RootParam.size.y;
    const double top = body->getGlobalPositionLT().y;
    const double height = body->getSize().y;
    // both tests on where the body stands now; a body taller than the screen keeps to its bottom
    double wanted = top;
    if (top < kScreenMargin) wanted = kScreenMargin;
    if (top + height > screenHeight - kScreenMargin) wanted = screenHeight - kScreenMargin - height;
    if (wanted != top) body->setPosition(body->getPosition() + Vec2{0, wanted - top}, true);
}

void memberActionHint(const host::UIElementPtr& body, int memberPosition) {
    if (!body) return;
    const auto info = game().host.corporation->getCorporationInfo();
    // an empty or unknown position counts as a manager's
    const auto own = corporations::corpPositionFromString(info ? info->getPlayerPosition() : "");
    const bool president = own == corpPosition::president;
    std::vector<ActionButton> buttons{{"VisitButton", "CORPORATION_BUTTON_VISIT", false, true}};
    if (own != corpPosition::manager)
        buttons.push_back({"PromoteButton", "CORPORATION_BUTTON_PROMOTE", false, memberPosition == corpPosition::manager});
    if (president) {
        buttons.push_back({"DemoteButton", "CORPORATION_BUTTON_DEMOTE", false, memberPosition == corpPosition::top_manager});
        buttons.push_back({"KickButton", "CORPORATION_BUTTON_KICK", true, true});
    }
    const double n = static_cast<double>(buttons.size());
    body->setSize({kActionWidth, kActionStep * n + 22});
    double y = -kActionStep / 2 * (n - 1);
    for (const auto& b : buttons) {
        body->addChild(actionButton(b, {0, y}));
        y += kActionStep;
    }
}

} // namespace Hint

} // namespace PanelCorporation

} // namespace starbase
