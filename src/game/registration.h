#pragma once

namespace starbase {
// The lists of everything the game is made of, filled into a new Game: the per-type class table of
// the factory, the screen registry, and the main module's steps that lower layers call. Adding a class
// or a screen adds a line to its list's file.

class Game;

namespace registration {
void registerClasses(Game& game);
void registerScreens(Game& game);
void registerCalls(Game& game);
} // namespace registration

} // namespace starbase
