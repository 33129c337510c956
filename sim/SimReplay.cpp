#include "sim/SimReplay.h"

#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimHost.h"
#include "sim/SimPaths.h"
#include "sim/SimSprites.h"
#include "sim/SimWorld.h"

namespace sim {

void SimReplay::record(Record::Kind kind, int unitId, int value) {
    log.push_back({kind, unitId, value, h_.effects.clock()});
}

void SimReplay::play(std::vector<Record> records) {
    queue_.clear();
    if (records.empty()) return;
    const double first = records.front().time;
    for (auto& r : records) {
        r.time -= first;
        queue_.push_back(r);
    }
}

void SimReplay::startListening() {
    listening_ = true;
    start_ = h_.effects.clock();
}

void SimReplay::advance() {
    if (!listening_) return;
    const double now = h_.effects.clock() - start_;
    while (!queue_.empty() && queue_.front().time <= now + 1e-9) {
        const Record r = queue_.front();
        queue_.pop_front();
        if (!deliver(r)) h_.journal.error("replay: no troop with unit id " + std::to_string(r.unitId));
    }
}

bool SimReplay::deliver(const Record& r) {
    for (const auto& c : h_.world.containers()) {
        const auto& logic = c->unitLogic();
        auto obj = c->getScriptObj();
        if (!logic || logic->uid != r.unitId || !obj) continue;
        switch (r.kind) {
        case Record::Kind::target: h_.guard("replay_setTargetByUID", [&] { obj->replay_setTargetByUID(r.value); }); break;
        case Record::Kind::attack: h_.guard("replay_attackTarget", [&] { obj->replay_attackTarget(); }); break;
        case Record::Kind::hit: h_.guard("replay_receiveDamage", [&] { obj->replay_receiveDamage(r.value); }); break;
        }
        return true;
    }
    return false;
}

} // namespace sim
