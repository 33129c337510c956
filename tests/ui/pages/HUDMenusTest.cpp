// The own-base page's menus: openers, the extra panel, the badges and the checks once per opening.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/MatchLogs.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "ui/pages/HUD.h"
#include "ui/pages/HUDFixture.h"
#include "ui/tutorial/TutorialPanel.h"
#include "uikit/UIBuffer.h"

using namespace starbase;

namespace {

// Reads the page as a player would see it: the helpers look up elements by path on the open page
// and turn their state into short strings. The tests then compare whole strings instead of single
// flags.
class HUDMenusTest : public HUDTest {
protected:
    bool shown(const std::string& path) const {
        auto e = el(path);
        return e && e->visible;
    }
    // A highlight counts only while its button is visible too, so a hidden button with its
    // AddImage left on is not lit.
    bool lit(const std::string& path) const { return shown(path) && shown(path + ".AddImage"); }
    // The small buttons as the player sees them: "1*" for the first one with its highlight on.
    std::string panel() const {
        // Hidden buttons are left out and the rest joined by a space: with the second lit and the
        // third hidden the result is "1 2*", and with none shown it is "".
        std::string out;
        for (int i = 1; i <= 3; ++i) {
            const std::string path = "Screen.LeftButtonsGroup.ButtonSmall" + std::to_string(i);
            if (!shown(path)) continue;
            out += (out.empty() ? "" : " ") + std::to_string(i) + (lit(path) ? "*" : "");
        }
        return out;
    }
    void tapMenu() { ASSERT_TRUE(sim.pages.tap("Screen.LeftButtonsGroup.ButtonTop")); }
    // The text is read even while the badge is hidden, so a test that cares about both must ask
    // badgeShown as well.
    std::string badge(const std::string& button) const { return text("Screen." + button + ".NewBannerImage.NewText"); }
    bool badgeShown(const std::string& button) const { return shown("Screen." + button + ".NewBannerImage"); }
};

TEST_F(HUDMenusTest, EachOpenerOpensItsPopupWithWhatItWrites) {
    sim.state.tutorialActive = true;
    struct Case {
        const char* path;
        const char* popup;
        int shopType; // 0: writes none
        bool tutorialStep;
    };
    // The plus buttons share one popup and differ in the shop type they leave in the buffer, so
    // the popup's name alone would not tell them apart.
    const Case cases[] = {
        {"Screen.TitanButton.BtnPlus", "scripts/ui/PopupShopList", 1, false},
        {"Screen.EnergyButton.BtnPlus", "scripts/ui/PopupShopList", 1, false},
        {"Screen.CrystalsButton.BtnPlus", "scripts/ui/PopupShopList", 1, false},
        {"Screen.TopButtonsGroup.DronePodButton.BtnPlus", "scripts/ui/PopupShopList", 3, false},
        {"Screen.TopButtonsGroup.ShieldButton.BtnPlus", "scripts/ui/PopupShopList", 2, false},
        {"Screen.LeftButtonsGroup.ButtonMiddle", "scripts/ui/PopupFacebookAlreadyLogin", 0, false},
        {"Screen.LeftButtonsGroup.ButtonBottom", "scripts/ui/PopupShop", 0, true},
        {"Screen.RightButtonsGroup.ButtonTop", "scripts/ui/PopupRating", 0, false},
        {"Screen.RightButtonsGroup.ButtonBottom", "scripts/ui/PopupGalaxyMap", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        openAndShow();
        sim.frames(1, kFrame);
        // the tutorial's first step walls the whole page; a step between screens leaves the openers free
        TutorialPanel::setStep(3);
        TutorialPanel::nextStep();
        // The buffer outlives a page opening. Without this reset the 1 left by the titan button
        // would satisfy the check for the energy button, and the openers that write none could not
        // be checked against 0.
        UIBuffer::load().BufferShopType.currentType = 0;
        // Taken after the nextStep() above, whose own log line would otherwise count as a step
        // made by the tap.
        const auto mark = sim.journal.mark();
        ASSERT_TRUE(sim.pages.tap(c.path));
        EXPECT_EQ(sim.journal.count(std::string("showPopupFromScript(\"") + c.popup + "\", 15000)", mark), 1u);
        EXPECT_EQ(UIBuffer::load().BufferShopType.currentType, c.shopType);
        // a running tutorial goes one step on before the shop and the galaxy map
        const auto lines = sim.journal.since(mark);
        // Both start one past the last line, meaning not found. Without a step, step stays at
        // lines.size() and cannot be less than popup, so the comparison below gives false as the
        // untutored openers expect.
        std::size_t step = lines.size(), popup = lines.size();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].starts_with("log: TutorialPanel.nextStep()") && step == lines.size()) step = i;
            if (lines[i].starts_with("showPopupFromScript")) popup = i;
        }
        EXPECT_EQ(step < popup, c.tutorialStep);
    }
}

