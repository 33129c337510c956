/*
 * Builds the services of the simulated host, hands them to the logic as a table of pointers, and
 * creates the Game from that table. The services live together in Parts, and the host's public
 * references are aliases into it. Each frame advances them in a fixed order. Calls into the logic
 * go through guard, which tracks nesting and catches exceptions; actions deferred meanwhile wait
 * for the outermost call to return and then run in the order they were asked for.
 */
#include "sim/SimHost.h"

#include <algorithm>

#include <memory_resource>

#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimAdvisors.h"
#include "sim/SimAssets.h"
#include "sim/SimBattle.h"
#include "sim/SimCorporation.h"
#include "sim/SimDebugDraw.h"
#include "sim/SimDeveloper.h"
#include "sim/SimDevice.h"
#include "sim/SimDoruVizu.h"
#include "sim/SimFiles.h"
#include "sim/SimGameState.h"
#include "sim/SimGrid.h"
#include "sim/SimGuest.h"
#include "sim/SimMissions.h"
#include "sim/SimNetwork.h"
#include "sim/SimPages.h"
#include "sim/SimPaths.h"
#include "sim/SimPlayer.h"
#include "sim/SimProduction.h"
#include "sim/SimRequests.h"
#include "sim/SimResources.h"
#include "sim/SimScene.h"
#include "sim/SimSocial.h"
#include "sim/SimSound.h"
#include "sim/SimSprites.h"
#include "sim/SimState.h"
#include "sim/SimSocial.h"
#include "sim/SimStore.h"
#include "sim/SimUI.h"
#include "sim/SimWorld.h"

using namespace starbase;

namespace sim {

namespace {
// The host owns the Game it made; the logic reaches it through game().
Game* gCurrentGame = nullptr;

// Counts the bytes that pass through it to the resource below and are not yet given back.
class CountingResource : public std::pmr::memory_resource {
public:
    explicit CountingResource(std::pmr::memory_resource* below) : below_(below) {}
    std::size_t bytes = 0;

private:
    void* do_allocate(std::size_t n, std::size_t alignment) override {
        void* p = below_->allocate(n, alignment);
        // Counted after the allocation, so one that throws leaves the count unchanged.
        bytes += n;
        return p;
    }
    void do_deallocate(void* p, std::size_t n, std::size_t alignment) override {
        below_->deallocate(p, n, alignment);
        // Stays exact because a memory resource is given back the same size that was asked of it.
        bytes -= n;
    }
    // Equal only to itself: memory taken through one counter must return through the same one, or
    // both counts would drift.
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    std::pmr::memory_resource* below_;
};
} // namespace

struct SimHost::Parts {
    // Runs before the host's own references are bound, so a service's constructor may keep h but
    // must not use the host's services through it.
    explicit Parts(SimHost& h)
        : device(h),
          gameState(h),
          developer(h),
          doruVizu(h),
          player(h),
          battle(h),
          guest(h),
          advisors(h),
          missions(h),
          requests(h),
          world(h),
          grid(h),
          paths(h),
          sprites(h),
          effects(h),
          ui(h),
          pages(h),
          localization(h),
          materials(h),
          render(h),
          debugDraw(h),
          sound(h),
          music(h),
          textures(h),
          resourceLoader(h),
          content(h),
          qvAsync(h),
          corporation(h),
          chat(h),
          store(h),
          social(h),
          files(h),
          production(h),
          scene(h) {}

