#pragma once
// The resource side of a record: what a mine makes and holds, a storage's share of the base's stock,
// the mine's boost, and what an attacker can still take.

namespace starbase {

namespace host {

class RecordStock {
public:
    virtual ~RecordStock() = default;
    // mines: what they make and hold; collectResources moves what they hold into the base, whose stock
    // and getCollected are up to date when it returns
    virtual int getResourceType() = 0; // a resources::Type (for debris, that of its removal's price)
    virtual double getCollected() = 0;
    virtual double getCapacity() = 0; // the mine's, or the storage's own
    virtual double getActualRPH() = 0; // what the mine makes an hour now, as the host settles it
    virtual void collectResources() = 0;
    // storages: their own share of the base's stock
    virtual bool canStoreResource(int rt) = 0;
    virtual double getResource(int rt) = 0;
    virtual double getFreeSpace(int rt) = 0;
    virtual void addResource(int rt, double amount) = 0;
    // mines: the production boost, and one bought now
    virtual bool isBoostAvailable() = 0;
    virtual bool isBoosting() = 0;
    virtual double getBoostTimeRemained() = 0; // seconds
    virtual bool canBoost() = 0;
    virtual bool boost() = 0;
    // what an attacker can still take of a resource
    virtual double getResourceAvailableForLoot(int rt) = 0;
};

} // namespace host

} // namespace starbase
