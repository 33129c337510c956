#pragma once
// The logic object of an attacking troop of any kind and of the civilian workers.

#include <optional>

#include "host/Vec2.h"
#include "units/base.h"

class BaseArmy : public BaseUnit {
public:
    using BaseUnit::BaseUnit;
    bool isEnemy() override { return true; }
    // The unit's host identifier, which getUID answers from then on.
    virtual void setUnitID(int id) { mUnitID = id; }
    std::optional<host::Uid> getUID() override { return mUnitID; }
    // Puts the unit down at the cell and starts it.
    virtual void deploy(Vec2) {}

    // While set, units and buildings follow the replay commands and ignore live damage. Cleared when
    // a new world starts loading.
    static bool& msIsReplayMode();

protected:
    std::optional<host::Uid> mUnitID;
};
