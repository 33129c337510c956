// Toasts on a page that has built its toast area, and before it has.

#include <algorithm>

#include "sim/Journal.h"
#include "sim/SimAssets.h"
#include "sim/SimPages.h"
#include "sim/SimUI.h"
#include "support/UiFixture.h"
#include "uikit/Notification.h"

using namespace starbase;

namespace {

// Offers one page with a toast area and one without, so that toasts can be raised in front of
// either and across a change between them.
class NotificationTest : public UiTest {
protected:
    void SetUp() override {
        // The background takes its size from the picture, and the expected text width and corner
        // position below follow from these 500 x 60.
        sim.materials.pictureSizes["hud_notification_bg.png"] = {500, 60};
        sim.localization.set(0, "NOTIFICATION_ALL_STORAGES_ARE_FULL", "All storages are full");
        sim.localization.set(0, "NOTIFICATION_ALL_DRONES_ARE_BUSY", "All drones are busy");
        sim.localization.set(0, "NOTIFICATION_YOUR_INVITE_REJECTED", "&corpname rejected your invitation");
        // The toast area is built with the page and hangs under its root, so it comes and goes
        // with it.
        addPage("ToastPage", [](TestPage& p, Vec2 size) {
            p.mRootElement = UITools::createRoot("ToastPage", 0, size);
            Notification::create(p.mRootElement);
            p.mIsValid = true;
        });
        addPage("LoadingPage");
    }
    // Looked up afresh on each call, because a page change replaces the elements. Gives null
    // without a page or a toast area, and the helpers that use it do not check for that.
    sim::SimElementPtr bg() {
        auto page = sim.pages.page();
        return page && page->root ? sim::asSim(page->root->getChild("NotificationBg")) : nullptr;
    }
    std::string shown() { return bg()->getChildByPath("Text") ? sim::asSim(bg()->getChild("Text"))->textPart->text : ""; }
    sim::SimElementPtr glow() { return sim::asSim(bg()->getChild("NotificationGlow")); }
    // The error sound is played once per accepted toast, so its count tells accepted toasts from
    // ignored ones.
    std::size_t sounds() { return sim.journal.count("GameSound_play(\"error\")"); }
    const Notification::AnimState& anim() { return sim.game().state<Notification::State>().mAnim; }
};

// Follows one toast through its 2.7 seconds: 0.2 of glow, 2.0 of hold and 0.5 of leaving.
TEST_F(NotificationTest, AToastArrivesHoldsAndFloatsAway) {
    openPage("ToastPage");
    ASSERT_TRUE(bg());
    EXPECT_FALSE(bg()->visible);
    EXPECT_EQ(shown(), "#Error");
    EXPECT_EQ(bg()->layer, 21000);
    EXPECT_EQ(sim::asSim(bg()->getChild("Text"))->textPart->constrainSize, Vec2(450, 60));

    Notification::add(Notification::Enum::nAllStoragesAreFull);
    EXPECT_EQ(sounds(), 1u);
    EXPECT_EQ(shown(), "All storages are full");
    EXPECT_TRUE(bg()->visible);
    EXPECT_EQ(bg()->position, Vec2(0, 50));
    // On a screen 1136 wide the left edge is 568 - 250 = 318, and the top edge is 50 - 30 = 20.
    EXPECT_EQ(bg()->getGlobalPositionLT(), Vec2(318, 20)); // its centre 50 below the top edge
    EXPECT_TRUE(glow()->visible);

    // Half of the 0.2 second glow has passed, so its alpha is 0.5.
    sim.frame(0.1);
    EXPECT_NEAR(glow()->alpha, 0.5, 1e-9);
    sim.frame(0.1);
    EXPECT_FALSE(glow()->visible);
    sim.frames(20, 0.1); // the hold
    EXPECT_EQ(bg()->position, Vec2(0, 50));
    EXPECT_EQ(bg()->alpha, 1);
    // Half of the leave: the height falls from 50 to 25 and alpha from 1 to 0.5. Steps of 0.125
    // are exact in binary, so four of them make 0.5 without rounding.
    sim.frames(2, 0.125);
    EXPECT_NEAR(bg()->position.y, 25, 1e-9);
    EXPECT_NEAR(bg()->alpha, 0.5, 1e-9);
    sim.frames(2, 0.125);
    EXPECT_EQ(bg()->alpha, 0);
    EXPECT_EQ(bg()->position, Vec2(0, 0));
    EXPECT_FALSE(anim().isAnim);
    EXPECT_TRUE(anim().array.empty());
}

TEST_F(NotificationTest, ANewToastReplacesTheShownOne) {
    openPage("ToastPage");
    Notification::add(Notification::Enum::nAllStoragesAreFull);
    Notification::add(Notification::Enum::nAllDronesAreBusy);
    EXPECT_EQ(shown(), "All drones are busy");
    EXPECT_EQ(sounds(), 2u);
    // 27 frames of 0.1 are the full 2.7 seconds of one toast. Had the first been queued again, it
    // would show now.
    sim.frames(27, 0.1);
    EXPECT_EQ(bg()->alpha, 0);
    EXPECT_TRUE(anim().array.empty());
    EXPECT_EQ(shown(), "All drones are busy"); // the first never comes back

    // raised during the hold of another, a toast starts over and lasts its own 2.7 s
    Notification::add(Notification::Enum::nAllStoragesAreFull);
    // 1.5 seconds in, the toast is in its hold, which runs from 0.2 to 2.2.
    sim.frames(15, 0.1);
    // Kind -1 shows the given text as it is, line break and percent sign included.
    Notification::add(-1, "Saved\n100% done");
    EXPECT_EQ(shown(), "Saved\n100% done");
    EXPECT_TRUE(glow()->visible);
    // On the old toast's clock everything would be over after 12 frames. Still being visible after
    // 26 shows that the time started again.
    sim.frames(26, 0.1);
    EXPECT_GT(bg()->alpha, 0);
    sim.frame(0.1);
    EXPECT_EQ(bg()->alpha, 0);
    EXPECT_FALSE(anim().isAnim);
}

TEST_F(NotificationTest, KindsDecideTheText) {
    openPage("ToastPage");
    Notification::add(Notification::Enum::nYourInviteRejected, UITools::Replacements{{"&corpname", "Nova Corp"}});
    EXPECT_EQ(shown(), "Nova Corp rejected your invitation");
    Notification::add(Notification::Enum::nRevegeDenied); // a key without a text
    EXPECT_EQ(shown(), "ERROR");

    // Lets the toast run out first, so that a sound or a visible background afterwards could only
    // come from the next call.
    sim.frames(30, 0.1);
    const std::size_t before = sounds();
    // Kind 0 is dropped even though it brings a text: no sound, no animation, and the old text
    // stays.
    Notification::add(0, "server said no");
    EXPECT_EQ(sounds(), before);
    EXPECT_EQ(bg()->alpha, 0);
    EXPECT_EQ(shown(), "ERROR");
    EXPECT_FALSE(anim().isAnim);

    // A kind outside the known ones is only logged.
    Notification::add(99);
    EXPECT_EQ(sounds(), before);
    EXPECT_TRUE(sim.journal.containsLog("Notification.add: unknown kind 99"));
}

TEST_F(NotificationTest, AToastBeforeTheToastAreaExistsDoesNotFail) {
    openPage("LoadingPage"); // builds no toast area
    // The sound does not depend on the toast area, and the toast then runs its time with no
    // elements to move.
    Notification::add(Notification::Enum::nAllStoragesAreFull);
    EXPECT_EQ(sounds(), 1u);
    sim.frames(10, 0.1);

    openPage("ToastPage"); // the area comes while that toast still runs
    // One second of the toast has passed, so these three seconds outlast the rest and the next
    // toast starts from a clean queue.
    sim.frames(30, 0.1);
    Notification::add(Notification::Enum::nAllDronesAreBusy);
    EXPECT_EQ(shown(), "All drones are busy");
    EXPECT_TRUE(bg()->visible);

    openPage("LoadingPage"); // the area goes with its page while the toast runs
    // The running toast loses its elements here. Nothing is expected of the screen; the frames
    // only have to pass without touching what went with the page.
    sim.frames(30, 0.1);
    Notification::add(Notification::Enum::nAllDronesAreBusy);
    sim.frames(30, 0.1);
}

TEST_F(NotificationTest, TheQueueKeepsNoToastThatWillNeverShowAgain) {
    openPage("ToastPage");
    std::size_t longest = 0;
    for (int second = 0; second < 200; ++second) {
        // Each toast is replaced after one second, well before its 2.7 are over. The last round is
        // 199, an odd number, so the storages text is the one left showing.
        Notification::add(second % 2 ? Notification::Enum::nAllStoragesAreFull : Notification::Enum::nAllDronesAreBusy);
        longest = std::max(longest, anim().array.size());
        sim.frame(1.0);
    }
    // At most the toast on screen and the newcomer may be held at once; a queue that kept the
    // replaced ones would grow to 200.
    EXPECT_LE(longest, 2u);
    EXPECT_EQ(shown(), "All storages are full");
    EXPECT_EQ(sounds(), 200u);
    sim.frames(3, 1.0); // a frame per state: the last one's leave ends
    EXPECT_TRUE(anim().array.empty());

    // toasts that wait their turn still show, one after the other
    sim.game().state<Notification::State>().mIsDhowImmediatly = false;
    // With immediate display switched off, the second toast waits behind the first instead of
    // replacing it.
    Notification::add(Notification::Enum::nAllStoragesAreFull);
    Notification::add(Notification::Enum::nAllDronesAreBusy);
    sim.frame(0.1);
    EXPECT_EQ(shown(), "All storages are full");
    // 2.8 seconds have now passed, so the first toast is over and has left the queue, and the
    // second is alone in it.
    sim.frames(27, 0.1);
    EXPECT_EQ(shown(), "All drones are busy");
    EXPECT_EQ(anim().array.size(), 1u);
    // The second toast gets its own full time, not what was left of the first one's.
    sim.frames(27, 0.1);
    EXPECT_FALSE(anim().isAnim);
}

} // namespace
