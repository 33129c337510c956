#pragma once
// The replay page opened through the simulated host on a recorded match, with the defender and the
// attacker by name; the replay result popup read from the top of the popup stack.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "game/exports.h"
#include "host/GameStateTypes.h"
#include "sim/SimState.h"
#include "ui/pages/HUDFixture.h"
#include "ui/battle/ReplayHUD.h"

using namespace starbase;

class ReplayHUDTest : public HUDTest {
protected:
    void SetUp() override {
        HUDTest::SetUp();
        for (auto [key, text] : {std::pair{"NAME_FOR_NEW_PLAYER", "Newcomer"}, {"OPPONENT_BASE_BUTTON_EXIT", "Exit"},
                                 {"DEFENDER", "Defender"}, {"ATTACKER", "Attacker"},
                                 {"OPPONENT_BASE_REPLAY_DAMAGE", "Damage"}, {"MEDALS", "Medals"},
                                 {"REPLAY_DEBRIEFING_ATTACKER_TROOPS", "Troops deployed"}})
            sim.localization.set(0, key, text);
        auto& s = sim.state;
        s.mode = DoruVizu::modeReplay;
        s.scene = {{"headquarters", {16, 16}, 2}, {"titan_storage", {8, 16}, 1}};
        s.guest.name = "Orion";
        s.attackerName = "Vega";
    }

    void openWith(int kind, const std::string& matchId = "m-9") {
        sim.pages.gotoPageFromScriptWithParam(ReplayHUD::id, 10000, kind, "", -1, -1, matchId);
    }
    void openAndShow(int kind = InitPageType::tDoruVizuForReplay, const std::string& matchId = "m-9") {
        openWith(kind, matchId);
        sim.frames(2, kFrame);
    }
    std::shared_ptr<ReplayHUD> page() const { return ReplayHUD::find(); }
    // The host reports the played-back battle finishing.
    void hostFinishes() {
        sim.state.status = AttackInfo::sFinishing;
        sim.guard("onAttackStatusChanged", [] { GameLogic::onAttackStatusChanged(); });
    }
    static constexpr const char* kResult = "scripts/ui/PopupReplayDebriefing";
};
