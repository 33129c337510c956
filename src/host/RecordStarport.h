#pragma once
// A starport's record: its starships' upgrades. Its troops and their production are the host's
// production service (Production.h).

namespace starbase {

namespace host {

class RecordStarport {
public:
    virtual ~RecordStarport() = default;
    // starships
    virtual bool isAnyShipUpgrading() = 0;
    virtual double getAnyShipUpgradeRemainedTime() = 0;
    virtual double getAnyShipUpgradePercent() = 0;
    virtual int getUpgradingShipIndex() = 0;
    virtual double getShipUpgradeTime(int shipIndex) = 0;
    virtual bool cancelShipUpgrade(int shipIndex) = 0;
    virtual int getShipLevel(int shipIndex) = 0; // 0 for a starship not built yet
    virtual int getNumCrystalsForFinishShipUpgrade(int shipIndex) = 0;
    virtual bool canFinishShipUpgrade(int shipIndex) = 0;
    virtual bool finishShipUpgrade(int shipIndex) = 0;
    virtual int getNumShips() = 0; // the starships it owns
};

} // namespace host

} // namespace starbase
