// The war popups: the logo row's geometry and pictures, the two war announcements side by side, the result
// flag each opening turns over, the answers, and the logo atlases held for exactly the popups' lives.

#include <memory>
#include <string>

#include "sim/SimAssets.h"
#include "sim/SimPages.h"
#include "sim/SimUI.h"
#include "ui/corporation/CorporationScreensFixture.h"
#include "ui/corporation/PopupCorporationLogo.h"
#include "ui/corporate_hq/PopupWarStarted.h"
#include "ui/corporation/PopupWarEnded.h"
#include "ui/corporation/PopupWarStarted.h"
#include "ui/corporation/PopupWarStarting.h"
#include "uikit/UIBuffer.h"

using namespace starbase;

namespace {

using Ended = PopupWarEnded;
using Started = corporation::PopupWarStarted;
using OldStarted = PopupWarStarted;

class WarPopupsTest : public CorporationScreensTest {
protected:
    void SetUp() override {
        // The popups put some of these texts in capitals themselves: "Ok" shows as "OK" and
        // "Claim" as "CLAIM", while "No" stays as it is. They are set before the base set-up, so
        // that whatever it builds finds them.
        sim.localization.set(0, "WAR_BUTTON_START", "Glory to &corporation!");
        sim.localization.set(0, "WAR_RESULT_DESCRIPTION_WON", "Won");
        sim.localization.set(0, "WAR_RESULT_DESCRIPTION_LOST", "Lost");
        sim.localization.set(0, "BUTTON_OK", "Ok");
        sim.localization.set(0, "WAR_RESULT_WINNER", "Claim");
        sim.localization.set(0, "BUTTON_LETS_ROLL", "Let's roll");
        sim.localization.set(0, "NO", "No");
        CorporationScreensTest::SetUp();
    }
    // A reference into the game's state, not a copy: writing through it decides which result the
    // next ended popup shows.
    bool& isWin() { return sim.game().state<UIBuffer::State>().BufferCorporationWar.isWin; }
    // Adds up the holds on both atlases, so one open popup with logos counts 2, and 0 means that
    // neither is held.
    int atlases() const { return sim.materials.count("corpLogo_0") + sim.materials.count("corpLogo_1"); }
};

// The centre of an element's top edge from its parent's centre line.
double topCentre(const sim::SimElementPtr& e) {
    // The element must be attached and its parent alive, since the parent is held weakly. Negative
    // is left of the centre: an element 100 wide at x = 50 in a parent 400 wide gives 50 + 50 -
    // 200 = -100.
    const auto parent = e->parent.lock();
    return e->localLT().x + e->size.x / 2 - parent->size.x / 2;
}

TEST_F(WarPopupsTest, TheLogoRowIsCentred) {
    openScreen(Started::id);
    auto popup = screen<Started>();
    ASSERT_TRUE(popup);
    struct Case {
        std::size_t clans;
        std::vector<double> centres;
    };
    // Neighbours stand 236 apart around 0, so logo i of n, counted from 0, is at (i - (n - 1) / 2)
    // * 236. The first of four is at -1.5 * 236 = -354 and the first of three at -236.
    const Case cases[] = {{4, {-354, -118, 118, 354}}, {3, {-236, 0, 236}}, {2, {-118, 118}}, {1, {0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clans);
        // Each case cuts the array shorter than the one before. The row is then built anew from
        // it, and the checks go by the element returned.
        popup->InfoArray.resize(c.clans);
        auto row = sim::asSim(popup->createClansLogo());
        ASSERT_EQ(row->children.size(), c.clans);
        for (std::size_t i = 0; i < c.clans; ++i) {
            auto logo = sim::asSim(row->getChild("Logo_" + std::to_string(i + 1)));
            EXPECT_DOUBLE_EQ(topCentre(logo), c.centres[i]);
            EXPECT_EQ(logo->size, WarPopup::LogoSize);
            auto vs = sim::asSim(logo->getChild("VsIcon"));
            // The first logo has no neighbour before it and so no sign; each later logo carries
            // the sign for the gap on its left.
            if (i == 0) {
                EXPECT_EQ(vs, nullptr);
            } else {
                // The sign is a child of the logo, so its centre is measured from the logo's and
                // the logo's place in the row is added. For the second of four that is -118 - 118
                // = -236.
                ASSERT_NE(vs, nullptr);
                // in the middle of the gap: at -236, 0, 236 for four
                EXPECT_DOUBLE_EQ(c.centres[i] + vs->localLT().x + vs->size.x / 2 - logo->size.x / 2, c.centres[i] - 118);
            }
            auto name = sim::asSim(logo->getChild("Text"));
            EXPECT_DOUBLE_EQ(name->localLT().y, logo->size.y - 5);
        }
    }
}

TEST_F(WarPopupsTest, LogosDrawTheModelsPicturesAndMarkTheWinner) {
    openScreen(Started::id);
    const std::string first = "Body.BodyFon.LogosContainer.Logo_1.";
    EXPECT_EQ(at(Started::id, "Body.BodyFon.LogosContainer")->position.y, 70);
    EXPECT_EQ(at(Started::id, first + "Layer1Image")->imagePart->picture,
              PopupCorporationLogo::pictureName(PopupCorporationLogo::tBKG, 1));
    EXPECT_EQ(at(Started::id, first + "Layer3Image")->imagePart->color, *PopupCorporationLogo::getColor(3));
    EXPECT_EQ(at(Started::id, first + "FrameImage")->imagePart->picture, "corp_logo_frame.png");
    EXPECT_EQ(textAt(Started::id, first + "Text"), "Clan 1");
    // the announcement marks no winner
    EXPECT_EQ(at(Started::id, "Body.BodyFon.LogosContainer.Logo_3.WinLabelImage"), nullptr);
    sim.pages.closePopupFromScript();
    // Ten steps of 0.1 give the closing time to finish before the next popup opens.
    sim.frames(10, 0.1);

    // won and lost alike the mark is on the winner
    for (bool won : {false, true}) {
        SCOPED_TRACE(won);
        // Set before each opening, because an opening reads the flag and then turns it over.
        // Without this the second round would depend on the first.
        isWin() = won;
        openScreen(Ended::id);
        EXPECT_EQ(at(Ended::id, "Body.BodyFon.LogosContainer")->position.y, 60);
        // The mark belongs to the third logo in both rounds, so it follows the winner and not the
        // player's own result.
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(at(Ended::id, "Body.BodyFon.LogosContainer.Logo_" + std::to_string(n) + ".WinLabelImage") != nullptr,
                      n == 3);
        tapAndSettle(Ended::id, "CloseButton");
    }
}

TEST_F(WarPopupsTest, TheTwoAnnouncementsKeepTheirOwnTexts) {
    // Two types share the name PopupWarStarted, one of them in the namespace corporation, and both
    // are open here. Their elements share paths such as the time text's, so each lookup names its
    // popup by id.
    openScreen(Started::id);
    openScreen(OldStarted::id);
    // The placeholder &corporation is filled with the own corporation's name. The other popup
    // shows its line in capitals with the name in quotes.
    EXPECT_EQ(textAt(Started::id, std::string(Started::GloryPath) + ".Text"), "Glory to Clan 1!");
    EXPECT_EQ(textAt(Started::id, "Body.BodyFon.TimeBg.TimeText"), "#9d_23h_55m");
    EXPECT_EQ(textAt(OldStarted::id, std::string(OldStarted::GloryPath) + ".Text"), "GLORY TO 'CLAN 1'");
    EXPECT_EQ(textAt(OldStarted::id, "Head.HeadText"), "War Started");
    EXPECT_EQ(textAt(OldStarted::id, "Body.BodyFon.TimeBg.TimeText"), "9d 23h 55m");
    // no own corporation
    auto old = screen<OldStarted>();
    // The first entry is the own corporation, Clan 1. With its mark gone no entry is the player's,
    // and ownName falls back to a fixed word.
    old->InfoArray[0].isMy = false;
    EXPECT_EQ(old->ownName(), "Error");

    // closing the upper one leaves the other open and answering on its own root
    tapAndSettle(OldStarted::id, "CloseButton");
    EXPECT_FALSE(sim.pages.isOpen(OldStarted::id));
    ASSERT_TRUE(sim.pages.isOpen(Started::id));
    EXPECT_TRUE(at(Started::id, "Body.BodyFon.LogosContainer")->visible);
    // The tap is taken by the lower popup's button, yet the popup must still be open after the
    // frames that follow.
    EXPECT_TRUE(sim.pages.tapIn(Started::id, Started::GloryPath));
    sim.frames(10, 0.1);
    EXPECT_TRUE(sim.pages.isOpen(Started::id));
    tapAndSettle(Started::id, "CloseButton");
    EXPECT_FALSE(sim.pages.isOpen(Started::id));
    EXPECT_EQ(atlases(), 0);
}

TEST_F(WarPopupsTest, EachEndedOpeningTurnsTheResultOver) {
    // The order of the two halves rests on this: from false, the first opening shows the loss and
    // the second the win.
    ASSERT_FALSE(isWin());
    openScreen(Ended::id);
    // While the popup is open the flag already holds the opposite of what is on screen: true here,
    // beside the caption "Lost".
    EXPECT_TRUE(isWin()); // turned over for the next opening
    EXPECT_EQ(textAt(Ended::id, "Body.BodyFon.CaptionText"), "Lost");
    EXPECT_EQ(textAt(Ended::id, std::string(Ended::OkPath) + ".Text"), "OK");
    // A loss offers OK, with no claim button and no reward. The win below has the claim button and
    // the reward but no OK.
    EXPECT_EQ(at(Ended::id, Ended::ClaimPath), nullptr);
    EXPECT_EQ(at(Ended::id, "Body.BodyFon.RewardBg"), nullptr);
    EXPECT_EQ(textAt(Ended::id, "Body.BodyFon.TopPlayersCon.Item_1.NameText"), "1. Player 1");
    EXPECT_EQ(textAt(Ended::id, "Body.BodyFon.TopPlayersCon.Item_3.NameText"), "3. Player 3");
    EXPECT_EQ(at(Ended::id, "Body.BodyFon.TopPlayersCon.Item_1.WarpointIcon")->imagePart->picture, "icon_warpoint.png");
    tapAndSettle(Ended::id, Ended::OkPath);
    EXPECT_FALSE(sim.pages.isOpen(Ended::id));

    openScreen(Ended::id);
    EXPECT_FALSE(isWin());
    EXPECT_EQ(textAt(Ended::id, "Body.BodyFon.CaptionText"), "Won");
    EXPECT_EQ(textAt(Ended::id, "Body.BodyFon.RewardBg.ValueText"), "9999999");
    EXPECT_EQ(textAt(Ended::id, std::string(Ended::ClaimPath) + ".Text"), "CLAIM");
    EXPECT_EQ(at(Ended::id, Ended::OkPath), nullptr);
    // Taken with the popup still open, hence the minus one after it closes.
    const auto popupsBefore = sim.pages.popups().size();
    tapAndSettle(Ended::id, Ended::ClaimPath);
    EXPECT_FALSE(sim.pages.isOpen(Ended::id));
    EXPECT_EQ(sim.pages.popups().size(), popupsBefore - 1); // no notice in its place
}

TEST_F(WarPopupsTest, AtlasesArePairedWithThePopupsLives) {
    openScreen(Started::id);
    EXPECT_EQ(sim.materials.count("corpLogo_0"), 1);
    EXPECT_EQ(sim.materials.count("corpLogo_1"), 1);
    openScreen(Ended::id);
    // Each popup takes its own hold, so two make 2, and closing one must leave the other's
    // pictures loaded.
    EXPECT_EQ(sim.materials.count("corpLogo_1"), 2);
    tapAndSettle(Ended::id, "CloseButton");
    EXPECT_EQ(sim.materials.count("corpLogo_0"), 1);
    tapAndSettle(Started::id, "CloseButton");
    EXPECT_EQ(atlases(), 0);
    // the confirmation holds none
    openScreen(PopupWarStarting::id);
    EXPECT_EQ(atlases(), 0);
}

TEST_F(WarPopupsTest, StartingAsksAndOnlyNoCloses) {
    openScreen(PopupWarStarting::id);
    EXPECT_EQ(textAt(PopupWarStarting::id, "YesButton.Text"), "LET'S ROLL");
    EXPECT_EQ(textAt(PopupWarStarting::id, "NoButton.Text"), "No");
    // Yes is tapped first because it leaves the confirmation up, ready for No. The close button
    // also ends it, which takes a second opening to show.
    tapAndSettle(PopupWarStarting::id, "YesButton");
    EXPECT_TRUE(sim.pages.isOpen(PopupWarStarting::id));
    tapAndSettle(PopupWarStarting::id, "NoButton");
    EXPECT_FALSE(sim.pages.isOpen(PopupWarStarting::id));
    openScreen(PopupWarStarting::id);
    tapAndSettle(PopupWarStarting::id, "CloseButton");
    EXPECT_FALSE(sim.pages.isOpen(PopupWarStarting::id));
}

} // namespace
