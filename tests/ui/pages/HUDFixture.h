#pragma once
// Opens the own-base page through the simulated host and loads its base the way the host does.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/exports.h"
#include "sim/SimAssets.h"
#include "sim/SimCorporation.h"
#include "sim/SimGameState.h"
#include "sim/SimPages.h"
#include "sim/SimResources.h"
#include "sim/SimScene.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"
#include "support/CoreFixture.h"
#include "uikit/ScreenIds.h"

namespace starbase {
class HUD;
}

using namespace starbase;

class HUDTest : public CoreTest {
protected:
    void SetUp() override {
        for (auto [key, text] : {std::pair{"TIMEUNIT_MINUTE", "m"}, {"TIMEUNIT_SECOND", "s"}, {"SHIELD_NONE", "none"},
                                 {"MAXIMUM_CAPACITY", "Max: &value"}})
            sim.localization.set(0, key, text);
        // a player with a name: the page asks none for one, and no popup covers it
        sim.state.playerName = "Commander";
    }

    // The page opened without start values, which asks for the own base.
    void openPage() { sim.pages.gotoPageFromScript(ScreenIds::HUD, 10000); }
    void openPageWith(int kind, const std::string& text1, double number1, double number2, const std::string& text2) {
        sim.pages.gotoPageFromScriptWithParam(ScreenIds::HUD, 10000, kind, text1, number1, number2, text2);
    }
    // The requested base loads at the next frame, which runs the scene's follow-up and asks for the fade;
    // the frame after ends the fade: the page is shown.
    void openAndShow() {
        openPage();
        sim.frames(2, kFrame);
    }

    // The open page (a test that calls it includes ui/pages/HUD.h).
    template <class Page = HUD>
    std::shared_ptr<Page> hud() const {
        return Page::find();
    }
    sim::SimElementPtr el(const std::string& path) const {
        const auto& page = sim.pages.page();
        if (!page || !page->root) return nullptr;
        return sim::asSim(page->root->getChildByPath(path));
    }
    std::string text(const std::string& path) const {
        auto e = el(path);
        return e && e->textPart ? e->textPart->text : "<none>";
    }
    std::string counter(const std::string& banner) const { return text("Screen." + banner + ".Bar.ProgressText"); }
    double bar(const std::string& banner) const {
        auto e = el("Screen." + banner + ".Bar");
        return e && e->barPart ? e->barPart->progress : -1;
    }

    static constexpr double kFrame = 1.0 / 30;
    // The applications poll as it reaches the host, for a player in a corporation.
    static constexpr const char* kPoll = "QVAsync_makeRequest(\"/proto_qv_api/corporation/invitation_list\")";
};
