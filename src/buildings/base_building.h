#pragma once
// The logic object of every object placed on a star base: buildings, towers, mines, storages, walls,
// debris and decorations.

#include "core/base_object.h"

class BaseBuilding : public BaseObject {
public:
    using BaseObject::BaseObject;
    bool isBuilding() override { return true; }
    bool canSave() override { return true; }
    // Damage by units and by the host; in a replay by percent of the maximum health.
    virtual void receiveDamage(double) {}
    virtual void replay_receiveDamage(double) {}
    // The end of a battle stops the building.
    virtual void pause() {}
    virtual bool isStorage() { return false; }
    virtual bool isMine() { return false; }
};

using BaseBuildingPtr = std::shared_ptr<BaseBuilding>;