TEST_F(HUDMenusTest, HiringTroopsNeedsAStarport) {
    openAndShow();
    // Without a starport the tap is still accepted, but no popup of any name may be requested.
    auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap("Screen.RightButtonsGroup.ButtonMiddle"));
    EXPECT_EQ(sim.journal.count("showPopupFromScript", mark), 0u);

    sim.gameState.addRecord(sim::SimRecord::Kind::building, Building::btStarPort, {5, 5});
    mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap("Screen.RightButtonsGroup.ButtonMiddle"));
    EXPECT_EQ(sim.journal.count("showPopupFromScript(\"scripts/ui/PopupHireTroops\", 15000)", mark), 1u);
}

TEST_F(HUDMenusTest, TheExtraPanelFoldsOutOneButtonAfterAnother) {
    openAndShow();
    EXPECT_EQ(panel(), "");
    // Kept as a value, since the tap moves the element and folding in must bring back exactly this
    // position.
    const Vec2 rest = el("Screen.LeftButtonsGroup.ButtonTop")->position;
    tapMenu();
    EXPECT_EQ(el("Screen.LeftButtonsGroup.ButtonTop")->position, (rest + Vec2{-5, 5}));
    // frames of 0.025 s: the first button at once, the next 0.1 s later, each lit for 0.05 s
    const std::vector<std::string> expected = {"1*", "1*", "1", "1", "1 2*", "1 2*", "1 2", "1 2", "1 2", "1 2"};
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        sim.frame(0.025);
        seen.push_back(panel());
    }
    EXPECT_EQ(seen, expected);

    tapMenu();
    EXPECT_EQ(el("Screen.LeftButtonsGroup.ButtonTop")->position, rest);
    EXPECT_EQ(panel(), "");
}

TEST_F(HUDMenusTest, TheRightToManageTheBaseShowsTheThirdButtonAndFoldingInMidRevealHidesAll) {
    sim.state.canManageOwnBase = true;
    openAndShow();
    tapMenu();
    // 0.6 s is well past the third button, due 0.2 s after the first, and past its highlight, so
    // no star is left.
    sim.frames(12, 0.05);
    EXPECT_EQ(panel(), "1 2 3");
    ASSERT_TRUE(sim.pages.tap("Screen.LeftButtonsGroup.ButtonSmall3"));
    EXPECT_TRUE(sim.pages.isOpen("scripts/ui/PopupHelper"));

    openAndShow();
    tapMenu();
    // The first button comes on frame 1 and the second 0.1 s later, on frame 3, still lit. The
    // third is yet to come, which makes this the moment to fold in.
    sim.frames(3, 0.05); // two buttons out, the reveal running
    EXPECT_EQ(panel(), "1 2*");
    tapMenu();
    EXPECT_EQ(panel(), "");
    // Half a second is more than the reveal had left, so a reveal still running after the fold
    // would show a button here.
    sim.frames(10, 0.05);
    EXPECT_EQ(panel(), "");
    tapMenu(); // out again: from the first button
    sim.frame(0.05);
    EXPECT_EQ(panel(), "1*");
}

