/*
 * Prepares a simulated attack and drives the attack page through its phases. SetUp fills the state
 * with the base, the opponent and the stakes; a test may change them before openWith() or
 * openAndShow() opens the page, which starts out scouting. startBattle() then moves it into the
 * battle. The small readers at the end look at the page by element path.
 */
#pragma once
// The attack page opened through the simulated host on a defended base, with the defender, the stakes
// and the attacker's figures a search gives it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/exports.h"
#include "host/GameStateTypes.h"
#include "sim/SimState.h"
#include "ui/battle/BattleHUD.h"
#include "ui/pages/HUDFixture.h"

using namespace starbase;

class BattleHUDTest : public HUDTest {
protected:
    void SetUp() override {
        HUDTest::SetUp();
        for (auto [key, text] : {std::pair{"BATTLE_PLAYER_NAME_CAPTION", "Attack on"}, {"BATTLE_MISSION_NAME_CAPTION", "Mission"},
                                 {"NAME_FOR_NEW_PLAYER", "Newcomer"}, {"OPPONENT_BASE_BUTTON_EXIT", "Exit"},
                                 {"OPPONENT_BASE_BUTTON_FALL_BACK", "Fall back"},
                                 {"OPPONENT_BASE_BATTLE_BEGINS", "Battle begins in"},
                                 {"OPPONENT_BASE_BATTLE_ENDS", "Battle ends in"}, {"ASTEROID_BELT_NAME", "Asteroid belt"}})
            sim.localization.set(0, key, text);
        auto& s = sim.state;
        s.mode = DoruVizu::modeAttack;
        s.scene = {{"headquarters", {16, 16}, 2}};
        s.guest.id = "p-77";
        s.guest.name = "Orion";
        s.guest.rank = 12;
        s.attackerMinTrophies = -12;
        s.attackerMaxTrophies = 24;
        s.attackerHeadquartersLevel = 3;
        // The index matches the headquarters level set above, so this is the price that applies to
        // the attacker.
        s.searchCost[3] = 350;
        s.attackerResources[0] = 1000;
        s.attackerTacticalAdvisor = true;
        // Filled for the indices 0 to 40, so a mission number must stay below 41.
        s.missionNames.assign(41, "asteroid_belt");
    }

    void openWith(int kind, const std::string& text1 = "", double number1 = 0, double number2 = -1,
                  const std::string& text2 = "") {
        sim.pages.gotoPageFromScriptWithParam(BattleHUD::id, 10000, kind, text1, number1, number2, text2);
    }
    // The search's opening, loaded and shown.
    void openAndShow(int kind = InitPageType::tDoruVizuForAttack, double number1 = 0) {
        openWith(kind, "", number1);
        // Two frames bring the page from loading to being shown.
        sim.frames(2, kFrame);
    }
    void groups(std::vector<sim::SimState::UnitGroup> g) { sim.state.unitGroups = std::move(g); }
    void startBattle() {
        // The status has to be set before the report, because the report carries no value of its
        // own.
        sim.state.status = AttackInfo::sBattle;
        sim.guard("onAttackStatusChanged", [] { GameLogic::onAttackStatusChanged(); });
    }

    std::shared_ptr<BattleHUD> page() const { return BattleHUD::find(); }
    // An element that does not exist counts as not shown.
    bool shown(const std::string& name) const {
        auto e = el("Screen." + name);
        return e && e->visible;
    }
    // Without a child this is the path of the slot's button itself.
    std::string slot(int k, const char* child = "") const {
        return "Screen.UnitsCon.Wall_" + std::to_string(k) + ".Button" + (*child ? std::string(".") + child : "");
    }
};
