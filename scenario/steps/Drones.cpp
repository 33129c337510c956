// What the base's work shows frame by frame, as a player sees it: a drone taking off from its pod (its
// glow going out), flying to a building, arriving and welding there, flying home and landing (the glow
// back on); and the upgrades that start, complete or are cancelled meanwhile. All of it is read from the
// host's side: the drones' paths, the sparks and glows on the map, the records. A scene whose drones flew
// ends with a count of their take-offs, welds and landings.

#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "core/base_object.h"
#include "game/exports.h"
#include "host/ObjectRecord.h"
#include "scenario/Step.h"
#include "sim/SimGameState.h"
#include "sim/SimGrid.h"
#include "sim/SimHost.h"
#include "sim/SimPaths.h"
#include "sim/SimSprites.h"
#include "sim/SimWorld.h"

using namespace starbase;

namespace scenario {

namespace {

using namespace sim;

constexpr const char* kPod = "dron_pod";
constexpr const char* kPodGlow = "dron_pod_glow_normal.png";
constexpr const char* kSpark = "dron_welding_%02d.png";

const char* droneName(const std::string& type) {
    if (type == "dron") return "the drone";
    if (type == "advisor_dron") return "the advisor drone";
    return nullptr;
}

std::string placeOf(SimContainer& c) {
    auto obj = c.getScriptObj();
    return c.typeName() + " at " + cellText(obj ? obj->getPosition() : c.getGamePosition()->getPosition());
}

std::string podPlace(SimContainer& pod) { return "its pod at " + cellText(pod.getGamePosition()->getPosition()); }

class Drones final : public StepOf<Drones> {
public:
    explicit Drones(const Field&) {}

    // What a drone or record shows when first seen (the load's) gives no line, but a drone on its way to
    // a job.
    void afterFrame(Run& run) override;
    void end(Run& run) override {
        if (takeOffs_ || landings_ || welds_)
            run.out << "drones: " << counted(takeOffs_, "take-off") << ", " << counted(welds_, "weld") << ", "
                    << counted(landings_, "landing") << "\n";
    }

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
    void watchDrone(Run& run, const std::shared_ptr<SimContainer>& c, const std::string& when);
    void watchSparks(Run& run, const std::string& when);
    void watchWork(Run& run, const std::string& when);
    // The pod on whose centre the drone stands still, if any.
    std::shared_ptr<SimContainer> podUnder(const std::shared_ptr<SimContainer>& drone) const;
    // ", its glow on" or ", its glow out": the pod's plain glow as it is shown now.
    std::string glowOf(Run& run, const std::shared_ptr<SimContainer>& pod) const;

