/*
 * Carries an object from placement to removal. Its state picks the buttons and decides whether
 * updates go on, while the host's record runs the removal and supplies its times. The atlases are
 * taken in postConstruct() and given back in destroy(), so these two must stay a pair.
 */
#include "buildings/removable_object.h"

#include "buildings/base_building_parts.h"
#include "core/atlas_manager.h"
#include "host/ObjectRecord.h"
#include "host/RecordRemoval.h"

namespace starbase {

using namespace base_building::parts;

RemovableObject::RemovableObject(host::ContainerPtr container, std::string name_, AtlasList atlases_)
    : BaseBuilding(std::move(container)), name(std::move(name_)), atlases(std::move(atlases_)) {}

void RemovableObject::postConstruct() {
    BaseBuilding::postConstruct();
    atlas_manager::addDepends(atlases);
    atlasesHeld = true;
}

bool RemovableObject::canDrag() { return mode() == DoruVizu::modeDeveloper; }

void RemovableObject::startMove() {
    if (canDrag()) BaseBuilding::startMove();
}

void RemovableObject::endMove() {
    if (canDrag()) BaseBuilding::endMove();
    else mMoving = false;
}

std::vector<std::string> RemovableObject::getHudButtons() {
    if (mState == BuildStates::bsRemoved) return {};
    if (mState == BuildStates::bsRemoving) return {"cancel"};
    return {removeButton()};
}

bool RemovableObject::update(double dt) {
    if (mState == BuildStates::bsRemoved) return false;
    return BaseBuilding::update(dt);
}

bool RemovableObject::doCancel() {
    // The state goes back to idle only after the host has agreed; a refused cancel leaves the
    // removal running.
    if (!_api || !_api->removal().cancelRemove()) return false;
    setState(BuildStates::bsIdle);
    return true;
}

double RemovableObject::getWorkTimeTotal() {
    return _api && _api->removal().isRemoving() ? _api->removal().getRemoveTime() : 0;
}
double RemovableObject::getWorkTimeLeft() {
    return _api && _api->removal().isRemoving() ? _api->removal().getRemoveRemainedTime() : 0;
}

void RemovableObject::onRemoveFinished() { setState(BuildStates::bsRemoved); }

void RemovableObject::placeAtRecord() {
    if (_api) setPosition(_api->getPosition());
}

void RemovableObject::initWithPlistElem(const host::PlistElemPtr& entry) {
    // The cell must be set first, because establishHere() works at the current position.
    setPosition(entryCell(entry));
    establishHere();
}

void RemovableObject::saveToPlist(const host::PlistElemPtr& entry) { savePlace(entry, name); }

void RemovableObject::destroy() {
    if (!isAlive()) return;
    // The flag ties the release to an earlier postConstruct(), so references that were never taken
    // are not given back.
    if (atlasesHeld) {
        atlasesHeld = false;
        atlas_manager::removeDepends(atlases);
    }
    BaseBuilding::destroy();
}

} // namespace starbase
