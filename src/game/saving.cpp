#include "game/saving.h"

#include "core/Game.h"
#include "game/exports.h"
#include "host/Device.h"

namespace GameLogic {

// The dictionaries and the reminders are written by the saving rules, which are not in yet: the
// entries take the host's node and write nothing.
void saveScene(const host::PlistElemPtr&) {}
void onSaveProfile(const host::PlistElemPtr&) {}
void onLoadProfile(const host::PlistElemPtr&) {}
void ScheduleLocalNotification() {}

void CancelLocalNotification() { game().host.device->notification_cancelAllLocalNotifications(); }

} // namespace GameLogic
