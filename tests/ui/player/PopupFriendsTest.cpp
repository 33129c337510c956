// The social popups through the simulated host: the friends popup's login gate and list, the sign-in
// through the host's one-shot account slot, the stand-alone login panel and the signed-in notice.

#include <string>

#include "sim/Journal.h"
#include "sim/SimAssets.h"
#include "sim/SimPages.h"
#include "sim/SimSocial.h"
#include "sim/SimUI.h"
#include "support/UiFixture.h"
#include "ui/player/PopupFacebookAlreadyLogin.h"
#include "ui/player/PopupFriends.h"
#include "ui/player/PopupLogin.h"
#include "uikit/GUICallbackCenter.h"

using namespace starbase;

namespace {

// Opens the popups over a bare test page, so the outcome depends only on the simulated account
// state and on how a test ends the sign-in.
class PopupFriendsTest : public UiTest {
protected:
    // The texts are set before anything opens, so the headers can tell the login form, "Log in",
    // from the list, "Friends".
    void SetUp() override {
        for (auto [key, text] : {std::pair{"LOGIN_HEADER", "Log in"}, {"SOCIAL_HEADER", "Friends"},
                                 {"SOCIAL_BUTTON_INVITE", "Invite"}, {"SOCIAL_BUTTON_CORPORATION", "Corporation"},
                                 {"BUTTON_OK", "Ok"}})
            sim.localization.set(0, key, text);
        addPage("TestPage");
        openPage();
    }
    void openFriends() {
        sim.pages.showPopupFromScript(PopupFriends::id, 15000);
        settle();
    }
    sim::SimElementPtr at(const std::string& path) const { return elementIn("PopupFriends", path); }
    // Row elements are named by friend id, and the ids start at 1.
    std::string row(int id) const { return std::string(PopupFriends::ScrollerPath) + "._container.Item_" + std::to_string(id); }
    // Counts requests over the whole journal, so the test's own opening is included: 1 means that
    // nothing has reopened the popup.
    std::size_t friendsOpened() const { return sim.journal.count("showPopupFromScript(\"scripts/ui/PopupFriends\""); }
};

TEST_F(PopupFriendsTest, SignedOutTheFormOnlyClosesBySkipAndClose) {
    for (const char* path : {"Body.SkipButton", "CloseButton"}) {
        SCOPED_TRACE(path);
        openFriends();
        // While signed out, the friends popup takes the size and header of the login panel instead
        // of its own list size.
        EXPECT_EQ(rootOf("PopupFriends")->size, PopupLogin::Size);
        EXPECT_EQ(at("Head.HeadText")->textPart->text, "Log in");
        EXPECT_TRUE(at("Body.LoginButton"));
        ASSERT_TRUE(sim.pages.tap(path));
        settle();
        EXPECT_FALSE(isOpen("PopupFriends"));
    }
    // Neither way of closing may start a sign-in as a side effect.
    EXPECT_EQ(sim.social.signInsStarted, 0);
}

TEST_F(PopupFriendsTest, ASignInReplacesTheFormByTheListWithoutShift) {
    openFriends();
    ASSERT_TRUE(sim.pages.tap("Body.LoginButton"));
    EXPECT_TRUE(sim.journal.contains("account_connectFacebook()"));

    // a failed one changes nothing, and the form can try again
    sim.social.finishSignIn(false);
    settle();
    EXPECT_TRUE(isOpen("PopupFriends"));
    EXPECT_EQ(friendsOpened(), 1u);
    ASSERT_TRUE(sim.pages.tap("Body.LoginButton"));
    EXPECT_EQ(sim.social.signInsStarted, 2);

    const auto mark = sim.journal.mark();
    sim.social.finishSignIn(true);
    // After a success the popup is requested anew instead of being rebuilt in place. The mark
    // excludes the first opening, so exactly one new request is awaited.
    EXPECT_TRUE(runUntil([&] { return countSince(mark, "showPopupFromScript(\"scripts/ui/PopupFriends\"") == 1; }, 2));
    settle();
    ASSERT_TRUE(isOpen("PopupFriends"));
    // A form left open below the list would make this 2.
    EXPECT_EQ(sim.pages.popups().size(), 1u); // the form has gone
    EXPECT_EQ(rootOf("PopupFriends")->size, PopupFriends::ListSize);
    EXPECT_EQ(at("Head.HeadText")->textPart->text, "Friends");
    for (int id = 1; id <= 8; ++id) EXPECT_TRUE(at(row(id))) << id;
    // Row 9 must be missing, which together with the loop fixes the list at ids 1 to 8.
    EXPECT_FALSE(at(row(9)));
    EXPECT_TRUE(at("Body.ScrollerScaledBg.SliderContainer")->visible);
}

TEST_F(PopupFriendsTest, AnOutcomeAfterTheCloseOpensNothing) {
    openFriends();
    ASSERT_TRUE(sim.pages.tap("Body.LoginButton"));
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    settle();
    EXPECT_FALSE(isOpen("PopupFriends"));
    // Closing has to empty the slot. Otherwise the late success below would call into a closed
    // popup or open the list over whatever the player is doing by then.
    EXPECT_FALSE(sim.game().state<GUICallbackCenter::State>().changedAccountServiceStatusCallabck);
    sim.social.finishSignIn(true);
    settle();
    EXPECT_FALSE(isOpen("PopupFriends"));
    EXPECT_EQ(friendsOpened(), 1u);
}

TEST_F(PopupFriendsTest, ClosingLeavesAnotherHandlerInTheSlot) {
    openFriends();
    int heard = 0;
    // Takes the slot over from the open popup, as another owner would. Closing may clear the slot
    // only while it still holds the popup's own handler, so this one must survive and hear the
    // outcome once.
    sim.game().state<GUICallbackCenter::State>().changedAccountServiceStatusCallabck = [&heard] { ++heard; };
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    settle();
    sim.social.finishSignIn(false);
    EXPECT_EQ(heard, 1);
}

TEST_F(PopupFriendsTest, TheListsCorporationButtonsByRow) {
    // Set before opening, because the popup chooses between form and list when it is shown.
    sim.social.connected = true;
    openFriends();
    struct Case {
        int id;
        const char* picture;
        const char* caption;
        bool locked;
        const char* corporation;
    };
    // The rows cover three looks: blue for a friend without a corporation, yellow for one who can
    // be invited, and gray for a locked invitation. The captions are compared as literal capitals,
    // not as the localized texts from the setup.
    const Case cases[] = {
        {1, "popup_elem_btn_471_blue.png", "CORPORATION", false, "#none"},
        {2, "popup_elem_btn_471_yellow.png", "INVITE", false, "#corporation_name"},
        {4, "popup_elem_btn_471_gray.png", "INVITE", true, "#corporation_name"},
        {7, "popup_elem_btn_471_blue.png", "CORPORATION", false, "#none"},
        {8, "popup_elem_btn_471_gray.png", "INVITE", true, "#corporation_name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto clan = at(row(c.id) + ".InfoImage.ClanButton");
        ASSERT_TRUE(clan);
        EXPECT_EQ(clan->buttonPart->pictures.at(ButtonState::NORMAL).picture, c.picture);
        EXPECT_EQ(sim::asSim(clan->getChild("Text"))->textPart->text, c.caption);
        // A locked button is both disabled and drawn at half alpha. The check comes after the
        // popup has settled, since showing it could have enabled the button again.
        EXPECT_EQ(clan->disabled, c.locked); // still after the show
        EXPECT_EQ(clan->alpha, c.locked ? 0.5 : 1.0);
        EXPECT_EQ(at(row(c.id) + ".InfoImage.CorporationText")->textPart->text, c.corporation);
        // Only unlocked buttons are tapped. The tap must be accepted, yet the popup has to be
        // still open at the end.
        if (!c.locked) {
            EXPECT_TRUE(sim.pages.tap(row(c.id) + ".InfoImage.ClanButton"));
        }
    }
    EXPECT_TRUE(at(PopupFriends::SliderPath)->disabled);
    EXPECT_TRUE(isOpen("PopupFriends")); // the row buttons do nothing
}

TEST_F(PopupFriendsTest, TheLoginPanelAndTheNoticeOnlyClose) {
    // In the stand-alone panel even the login button merely closes, unlike the same button in the
    // friends popup, so the count of started sign-ins stays 0.
    for (const char* path : {"Body.LoginButton", "Body.SkipButton", "CloseButton"}) {
        SCOPED_TRACE(path);
        sim.pages.showPopupFromScript(PopupLogin::id, 15000);
        settle();
        ASSERT_TRUE(sim.pages.tap(path));
        settle();
        EXPECT_FALSE(isOpen("PopupLogin"));
    }
    EXPECT_EQ(sim.social.signInsStarted, 0);

    // The notice can be left by its confirm button or its close button, and it is reopened for
    // each of them.
    for (const char* path : {"YesButton", "CloseButton"}) {
        SCOPED_TRACE(path);
        sim.pages.showPopupFromScript(PopupFacebookAlreadyLogin::id, 15000);
        settle();
        EXPECT_EQ(sim::asSim(elementIn("PopupFacebookAlreadyLogin", "YesButton")->getChild("Text"))->textPart->text, "Ok");
        ASSERT_TRUE(sim.pages.tap(path));
        settle();
        EXPECT_FALSE(isOpen("PopupFacebookAlreadyLogin"));
    }
}

} // namespace
