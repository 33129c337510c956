#pragma once
// The stars of a battle, read from the host's destroyed share and the registry at every call: the main
// module's rule, below the screens that show them. The export table names them too.

namespace starbase {

namespace GameLogic {

// A headquarters of the loaded base lies destroyed.
bool isHeadquartersDestroyed();
// 3 at 100 % or more; else one for 50 % or more and one for a destroyed headquarters.
int getStarsEarned();

} // namespace GameLogic

} // namespace starbase
