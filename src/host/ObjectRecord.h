#pragma once
// The game-state record of one building, debris or decoration (`ObjectAPI`): the common record, and
// the parts by kind of record (RecordUpgrade.h, RecordStock.h, RecordResearch.h, RecordRemoval.h),
// which every record answers; a starport's troops and starships are the production service's
// (Production.h). Every command answers whether the host accepted it; the logic moves its own state
// only after a true answer.

#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

namespace host {

class RecordUpgrade;
class RecordStock;
class RecordResearch;
class RecordRemoval;

class ObjectAPI {
public:
    virtual ~ObjectAPI() = default;

    // identity, position, level, health
    virtual Uid getUID() = 0;
    virtual Vec2 getPosition() = 0;
    virtual int getLevel() = 0;
    virtual int getMaxLevel() = 0;
    virtual int getGarbageType() = 0;    // for debris records
    virtual int getDecorationType() = 0; // for decoration records
    virtual void setPosition(Vec2 cell) = 0;     // the record takes a new cell
    virtual void dev_setPosition(Vec2 cell) = 0; // the same in developer mode
    virtual double getHealth() = 0;
    virtual int getBuildingGroup() = 0; // a Building::Group
    // damage: afterwards getHealth answers the new health
    virtual bool makeDamage(double amount) = 0;
    // The typed views the star base's developer removals take.
    virtual ObjectAPIPtr asBuilding() = 0;
    virtual ObjectAPIPtr asGarbage() = 0;
    virtual ObjectAPIPtr asDecoration() = 0;

    // The parts of the record, each in its own header; valid as long as the record.
    virtual RecordUpgrade& upgrade() = 0;   // a building's upgrade, queue and level steps
    virtual RecordStock& stock() = 0;       // what mines make and storages hold
    virtual RecordResearch& research() = 0; // a research building's unit research
    virtual RecordRemoval& removal() = 0;   // debris' and decorations' removal
};

} // namespace host

} // namespace starbase
