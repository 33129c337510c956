#pragma once
// Scene and profile saving and the local notifications of the main module.

#include "host/Host.h"

namespace GameLogic {

// host entries: the scene dictionary and the profile dictionary
void saveScene(const host::PlistElemPtr& root);
void onSaveProfile(const host::PlistElemPtr& root);
void onLoadProfile(const host::PlistElemPtr& root);

// The reminders shown while the application is in the background.
void ScheduleLocalNotification();
void CancelLocalNotification();

} // namespace GameLogic
