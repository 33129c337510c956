/*
 * Gives a sellable ornament its size and picture offset from an optional row, and sends its sale
 * through the host record, whose refusal leaves the object's state as it was.
 */
#include "decoration/base.h"

#include "buildings/base_building_parts.h"
#include "core/log.h"
#include "host/GameState.h"
#include "host/ObjectRecord.h"
#include "host/RecordRemoval.h"

namespace starbase {

using namespace base_building::parts;

namespace decoration::base {

Object::Object(host::ContainerPtr container, std::string name_, std::optional<Row> row, AtlasList atlases_)
    : RemovableObject(std::move(container), std::move(name_), std::move(atlases_)), cfg(std::move(row)) {}

void Object::postConstruct() {
    RemovableObject::postConstruct();
    // Without a row, mOff and the size stay as the base class left them.
    if (!cfg) return;
    mOff = cfg->offset;
    setSize(cfg->size);
}

void Object::setupWithAPI() { placeAtRecord(); }

bool Object::update(double dt) {
    if (mState == BuildStates::bsRemoved) {
        print("Object:update(dt) - false");
        return false;
    }
    return RemovableObject::update(dt);
}

bool Object::doRemove() {
    // The tests run in this order, so bsRemoving is set only once a record exists, allows the sale
    // and reports it done.
    if (!_api || !_api->removal().canSell() || !_api->removal().sell()) return false;
    setState(BuildStates::bsRemoving);
    return true;
}

void Object::gameAPIRemoveBuilding() {
    if (!_api) return;
    hostServices().doruVizu->getDoruVizu()->dev_decorationRemove(_api->asDecoration());
}

} // namespace decoration::base

} // namespace starbase
