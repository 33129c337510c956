#pragma once
// The own base with its starports, research buildings and the hire troops screen opened as the troops
// button opens it; the screen read from the host's element tree.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "buildings/base_building.h"
#include "core/Game.h"
#include "host/GameStateTypes.h"
#include "host/GameTables.h"
#include "sim/SimGameState.h"
#include "sim/SimPages.h"
#include "sim/SimProduction.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"
#include "ui/objects/OverlayFixture.h"
#include "ui/troops/PopupHireTroops.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/Screen.h"

using namespace starbase;

class HireTroopsTest : public OverlayTest {
protected:
    // Seconds per frame: 20 frames make one second, and the 6 frames run after opening or closing
    // make 0.3 s.
    static constexpr double kStep = 0.05;

    void SetUp() override {
        OverlayTest::SetUp();
        for (auto [key, text] : {std::pair{"HIRE_TROOPS_SUBHEADER_2", "Room:"}, {"TIME_LEFT", "Left:"},
                                 {"STARPORT_1", "Port 1"}, {"STARPORT_2", "Port 2"}, {"STARPORT_3", "Port 3"},
                                 {"STARPORT_4", "Port 4"}, {"STARPORT_5", "Port 5"}, {"PRODUCTION_HOLD", "On hold"},
                                 {"PRODUCTION_UNIT_HOLD", "hold"}, {"PRODUCTION_WAITING_STARPORT", "Waits for &starportname"},
                                 {"NOT_BUILD_RESEARCHER", "Build the &buildname"},
                                 {"NOT_RESEARCH", "&buildname level &level"}, {"UPGRADE_ANY_STARSHIP", "Ship in works"},
                                 {"NOT_ENOUGH_ROOM_IN_STARPORT", "No room"}, {"ACADEMY", "Academy"},
                                 {"MACHINE_SHOP", "Machine shop"}, {"HEAVY_VEHICLE_FACTORY", "Heavy factory"}})
            say(key, text);
        openAndShow();
        // Plenty of everything, so that no unit is refused for its price unless a test lowers a
        // stock itself.
        sim.state.resources[resources::rtTitan] = 1000000;
        sim.state.resources[resources::rtEnergy] = 1000000;
        sim.state.resources[resources::rtAntimatter] = 1000000;
        sim.state.crystals = 1000;
    }

    // Side by side, in rows.
    Vec2 nextCell() {
        // Five cells to a row, 8 apart: the eighth building has n = 7 and lands at {6 + 8 * 2, 6 +
        // 8 * 1} = {22, 14}.
        const int n = placed_++;
        return {6.0 + 8 * (n % 5), 6.0 + 8 * (n / 5)};
    }
    // Returns the live record, so a test can go on changing the starport after it is built; null
    // when it could not be placed. Housed troops take up room from the start.
    sim::SimRecordPtr starport(int capacity = 50, int housed = 0) {
        auto port = build("star_port", nextCell(), [&](sim::SimRecord& r) {
            r.troopCapacity = capacity;
            r.troopsHoused = housed;
        });
        return port ? recordOf(port) : nullptr;
    }
    sim::SimRecordPtr building(const std::string& type, int level = 5) {
        auto b = build(type, nextCell(), {}, level);
        return b ? recordOf(b) : nullptr;
    }
    // Every research building, high enough for every unit.
    void researchers(int level = 9) {
        // A failed ASSERT leaves this helper but not the test that called it, so the test would
        // run on with buildings missing.
        for (const char* type : {"academy", "machine_shop", "heavy_vehicle_factory"}) ASSERT_TRUE(building(type, level));
    }
    // The order of the calls is the order of the groups. Units of the same type queued in a row
    // merge into the newest group, so tests alternate types to get separate ones.
    void queue(const sim::SimRecordPtr& port, int ut, int n) {
        ASSERT_TRUE(sim.production.addUnitToProduction(*port, ut, n)) << "unit type " << ut;
    }

    // Opened as the troops button opens it, over the selected object; the slide-in ends.
    sim::SimElementPtr open(const sim::SimRecordPtr& selected = nullptr) {
        // The selection has to be made before the popup opens, because the screen picks its first
        // tab from it; without an argument the selection is null.
        select(selected ? objects::getObjectByUID(selected->uid) : nullptr);
        sim.pages.showPopupFromScript(PopupHireTroops::id, 15000);
        sim.frames(6, kStep);
        return root();
    }
    // Null once the popup has left the host's stack, which is how tests check that it closed.
    sim::SimElementPtr root() const {
        for (const auto& p : sim.pages.popups())
            if (p.id == PopupHireTroops::id) return sim::asSim(p.root);
        return nullptr;
    }
    std::shared_ptr<PopupHireTroops> screen() {
        return sim.game().state<ScreenRegistry>().find<PopupHireTroops>(PopupHireTroops::id);
    }
    sim::SimElementPtr at(const std::string& path) const {
        auto r = root();
        return r ? sim::asSim(r->getChildByPath(path)) : nullptr;
    }
    std::string textAt(const std::string& path) const {
        auto e = at(path);
        return e && e->textPart ? e->textPart->text : "<none>";
    }
    bool shown(const std::string& path) const {
        auto e = at(path);
        return e && e->shownOnScreen();
    }
    // Unit types count from 0 and cards from 1, so type 0 is "Body.Unit_1".
    std::string card(int ut) const { return "Body.Unit_" + std::to_string(ut + 1); }
    // What a card's cover says; "" while the unit is available.
    std::string refusal(int ut) const {
        return shown(card(ut) + ".UnitDisableImage") ? textAt(card(ut) + ".UnitDisableImage.Text") : "";
    }
    // Items count from 1, the newest group first: the oldest of three groups is item 3.
    std::string item(int k) const { return std::string(PopupHireTroops::ScrollerPath) + "._container.QueueItem_" + std::to_string(k); }
    // The strip as the player reads it: each shown item's count, newest first.
    std::vector<std::string> strip() const {
        std::vector<std::string> out;
        auto container = at(std::string(PopupHireTroops::ScrollerPath) + "._container");
        if (!container) return out;
        // Takes each child of the container without looking at its visibility, so a group that
        // should not show must be out of the container to be left out here.
        for (const auto& i : container->children) out.push_back(sim::asSim(i->getChild("CntText"))->textPart->text);
        return out;
    }
    // Press and release are separate so that frames can pass between them. Units are added by
    // those frames, not by the press: releasing at once adds none, one frame in between adds one.
    bool touch(int ut) { return sim.pages.event(PopupHireTroops::facePath(ut), UIProp::BUTTON, InputEvent::TOUCH); }
    bool untouch(int ut) { return sim.pages.event(PopupHireTroops::facePath(ut), UIProp::BUTTON, InputEvent::UNTOUCH); }
    // Sums what is still to be trained; units already finished are not in it.
    int units(const sim::SimRecordPtr& port) const {
        int n = 0;
        for (const auto& g : port->productionGroups) n += g.left;
        return n;
    }

    // Only grows, even when a test clears the base, so no cell is handed out twice within a test.
    int placed_ = 0;
};
