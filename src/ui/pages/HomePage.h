#pragma once
// The way back to the own base, for every page and popup that leaves: the own base's page stays the
// one screen that knows its class.

namespace starbase {

namespace home {

// Opens the own base's page.
void open();
// After an attack: a developer's goes back to the editor, any other to the own base.
void openAfterBattle(bool developer);
// Whether the own base's page was ever made in this run.
bool wasOpened();

} // namespace home

} // namespace starbase