    // first, so that they go last: every record made from them has gone by then. The pool keeps the
    // room of the busiest moment so far; the counts tell that room from what live records use.
    CountingResource held{std::pmr::new_delete_resource()};
    // This pool takes no lock, so records must not be made or freed on two threads at once.
    std::pmr::unsynchronized_pool_resource pool{&held};
    // Requests pass from records to pool to held to the heap. A record of 100 bytes adds 100 here,
    // while held grows only when the pool needs another block; freeing the record lowers this
    // count, but the block may stay in the pool.
    CountingResource records{&pool};
    Journal journal;
    SimState state;
    SimDevice device;
    SimGameState gameState;
    SimDeveloper developer;
    SimDoruVizu doruVizu;
    SimPlayer player;
    SimBattle battle;
    SimGuest guest;
    SimAdvisors advisors;
    SimMissions missions;
    SimRequests requests;
    SimWorld world;
    SimGrid grid;
    SimPaths paths;
    SimSprites sprites;
    SimEffects effects;
    SimUI ui;
    SimPages pages;
    SimLocalization localization;
    SimMaterials materials;
    SimRenderHelper render;
    SimDebugDraw debugDraw;
    SimSounds sound;
    SimMusic music;
    SimTextures textures;
    SimResourceLoader resourceLoader;
    SimContent content;
    SimQVAsync qvAsync;
    SimCorporation corporation;
    SimChat chat;
    SimStore store;
    SimSocial social;
    SimFiles files;
    SimProduction production;
    SimScene scene;
};

std::size_t SimHost::recordsHeldBytes() const { return parts_->held.bytes; }
std::size_t SimHost::recordsInUseBytes() const { return parts_->records.bytes; }

SimHost::SimHost(std::uint32_t seed)
    : parts_(std::make_unique<Parts>(*this)),
      records(parts_->records),
      journal(parts_->journal),
      state(parts_->state),
      device(parts_->device),
      gameState(parts_->gameState),
      developer(parts_->developer),
      doruVizu(parts_->doruVizu),
      player(parts_->player),
      battle(parts_->battle),
      guest(parts_->guest),
      advisors(parts_->advisors),
      missions(parts_->missions),
      requests(parts_->requests),
      world(parts_->world),
      grid(parts_->grid),
      paths(parts_->paths),
      sprites(parts_->sprites),
      effects(parts_->effects),
      ui(parts_->ui),
      pages(parts_->pages),
      localization(parts_->localization),
      materials(parts_->materials),
      render(parts_->render),
      debugDraw(parts_->debugDraw),
      sound(parts_->sound),
      music(parts_->music),
      textures(parts_->textures),
      resourceLoader(parts_->resourceLoader),
      content(parts_->content),
      qvAsync(parts_->qvAsync),
      corporation(parts_->corporation),
      chat(parts_->chat),
      store(parts_->store),
      social(parts_->social),
      files(parts_->files),
      production(parts_->production),
      scene(parts_->scene) {
    // The Game becomes current only after createGame returns. Until then game() still gives the
    // previous host's Game, or throws if there is none.
    game_ = exports::createGame(services(), seed);
    // Remembered so that a host made while another is alive can hand the place back when it goes.
    previous_ = gCurrentGame;
    gCurrentGame = game_.get();
}

SimHost::~SimHost() {
    // The world and then the Game go while the Game is still current: what they hold may reach it on
    // its way out.
    world.teardownWorld();
    // Waiting actions are dropped without being run, while whatever they captured can still reach
    // the Game.
    deferred_.clear();
    // The address is kept because reset() empties game_ before the comparison below.
    Game* const mine = game_.get();
    game_.reset();
    // When another host's Game is current, the pointer is left alone.
    if (gCurrentGame == mine) gCurrentGame = previous_;
}

// The pointers lead into this host's parts, so the table must not be used after the host has gone.
host::Host SimHost::services() {
    host::Host h;
    h.developer = &developer;
    h.doruVizu = &doruVizu;
    h.player = &player;
    h.battle = &battle;
    h.guest = &guest;
    h.advisors = &advisors;
    h.missions = &missions;
    h.requests = &requests;
    // The static tables and several smaller services are members of gameState rather than parts of
    // their own.
    h.building = &gameState.buildingTable;
    h.mineBoost = &gameState.mineBoostTable;
    h.garbage = &gameState.garbageTable;
    h.decoration = &gameState.decorationTable;
    h.world = &world;
    // One grid object fills four slots, so the map, camera, outline and shaker interfaces share
    // the same state.
    h.grid = &grid;
    h.camera = &grid;
    h.border = &grid;
    h.shaker = &grid;
    h.pathFinder = &paths;
    h.sprites = &sprites;
    h.effects = &effects;
    h.ui = &ui;
    h.pages = &pages;
    h.localization = &localization;
    h.material = &materials;
    h.render = &render;
    h.debugDraw = &debugDraw;
    h.device = &device;
    h.sound = &sound;
    h.music = &music;
    h.texture = &textures;
    h.resourceLoader = &resourceLoader;
    h.content = &content;
    h.qvAsync = &qvAsync;
    h.tutorial = &gameState.tutorial;
    h.units = &gameState.unitTable;
    h.achievements = &gameState.achievements;
    h.matchLogs = &gameState.matchLogs;
    h.tower = &gameState.towerTable;
    h.buildingFigures = &gameState.buildingFigures;
    h.corporation = &corporation;
    h.chat = &chat;
    h.store = &store;
    h.social = &social;
    h.files = &files;
    h.production = &production;
    h.starportTable = &gameState.starportTable;
    return h;
}

// The order matters: what is delivered first can be seen by the page in the same frame, and the
// debug pass runs after the updates.
void SimHost::frame(double dt) {
    // the shield runs down with the host's clock, and is off once it has run out
    if (state.shieldActive) {
        // Clamped at zero: with 0.3 left and a step of 0.5 the rest becomes 0, and the shield goes
        // off in this same frame.
        state.shieldRemained = std::max(0.0, state.shieldRemained - dt);
        state.shieldActive = state.shieldRemained > 0;
    }
    qvAsync.deliverDue();
    chat.deliverEchoes();
    pages.resetFrame();
    pages.update(dt);
    // Popups and toasts are guarded apart, so an exception in one does not cost the other its
    // update. Actions deferred by the popups also run before the toasts start.
    guard("PopupAnimManager.onUpdate", [dt] { PopupAnimManager::onUpdate(dt); });
    guard("Notification.onUpdate", [dt] { Notification::onUpdate(dt); });
    // an unregistered page has no screen to call gameUpdate, so the host stands in for it
    if (!pages.page() || !pages.page()->screen) pages.gameUpdate(dt);
    debugDraw.pass();
    // Last, so that objects removed during the frame remain for the steps above.
    world.flush();
}

// Called while the exception is still being handled; the text is copied into a string, as message
// may point into that exception.
void SimHost::escaped(std::string_view what, const char* message) {
    ++exceptionsCaught_;
    journal.error(std::string(what) + ": " + message);
}

void SimHost::defer(std::function<void()> action) {
    // While the queue is being drained depth_ can be 0, so the flag is tested too: a new action
    // then joins the end instead of overtaking those already waiting.
    if (depth_ == 0 && !runningDeferred_) {
        // Run under guard, so anything this action defers in turn waits until it has finished.
        guard("host", action);
        return;
    }
    deferred_.push_back(std::move(action));
}

void SimHost::runDeferred() {
    // An action that calls guard brings depth_ back to 0 and comes here again; the loop already
    // running picks up whatever was added.
    if (runningDeferred_) return;
    runningDeferred_ = true;
    // Runs until nothing is left, including actions added on the way: with A and B waiting, and A
    // deferring C, the order is A, B, C. An action that keeps deferring itself would never let
    // this end.
    while (!deferred_.empty()) {
        // Taken off the queue before it runs, so that it is not found there again by anything it
        // calls.
        auto action = std::move(deferred_.front());
        deferred_.pop_front();
        // a throwing transition (a screen's factory) must not leave the queue stuck
        catching("host", action);
    }
    runningDeferred_ = false;
}

} // namespace sim

// Throws rather than give a reference to nothing, both before the first host has made its Game and
// after the last has gone.
Game& starbase::game() {
    if (!sim::gCurrentGame) throw std::logic_error("no game: the host has not started the logic");
    return *sim::gCurrentGame;
}
