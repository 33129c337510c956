// The replay result popup over the replay page: the stars by place (only the element of each place's
// state built), both trophy changes, the share capped at 100, the lootable and looted resources, the
// troops deployed with their icons, and the ways home and to the same replay again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base_object.h"
#include "core/objects.h"
#include "host/GameTables.h"
#include "sim/Journal.h"
#include "sim/SimBattle.h"
#include "ui/battle/PopupReplayDebriefing.h"
#include "ui/battle/ReplayHUDFixture.h"
#include "uikit/IconsManager.h"
#include "uikit/UITools.h"

using namespace starbase;

namespace {

// Drives a replay to its end and reads the result popup as a tree of simulated elements. A test
// sets its figures on sim.state, then endWith opens the replay page, writes the destroyed share
// and reports the finish; after that at, textAt and built look into the popup on top of the stack.
// Figures the result depends on are set before endWith, because the popup is read right after the
// finish is reported. A test that ends a second replay puts status back to 0 first, since the
// finish leaves it at sFinishing.
class PopupReplayDebriefingTest : public ReplayHUDTest {
protected:
    void SetUp() override {
        ReplayHUDTest::SetUp();
        // Indexed by the number of stars won: -12 for none, 0 for one, 24 for two and 31 for
        // three. The one-star entry of 0 lets a test see how an unchanged count is written.
        sim.state.attackerTrophiesForStar = {{-12, 0, 24, 31}};
    }
    // The replay ends with that share; with the headquarters destroyed when asked.
    void endWith(double percent, bool headquarters = false) {
        openAndShow();
        if (headquarters) {
            for (const auto& o : objects::getObjects())
                if (o->getType() == "headquarters") {
                    // The uid is copied out so the guarded call carries a plain value and does not
                    // hold on to the object it damages.
                    const auto uid = *o->getUID();
                    sim.guard("replay_inflictDamageToBuildingByUID",
                              [uid] { GameLogic::replay_inflictDamageToBuildingByUID(uid, 100); });
                }
        }
        // Written after the headquarters damage and before the finish, so this is the share the
        // result sees, whatever the damage call left in the state.
        sim.state.destroyedPercent = percent;
        hostFinishes();
        // ASSERT_TRUE needs a void function and leaves just this helper when it fails; the calling
        // test then runs on.
        ASSERT_TRUE(sim.pages.isOpen(kResult));
    }
    // Looks in the topmost popup, so one must be open: back() on an empty stack is undefined. A
    // path with no element gives null, which built relies on.
    sim::SimElementPtr at(const std::string& path) const {
        return sim::asSim(sim.pages.popups().back().root->getChildByPath(path));
    }
    std::string textAt(const std::string& path) const {
        auto e = at(path);
        return e && e->textPart ? e->textPart->text : "<none>";
    }
    // The six possible elements of the star places, built or not.
    std::vector<bool> built() const {
        // The order is the three won stars from left to right, then their three shadows. One star
        // therefore reads {true, false, false, false, true, true}: the left star, and shadows at
        // the centre and right.
        std::vector<bool> out;
        for (const char* name : {"IconLeftImage", "IconCenterImage", "IconRightImage", "IconLeftShadowImage",
                                 "IconCenterShadowImage", "IconRightShadowImage"})
            out.push_back(at(std::string("ProgressBgImage.AlignCon.") + name) != nullptr);
        return out;
    }
};

TEST_F(PopupReplayDebriefingTest, TheStarsAndBothTrophyChangesFollowTheResult) {
    struct Case {
        const char* what;
        double percent;
        bool headquarters;
        std::vector<bool> built;
        const char* defender;
        const char* attacker;
    };
    // The defender's change is the attacker's with the sign turned: two stars give the attacker
    // +24 and the defender -24. Half the base and the headquarters earn one star apiece, so 50
    // with the headquarters gives two and 60 without it gives one. A change of 0 carries no sign
    // on either side.
    const Case cases[] = {
        {"two stars", 50, true, {true, true, false, false, false, true}, "-24 Medals", "+24 Medals"},
        {"none", 20, false, {false, false, false, true, true, true}, "+12 Medals", "-12 Medals"},
        {"three", 100, false, {true, true, true, false, false, false}, "-31 Medals", "+31 Medals"},
        {"one, for no change", 60, false, {true, false, false, false, true, true}, "0 Medals", "0 Medals"},
    };
    for (const auto& c : cases) {
        endWith(c.percent, c.headquarters);
        EXPECT_EQ(built(), c.built) << c.what;
        EXPECT_TRUE(at("ProgressBgImage.AlignCon")->size == Vec2(143, 48));
        // The glow is a child of the left star, so it can be looked for only when at least one
        // star was won.
        if (c.built[0]) {
            EXPECT_TRUE(at("ProgressBgImage.AlignCon.IconLeftImage.IconLeftGlowImage")) << c.what;
        }
        EXPECT_EQ(textAt("TrophiesBg.ValueText"), c.defender) << c.what;
        EXPECT_EQ(textAt("TrophiesBg2.ValueText"), c.attacker) << c.what;
        // The finish left status at sFinishing; the next case has to start from a battle still
        // running.
        sim.state.status = 0;
    }
}

TEST_F(PopupReplayDebriefingTest, TheShareIsCappedAndTheResourcesAreGroupedWithAntimatterHidden) {
    sim.state.attackerLooted[0] = 1500;
    sim.state.attackerLooted[1] = 2500000;
    // A share above 100 checks the cap: 130 must come out as 100%.
    endWith(130);
    EXPECT_EQ(textAt("ProgressBgImage.DamageText"), "Damage: 100%");
    EXPECT_EQ(textAt("TitanBg2.ValueText"), "1,500");
    EXPECT_EQ(textAt("EnergyBg2.ValueText"), "2,500,000");
    // The lootable figure is what the base still holds plus what was already taken, hence the 1500
    // added back to the available amount.
    EXPECT_EQ(textAt("TitanBg.ValueText"), UITools::getNumber(sim.battle.getAvailableResource(0) + 1500)) << "lootable";
    EXPECT_EQ(textAt("NameBg.VersusIcon.LeftNameText"), "Orion");
    EXPECT_EQ(textAt("NameBg.VersusIcon.RightNameText"), "Vega");
    // The antimatter boxes are built and then hidden. If they were left out of the tree, at would
    // return null and this line would dereference it.
    EXPECT_FALSE(at("AntimatterBg")->visible);
    EXPECT_FALSE(at("AntimatterBg2")->visible);
    EXPECT_EQ(sim::asSim(sim.pages.popups().back().root)->size, Vec2(sim.pages.page()->root->getSize().x + 80, 580));
}

TEST_F(PopupReplayDebriefingTest, TheTroopsDeployedStandOnOneStillPageAndNoneLeaveTheLabelAlone) {
    const std::string page = "Scroller._container.ExpendedContainer";
    endWith(20);
    // With no troops spent the page still holds one child, the label.
    EXPECT_EQ(at(page)->children.size(), 1u);
    EXPECT_EQ(textAt(page + ".LabelText"), "Troops deployed");
    sim.pages.gotoPageFromScript(ScreenIds::HUD, 10000);
    sim.frames(2, kFrame);

    sim.state.status = 0;
    // The last number of a group is the units spawned. The grenadiers have 0 and are left out, so
    // two items and the label make three children.
    sim.state.unitGroups = {{units::utMarine, 2, 5, 3}, {units::utGrenadier, 1, 4, 0}, {units::utHeavyRobot, 1, 2, 2}};
    endWith(20);
    EXPECT_EQ(at(page)->children.size(), 3u);
    // Items are numbered among the troops shown, so the skipped grenadiers leave no gap and the
    // robots are Unit_2.
    EXPECT_EQ(at(page + ".Unit_2.Image")->imagePart->picture, "icon_heavy_robot_1.png");
    EXPECT_EQ(textAt(page + ".Unit_1.CountText"), "3");
    // One page leaves nothing to scroll to, so the scroller takes no input.
    EXPECT_TRUE(at("Scroller")->disabled);
    const auto& icons = sim.game().state<IconsManager::State>().Array;
    ASSERT_TRUE(icons.count("icon_space_marine_2.png"));
    // The icon is registered under the popup's root name, which ties it to this popup as one of
    // its owners.
    EXPECT_TRUE(icons.at("icon_space_marine_2.png").owners.count(PopupReplayDebriefing::RootName));
}

TEST_F(PopupReplayDebriefingTest, PlayAgainReplaysTheSameMatchAndContinueGoesHome) {
    endWith(20);
    sim.frames(30, kFrame); // the show animation takes no touches
    auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tapIn(kResult, "WatchReplayButton"));
    // The match id travels as the last argument; "m-9" is the one the fixture opened the replay
    // with, so the same match is asked for again.
    EXPECT_EQ(countSince(mark, "gotoPageFromScriptWithParam(\"scripts/ui/ReplayHUD\", 10000, " +
                                   std::to_string(InitPageType::tDoruVizuForReplay) + ", \"\", -1, -1, \"m-9\")"),
              1u);
    sim.frames(2, kFrame);
    EXPECT_EQ(page()->mMatchId, "m-9");
    // The second replay is brought to its end too, since the first popup was used up by the other
    // button.
    sim.state.status = 0;
    hostFinishes();
    sim.frames(30, kFrame);
    ASSERT_TRUE(sim.pages.tapIn(kResult, "ContinueButton"));
    EXPECT_EQ(sim.pages.page()->id, ScreenIds::HUD);
}

} // namespace
