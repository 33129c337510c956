// The one stand-in behind the four tab names until the tabs are built: each call is recorded.

#include <string>

#include "core/Game.h"
#include "ui/corporation/PanelCorporationTabs.h"

namespace starbase {

namespace PanelCorporation {

namespace {
void record(std::string call) { game().state<StandInTab::State>().calls.push_back(std::move(call)); }
} // namespace

namespace Chat {
void create() { record("Chat.create"); }
void destroy() { record("Chat.destroy"); }
void enterTextEdit() { record("Chat.enterTextEdit"); }
void sentTroopsRequest() { record("Chat.sentTroopsRequest"); }
void editTextCallback(int event) { record("Chat.editTextCallback " + std::to_string(event)); }
} // namespace Chat

namespace Bonus {
void create() { record("Bonus.create"); }
void destroy() { record("Bonus.destroy"); }
} // namespace Bonus

namespace Rating {
void create() { record("Rating.create"); }
void destroy() { record("Rating.destroy"); }
void SelectTab(const std::string& name) { record("Rating.SelectTab " + name); }
} // namespace Rating

namespace War {
void create() { record("War.create"); }
void destroy() { record("War.destroy"); }
void onDeclareWar() { record("War.onDeclareWar"); }
} // namespace War

} // namespace PanelCorporation

} // namespace starbase
