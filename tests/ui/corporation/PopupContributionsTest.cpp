// The contributions popup: the members by war points, the two leaders apart, and its member bubble.

#include <string>
#include <vector>

#include "corporation_client/_corporations.h"
#include "corporation_client/corporations.h"
#include "ui/corporation/CorpPanelFixture.h"
#include "ui/corporation/PopupContributions.h"
#include "support/Allocations.h"
#include "uikit/UIBuffer.h"

namespace {

// Puts the contributions popup over the corporation page of the shared fixture. Members are set on
// the server side before open(), so the popup gets them through its normal request.
class PopupContributionsTest : public CorpPanelTest {
protected:
    // The player "p-1" in "c1" with others p-2 ... p-n, war points falling with the number.
    void withMembers(int n) {
        // The corporation starts with the player as its first member; n = 0 removes even that one.
        // The others get 1000 - i points, so p-2 has 998 and p-14 has 986, and a member's number
        // is also the place in the list.
        inCorporation();
        auto& members = sim.qvAsync.server.corporations.at(0).members;
        if (n == 0) members.clear();
        else members.at(0).warpoints = 1000;
        for (int i = 2; i <= n; ++i) {
            Member m = sim::SimCorpServer::member("p-" + std::to_string(i), "Pilot " + std::to_string(i), "manager");
            m.warpoints = 1000 - i;
            members.push_back(m);
        }
    }
    void open() {
        openAndShow();
        // Once the popup has settled, two more frames let the list's answer arrive. With
        // "members_list" held on the server the popup is left waiting instead.
        sim.pages.showPopupFromScript(PopupContributions::id, 15000, true);
        settlePopups();
        sim.frames(2, kFrame);
    }
    std::shared_ptr<PopupContributions> popup() {
        for (const auto& p : sim.pages.popups())
            if (p.id == PopupContributions::id) return std::dynamic_pointer_cast<PopupContributions>(p.screen);
        return nullptr;
    }
    sim::SimElementPtr at(const std::string& path) { return popupElement(PopupContributions::id, path); }
    // A path that does not exist counts as 0, so a missing list and an empty one look the same
    // here.
    std::size_t children(const std::string& path, const std::string& prefix = "Item_") {
        auto e = at(path);
        std::size_t n = 0;
        if (e)
            for (const auto& c : e->children) n += c->name.starts_with(prefix);
        return n;
    }
    bool tapIn(const std::string& path) { return sim.pages.tapIn(PopupContributions::id, path); }
    // Rows are numbered through both lists: 1 and 2 are the leaders, and the others start at 3.
    static std::string leaderInfo(int n) { return std::string(PopupContributions::LeadersPath) + ".Item_" + std::to_string(n) + ".InfoButton"; }
    static std::string otherInfo(int n) { return std::string(PopupContributions::RowsPath) + ".Item_" + std::to_string(n) + ".InfoButton"; }
    sim::SimElementPtr bubble() { return at("Body.HintContainer"); }
};

} // namespace

TEST_F(PopupContributionsTest, LeadersStandApartAndTheRestIsListed) {
    struct Case {
        int members;
        std::size_t leaders, others;
    };
    for (const Case c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{3, 2, 1}}) {
        SCOPED_TRACE(c.members);
        withMembers(c.members);
        // Held before the popup opens, so that both lists can be seen waiting; releasing it lets
        // the answer through on the next frames.
        sim.qvAsync.server.held.insert("members_list");
        open();
        EXPECT_TRUE(at("Body.LeadersScaledBg.WaitPanel"));
        EXPECT_TRUE(at("Body.OtherScaledBg.WaitPanel"));
        sim.qvAsync.server.held.clear();
        sim.frames(2, kFrame);
        EXPECT_FALSE(at("Body.LeadersScaledBg.WaitPanel"));
        EXPECT_FALSE(at("Body.OtherScaledBg.WaitPanel"));
        EXPECT_EQ(children(PopupContributions::LeadersPath), c.leaders);
        EXPECT_EQ(children(PopupContributions::RowsPath), c.others);
        if (c.members == 3) {
            EXPECT_EQ(at("Body.LeadersScaledBg.Item_1")->position, (Vec2{12, 20}));
            // The second leader stands 85 - 20 = 65 px below the first.
            EXPECT_EQ(at("Body.LeadersScaledBg.Item_2")->position, (Vec2{12, 85}));
            EXPECT_EQ(at(std::string(PopupContributions::RowsPath) + ".Item_3.NameText")->textPart->text, "Pilot 3");
            EXPECT_TRUE(at("Body.LeadersScaledBg.Item_1.MyImage")); // the own row glows
            EXPECT_FALSE(at("Body.LeadersScaledBg.Item_2.MyImage"));
        }
        sim.pages.closePopupFromScript();
        sim.frames(10, kFrame);
    }
}

