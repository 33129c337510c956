#pragma once
// The builder drone of a drone pod, and the advisor drone: the visible side of building work. A drone
// parks on its pod, takes the jobs that buildings offer, welds at the middles of the building's sides
// while work time is left and flies home; in own mode it pays idle visits between jobs.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/anims.h"
#include "host/PathFinder.h"
#include "host/Vec2.h"
#include "units/base.h"

namespace starbase {

class BaseBuilding;
class DronPod;
class LevelAnimCfg;
namespace dron {
struct Art;
} // namespace dron

namespace DronStates {
enum State : int { dsIdle = 0, dsFlyingToTarget = 1, dsRepairing = 2, dsParking = 3, dsTakeoff = 4 };
} // namespace DronStates

class Dron : public BaseUnit {
public:
    static constexpr const char* typeName = "dron";
    static constexpr double flyHeight = 60; // map pixels

    using BaseUnit::BaseUnit;
    // A drone joins drons when constructed and leaves it when destroyed.
    void postConstruct() override;
    void destroy() override;
    // Flies back to its home pod, when it has one.
    virtual void goToHome();
    // A building in a work state asks for the drone: true when the drone takes the job.
    virtual bool requestToWork(const std::shared_ptr<BaseBuilding>& building);
    // The building's work ended: a drone working on it (or visiting it) flies home.
    virtual void cancelRequestToWork(const std::shared_ptr<BaseBuilding>& building);
    // The building was set down at a new place (or the drone's pod at its first place).
    virtual void buildEstablished(const std::shared_ptr<BaseBuilding>& building);
    // Binds the drone to its home pod, on whose centre it parks.
    virtual void setHomeDronPod(const std::shared_ptr<DronPod>& pod);

    void onDestinationReached(bool arrivalAtOnce = false) override;
    void onRotationIndexChanged(double angleDegrees) override;
    bool update(double) override { return true; }
    int getPathfinderType() override { return pathFinder::kCivilianWalker; }
    bool isParked() const { return parked; }
    int getDronState() const { return dronState; }
    // The drone's own facing: eight sectors of 45 degrees, the first centred on 90 degrees, shifted by one
    // degree; index n shows the n-th mask.
    static int getRotationIndex(double angleDegrees);

    // Every live drone; no order.
    static std::vector<std::shared_ptr<Dron>> drons();

protected:
    // Takes off from the pod first when parked there; then flies to the target's container.
    virtual void startMovingToTarget();
    bool isAvailableToWork();
    void setPargedState(bool on);
    // A flight to a cell; false when the host cannot start it.
    bool startMovingToPos(Vec2 cell);
    void goToNextPepairPos();
    void workNow();
    void removeWorkFx();
    void parkingNow();
    void mayBeCheckNextBuild();
    void onRotationIndexChangedWithDir(int direction);
    // The job ends: home to the pod, or hovering where it is without one.
    void endJob();
    std::shared_ptr<DronPod> pod() const { return homeDronPod.lock(); }
    bool targetIsPod() const;
    // A timer owned by the drone, so that dropping its timers drops it.
    void after(double delay, void (*step)(Dron&));
    void dropTimers();
    void removeGameSprite(host::GameSpritePtr& gs);
    void startHover();

    std::weak_ptr<DronPod> homeDronPod;
    int dronState = DronStates::dsIdle;
    bool targetRequested = false;
    bool parked = false;
    bool sitAtHome = false;
    bool houseNotEstablished = true;
    int dir = 1;
    host::UnitUpdateLogicPtr unitUpdateLogic;
    anims::AnimationCfg* curAnimCfg = nullptr;
    host::AnimSpritePtr body;   // the drone's picture
    host::AnimSpritePtr shadow;
    host::GameSpritePtr floatGameSprite;   // the hover, glides and sway of the picture
    host::GameSpritePtr shadowGameSprite;  // the sway and glides of the shadow
    host::GameSpritePtr weldingGameSprite; // the spark

private:
    friend struct DronListAccess;
    std::shared_ptr<dron::Art> art_;
    std::size_t dronSlot_ = ~std::size_t{0}; // its entry in the drone list, which it leaves in one step
};

// The hired builder advisor's drone: a drone without a pod, which flies only while it has a target.
class AdvisorDron : public Dron {
public:
    static constexpr const char* typeName = "advisor_dron";
    using Dron::Dron;

protected:
    void startMovingToTarget() override;
};

namespace dron {

// The drones' animations, made at first use for the memory level of that moment.
struct Art {
    std::shared_ptr<LevelAnimCfg> Walk, WalkShadow; // the round shadow in the shadow slot at low memory
    std::shared_ptr<anims::AnimationCfg> WeldingCfg;
};

struct State {
    std::shared_ptr<Art> art;
};

} // namespace dron

} // namespace starbase