TEST_F(HUDMenusTest, ANewDefenceLogOpensTheNewsAndTheApplicationsWaitForItsClose) {
    struct Case {
        std::vector<bool> logs;
        bool news;
    };
    // The flags are in the order the logs are added. With {true, false} a new log exists but the
    // last one is not new, and no news opens; with {false, true} the last one is, and it does.
    const Case cases[] = {{{}, false}, {{true, false}, false}, {{false, true}, true}};
    sim.corporation.info->id = "c1"; // a member: the poll asks
    for (const auto& c : cases) {
        sim.gameState.matchLogs.logs.clear();
        for (bool isNew : c.logs) sim.gameState.matchLogs.add(MatchLogList::ltDefense, isNew);
        openAndShow();
        sim.frames(2, kFrame);
        EXPECT_EQ(sim.pages.isOpen("scripts/ui/PopupNews"), c.news);
        // Polls asked before this point are not counted. While the news is open none may come, and
        // after the popup closes a single frame is enough for one.
        const auto mark = sim.journal.mark();
        sim.frames(2, kFrame);
        EXPECT_EQ(sim.journal.count(kPoll, mark), 0u);
        if (!c.news) continue;
        sim.pages.closePopupFromScript();
        sim.frame(kFrame);
        EXPECT_EQ(sim.journal.count(kPoll, mark), 1u);
    }
}

TEST_F(HUDMenusTest, TheNameCheckRunsAfterHalfASecondWithoutATutorial) {
    sim.state.playerName = "";
    openAndShow();
    sim.frames(12, kFrame); // 0.4 s of the page's frames and more
    EXPECT_FALSE(sim.pages.isOpen("scripts/ui/PopupEnterPlayerName"));
    // 12 + 3 frames of 1/30 s make the half second, not counting the two frames of the opening.
    sim.frames(3, kFrame);
    EXPECT_TRUE(sim.pages.isOpen("scripts/ui/PopupEnterPlayerName"));
    sim.frames(30, kFrame);
    // Counted over the whole journal: a further second of frames must not ask for the name again.
    EXPECT_EQ(sim.journal.count("showPopupFromScript(\"scripts/ui/PopupEnterPlayerName\""), 1u);

    // the host accepted a name
    sim.state.playerName = "Nova";
    // The label does not follow the state by itself; this callback makes the page read the name
    // again.
    hud()->setPlayerNameCallback();
    EXPECT_EQ(text("Screen.ProfileButton.PlayerNameText"), "Nova");

    // a player with a name lets the game service sign in instead
    openAndShow();
    sim.frames(20, kFrame);
    // This count also covers the first opening, so it shows that the sign-in was not asked for
    // while the name was empty.
    EXPECT_EQ(sim.journal.count("root_checkGameCenter()"), 1u);
}

TEST_F(HUDMenusTest, DuringATutorialTheNameWaitsUntilItEnds) {
    sim.state.playerName = "";
    sim.state.tutorialActive = true;
    openAndShow();
    // Two seconds, four times the delay that brings the popup up without a tutorial.
    sim.frames(60, kFrame);
    EXPECT_FALSE(sim.pages.isOpen("scripts/ui/PopupEnterPlayerName"));
}

TEST_F(HUDMenusTest, TheBadgesCountTheNewKindsAndTheClaimableRewards) {
    sim.gameState.achievements.setClaimable({true, false, true});
    openAndShow();
    EXPECT_TRUE(badgeShown("RightButtonsGroup.ButtonTop"));
    EXPECT_EQ(badge("RightButtonsGroup.ButtonTop"), "2");

    auto& shop = UIBuffer::load().BufferShopType.info;
    // The badge adds up the new kinds of the categories, here 1 + 2 + 1 = 4. It is drawn from the
    // buffer on updateShopNewBanner(), so changing the lists alone shows nothing.
    shop.at(3).countNew = {"titan_mine"};
    shop.at(4).countNew = {"academy", "star_port"};
    shop.at(5).countNew = {"wall"};
    hud()->updateShopNewBanner();
    EXPECT_EQ(badge("LeftButtonsGroup.ButtonBottom"), "4");
    for (auto& [id, category] : shop) category.countNew.clear();
    hud()->updateShopNewBanner();
    EXPECT_FALSE(badgeShown("LeftButtonsGroup.ButtonBottom"));

    // none left to claim: the badge hides and keeps its last number
    sim.gameState.achievements.setClaimable({false, false, false});
    hud()->updateAchievNewBanner();
    EXPECT_FALSE(badgeShown("RightButtonsGroup.ButtonTop"));
    EXPECT_EQ(badge("RightButtonsGroup.ButtonTop"), "2");
}

} // namespace
