#pragma once
// Developer service: what only a developer's tools ask of the host.

#include <string>

namespace starbase {

namespace host {

// --- the base search ---------------------------------------------------------------------------------
// By what a developer's base search names the player.
namespace DoruVizuSearchParam {
enum Param : int { sbspGameCenter = 0, sbspEmail = 1, sbspFBId = 2, sbspPlayerName = 3 };
} // namespace DoruVizuSearchParam

class Developer {
public:
    virtual ~Developer() = default;

    // --- the base search ---------------------------------------------------------------------------------
    // Starts a search for a player's base by the kind of name given (a DoruVizuSearchParam), as typed; the
    // host answers later through onDoruVizuFound with the player id it found.
    virtual void searchDoruVizu(int kind, int param, const std::string& text) = 0;
};

} // namespace host

} // namespace starbase
