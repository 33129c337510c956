#pragma once
// A building record's own work: its upgrade, the builder queue, the finish for crystals and the
// developer level steps.

namespace starbase {

namespace host {

class RecordUpgrade {
public:
    virtual ~RecordUpgrade() = default;
    virtual bool isHqLevelEnoughForUpgrade() = 0;
    virtual bool canUpgrade() = 0;
    virtual bool startUpgrade() = 0;
    virtual bool isUpgrading() = 0;
    virtual bool canQueueUpgrade() = 0;
    virtual bool queueUpgrade() = 0;
    virtual bool hasQueuedUpgrade() = 0;
    virtual bool cancelUpgrade() = 0;
    virtual bool cancelQueuedUpgrade() = 0;
    virtual double getUpgradeRemainedTime() = 0; // seconds left of the running upgrade
    virtual double getUpgradeTime() = 0;         // its total seconds
    // the running upgrade finished now for crystals: its price, whether the host allows it, the finish
    virtual int getNumCrystalsForFinishUpgrade() = 0;
    virtual bool canFinishUpgrade() = 0;
    virtual bool finishUpgrade() = 0;

    // developer level steps, one level each
    virtual bool canDecreaseLevel() = 0;
    virtual void dev_incLevel() = 0;
    virtual void dev_decLevel() = 0;
    virtual void dev_finishUpgrade() = 0;
};

} // namespace host

} // namespace starbase
