// The saved-scene reader: what the host refuses gives one error line; what it takes is loaded as a base
// through every class's initWithPlistElem, and that base saved again reads back as the same objects,
// types, cells and levels (walls on their big cells).

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzReader.h"
#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimPlist.h"
#include "sim/SimSaving.h"
#include "sim/SimScene.h"
#include "sim/SimState.h"

using namespace starbase;

namespace {

constexpr int kMapSide = 44;

// A wall stands on the grid of big cells: one saved between them is set down on the big cell it lies in.
std::string describe(const std::vector<sim::SavedObject>& objects) {
    std::string out;
    for (const auto& o : objects) {
        const Vec2 cell = o.type == "wall" ? Vec2(std::floor(o.cell.x / 2) * 2, std::floor(o.cell.y / 2) * 2) : o.cell;
        out += o.type + " " + cell.toString() + " " + std::to_string(o.level) + "; ";
    }
    return out;
}

// Objects that overlap a wall are refused at the host boundary; nothing else may go wrong.
bool expectedError(const std::string& line) {
    for (const char* refusal : {"initWithPlistElem: cannot establish, another wall!", "initWithPlistElem: cannot establish, another building!"})
        if (line.starts_with(refusal)) return true;
    return false;
}

} // namespace

STARBASE_FUZZ_READER(scene) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<sim::SavedObject> read;
    try {
        read = sim::readScene(bytes, kMapSide, kMapSide);
    } catch (const sim::SceneError& e) {
        fuzz::checkOneLine(e.what());
        return;
    }
    sim::SimHost host;
    for (const auto& o : read) host.state.scene.push_back({o.type, o.cell, o.level, {}, o.entry});
    host.scene.loadBase();
    host.frames(2, 0.1);
    for (const auto& c : host.scene.created) fuzz::check(c.made, "every object of the scene has its logic object");

    auto root = sim::SimPlistElem::makeDict();
    host.guard("saveScene", [&] { GameLogic::saveScene(root); });
    std::vector<sim::SavedObject> again;
    try {
        again = sim::readScene(root->toXml(), kMapSide, kMapSide);
    } catch (const sim::SceneError& e) {
        fuzz::check(false, std::string("a saved scene reads back: ") + e.what());
    }
    fuzz::check(describe(again) == describe(read),
                "a base saved again holds the same objects: " + describe(read) + "then " + describe(again));

    host.scene.shutdown();
    for (const auto& line : host.journal.errors()) fuzz::check(expectedError(line), "no host error: " + line);
}
