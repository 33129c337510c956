#pragma once

namespace starbase {
// The lists of everything the game is made of, filled into a new Game: the per-type class table of
// the factory and the screen registry. Adding a class or a screen adds a line to its list's file.

class Game;

namespace registration {
void registerClasses(Game& game);
void registerScreens(Game& game);
} // namespace registration

} // namespace starbase
