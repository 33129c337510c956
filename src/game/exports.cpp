/*
 * Makes the Game and gives the host its screens, script timers and page events. createGame works
 * on the Game it is building; the screen and page entries go through game() and so need a current
 * one.
 */
#include "game/exports.h"

#include <string_view>

#include "core/Game.h"
#include "core/timed.h"
#include "corporation_client/_corporations.h"
#include "game/registration.h"
#include "game/saving.h"
#include "uikit/PopupBackground.h"

namespace starbase {

namespace exports {

// The header repeats these two values so that a host need not include PopupBackground.h; the build
// stops if they drift apart.
static_assert(std::string_view(PopupBackgroundId) == PopupBackground::id);
static_assert(PopupBackgroundLayer == PopupBackground::mPopupLayer);

namespace {
// Deletes here, where Game is a complete type; users of GamePtr see only a forward declaration.
void destroyGame(Game* game) { delete game; }
} // namespace

// Each step is handed *made, because the host can make the Game current only after this returns.
GamePtr createGame(const host::Host& services, std::uint32_t seed) {
    GamePtr made(new Game(services, seed), destroyGame);
    registration::registerClasses(*made);
    registration::registerScreens(*made);
    GameLogic::installProfileHooks(*made);
    _corporations::load(*made);
    return made;
}

ScreenPtr createScreen(const std::string& id) { return game().state<ScreenRegistry>().create(id); }

bool isScreen(const std::string& id) { return game().state<ScreenRegistry>().has(id); }

void createScriptTimer(double delay, bool looped, std::function<void()> fired) {
    auto callback = [fired = std::move(fired)](timed::Timed&) {
        if (fired) fired();
    };
    if (looped) timed::createLoopedTimedEvent(delay, std::move(callback));
    else timed::createTimedEvent(delay, std::move(callback));
}

} // namespace exports

void onCameraScaleEvent(int event) { game().state<PageEntries>().onCameraScaleEvent(event); }
void onPageFadeInDone() { game().state<PageEntries>().onFadeInDone(); }

} // namespace starbase
