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
};

} // namespace host

} // namespace starbase
