#pragma once
// A fixture for the game's own map-object classes made from host records: buildings, debris and
// decorations, with the record prepared before the host binds the object, and the game-event handler
// through which the host reports to them.

#include <functional>
#include <memory>
#include <string>

#include "core/base_object.h"
#include "core/objects.h"
#include "game/exports.h"
#include "game/gameapi_event_handler.h"
#include "sim/SimGameState.h"
#include "sim/SimWorld.h"
#include "support/SimFixture.h"

using namespace starbase;

class RecordTest : public SimTest {
protected:
    // The logic object the host binds to a new record of the type at the cell.
    template <class T = BaseObject>
    std::shared_ptr<T> make(const std::string& typeName, Vec2 cell, const std::function<void(sim::SimRecord&)>& prepare = {}) {
        const auto t = sim::SimTables::get().recordType(typeName);
        if (!t) return nullptr;
        auto record = sim.gameState.addRecord(t->kind, t->type, cell);
        if (prepare) prepare(*record);
        if (!sim.gameState.bind(record)) return nullptr;
        return std::dynamic_pointer_cast<T>(objects::getObjectByUID(record->uid));
    }

    sim::SimRecordPtr recordOf(const std::shared_ptr<BaseObject>& o) { return std::dynamic_pointer_cast<sim::SimRecord>(o->getAPI()); }
    sim::SimContainerPtr containerOf(const std::shared_ptr<BaseObject>& o) { return sim.world.find(o.get()); }

    // The handler the host asks for once.
    gameapi_event_handler::Handler& handler() {
        if (!handler_) handler_ = GameLogic::scriptCreateGameAPIEventHandler();
        return *handler_;
    }

private:
    std::shared_ptr<gameapi_event_handler::Handler> handler_;
};
