#include "sim/SimHost.h"

#include "game/exports.h"

namespace sim {

namespace {
// The host owns the Game it made; the logic reaches it through game().
Game* gCurrentGame = nullptr;
} // namespace

SimHost::SimHost(std::uint32_t seed)
    : device(*this),
      gameState(*this),
      unitsHelper(*this),
      world(*this),
      grid(*this),
      paths(*this),
      sprites(*this),
      effects(*this),
      ui(*this),
      pages(*this),
      localization(*this),
      materials(*this),
      render(*this),
      sound(*this),
      music(*this),
      textures(*this),
      resourceLoader(*this),
      content(*this),
      qvAsync(*this),
      scene(*this) {
    game_ = exports::createGame(services(), seed);
    previous_ = gCurrentGame;
    gCurrentGame = game_.get();
}

SimHost::~SimHost() {
    // The world and then the Game go while the Game is still current: what they hold may reach it on
    // its way out.
    world.teardownWorld();
    deferred_.clear();
    Game* const mine = game_.get();
    game_.reset();
    if (gCurrentGame == mine) gCurrentGame = previous_;
}

host::Host SimHost::services() {
    host::Host h;
    h.doruVizu = &gameState;
    h.building = &gameState.buildingTable;
    h.garbage = &gameState.garbageTable;
    h.decoration = &gameState.decorationTable;
    h.world = &world;
    h.grid = &grid;
    h.sprites = &sprites;
    h.effects = &effects;
    h.ui = &ui;
    h.pages = &pages;
    h.localization = &localization;
    h.material = &materials;
    h.render = &render;
    h.device = &device;
    h.sound = &sound;
    h.music = &music;
    h.texture = &textures;
    h.resourceLoader = &resourceLoader;
    h.content = &content;
    h.qvAsync = &qvAsync;
    h.tutorial = &gameState.tutorial;
    h.units = &gameState.unitTable;
    h.unitsHelper = &unitsHelper;
    return h;
}

void SimHost::frame(double dt) {
    pages.resetFrame();
    pages.update(dt);
    guard("PopupAnimManager.onUpdate", [dt] { PopupAnimManager::onUpdate(dt); });
    guard("Notification.onUpdate", [dt] { Notification::onUpdate(dt); });
    // an unregistered page has no screen to call gameUpdate, so the host stands in for it
    if (!pages.page() || !pages.page()->screen) pages.gameUpdate(dt);
    world.flush();
}

void SimHost::defer(std::function<void()> action) {
    if (depth_ == 0 && !runningDeferred_) {
        guard("host", action);
        return;
    }
    deferred_.push_back(std::move(action));
}

void SimHost::runDeferred() {
    if (runningDeferred_) return;
    runningDeferred_ = true;
    while (!deferred_.empty()) {
        auto action = std::move(deferred_.front());
        deferred_.pop_front();
        // a throwing transition (a screen's factory) must not leave the queue stuck
        catching("host", action);
    }
    runningDeferred_ = false;
}

} // namespace sim

Game& game() {
    if (!sim::gCurrentGame) throw std::logic_error("no game: the host has not started the logic");
    return *sim::gCurrentGame;
}
