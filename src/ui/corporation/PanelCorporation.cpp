#include "ui/corporation/PanelCorporation.h"

#include "core/Game.h"
#include "core/log.h"
#include "host/UIElement.h"
#include "uikit/UITools.h"

namespace starbase {

namespace PanelCorporation {

namespace {
State& state() { return game().state<State>(); }
} // namespace

void create(const host::UIElementPtr& parent) {
    print("PanelCorporation.create");
    state().mRootElement = UITools::createEmptyElement("PanelCorporationRoot", 5, {0, 0}, {0, 1}, {0, 1}, {0, 0});
    if (parent) parent->addChild(state().mRootElement);
}

void destroy() {
    print("PanelCorporation.destroy");
    state().mRootElement.reset();
}

// The slide and the wait banner are the panel's; a frame is not worth a log line.
void onUpdate(double) {}

void onButtonClicked(const std::string& path) { print("PanelCorporation.onButtonClicked(" + path + ")"); }

void onCustomPropEvent(const std::string& path, int prop, int event) {
    print("PanelCorporation.onCustomPropEvent(" + path + ", " + std::to_string(prop) + ", " + std::to_string(event) + ")");
}

namespace Invites {
void newInvitesRequest(bool openWindow) {
    print(std::string("PanelCorporation.Invites.newInvitesRequest(") + (openWindow ? "true" : "false") + ")");
}
} // namespace Invites

} // namespace PanelCorporation

} // namespace starbase
