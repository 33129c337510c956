#pragma once

namespace starbase {
// Scene and profile saving (the entries are in the export table) and the local notifications of the
// main module.

namespace GameLogic {

// The reminders shown while the application is in the background.
void ScheduleLocalNotification();
void CancelLocalNotification();

} // namespace GameLogic

} // namespace starbase