TEST_F(PopupContributionsTest, TheBubbleTogglesMovesAndGoesWithAScroll) {
    withMembers(3);
    open();
    ASSERT_TRUE(tapIn(leaderInfo(1))); // the own row offers all four, enabled
    ASSERT_TRUE(bubble());
    for (const char* b : {"VisitButton", "PromoteButton", "DemoteButton", "KickButton"}) {
        auto button = at(std::string("Body.HintContainer.HintScaledBg.") + b);
        ASSERT_TRUE(button) << b;
        EXPECT_FALSE(button->disabled) << b;
    }
    EXPECT_EQ(bubble()->layer, 150);
    ASSERT_TRUE(tapIn(leaderInfo(1)));
    EXPECT_FALSE(bubble());
    ASSERT_TRUE(tapIn(leaderInfo(1)));
    // Kept as a number, because the bubble goes away or moves with the next tap.
    const double firstY = bubble()->position.y;
    ASSERT_TRUE(tapIn(otherInfo(3))); // another row moves it there
    ASSERT_TRUE(bubble());
    EXPECT_EQ(popup()->hintId(), 3);
    EXPECT_NE(bubble()->position.y, firstY);
    // A scroll moves the rows from under the bubble, so the slide event has to close it.
    sim.pages.eventIn(PopupContributions::id, PopupContributions::ScrollerPath, UIProp::SCROLLER, SliderInputEvent::SLIDE);
    EXPECT_FALSE(bubble());
}

TEST_F(PopupContributionsTest, AnAnswerKeepsTheScrollAndAKickConfirmsTheMemberChosen) {
    withMembers(14);
    open();
    auto scroller = at(PopupContributions::ScrollerPath);
    ASSERT_TRUE(scroller);
    scroller->scroller().setScrollPosition({0, 120});
    // Read back, since the scroller may not take the 120 as given. The check that it is above 0
    // matters: with nothing to scroll, the later comparison would hold even if the rebuild reset
    // the position.
    const Vec2 scrolled = scroller->scroller().getScrollPosition();
    ASSERT_GT(scrolled.y, 0);

    // the list's next answer comes from the server: the promotion's re-read is held there
    _corporations::getCorporationRecord("c1").members_list->clear();
    // Index 4 is p-5, as the members count from 1. The popup still shows the old order, because
    // the new answer is held back.
    sim.qvAsync.server.corporations.at(0).members.at(4).warpoints = 0; // Pilot 5 falls to the end
    sim.qvAsync.server.held.insert("members_list");
    ASSERT_TRUE(tapIn(otherInfo(4)));
    ASSERT_TRUE(tapIn("Body.HintContainer.HintScaledBg.PromoteButton"));
    // Kick on Pilot 5, and the answer rebuilds the rows before Yes
    ASSERT_TRUE(tapIn(otherInfo(5)));
    ASSERT_TRUE(tapIn("Body.HintContainer.HintScaledBg.KickButton"));
    EXPECT_FALSE(bubble());
    auto& dialog = game().state<UIBuffer::State>().BufferYesNoDialog;
    EXPECT_EQ(dialog.textParam, "Pilot 5");
    // Copied now and called after the rows have been rebuilt, as when the player answers the
    // question late.
    const auto yes = dialog.yesCallback;
    sim.qvAsync.server.held.clear();
    sim.frames(2, kFrame);
    // With 0 points Pilot 5 has left row 5 to Pilot 6. A kick that looked up the row number again
    // at Yes would hit the wrong member.
    EXPECT_EQ(at(std::string(PopupContributions::RowsPath) + ".Item_5.NameText")->textPart->text, "Pilot 6");
    EXPECT_EQ(scroller->scroller().getScrollPosition(), scrolled);
    const auto sent = sim.qvAsync.requests.size();
    yes();
    ASSERT_EQ(sim.qvAsync.requests.size(), sent + 1);
    EXPECT_EQ(sim.qvAsync.requests.back().path, "/proto_qv_api/corporation/kick");
    // The quotes are part of the search, so an id that merely begins with p-5 would not match.
    EXPECT_NE(sim.qvAsync.requests.back().argsLine().find("\"p-5\""), std::string::npos);
}

TEST_F(PopupContributionsTest, AnOpenPopupsFrameAllocatesNothing) {
    if (!Allocations::available()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
    withMembers(30);
    open();
    // 30 members less the two leaders. The full list must be there, or the frames measured below
    // would prove little.
    ASSERT_EQ(children(PopupContributions::RowsPath), 28u);
    sim.frames(30, kFrame); // the page's own start-up work is over
    EXPECT_EQ(Allocations::during([&] { sim.frames(60, kFrame); }), 0u);
}
