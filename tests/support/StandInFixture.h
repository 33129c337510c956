#pragma once
// A test that registers classes of its own under type names and has the host make map objects of them
// (the stand-ins of tests/support/ObjectStandIns.h, BuildingStandIns.h and UnitStandIns.h, or a test's
// own). It names no class, so a test pays only for the stand-ins it includes.

#include <memory>
#include <string>

#include "core/BaseObjectPtr.h"
#include "core/ObjectManager.h"
#include "sim/SimWorld.h"
#include "support/SimFixture.h"

using namespace starbase;

class StandInTest : public SimTest {
protected:
    // Registers a stand-in class under a type name (with a footprint size and the building answer).
    template <class T>
    void registerStandIn(const std::string& typeName, bool isBuilding = false, int srcSize = 1) {
        ObjectManager::registerClass(typeName, ObjectManager::classRow<T>(isBuilding, srcSize));
    }

    // The logic object the host made for a type, created through the host as a map object.
    template <class T = BaseObject>
    std::shared_ptr<T> create(const std::string& typeName, Vec2 cell = {}) {
        auto c = sim.world.spawn(typeName, cell);
        return std::dynamic_pointer_cast<T>(c->getScriptObj());
    }
};
