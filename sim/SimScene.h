#pragma once
// The scripted scene load of the simulated host: the steps a real host walks when a page asks for a
// base, in order, with a stop between any two of them.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Host.h"

using namespace starbase;

namespace sim {

class SimHost;
class SimRecord;

class SimScene {
public:
    enum class Step : int {
        none,
        unloadAndPreload, // 1. scriptUnloadUnneededAndLoad with the base about to load
        progress,         // 2. onLoadingProgressChanged, repeated
        resourcesLoaded,  // 3. onResourcesLoaded
        objectsCreated,   // 4. each object: factory, placed, setAPI, setupWithAPI
        afterSceneLoaded, // 5. onAfterSceneLoaded
        followUp,         // 6. the next frame, whose timer tick runs the follow-up
    };

    explicit SimScene(SimHost& h) : h_(h) {}

    // Loads the base of state.scene (of state.guestScene for a guest visit), after shutting down the
    // scene loaded before, up to the step.
    void loadBase(Step until = Step::followUp, bool guest = false);
    // Runs the remaining steps up to the given one.
    void continueTo(Step until);

    // A page asked for a base (the request's journal line): the load waits until the next frame starts,
    // unless loadOnFrame is off, or until loadRequested runs it. A second request replaces the first.
    void request(std::string line, bool guest = false) {
        requested_ = std::move(line);
        requestedGuest_ = guest;
    }
    const std::optional<std::string>& requested() const { return requested_; }
    bool loadOnFrame = true;
    // Loads the requested base up to the step; nothing without a request.
    void loadRequested(Step until = Step::followUp);
    Step step() const { return done_; }
    // The scene ends: onBeforeShutdownGame, every map object destroyed, onShutdownGame.
    void shutdown();

    std::vector<double> progress{50, 100}; // the percents reported in step 2
    double frameDt = 1.0 / 30;
    std::function<void(Step)> onStep; // after each step (the program reports them)

    // The records of the base being loaded, and whether step 4 gave each a logic object.
    struct Created {
        std::shared_ptr<SimRecord> record;
        bool made = false;
        host::PlistElemPtr entry; // of a saved scene
    };
    std::vector<Created> created;

private:
    // An attack base starts the record of its battle; a replay base plays the last one recorded.
    void battleRecord();

    void run(Step s);

    SimHost& h_;
    std::optional<std::string> requested_;
    bool requestedGuest_ = false;
    Step done_ = Step::none;
    bool loaded_ = false;
};

} // namespace sim
