#pragma once
// The building classes as the game registers them, made the way the host makes them, with the
// stand-in drones and units of the building fixture around them.

#include <functional>
#include <memory>
#include <string>

#include "buildings/BuildingFixture.h"
#include "buildings/dron_pod.h"
#include "game/registration.h"

using namespace starbase;

namespace stand_in {

// A drone that also says which pod it was bound to.
class PodDrone : public Drone {
public:
    using Drone::Drone;
    void setHomeDronPod(const std::shared_ptr<DronPod>& pod) override {
        print(util::format("%s setHomeDronPod %s", {getType(), pod->getType()}));
        home = pod;
    }
    std::weak_ptr<DronPod> home;
};

} // namespace stand_in

class ServiceBuildingFixture : public base_buildingTest {
protected:
    void SetUp() override {
        base_buildingTest::SetUp();
        // the game's own classes, in place of the fixture's stand-ins
        registration::registerClasses(sim.game());
        base_building::rebuildConfigs();
        registerStandIn<stand_in::PodDrone>("dron");
    }

    // A building of a registered class, from a record the test may prepare.
    template <class T = BaseBuilding>
    std::shared_ptr<T> make(const std::string& typeName, Vec2 cell, const std::function<void(sim::SimRecord&)>& prepare = {}) {
        auto record = sim.gameState.addRecord(sim::SimRecord::Kind::building,
                                              sim.gameState.buildingTable.getTypeByName(typeName), cell);
        if (prepare) prepare(*record);
        if (!sim.gameState.bind(record)) return nullptr;
        return std::dynamic_pointer_cast<T>(objects::getObjectByUID(record->uid));
    }

    // The first live map object of a type (a drone makes a timer object of its own after it).
    sim::SimContainerPtr firstOf(const std::string& typeName) const {
        for (const auto& c : sim.world.containers())
            if (c->typeName() == typeName) return c;
        return nullptr;
    }

    // The line the host journals when the art of an atlas is loaded at once.
    static std::string atlasLoad(const std::string& atlas, const std::string& folder) {
        return util::format("resource_loader_addAndLoad(rtAtlas, \"%s\", \"%s\", stData)", {atlas, folder});
    }
    static constexpr const char* kCivil = "textures/builds/civil";
    static constexpr const char* kZip = "zip/textures/builds/civil";
};