    std::map<std::pair<double, double>, std::shared_ptr<SimContainer>> pods_; // this frame's, by centre cell
    std::map<int, Drone> drones_;     // by container
    std::map<host::Uid, Work> work_;  // by record
    std::set<const SimSprite*> sparks_; // the live sparks seen
    int takeOffs_ = 0, landings_ = 0, welds_ = 0;
};

std::shared_ptr<SimContainer> Drones::podUnder(const std::shared_ptr<SimContainer>& drone) const {
    const auto& path = drone->unitLogic()->path;
    if (path->walking) return nullptr;
    // a parked drone stands on its pod's centre cell exactly
    auto it = pods_.find({path->pos.x, path->pos.y});
    return it == pods_.end() ? nullptr : it->second;
}

std::string Drones::glowOf(Run& run, const std::shared_ptr<SimContainer>& pod) const {
    // the pod's glow is the one nearest to its middle
    const Vec2 middle = run.host.grid.cellToPos(pod->getGamePosition()->getCenterPosition());
    std::shared_ptr<SimSprite> nearest;
    double best = std::numeric_limits<double>::max();
    for (const auto& glow : run.host.sprites.live(kPodGlow)) {
        const double d = (glow->center - middle).length();
        if (d < best) {
            best = d;
            nearest = glow;
        }
    }
    if (!nearest) return "";
    return nearest->visible ? ", its glow on" : ", its glow out";
}

void Drones::watchDrone(Run& run, const std::shared_ptr<SimContainer>& c, const std::string& when) {
    const char* name = droneName(c->typeName());
    const auto& path = c->unitLogic()->path;
    const auto pod = podUnder(c);
    const auto target = std::dynamic_pointer_cast<SimContainer>(path->flightTarget.lock());
    auto [it, fresh] = drones_.try_emplace(c->id());
    Drone& d = it->second;
    if (fresh) {
        // a job taken while the base loaded is under way already
        d = {pod != nullptr, path->walking, path->requests, pod};
        if (path->walking && target) run.out << when << name << " is on its way to " << placeOf(*target) << "\n";
        return;
    }
    if (d.parked && !pod) {
        ++takeOffs_;
        const auto from = d.pod.lock();
        run.out << when << name << " takes off from " << (from ? podPlace(*from) + glowOf(run, from) : "its pod") << "\n";
    }
    if (path->requests != d.requests && path->walking && target) {
        if (target->typeName() == kPod) run.out << when << name << " flies home to " << podPlace(*target) << "\n";
        else run.out << when << name << " flies to " << placeOf(*target) << "\n";
    }
    if (d.walking && !path->walking && target && target->typeName() != kPod && !target->removed())
        run.out << when << name << " arrives at " << placeOf(*target) << "\n";
    if (!d.parked && pod) {
        ++landings_;
        run.out << when << name << " lands on " << podPlace(*pod) << glowOf(run, pod) << "\n";
    }
    d.parked = pod != nullptr;
    if (pod) d.pod = pod;
    d.walking = path->walking;
    d.requests = path->requests;
}

void Drones::watchSparks(Run& run, const std::string& when) {
    std::set<const SimSprite*> live;
    for (const auto& spark : run.host.sprites.live(kSpark)) {
        live.insert(spark.get());
        if (sparks_.count(spark.get())) continue;
        // the drone that welds is the one nearest to its spark
        std::shared_ptr<SimContainer> welder;
        double best = std::numeric_limits<double>::max();
        for (const auto& c : run.host.world.containers()) {
            if (c->removed() || !droneName(c->typeName()) || !c->unitLogic() || !c->unitLogic()->path) continue;
            const double d = (run.host.grid.cellToPos(c->unitLogic()->path->pos) - spark->center).length();
            if (d < best) {
                best = d;
                welder = c;
            }
        }
        if (!welder) continue;
        ++welds_;
        run.out << when << droneName(welder->typeName()) << " welds at " << cellText(welder->unitLogic()->path->pos) << "\n";
    }
    sparks_ = std::move(live);
}

void Drones::watchWork(Run& run, const std::string& when) {
    std::map<host::Uid, Work> now;
    for (const auto& r : run.host.gameState.records()) {
        if (r->kind != SimRecord::Kind::building) continue;
        const Work w{r->upgrading, r->level};
        now[r->uid] = w;
        auto it = work_.find(r->uid);
        if (it == work_.end()) continue;
        const Work& was = it->second;
        const std::string what = r->typeName + " at " + cellText(r->cell);
        if (!was.upgrading && w.upgrading)
            run.out << when << what << " starts its upgrade to level " << w.level + 1 << " ("
                 << grouped(r->upgradeTime) << " s)\n";
        else if (was.upgrading && !w.upgrading && w.level > was.level)
            run.out << when << "the upgrade of " << what << " completes: level " << w.level << "\n";
        else if (was.upgrading && !w.upgrading)
            run.out << when << "the upgrade of " << what << " is cancelled\n";
    }
    work_ = std::move(now);
}

void Drones::afterFrame(Run& run) {
    const std::string when = run.when();
    watchWork(run, when);
    pods_.clear();
    for (const auto& c : run.host.world.containers())
        if (!c->removed() && c->typeName() == kPod) {
            const Vec2 centre = c->getGamePosition()->getCenterPosition();
            pods_[{centre.x, centre.y}] = c;
        }
    std::set<int> live;
    for (const auto& c : run.host.world.containers()) {
        if (c->removed() || !droneName(c->typeName()) || !c->unitLogic() || !c->unitLogic()->path) continue;
        live.insert(c->id());
        watchDrone(run, c, when);
    }
    std::erase_if(drones_, [&](const auto& d) { return !live.count(d.first); });
    pods_.clear();
    watchSparks(run, when);
}

} // namespace

namespace steps {
extern const StepKind drones{
    .name = "drones",
    .place = StepKind::watch,
    .read = make<Drones>,
    .sample = R"({"page": "scripts/ui/HUD", "player": {"name": "Commander"}, "resources": {"titan": 4000, "energy": 4000},
                  "capacity": {"titan": 5000, "energy": 5000},
                  "objects": [{"type": "headquarters", "cell": [20, 20], "level": 3},
                  {"type": "titan_storage", "cell": [30, 20], "level": 2, "upgradeTime": 10},
                  {"type": "dron_pod", "cell": [10, 32]}], "frames": 60, "dt": 0.25,
                  "actions": [{"frame": 6, "select": "titan_storage"},
                  {"frame": 10, "tap": "Screen.ObjectBaseUIContainer.ButtonsContainer.Wall_2.Button"},
                  {"frame": 12, "tap": "Body.ParamScaledBg.UpgradeButton"}]})",
    .reports = "the drone takes off from its pod at (10, 32), its glow out\n",
};
} // namespace steps

} // namespace scenario
