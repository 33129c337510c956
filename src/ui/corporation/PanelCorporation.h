#pragma once
// The corporation side panel of the own-base page, as far as the page calls it. The panel itself (its
// chat, bonuses and ratings, its corporation event handlers) is still to come; until then each call the
// page makes is written to the log, and the panel's root stands empty under the page.

#include <string>

#include "host/Host.h"

namespace starbase {

namespace PanelCorporation {

struct State {
    host::UIElementPtr mRootElement; // "PanelCorporationRoot"
};

void create(const host::UIElementPtr& parent);
void destroy();
void onUpdate(double dt);
void onButtonClicked(const std::string& path);
void onCustomPropEvent(const std::string& path, int prop, int event);

namespace Invites {
// Asks for the applications to the player's corporation; with the flag, opens them when there are any.
void newInvitesRequest(bool openWindow);
} // namespace Invites

} // namespace PanelCorporation

} // namespace starbase
