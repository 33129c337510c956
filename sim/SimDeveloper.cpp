#include "sim/SimDeveloper.h"

#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimHost.h"

using namespace starbase;

namespace sim {

// --- the base search ---------------------------------------------------------------------------------

void SimDeveloper::searchDoruVizu(int kind, int param, const std::string& text) {
    h_.journal.call("searchDoruVizu", {kind, param, text});
    searches.push_back({kind, param, text});
}

void SimDeveloper::answerSearch(const std::string& playerId, int second) {
    h_.guard("onDoruVizuFound", [&] { editor::onDoruVizuFound(playerId, second); });
}

} // namespace sim
