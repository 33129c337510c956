#pragma once
// The worker drones that roam the own base for show: troops of no side that fly from one random building,
// decoration or piece of debris to the next and shine a work ray on it for 3 s. The four types differ
// only in their pictures; the first one's class is theirs, and its ray is everyone's.

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "core/timed.h"
#include "units/base_army.h"

namespace starbase {

class TargetBuilding;

namespace civilians {

// The tables of worker n (0 to 3), made at first use for the memory level of that moment.
ArmyTypePtr workerTables(int n);

struct State {
    ArmyTypePtr workers[4];
};

} // namespace civilians

namespace worker_0 {

class Unit : public BaseArmy {
public:
    static constexpr const char* typeName = "civilian_0";
    explicit Unit(host::ContainerPtr container) : Unit(std::move(container), tables()) {}
    static ArmyTypePtr tables() { return civilians::workerTables(0); }

    bool isEnemy() override { return false; }
    bool isAttackAnimationCycled() override { return false; }
    // Nothing harms a worker.
    void receiveDamage(double) override {}
    // A random building, decoration or piece of debris.
    BaseObjectPtr findNewTarget() override;
    // The work: the attack pictures once, the ray, and after the attack time the next errand, whatever
    // happened meanwhile.
    void startAttackingTarget() override;
    void onStartedAttack() override;
    // The ray from the worker to the target and the light on the target, for the duration.
    void shoot(const RayTable& cfg, TargetBuilding& aim, double duration);

protected:
    Unit(host::ContainerPtr container, ArmyTypePtr type) : BaseArmy(std::move(container), std::move(type)) {}

private:
    // Reused from errand to errand: two, since an errand can start from the last one's own end, while
    // that timer is still running.
    std::array<timed::TimedPtr, 2> workTimers_;
};

} // namespace worker_0

} // namespace starbase
