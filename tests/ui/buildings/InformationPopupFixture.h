/*
 * Gives popup tests a base on which a building can be built, selected and its popup opened in
 * information or upgrade mode. SetUp fills in texts and state first; a test then selects a
 * building, and openPopup writes the mode into the shared UI buffer, shows the popup and returns
 * its root. The remaining helpers read that tree by dotted path. Some tolerate a missing element
 * and others need it to exist.
 */
#pragma once
// The own base with its page, a selected building and its information popup opened as the action bar
// opens it; the popup's tree read from the host's.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/GameStateTypes.h"
#include "host/GameTables.h"
#include "sim/SimGameState.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"
#include "buildings/base_building.h"
#include "ui/objects/OverlayFixture.h"
#include "ui/buildings/PopupAcademyInformation.h"
#include "uikit/UIBuffer.h"

using namespace starbase;

inline constexpr const char* kRow1 = "Body.ParamScaledBg.Container1";
inline constexpr const char* kUpgrade = "Body.ParamScaledBg.UpgradeButton";
inline constexpr const char* kSection[] = {"Body.ParamScaledBg.TimeBg", "Body.ParamScaledBg.ResourceBg", kUpgrade,
                                           "Body.ParamScaledBg.UpgradeText"};

class InformationPopupTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        // Words after an ampersand are filled in when the popup opens: the first text reads
        // "Command centre, level 5" for a command centre of that level.
        for (auto [key, text] : {std::pair{"TRAINING_BUILDING_INFO_HEADER", "&trainingbuilding, level &level"},
                                 {"DEFENSE_BUILDING_INFO_HEADER", "&defensebuilding, level &level"},
                                 {"DRONE_POD_INFO_HEADER", "The drone pod"}, {"ACADEMY", "Academy"},
                                 {"MACHINE_SHOP", "Machine shop"}, {"HEAVY_VEHICLE_FACTORY", "Heavy factory"},
                                 {"WALLS", "Walls"}, {"DRONE_POD", "Drone pod"}, {"HITPOINTS", "Hit points"},
                                 {"ACADEMY_INFO_DESCRIPTION", "Trains troops."}, {"HEADQUARTERS", "Headquarters"},
                                 {"UPGRADE_POPUP_HEADER", "Upgrade to level &level"},
                                 {"BUILDING_LEVEL_REQUIRED", "Needs &building level &level"}})
            say(key, text);
        openAndShow();
        sim.state.headquartersLevel = 5;
        sim.state.resources[resources::rtEnergy] = 100000;
        // health returns a reference into the building table, so this replaces the academy's whole
        // list and leaves other buildings alone.
        health(Building::btAcademy) = {1000, 1500, 2000, 2500, 2800, 3000};
    }

    UIBuffer::State& buffer() { return sim.game().state<UIBuffer::State>(); }
    std::vector<double>& health(Building::Type bt) { return sim.gameState.buildingTable.row(bt)->health; }

    // The popup opened as the action bar opens it for the selected building: the mode, then the popup.
    sim::SimElementPtr openPopup(const char* id, bool upgrade) {
        // Written at each opening, also when false, so a mode left by an earlier popup in the same
        // test does not carry over.
        buffer().BufferIsUpgradeInfo = upgrade;
        sim.pages.showPopupFromScript(id, 15000);
        settle();
        // Takes the topmost popup, and null when none is open, so callers assert on the root
        // before reading it.
        return sim.pages.popups().empty() ? nullptr : sim::asSim(sim.pages.popups().back().root);
    }
    sim::SimElementPtr openAcademy(int level, bool upgrade) {
        auto academy = build("academy", {10, 10}, {}, level);
        select(academy);
        settle();
        return openPopup(PopupAcademyInformation::id, upgrade);
    }
    static sim::SimElementPtr at(const sim::SimElementPtr& root, const std::string& path) {
        return sim::asSim(root->getChildByPath(path));
    }
    static std::string textAt(const sim::SimElementPtr& root, const std::string& path) {
        auto e = at(root, path);
        return e && e->textPart ? e->textPart->text : "<none>";
    }
    static double progress(const sim::SimElementPtr& root, const std::string& row, const char* bar) {
        // Has no such guard: the row must hold the named bar, so rows with a single bar must not
        // be asked for their shadow.
        return at(root, row + ".BarBgImage." + bar)->barPart->progress;
    }
    static bool shown(const sim::SimElementPtr& root, const std::string& path) {
        auto e = at(root, path);
        // False both for an absent element and for one that is there but not shown; a test that
        // has to tell them apart uses at.
        return e && e->shownOnScreen();
    }
    static bool markShown(const sim::SimElementPtr& root, const std::string& row = kRow1) {
        return at(root, row + ".BarBgImage.SplitImage")->visible;
    }
};

// The value text of a row.
inline std::string rowValue(const sim::SimElementPtr& root, const std::string& row) {
    // The figure sits inside the bar's background, while the Text directly under the row is its
    // caption.
    auto e = sim::asSim(root->getChildByPath(row + ".BarBgImage.Text"));
    return e && e->textPart ? e->textPart->text : "<none>";
}
