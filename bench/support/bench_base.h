#pragma once
// The bases the benchmarks load: a list of object kinds and counts laid out on a map just large enough,
// and the stand-in building class (the building model with its art, an idle effect and a looped timer).
// A benchmark of other objects lists their kinds; a kind without a stand-in uses its real class.

#include <string>
#include <vector>

#include "sim/SimHost.h"

namespace bench {

struct ObjectKind {
    std::string type; // a building, debris or decoration type of the host's tables
    int count = 0;
    int level = 1;
};

// The stand-in building class under these building type names, replacing their own classes.
void registerStandInBuildings(const std::vector<std::string>& types);

// n stand-in buildings, spread over four types at two levels each.
std::vector<ObjectKind> standInBase(int n);

// A host whose next scene is the base of those kinds, in own mode, with the logic started.
class BenchBase {
public:
    // With realClasses, every type keeps its own class (no stand-in is registered).
    explicit BenchBase(const std::vector<ObjectKind>& kinds, bool realClasses = false);
    BenchBase(const BenchBase&) = delete;
    BenchBase& operator=(const BenchBase&) = delete;

    sim::SimHost sim;
    int objects() const { return objects_; }

    // The whole scene load, its follow-up frame included.
    void load();
    // The scene's shutdown: every map object destroyed.
    void shutdown();
    // Frames until the base is steady: every timer and effect is running.
    void settle(int frames = 3);
    // One host frame.
    void frame();
    // One frame of the logic alone: the map objects' updates (the timer driver's among them), the popup
    // stack and the toasts, called as the host calls them but without the host's own work.
    void logicFrame();

    static constexpr double kFrame = 1.0 / 60;

private:
    void collectUpdated();

    int objects_ = 0;
    std::vector<std::shared_ptr<BaseObject>> updated_; // the objects with an update logic
};

} // namespace bench
