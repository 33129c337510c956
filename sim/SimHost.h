#pragma once
// The simulated host: a small, deterministic, in-memory game host that implements every service of
// src/host and drives the logic's entry points. It is the test bed and the engine of the program.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>

#include "host/Host.h"

using namespace starbase;

namespace starbase { class Game; }

namespace sim {

class Journal;
struct SimState;
class SimDevice;
class SimGameState;
class SimDeveloper;
class SimDoruVizu;
class SimPlayer;
class SimBattle;
class SimGuest;
class SimAdvisors;
class SimMissions;
class SimRequests;
class SimWorld;
class SimGrid;
class SimPaths;
class SimSprites;
class SimEffects;
class SimUI;
class SimPages;
class SimLocalization;
class SimMaterials;
class SimRenderHelper;
class SimDebugDraw;
class SimSounds;
class SimMusic;
class SimTextures;
class SimResourceLoader;
class SimContent;
class SimQVAsync;
class SimCorporation;
class SimChat;
class SimStore;
class SimSocial;
class SimFiles;
class SimProduction;
class SimScene;

// Every service is reached through its own header: a file includes the ones it uses.
class SimHost {
    struct Parts;
    std::unique_ptr<Parts> parts_; // first: the services below are its members

public:
    // Makes the services and the Game, which becomes the current one until this host goes.
    explicit SimHost(std::uint32_t seed = 1);
    ~SimHost();
    SimHost(const SimHost&) = delete;
    SimHost& operator=(const SimHost&) = delete;

    // The memory of the records that come and go by the thousand (sprites, game sprites, affectors):
    // once a base has run a while, making one costs no allocation.
    std::pmr::memory_resource& records;
    // What the records' memory holds of the heap, and what of it live records use: the rest is room kept
    // from the busiest moment so far, as an allocator keeps freed blocks.
    std::size_t recordsHeldBytes() const;
    std::size_t recordsInUseBytes() const;
    Journal& journal;
    SimState& state;

    SimDevice& device;
    SimGameState& gameState; // the base's records and the static tables
    SimDeveloper& developer; // the developer screens: troop groups, base search
    SimDoruVizu& doruVizu;   // the scene service
    SimPlayer& player;
    SimBattle& battle;
    SimGuest& guest;
    SimAdvisors& advisors;
    SimMissions& missions;
    SimRequests& requests;
    SimWorld& world;
    SimGrid& grid;
    SimPaths& paths; // the path finder and the unit logics' drive
    SimSprites& sprites;
    SimEffects& effects;
    SimUI& ui;
    SimPages& pages;
    SimLocalization& localization;
    SimMaterials& materials;
    SimRenderHelper& render;
    SimDebugDraw& debugDraw; // the 2D debug pass
    SimSounds& sound;
    SimMusic& music;
    SimTextures& textures;
    SimResourceLoader& resourceLoader;
    SimContent& content;
    SimQVAsync& qvAsync;
    SimCorporation& corporation; // the own corporation's mirror and the player's id
    SimChat& chat;               // the corporation chat room
    SimStore& store;             // resource packs, store items, shields
    SimSocial& social;           // social accounts and e-mail
    SimFiles& files;             // the documents storage: level files
    SimProduction& production;   // the starports' troops and their training
    SimScene& scene; // the scripted scene load

    Game& game() { return *game_; }
    host::Host services();

    // One frame: the server's replies that are due, then the page and the popups get onUpdate (a page with a world calls gameUpdate), then the
    // popup stack and the toasts; with no page screen open the host advances the bare world itself;
    // then the 2D debug pass; removals asked for take effect at the end.
    void frame(double dt);
    void frames(int n, double dt) {
        for (int i = 0; i < n; ++i) frame(dt);
    }

    // Runs a call into the logic at the host boundary: an exception that escapes it is logged and the
    // run goes on; page switches and popup closes asked for inside it wait until it has returned.
    template <class F>
    void guard(std::string_view what, F&& fn) {
        ++depth_;
        catching(what, fn);
        --depth_;
        if (depth_ == 0) runDeferred();
    }
    bool inCallback() const { return depth_ > 0; }
    // The exceptions that escaped a call into the logic so far (each is a host error of the journal too).
    std::size_t exceptionsCaught() const { return exceptionsCaught_; }
    // Runs now outside a callback, or once the current callback has returned.
    void defer(std::function<void()> action);

private:
    template <class F>
    void catching(std::string_view what, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            escaped(what, e.what());
        } catch (...) {
            escaped(what, "unknown exception");
        }
    }
    void escaped(std::string_view what, const char* message);
    void runDeferred();

    int depth_ = 0;
    std::size_t exceptionsCaught_ = 0;
    bool runningDeferred_ = false;
    std::deque<std::function<void()>> deferred_;
    std::unique_ptr<Game, void (*)(Game*)> game_{nullptr, nullptr};
    Game* previous_ = nullptr;
};

} // namespace sim
