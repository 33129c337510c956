/*
 * Writes the scene and the profile into the host's property lists, reads the profile back, and
 * turns the running work of the base into local notifications. Saving and loading a profile do
 * little here themselves: both pass the root on to the hooks that installProfileHooks fills, so
 * the hooks must be in place before the first profile is saved or read. The reminders are worked
 * out afresh from the live objects and the host's records at each call, and no state is kept
 * between calls.
 */
#include "game/saving.h"

#include <string>

#include "buildings/base_building.h"
#include "core/BaseObjectHooks.h"
#include "core/Game.h"
#include "core/ObjectManager.h"
#include "core/log.h"
#include "core/objects.h"
#include "game/exports.h"
#include "host/Device.h"
#include "host/GameState.h"
#include "host/ObjectRecord.h"
#include "host/Player.h"
#include "host/PlistElem.h"
#include "host/Production.h"
#include "host/RecordResearch.h"
#include "host/UnitTable.h"
#include "ui/pages/Profile.h"
#include "uikit/UITools.h"

namespace starbase {

namespace GameLogic {

namespace {

// Written under "version" at each save. Loading only prints the number it finds, so raising it
// converts nothing by itself.
constexpr int kProfileVersion = 1;
constexpr const char* kOk = "BUTTON_OK";
constexpr const char* kUpgradeText = "LOCAL_NOTIFICATION_UPGRADING_BUILDING";
constexpr const char* kResearchText = "LOCAL_NOTIFICATION_UPGRADING_UNIT";
constexpr const char* kTroopsText = "LOCAL_NOTIFICATION_TROOPS_HIRED";
constexpr const char* kTroopsButton = "GALAXY_MAP_BUTTON_BATTLE";
constexpr const char* kShieldText = "LOCAL_NOTIFICATION_SHIELD_EXPIRED";
constexpr const char* kShieldButton = "LOCAL_NOTIFICATION_BUTTON_ACTIVE_SHIELD";
constexpr const char* kResearchBuildings[] = {"academy", "heavy_vehicle_factory", "machine_shop"};

// The text must come in already localised, while the button comes in as a key and is looked up
// here. The delay counts from now, in the unit of the host's remaining times.
void schedule(const std::string& text, const std::string& button, double delay) {
    game().host.device->notification_scheduleLocalNotification(text, UITools::getString(button), delay, 0, true);
}

// The localised name of a type: the text of its name in upper case ("star_port": "STAR_PORT").
std::string nameOf(std::string typeName) {
    // Only the letters a to z change, whatever the locale; digits and underscores pass through.
    // The string is a copy, so the caller's type name stays as it was.
    for (char& c : typeName)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return UITools::getString(typeName);
}

bool isResearchBuilding(const std::string& type) {
    for (const char* t : kResearchBuildings)
        if (type == t) return true;
    return false;
}

} // namespace

// The entries are keyed "1", "2" and so on over the saved objects alone: of three objects whose
// second cannot be saved, the third gets "2". The "objects" dictionary is made even when it stays
// empty.
void saveScene(const host::PlistElemPtr& root) {
    if (!root) return;
    host::PlistElemPtr objects = root->addDict("objects");
    int number = 0;
    for (const auto& object : objects::getObjects())
        if (object->canSave()) object->saveToPlist(objects->addDict(std::to_string(++number)));
}

// Without a root the hook is not called at all, unlike in onLoadProfile, which passes a null root
// on.
void onSaveProfile(const host::PlistElemPtr& root) {
    if (!root) return;
    root->addInt("version", kProfileVersion);
    BaseObject::hooks().onProfileSave(root);
}

void installProfileHooks(Game& game) {
    auto& objects = game.state<BaseObjectHooks>();
    objects.onProfileSave = Profile::Save;
    objects.onProfileLoad = Profile::Load;
}

// The version only decides which line is printed. The hook gets the root in either case, null
// included.
void onLoadProfile(const host::PlistElemPtr& root) {
    auto version = root ? root->getElem("version") : nullptr;
    if (version && version->isValid()) print("onLoadProfile " + std::to_string(version->getInt()));
    else print("onLoadProfile: the profile holds no version");
    BaseObject::hooks().onProfileLoad(root);
}

// Makes one pass over the objects: a running upgrade and a running unit research each get their
// own reminder, while star ports only add to a sum that gives one reminder after the loop.
// Reminders scheduled earlier stay, and CancelLocalNotification is what drops them.
void ScheduleLocalNotification() {
    auto& h = game().host;
    double troops = 0;
    for (const auto& object : objects::getObjects()) {
        if (!object->isBuilding() || object->isProxy()) continue;
        // run as a base shuts down, over all its objects: no copy of a pointer or a type name each
        auto* building = dynamic_cast<BaseBuilding*>(object.get());
        if (!building) continue;
        const host::ObjectAPIPtr record = building->getAPI();
        const std::string& type = building->getType();
        if (building->getState() == BuildStates::bsUpgrading && building->getWorkTimeLeft() > 0)
            schedule(UITools::getFormatedString(kUpgradeText, {{"&buildingname", nameOf(type)},
                                                               {"&level", building->getLevel() + 1}}),
                     kOk, building->getWorkTimeLeft());
        // The times of all producing star ports are added up: 60 left in one and 90 in another
        // give a single reminder after 150.
        if (building->isType(ObjectManager::typeId("star_port")) && game().host.production->hasProduction(*record))
            troops += game().host.production->getProductionRemainedTime(*record);
        if (isResearchBuilding(type) && record->research().isUnitUpgrading()) {
            const int unitType = record->research().getUpgradingUnitType();
            // The text names the level after the current one, so a unit at level 2 is announced
            // with level 3.
            const int level = h.units->getUnitCurrentLevel(unitType, h.doruVizu->getDoruVizu());
            schedule(UITools::getFormatedString(kResearchText, {{"&unitname", nameOf(h.units->getUnitTypeName(unitType))},
                                                                {"&level", level + 1}}),
                     kOk, record->research().getUnitUpgradeRemainedTime());
        }
    }
    // The sum stays 0 when no star port is producing, and then there is nothing to announce.
    if (troops > 0) schedule(UITools::getString(kTroopsText), kTroopsButton, troops);
    if (h.player->isShieldActive()) schedule(UITools::getString(kShieldText), kShieldButton, h.player->getShieldRemainedTime());
}

// Cancels all the local notifications of the application, not just one kind of reminder.
void CancelLocalNotification() { game().host.device->notification_cancelAllLocalNotifications(); }

} // namespace GameLogic

} // namespace starbase
