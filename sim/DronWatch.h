#pragma once
// What the base's work shows frame by frame, as a player sees it: a drone taking off from its pod (its
// glow going out), flying to a building, arriving and welding there, flying home and landing (the glow
// back on); and the upgrades that start, complete or are cancelled meanwhile. All of it is read from the
// host's side: the drones' paths, the sparks and glows on the map, the records.

#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "host/ObjectRecord.h"

using namespace starbase;

namespace sim {

class SimHost;
class SimContainer;
class SimSprite;

class DronWatch {
public:
    DronWatch(SimHost& host, std::ostream& out) : h_(host), out_(out) {}

    // After each frame. What a drone or record shows when first seen (the load's) gives no line, but a
    // drone on its way to a job.
    void afterFrame(int frame, double now);

    // What the watch saw, for the scene's summary.
    int takeOffs() const { return takeOffs_; }
    int landings() const { return landings_; }
    int welds() const { return welds_; }

private:
    struct Drone {
        bool parked = false;
        bool walking = false;
        int requests = 0;
        std::weak_ptr<SimContainer> pod; // the pod it parked on last
    };
    struct Work {
        bool upgrading = false;
        int level = 0;
    };
    void watchDrone(const std::shared_ptr<SimContainer>& c, const std::string& when);
    void watchSparks(const std::string& when);
    void watchWork(const std::string& when);
    // The pod on whose centre the drone stands still, if any.
    std::shared_ptr<SimContainer> podUnder(const std::shared_ptr<SimContainer>& drone) const;
    // ", its glow out" or ", its glow on": the pod's plain glow as it is shown now.
    std::string glowOf(const std::shared_ptr<SimContainer>& pod) const;

    SimHost& h_;
    std::ostream& out_;
    std::map<std::pair<double, double>, std::shared_ptr<SimContainer>> pods_; // this frame's, by centre cell
    std::map<int, Drone> drones_;     // by container
    std::map<host::Uid, Work> work_;  // by record
    std::set<const SimSprite*> sparks_; // the live sparks seen
    int takeOffs_ = 0, landings_ = 0, welds_ = 0;
};

} // namespace sim
