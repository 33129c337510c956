// The drones' side of the simulated host: their update logic, which carries their sprites along the
// path, and their flights, which go straight over everything.

#include "sim/Journal.h"
#include "sim/SimGrid.h"
#include "sim/SimHost.h"
#include "sim/SimPaths.h"
#include "sim/SimSprites.h"
#include "sim/SimWorld.h"

namespace sim {

host::UnitUpdateLogicPtr SimContainer::createDronUpdateLogic(const host::PathPtr& path) {
    if (!checkLive("createDronUpdateLogic")) return nullptr;
    h_.journal.call("createDronUpdateLogic", {type_});
    auto simPath = std::dynamic_pointer_cast<SimPath>(path);
    if (path && !simPath) h_.journal.error("createDronUpdateLogic: not a path of this host");
    unit_ = std::make_shared<SimUnitLogic>(h_, simPath, type_);
    unit_->carriesSprites = true;
    return unit_;
}

// The picture stands on the path's pixel at the depth's layer plus its offset; a shadow keeps its layer.
void SimUnitLogic::carry() {
    if (!path) return;
    const Vec2 at = h_.grid.cellToPos(path->pos);
    const int depth = h_.grid.toGameLayer(at.y);
    for (const Carried& c : sprites) {
        auto* s = dynamic_cast<SimSprite*>(c.sprite.get());
        if (!s || s->destroyed) continue;
        s->setPosFromCenter(at + c.offset);
        if (!c.shadow) s->setLayer(depth + c.layer);
    }
}

bool SimPath::flyTo(Vec2 goalCell) {
    arrivalPending = false;
    if (!search()) {
        // no arrival follows a flight that never started
        failurePending = false;
        return false;
    }
    goal = goalCell;
    if ((pos - goalCell).length() <= 1e-9) {
        arrivalPending = true;
        return true;
    }
    walkTo(goalCell, nullptr);
    return true;
}

} // namespace sim
