#pragma once
// A research building's record: the unit research it runs and the levels researched.

namespace starbase {

namespace host {

class RecordResearch {
public:
    virtual ~RecordResearch() = default;
    virtual bool isUnitUpgrading() = 0;
    virtual double getUnitUpgradeRemainedTime() = 0;
    virtual double getUnitUpgradePercent() = 0;
    virtual int getUpgradingUnitType() = 0; // a units::UnitType
    virtual void cancelUnitUpgrade() = 0;   // the logic does not wait for an answer
    // the research finished now for crystals: its price, whether the host allows it, the finish
    virtual int getNumCrystalsForFinishUnitUpgrade() = 0;
    virtual bool canFinishUnitUpgrade() = 0;
    virtual bool finishUnitUpgrade() = 0;
    // the level researched of a unit type
    virtual int getUnitLevel(int ut) = 0;
    // the research of a unit type's next level: whether it may start now, and the start, for which the
    // host takes the price and reports onUnitUpgradeStarted (inside the call or later)
    virtual bool canUnitUpgrade(int ut) = 0;
    virtual bool startUnitUpgrade(int ut) = 0;
};

} // namespace host

} // namespace starbase
