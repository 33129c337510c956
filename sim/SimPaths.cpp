/*
 * Moves simulated units along straight lines and answers whether a building can be hit from a
 * cell. A goto request on SimPath draws the next programmed search result, picks a goal and, for a
 * walk, lets walkTo fix where it stops; SimPaths::step then advances the path frame by frame and
 * calls the object back for turns, sprites and arrivals. goal is what was asked for and end is
 * where the walk stops, so they differ after a wall or a time limit. A failed search stays pending
 * and reaches the object as an arrival at the next step.
 */
#include "sim/SimPaths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/base_object.h"
#include "game/exports.h"
#include "host/GameStateTypes.h"
#include "sim/SimBattle.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimGrid.h"
#include "sim/SimHost.h"
#include "sim/SimSprites.h"
#include "sim/SimState.h"
#include "sim/SimWorld.h"

using namespace starbase;

namespace sim {

namespace {

constexpr double kNear = 1e-9;
constexpr double kSampleStep = 0.05; // cells between the points a line is tested at
constexpr double kTurn = 1e-6;       // radians
constexpr int kNoFound = 0;
constexpr int kOk = 1;
constexpr int kTimeLimit = 2;

bool samePoint(Vec2 a, Vec2 b) { return (a - b).length() <= kNear; }

// Square of cells a building covers: size 3 at corner (10, 10) spans 10 to 12 on both axes, hence
// the size - 1 in the code below.
struct Footprint {
    Vec2 corner;
    int size = 1;
};

// Empty for null, for a container of another class and for a removed one, so callers need a single
// test.
std::optional<Footprint> footprintOf(const host::ContainerPtr& building) {
    auto c = std::dynamic_pointer_cast<SimContainer>(building);
    if (!c || c->removed()) return std::nullopt;
    auto pos = c->getGamePosition();
    return Footprint{pos->getPosition(), pos->getSize()};
}

// Clamps each coordinate on its own: for size 3 at (10, 10), cell (15, 11) gives (12, 11), and a
// cell inside gives itself.
Vec2 nearestPointOf(const Footprint& f, Vec2 cell) {
    const double last = f.size - 1;
    return {std::clamp(cell.x, f.corner.x, f.corner.x + last), std::clamp(cell.y, f.corner.y, f.corner.y + last)};
}

bool inside(const Footprint& f, Vec2 cell) {
    return cell.x >= f.corner.x && cell.x <= f.corner.x + f.size - 1 && cell.y >= f.corner.y &&
           cell.y <= f.corner.y + f.size - 1;
}

const std::string& typeOf(const host::ContainerPtr& container) {
    // The function returns a reference, so the empty answer must outlive the call.
    static const std::string none;
    const auto* c = dynamic_cast<const SimContainer*>(container.get());
    return c ? c->typeName() : none;
}

} // namespace

// --- paths ---------------------------------------------------------------------------------------------

SimPath::SimPath(SimHost& h, Vec2 start, double speed_, double range_, int walker_,
                 const std::shared_ptr<SimContainer>& owner)
    : pos(start), speed(speed_), range(range_), walker(walker_), ownerType(owner ? owner->typeName() : ""), h_(h),
      owner_(owner) {}

bool SimPath::live(const char* op) {
    if (!destroyed) return true;
    h_.journal.error(std::string(op) + " on destroyed path of " + ownerType);
    return false;
}

// Stops the walk but leaves goal as it was, so isFinished turns true if the new cell is the goal.
void SimPath::setPosition(Vec2 cell) {
    if (!live("Path.setPosition")) return;
    pos = cell;
    walking = false;
    if (auto c = owner_.lock(); c && !c->removed()) c->getGamePosition()->setPosition(cell);
}

double SimPath::getAngleDegrees() { return angle * 180 / std::numbers::pi; }

// Measured against goal, not end: a walk cut short by a wall or the time limit has stopped without
// being finished. A failed search clears goal and so is not finished either.
bool SimPath::isFinished() { return !walking && goal && samePoint(pos, *goal); }

host::ContainerPtr SimPath::getObstacle() { return obstacleMet ? obstacle.lock() : nullptr; }

// Drops the last request's walk and obstacle before drawing a result. A time limit counts as a
// route here; walkTo shortens the way for it.
bool SimPath::search() {
    ++requests;
    walking = false;
    obstacleMet = false;
    obstacle.reset();
    failurePending = false;
    result = h_.paths.takeResult();
    if (result != kNoFound) return true;
    // no route: the walker stays, and hears of it as an arrival at the next step
    goal.reset();
    failurePending = true;
    return false;
}

// For a ground walker a failed search still returns true; the failure shows in getResult and in
// the arrival reported at the next step. False means a destroyed path, or a civilian walker
// without a usable building or a flight.
bool SimPath::gotoTarget(const host::ContainerPtr& building) {
    if (!live("Path.gotoTarget")) return false;
    h_.journal.call("Path.gotoTarget", {ownerType, typeOf(building)});
    if (walker == pathFinder::kCivilianWalker) {
        auto c = std::dynamic_pointer_cast<SimContainer>(building);
        if (!c || c->removed()) return false;
        flightTarget = c;
        return flyTo(c->getGamePosition()->getCenterPosition());
    }
    if (!search()) return true;
    if (h_.paths.buildingInRange(building, pos, range, shootOverWall)) {
        // Already in range: the goal is the place it stands on, so isFinished is true at once and
        // no walk starts.
        goal = pos;
        return true;
    }
    auto cell = h_.paths.nearestCellInRange(building, pos, range, shootOverWall);
    if (!cell) {
        // The search gave a route but no free cell can hit the building, so the state is made the
        // same as after a failed search.
        result = kNoFound;
        goal.reset();
        failurePending = true;
        return true;
    }
    // The building is passed along so that a wall under attack is not taken for an obstacle on the
    // way to itself.
    walkTo(*cell, building);
    return true;
}

bool SimPath::gotoPos(Vec2 cell) {
    if (!live("Path.gotoPos")) return false;
    h_.journal.call("Path.gotoPos", {ownerType, cell});
    if (walker == pathFinder::kCivilianWalker) {
        flightTarget.reset();
        return flyTo(cell);
    }
    if (!search()) return true;
    if (samePoint(pos, cell)) {
        goal = cell;
        return true;
    }
    walkTo(cell, nullptr);
    return true;
}

void SimPath::walkTo(Vec2 goalCell, const host::ContainerPtr& target) {
    goal = goalCell;
    end = goalCell;
    // With a share of 0.5, a walk from (0, 0) to (10, 0) ends at (5, 0) while goal stays (10, 0).
    if (result == kTimeLimit) end = pos + (goalCell - pos) * h_.paths.timeLimitShare;
    if (walker == pathFinder::kDefaulWalker) {
        const Vec2 line = end - pos;
        const double length = line.length();
        Vec2 last = pos;
        // The bound lies one step past the length and min pulls the last sample back onto the end:
        // a length of 0.12 is tested at 0.05, 0.10 and 0.12. A length of zero gives no sample, so
        // nothing is divided by zero.
        for (double t = kSampleStep; t < length + kSampleStep; t += kSampleStep) {
            const Vec2 p = pos + line * (std::min(t, length) / length);
            if (auto wall = h_.paths.wallAt(p, target)) {
                obstacleMet = true;
                obstacle = wall;
                // Stops at the last clear sample. If the first sample hits a wall, that is the
                // start itself and the walk ends at the next step.
                end = last;
                break;
            }
            last = p;
        }
    }
    walking = true;
    // Comes after the wall test, so the replay gets the real stopping point.
    h_.gameState.replay.walked(unitId, end);
}

void SimPath::destroy() {
    if (!live("Path.destroy")) return;
    h_.journal.call("Path.destroy", {ownerType});
    destroyed = true;
    walking = false;
}

void SimPath::reportArrival(BaseObject& object) {
    h_.guard("onDestinationReached", [&] { object.onDestinationReached(); });
}

void SimPath::step(double dt, BaseObject& object) {
    if (destroyed) return;
    // A pending report uses up the whole step. The flags are cleared before the callback, because
    // a new request made in it may set them again.
    if (failurePending || arrivalPending) {
        failurePending = arrivalPending = false;
        reportArrival(object);
        return;
    }
    bool arrived = false;
    if (walking) {
        const Vec2 way = end - pos;
        const double left = way.length();
        // At the end point there is no direction to take, so the old angle stays.
        if (left > kNear) {
            const double before = angle;
            angle = std::atan2(way.y, way.x);
            // the same line, give or take the rounding of the way left, is no turn
            if (std::abs(angle - before) > kTurn)
                h_.guard("onRotationIndexChanged", [&] { object.onRotationIndexChanged(getAngleDegrees()); });
        }
        const double move = speed * dt;
        // Landing exactly on end avoids overshoot: speed 2 and dt 0.1 move 0.2, which covers a
        // remaining 0.15. A remaining way of zero also ends here, before the division below.
        if (move >= left) {
            pos = end;
            arrived = true;
            walking = false;
        } else {
            pos = pos + way * (move / left);
        }
        if (auto c = owner_.lock(); c && !c->removed()) c->getGamePosition()->setPosition(pos);
    }
    h_.guard("updateAnimSprite", [&] { object.updateAnimSprite(dt, getAngleDegrees()); });
    // Reported last, once position and sprites are up to date. The callbacks above may have
    // destroyed the path, hence the second test.
    if (arrived && !destroyed) reportArrival(object);
}

void SimPath::arriveNow(BaseObject& object) {
    if (!walking) return;
    pos = end;
    // Cleared before the report, so a walk started inside the callback is kept.
    walking = false;
    reportArrival(object);
}

// --- unit logics -----------------------------------------------------------------------------------------

SimUnitLogic::SimUnitLogic(SimHost& h, SimPathPtr path_, std::string ownerType)
    : path(std::move(path_)), h_(h), ownerType_(std::move(ownerType)) {}

namespace {
std::string pictureOf(const host::AnimSpritePtr& sprite) {
    auto s = std::dynamic_pointer_cast<SimSprite>(sprite);
    return s ? s->picture : std::string();
}
} // namespace

void SimUnitLogic::addAnimSprite(const host::AnimSpritePtr& sprite, Vec2 offsetPx, int layer, bool isShadow) {
    h_.journal.call("addAnimSprite", {ownerType_, pictureOf(sprite), offsetPx, layer, isShadow});
    sprites.push_back({sprite, offsetPx, layer, isShadow});
}

void SimUnitLogic::removeAnimSprite(const host::AnimSpritePtr& sprite) {
    h_.journal.call("removeAnimSprite", {ownerType_, pictureOf(sprite)});
    const auto before = sprites.size();
    // Adding does not check for duplicates, so a sprite added twice loses both entries here.
    std::erase_if(sprites, [&](const Carried& c) { return c.sprite == sprite; });
    if (sprites.size() == before) h_.journal.error("removeAnimSprite: a sprite the logic does not carry");
}

void SimUnitLogic::setState(int s) {
    h_.journal.call("UnitUpdateLogic.setState", {ownerType_, s});
    // a troop that dies in the battle, not one the battle's end stops
    if (s == stateDead && state != stateDead && h_.state.status == AttackInfo::sBattle) h_.battle.unitKilled(uid);
    state = s;
}

// --- the path finder -------------------------------------------------------------------------------------

host::PathPtr SimPaths::createPath(Vec2 start, double speed, double range, int walker,
                                   const host::ContainerPtr& container) {
    auto owner = std::dynamic_pointer_cast<SimContainer>(container);
    h_.journal.call("createPath", {owner ? owner->typeName() : std::string(), start, speed, range, walker});
    return std::make_shared<SimPath>(h_, start, speed, range, walker, owner);
}

host::ContainerPtr SimPaths::pathFinder_getObjectAt(double x, double y) { return h_.grid.map_getObjectAt(Vec2(x, y)); }

// Results are used up in order, one per search; an empty queue means ok.
int SimPaths::takeResult() {
    if (nextResults.empty()) return kOk;
    const int r = nextResults.front();
    nextResults.pop_front();
    return r;
}

// Zero inside the footprint. For size 3 at (10, 10), cell (15, 11) is 3 away; a missing building
// answers with a very large distance.
double SimPaths::getDistToBuilding(const host::ContainerPtr& building, Vec2 cell) {
    auto f = footprintOf(building);
    if (!f) {
        h_.journal.error("getDistToBuilding: no building");
        return 1e9;
    }
    return (nearestPointOf(*f, cell) - cell).length();
}

host::ContainerPtr SimPaths::wallAt(Vec2 point, const host::ContainerPtr& except) {
    // Rounding picks the cell whose centre is nearest: x from 4.5 to just under 5.5 belongs to
    // cell 5.
    const Vec2 cell(std::round(point.x), std::round(point.y));
    auto c = std::dynamic_pointer_cast<SimContainer>(h_.grid.map_getObjectAt(cell));
    if (!c || c == except || c->removed() || c->typeName() != "wall") return nullptr;
    auto object = c->getScriptObj();
    if (!object || object->isKaput()) return nullptr;
    return c;
}

bool SimPaths::buildingInRange(const host::ContainerPtr& building, Vec2 cell, double range, bool shootOverWall) {
    auto f = footprintOf(building);
    if (!f) return false;
    const Vec2 aim = nearestPointOf(*f, cell);
    if ((aim - cell).length() > range + kNear) return false;
    // A wall as the target skips the line test, so other walls in front do not shield it.
    if (shootOverWall || typeOf(building) == "wall") return true;
    // a wall between the walker and the building blocks the shot
    const Vec2 line = aim - cell;
    const double length = line.length();
    for (double t = kSampleStep; t < length; t += kSampleStep)
        if (wallAt(cell + line * (t / length), building)) return false;
    return true;
}

std::optional<Vec2> SimPaths::nearestCellInRange(const host::ContainerPtr& building, Vec2 from, double range,
                                                 bool shootOverWall) {
    auto f = footprintOf(building);
    if (!f) return std::nullopt;
    // The scan box is wider than the range on all sides; buildingInRange rejects the cells that
    // are too far. Range 1.5 gives a reach of 3.
    const int reach = static_cast<int>(std::ceil(range)) + 1;
    std::optional<Vec2> best;
    double bestDistance = 0;
    for (int y = static_cast<int>(f->corner.y) - reach; y <= static_cast<int>(f->corner.y) + f->size - 1 + reach; ++y)
        for (int x = static_cast<int>(f->corner.x) - reach; x <= static_cast<int>(f->corner.x) + f->size - 1 + reach;
             ++x) {
            const Vec2 cell(x, y);
            if (inside(*f, cell) || !h_.grid.map_isEmptyCell(cell) ||
                !buildingInRange(building, cell, range, shootOverWall))
                continue;
            const double d = (cell - from).length();
            // The strict comparison keeps the first of equally near cells, the one with the lowest
            // y and then the lowest x.
            if (!best || d < bestDistance) {
                best = cell;
                bestDistance = d;
            }
        }
    return best;
}

void SimPaths::step(SimUnitLogic& logic, double dt, BaseObject& object) {
    if (logic.state == host::UnitUpdateLogic::stateDead || !logic.path) return;
    logic.path->step(dt, object);
    // After the path's step, so the carried sprites take this frame's position.
    if (logic.carriesSprites) logic.carry();
}

} // namespace sim
