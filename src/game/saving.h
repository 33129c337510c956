#pragma once

namespace starbase {

class Game;

// Scene and profile saving (the entries are in the export table) and the local notifications of the
// main module.

namespace GameLogic {

// The reminders shown while the application is in the background.
void ScheduleLocalNotification();
void CancelLocalNotification();

// Fills the profile's hook slots with the own-base page's profile functions for the Game's whole life:
// a profile saved or read while that page is closed (a guest visit) holds the page's part all the same.
void installProfileHooks(Game& game);

} // namespace GameLogic

} // namespace starbase
