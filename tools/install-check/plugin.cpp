// The plugin's one entry, found by name: it makes the Game, keeps it current, opens one screen by its
// identifier and lets the Game go. It includes the headers of the three classes the export table hands
// out as well, so that each compiles from the installed headers alone.

#include <starbase/core/base_object.h>
#include <starbase/game/exports.h>
#include <starbase/game/gameapi_event_handler.h>
#include <starbase/host/Host.h>
#include <starbase/uikit/Screen.h>

namespace {
starbase::Game* current = nullptr;
} // namespace

starbase::Game& starbase::game() { return *current; }

extern "C" int starbase_plugin_run() {
    const starbase::host::Host services{};
    auto game = starbase::exports::createGame(services, 1);
    current = game.get();
    const bool made = starbase::exports::createScreen("scripts/ui/HUD") != nullptr;
    game.reset();
    current = nullptr;
    return made ? 0 : 1;
}
