/*
 * Turns the host's state into events by comparing a frame with the one before. In afterFrame the
 * records' upgrades come first, then the pods are indexed by their centre cell, then the drones
 * are watched against that index, and the welding sparks come last. The maps of drones and records
 * and the set of sparks carry over to the next frame, while the pod index serves a single frame. A
 * drone or record seen for the first time sets its starting point and is compared from the next
 * frame on.
 */
#include "sim/DronWatch.h"

#include <limits>

#include "game/exports.h"
#include "sim/ScenarioPage.h"
#include "sim/SimGameState.h"
#include "sim/SimGrid.h"
#include "sim/SimHost.h"
#include "sim/SimPaths.h"
#include "sim/SimSprites.h"
#include "sim/SimWorld.h"

using namespace starbase;

namespace sim {

namespace {

constexpr const char* kPod = "dron_pod";
constexpr const char* kPodGlow = "dron_pod_glow_normal.png";
// Handed to the sprite lookup as the pattern itself; no number is filled in here.
constexpr const char* kSpark = "dron_welding_%02d.png";

// Serves as the test for a drone too: null means that the container is something else.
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

} // namespace

std::shared_ptr<SimContainer> DronWatch::podUnder(const std::shared_ptr<SimContainer>& drone) const {
    const auto& path = drone->unitLogic()->path;
    // Without this a drone crossing a pod's centre in flight would count as landed.
    if (path->walking) return nullptr;
    // a parked drone stands on its pod's centre cell exactly
    auto it = pods_.find({path->pos.x, path->pos.y});
    return it == pods_.end() ? nullptr : it->second;
}

std::string DronWatch::glowOf(const std::shared_ptr<SimContainer>& pod) const {
    // the pod's glow is the one nearest to its middle
    const Vec2 middle = h_.grid.cellToPos(pod->getGamePosition()->getCenterPosition());
    std::shared_ptr<SimSprite> nearest;
    double best = std::numeric_limits<double>::max();
    for (const auto& glow : h_.sprites.live(kPodGlow)) {
        const double d = (glow->center - middle).length();
        if (d < best) {
            best = d;
            nearest = glow;
        }
    }
    // With no glow on the map the text is empty, and the line simply ends after the pod's place.
    if (!nearest) return "";
    return nearest->visible ? ", its glow on" : ", its glow out";
}

void DronWatch::watchDrone(const std::shared_ptr<SimContainer>& c, const std::string& when) {
    const char* name = droneName(c->typeName());
    // Used without a null check, because afterFrame passes on only containers that have a unit
    // logic and a path.
    const auto& path = c->unitLogic()->path;
    const auto pod = podUnder(c);
    const auto target = std::dynamic_pointer_cast<SimContainer>(path->flightTarget.lock());
    auto [it, fresh] = drones_.try_emplace(c->id());
    Drone& d = it->second;
    if (fresh) {
        // a job taken while the base loaded is under way already
        d = {pod != nullptr, path->walking, path->requests, pod};
        if (path->walking && target) out_ << when << name << " is on its way to " << placeOf(*target) << "\n";
        return;
    }
    // Until the end of the method d still holds the last frame's state. The tests run in the order
    // of a flight, so a take-off and the new course in one frame read in that order.
    if (d.parked && !pod) {
        ++takeOffs_;
        // Nothing is under the drone any more, so the pod comes from memory; it may itself be
        // gone, and then no place is given.
        const auto from = d.pod.lock();
        out_ << when << name << " takes off from " << (from ? podPlace(*from) + glowOf(from) : "its pod") << "\n";
    }
    // A changed request count shows a new course even when the drone was already flying, as when
    // it is sent elsewhere on the way.
    if (path->requests != d.requests && path->walking && target) {
        if (target->typeName() == kPod) out_ << when << name << " flies home to " << podPlace(*target) << "\n";
        else out_ << when << name << " flies to " << placeOf(*target) << "\n";
    }
    // Reaching a pod is left out here, since the landing below reports it.
    if (d.walking && !path->walking && target && target->typeName() != kPod && !target->removed())
        out_ << when << name << " arrives at " << placeOf(*target) << "\n";
    if (!d.parked && pod) {
        ++landings_;
        out_ << when << name << " lands on " << podPlace(*pod) << glowOf(pod) << "\n";
    }
    d.parked = pod != nullptr;
    // Kept through the flight, so that the next take-off can name its pod.
    if (pod) d.pod = pod;
    d.walking = path->walking;
    d.requests = path->requests;
}

void DronWatch::watchSparks(const std::string& when) {
    std::set<const SimSprite*> live;
    for (const auto& spark : h_.sprites.live(kSpark)) {
        // Entered before the welder is looked for, so a spark with no drone around is not tried
        // again next frame.
        live.insert(spark.get());
        if (sparks_.count(spark.get())) continue;
        // the drone that welds is the one nearest to its spark
        std::shared_ptr<SimContainer> welder;
        double best = std::numeric_limits<double>::max();
        for (const auto& c : h_.world.containers()) {
            if (c->removed() || !droneName(c->typeName()) || !c->unitLogic() || !c->unitLogic()->path) continue;
            const double d = (h_.grid.cellToPos(c->unitLogic()->path->pos) - spark->center).length();
            if (d < best) {
                best = d;
                welder = c;
            }
        }
        if (!welder) continue;
        ++welds_;
        out_ << when << droneName(welder->typeName()) << " welds at " << cellText(welder->unitLogic()->path->pos) << "\n";
    }
    // Sparks that ended drop out with the old set, and it doesn't grow over a long run.
    sparks_ = std::move(live);
}

void DronWatch::watchWork(const std::string& when) {
    std::map<host::Uid, Work> now;
    for (const auto& r : h_.gameState.records()) {
        if (r->kind != SimRecord::Kind::building) continue;
        const Work w{r->upgrading, r->level};
        now[r->uid] = w;
        auto it = work_.find(r->uid);
        // A record without an earlier state has nothing to compare with; it is just stored.
        if (it == work_.end()) continue;
        const Work& was = it->second;
        const std::string what = r->typeName + " at " + cellText(r->cell);
        // From level 3, a start announces level 4. When the upgrade ends, level 4 means it
        // completed, and still level 3 means it was cancelled.
        if (!was.upgrading && w.upgrading)
            out_ << when << what << " starts its upgrade to level " << w.level + 1 << " ("
                 << numberToString(r->upgradeTime) << " s)\n";
        else if (was.upgrading && !w.upgrading && w.level > was.level)
            out_ << when << "the upgrade of " << what << " completes: level " << w.level << "\n";
        else if (was.upgrading && !w.upgrading)
            out_ << when << "the upgrade of " << what << " is cancelled\n";
    }
    work_ = std::move(now);
}

void DronWatch::afterFrame(int frame, double now) {
    const std::string when = "frame " + std::to_string(frame) + " (" + numberToString(now) + " s): ";
    watchWork(when);
    pods_.clear();
    for (const auto& c : h_.world.containers())
        if (!c->removed() && c->typeName() == kPod) {
            const Vec2 centre = c->getGamePosition()->getCenterPosition();
            pods_[{centre.x, centre.y}] = c;
        }
    std::set<int> live;
    for (const auto& c : h_.world.containers()) {
        if (c->removed() || !droneName(c->typeName()) || !c->unitLogic() || !c->unitLogic()->path) continue;
        live.insert(c->id());
        watchDrone(c, when);
    }
    // A drone that is gone is forgotten; if its id shows up again it counts as first seen.
    std::erase_if(drones_, [&](const auto& d) { return !live.count(d.first); });
    // The index shares ownership of the pods, so emptying it keeps the watch from holding them
    // alive between frames.
    pods_.clear();
    watchSparks(when);
}

} // namespace sim
