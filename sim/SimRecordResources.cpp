// The resources of the simulated base: what mines make and hold, and how the base's stock lies in its
// storages. The stock is one number per resource (the state's); each storage holds the share of it that
// its capacity gives, so a take fills every storage of the resource alike.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimState.h"

namespace sim {

namespace {

// Null stands for a record with no figures in the tables: one that is not a building, or whose
// type lies outside them. Callers test for it and fall back to 0.
const SimTables::BuildingRow* rowOf(const SimRecord& r) {
    const auto& rows = SimTables::get().buildings;
    if (r.kind != SimRecord::Kind::building || r.type < 0 || r.type >= static_cast<int>(rows.size())) return nullptr;
    return &rows[static_cast<std::size_t>(r.type)];
}

// Guards every index into the state's three stocks, because a record's resourceType can be
// negative and callers pass any number.
bool isResource(int rt) { return rt >= 0 && rt < 3; }

long long& stockOf(SimHost& h, int rt) { return h.state.resources[rt]; }

} // namespace

// Level 1 reads the first entry. Levels below 1 read it too, and levels past the end read the
// last, so {500, 1000} gives 500 at level 0 and 1000 at level 5.
double SimTables::atLevel(const std::vector<double>& byLevel, int level) {
    if (byLevel.empty()) return 0;
    const auto i = static_cast<std::size_t>(std::max(1, level) - 1);
    return byLevel[std::min(i, byLevel.size() - 1)];
}

// --- records ---------------------------------------------------------------------------------------

double SimRecord::getCollected() { return std::floor(collected); }

// A capacity set on the record itself wins over the table's figure for its type and level.
double SimRecord::getCapacity() {
    if (const auto& own = capacity.get()) return *own;
    const auto* row = rowOf(*this);
    return row ? SimTables::atLevel(row->capacity, level) : 0;
}

// The record's own rate wins over the table's, and the boost factor multiplies whichever was
// taken.
double SimRecord::getActualRPH() {
    const auto* row = rowOf(*this);
    const double rate = perHour ? *perHour : row ? SimTables::atLevel(row->perHour, level) : 0;
    return rate * boostFactor;
}

// The boost runs down before the early returns, so its time passes during an upgrade too, while
// the mine makes nothing.
void SimRecord::produce(double dt) {
    boostRemained = std::max(0.0, boostRemained - dt);
    if (resourceType < 0 || upgrading) return;
    const double rate = getActualRPH();
    if (rate <= 0) return;
    // The limit is the larger of the capacity and what is already held, so a mine above its
    // capacity stops making but loses nothing: 1200 held with a capacity of 1000 stays 1200. The
    // rate is per hour and dt in seconds, hence 3600.
    collected = std::min(std::max(collected, getCapacity()), collected + rate * dt / 3600);
}

void SimRecord::collectResources() {
    h_.journal.call("collectResources", {uid});
    if (refuses.count("collectResources") || hollow.count("collectResources") || !isResource(resourceType)) return;
    // what the storages have room for moves; the rest stays in the mine
    long long& stock = stockOf(h_, resourceType);
    // A stock above the capacity counts as no room, not as a negative amount that would flow back
    // into the mine.
    const double room = std::max(0.0, h_.gameState.resourceCapacity(resourceType) - static_cast<double>(stock));
    // Only whole units move, and the room may be fractional, so the minimum is floored again. With
    // 120.7 held and room for 50.5, 50 move and 70.7 stay.
    const double amount = std::floor(std::min(getCollected(), room));
    if (amount <= 0) return;
    stock += static_cast<long long>(amount);
    collected -= amount;
}

// With 900 in stock and storages of 1000 and 2000, the first holds 300 and the second 600. A total
// of 0 returns early, before the division.
double SimRecord::getResource(int rt) {
    if (!canStoreResource(rt) || !isResource(rt)) return 0;
    const double total = h_.gameState.resourceCapacity(rt);
    if (total <= 0) return 0;
    // multiplied first, so a share that is a whole number comes out whole
    return static_cast<double>(stockOf(h_, rt)) * getCapacity() / total;
}

double SimRecord::getFreeSpace(int rt) {
    if (!canStoreResource(rt)) return 0;
    return std::max(0.0, getCapacity() - getResource(rt));
}

// The amount goes to the common stock, so every storage of the resource shows its part of it; this
// record only decides whether the resource is accepted. A negative amount takes. The finite check
// comes first because the clamp would let NaN through, and the clamp keeps llround within its
// range.
void SimRecord::addResource(int rt, double amount) {
    h_.journal.call("ObjectAPI.addResource", {uid, rt, amount});
    if (!canStoreResource(rt) || !isResource(rt) || !std::isfinite(amount)) return;
    stockOf(h_, rt) += std::llround(std::clamp(amount, -1e15, 1e15));
}

// --- the base --------------------------------------------------------------------------------------

std::uint64_t& recordsGeneration() {
    static std::uint64_t generation = 1;
    return generation;
}

// The sum for each of the three resources is kept until the generation changes; another number is
// summed anew on each call and has no fallback figure.
double SimGameState::resourceCapacity(int rt) const {
    settleRemovals();
    // only the records of the types that store
    const auto sumOf = [this](int r, CapacitySum& sum) {
        const auto& rows = SimTables::get().buildings;
        for (std::size_t type = 0; type < rows.size(); ++type) {
            if (rows[type].stores.empty()) continue;
            auto it = byKindType_.find({SimRecord::Kind::building, static_cast<int>(type)});
            if (it == byKindType_.end()) continue;
            for (const auto& record : it->second)
                if (record->canStoreResource(r)) {
                    // Kept apart from the total, so that storages with a capacity of 0 give 0 and
                    // only a base without any storage falls back to the state's figure.
                    sum.stored = true;
                    sum.total += record->getCapacity();
                }
        }
    };
    if (!isResource(rt)) {
        CapacitySum other;
        sumOf(rt, other);
        return other.total;
    }
    CapacitySum& sum = capacitySums_[rt];
    if (sum.generation != recordsGeneration()) {
        // Reset before summing, because sumOf adds to what is there.
        sum = {recordsGeneration(), 0, false};
        sumOf(rt, sum);
    }
    return sum.stored ? sum.total : static_cast<double>(h_.state.resourceCapacity[rt]);
}

void SimGameState::produce(double dt) {
    settleRemovals();
    for (const auto& r : mines_) r->produce(dt);
}

// --- the static figures --------------------------------------------------------------------------------

double SimBuildingFigures::figure(const char* what, int bt, std::vector<double> SimBuildingRow::*column, int level) {
    const auto* row = h_.gameState.buildingTable.row(bt);
    if (!row || (row->*column).empty()) {
        h_.journal.error(std::string(what) + ": no figures for building type " + std::to_string(bt));
        return 0;
    }
    return SimTables::atLevel(row->*column, level);
}

double SimBuildingFigures::getInfo_RPH(int bt, int level) {
    return figure("BaseMine.getInfo_RPH", bt, &SimBuildingRow::perHour, level);
}
double SimBuildingFigures::getInfo_capacity(int bt, int level) {
    return figure("BaseStorage.getInfo_capacity", bt, &SimBuildingRow::capacity, level);
}
double SimBuildingFigures::getInfo_productionSpeedCoef(int level) {
    return figure("CommandCenter.getInfo_productionSpeedCoef", Building::btCommandCenter,
                  &SimBuildingRow::productionSpeed, level);
}
double SimBuildingFigures::getInfo_reinforcementCapacity(int level) {
    return figure("CorporateHQ.getInfo_reinforcementCapacity", Building::btCorporateHQ,
                  &SimBuildingRow::reinforcementCapacity, level);
}

} // namespace sim
