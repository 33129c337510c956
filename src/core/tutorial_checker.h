#pragma once
// The first-start query the host asks.

namespace tutorial_checker {

// A new player on the own base goes to the intro page first: true when that switch was asked for.
bool isAttackTutorial();

} // namespace tutorial_checker
