#pragma once
// The removal of debris and decorations (a sale, for a decoration), what it costs and gives, and the
// landing of falling debris.

namespace starbase {

namespace host {

class RecordRemoval {
public:
    virtual ~RecordRemoval() = default;
    virtual bool canRemove() = 0; // whether a removal may start now
    virtual bool isRemoving() = 0;
    virtual double getRemoveTime() = 0;         // seconds, of the running removal
    virtual double getRemoveRemainedTime() = 0; // seconds left
    virtual bool startRemove() = 0;
    virtual bool cancelRemove() = 0;
    virtual int getNumCrystals() = 0;   // the crystals a removal gives
    virtual int getResourceCount() = 0; // debris: the removal's price, in the stock's getResourceType
    virtual bool canSell() = 0;
    virtual bool sell() = 0;
    // falling debris: whether its landing was shown, its picture variant and its decal (1-based)
    virtual bool hasFallen() = 0;
    virtual void setFallen() = 0;
    virtual int getSprite() = 0;
    virtual int getDecal() = 0;
};

} // namespace host

} // namespace starbase
