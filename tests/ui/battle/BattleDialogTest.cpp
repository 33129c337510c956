// The battle's confirmations and the host's blocking notices, opened over a page through the host's
// popup service: what each shows, the answers they run from BufferYesNoDialog at the press, the shield
// warning's close with or without shift, and Try again leaving for the own base.

#include <functional>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

#include "sim/Journal.h"
#include "sim/SimAssets.h"
#include "sim/SimPages.h"
#include "sim/SimUI.h"
#include "support/UiFixture.h"
#include "ui/pages/HUD.h"
#include "ui/battle/PopupFallBackConfirm.h"
#include "ui/battle/PopupServerMaintenance.h"
#include "ui/battle/PopupShieldLostDialog.h"
#include "ui/battle/PopupUnderAttack.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/Loading.h"
#include "uikit/ScreenIds.h"
#include "uikit/UIBuffer.h"

using namespace starbase;

namespace {

// Puts up a bare page and offers a bare popup named Below, then opens the real dialogs over them.
// The dialogs take their answers from the shared UIBuffer state, and the callbacks set there write
// into the event log, so a test can see which answer ran and how often.
class BattleDialogTest : public UiTest {
protected:
    void SetUp() override {
        for (auto [key, text] : {std::pair{"YES", "Yes"}, {"NO", "No"}, {"BUTTON_TRY_AGAIN", "Try again"},
                                 {"FALLBACK_CONFIRM_HEADER", "Fall back?"},
                                 {"FALLBACK_CONFIRM_DESCRIPTION", "The battle ends now."},
                                 {"SHIELD_LOST_HEADER", "Shield"}, {"SHIELD_LOST_DESCRIPTION", "Your shield goes."},
                                 {"SERVER_MAINTENANCE_HEADER", "Maintenance"},
                                 {"SERVER_MAINTENANCE_DESC", "Back soon."}, {"UNDER_ATTACK_HEADER", "Attack!"},
                                 {"UNDER_ATTACK_DESC", "Your base is attacked for &time."}})
            sim.localization.set(0, key, text);
        addPage("TestPage");
        addPopup("Below");
        openPage();
    }
    // The same record the dialogs read: a test plays the opener by writing here.
    UIBuffer::State& buffer() { return sim.game().state<UIBuffer::State>(); }
    // Captures the log and the text by value, because the callback stays in the buffer after this
    // call has returned.
    std::function<void()> note(const std::string& what) {
        return [log = events, what] { log->push_back(what); };
    }
    // Returns once the opening has settled, so taps and checks meet a popup at rest. The notices
    // are shown at layer 25000 instead of the default.
    void show(const char* id, int layer = 15000) {
        sim.pages.showPopupFromScript(id, layer);
        settle();
    }
    // Looks the popup up by id, not by its place in the stack, so one lying under another can be
    // read too. An empty path gives the root, and a popup that is not open gives null.
    sim::SimElementPtr in(const char* id, const std::string& path) const {
        for (const auto& p : sim.pages.popups())
            if (p.id == id) return sim::asSim(path.empty() ? p.root : p.root->getChildByPath(path));
        return nullptr;
    }
    // A missing element reads as "(none)", so a wrong path ends in a failed comparison and not in
    // a crash.
    std::string text(const char* id, const std::string& path) const {
        auto e = in(id, path);
        return e && e->textPart ? e->textPart->text : "(none)";
    }
};

TEST_F(BattleDialogTest, EachShowsItsRowOfConstants) {
    struct Case {
        const char* id;
        const char* root;
        Vec2 size;
        std::vector<std::string> atlases;
        std::string textPath, text;
        // False where the close is only a dimmed picture without a button part.
        bool closeButton;
        std::vector<std::pair<std::string, std::string>> buttons; // path, picture
    };
    const Case cases[] = {
        {PopupFallBackConfirm::id, "PopupFallBackConfirmRoot", {610, 388}, {"helper_0", "needDownload_0"},
         "Body.Bkg.Text", "The battle ends now.", false,
         {{"YesButton", "popup_download_btn_471_blue.png"}, {"NoButton", "popup_download_btn_471_red.png"}}},
        {PopupShieldLostDialog::id, "PopupShieldLostRoot", {610, 388}, {}, "Body.Bkg.StartText", "Your shield goes.",
         true, {{"YesButton", "popup_elem_btn_471_blue.png"}, {"NoButton", "popup_elem_btn_471_red.png"}}},
        {PopupServerMaintenance::id, "PopupServerBreakRoot", {610, 388}, {"popup_0", "helper_0", "underAttack_0"},
         "Body.Bkg.Text", "Back soon.", false, {{"TryAgainButton", "under_attack_button.png"}}},
        {PopupUnderAttack::id, "PopupUnderAttackRoot", {960, 640}, {"popup_0", "underAttack_0"},
         "Body.ImageUp.Banner.Text", "Your base is attacked for 99m 99s.", false,
         {{"Body.ImageDown.TryAgainButton", "under_attack_button.png"}}},
    };
    // Parallel to the cases: k moves on once per row, so both lists must keep the same order.
    const std::string heads[] = {"Fall back?", "Shield", "Maintenance", "Attack!"};
    int k = 0;
    for (const auto& c : cases) {
        show(c.id, 25000);
        auto root = in(c.id, "");
        ASSERT_TRUE(root) << c.id;
        EXPECT_EQ(root->name, c.root);
        EXPECT_EQ(root->size, c.size) << c.id;
        // The popup holds each of its atlases exactly once while it is open.
        for (const auto& atlas : c.atlases)
            EXPECT_EQ(sim.materials.count(atlas), 1) << c.id << " " << atlas;
        EXPECT_EQ(text(c.id, "Head.HeadText"), heads[k++]) << c.id;
        EXPECT_EQ(text(c.id, c.textPath), c.text) << c.id;
        auto close = in(c.id, "CloseButton");
        ASSERT_TRUE(close) << c.id;
        EXPECT_EQ(bool(close->buttonPart), c.closeButton) << c.id;
        if (!c.closeButton) {
            EXPECT_DOUBLE_EQ(close->getAlpha(), 0.4) << c.id;
            EXPECT_TRUE(close->disabled) << c.id << ": the dimmed picture takes no touch";
        }
        for (const auto& [path, picture] : c.buttons) {
            auto button = in(c.id, path);
            ASSERT_TRUE(button) << c.id << " " << path;
            EXPECT_EQ(button->buttonPart->pictures.at(ButtonState::NORMAL).picture, picture) << path;
            // The captions are set as "Yes", "No" and "Try again", and the popups show them in
            // capitals. The ending is tested first because one Try again path begins with Body.
            const std::string caption = path.ends_with("TryAgainButton") ? "TRY AGAIN" : path.starts_with("Yes") ? "YES" : "NO";
            EXPECT_EQ(text(c.id, path + ".Text"), caption) << c.id << " " << path;
            if (path.ends_with("TryAgainButton")) {
                EXPECT_EQ(button->size, Vec2(411, 74)) << c.id;
            }
            // The highlight picture shows while the button is held. Releasing it through untouch
            // ends the press before the next button is tried.
            EXPECT_TRUE(sim.pages.touch(path));
            EXPECT_TRUE(in(c.id, path + ".AddImage")->visible) << c.id << " " << path;
            EXPECT_TRUE(sim.pages.untouch(path));
        }
        // The popup is not closed here, only told to let go of its materials. The later rows use
        // helper_0, popup_0 and underAttack_0 again, so each count must be back at 0 before the
        // next popup takes its own.
        sim.game().state<ScreenRegistry>().find(c.id)->onDestroy();
        for (const auto& atlas : c.atlases)
            EXPECT_EQ(sim.materials.count(atlas), 0) << c.id << " " << atlas << " released";
    }
}

TEST_F(BattleDialogTest, TheDimmedCloseTakesNoTouch) {
    // The refused tap is reported as a host error, so the test has to announce that it expects
    // one.
    expectHostErrors();
    show(PopupFallBackConfirm::id);
    EXPECT_FALSE(sim.pages.tap("CloseButton"));
    ASSERT_EQ(sim.journal.errors().size(), 1u);
    EXPECT_NE(sim.journal.errors()[0].find("CloseButton is disabled"), std::string::npos);
}

TEST_F(BattleDialogTest, TheAnswersRunTheCallbackReadAtThePressThenClose) {
    struct Case {
        const char* what;
        const char* id;
        const char* path;
        // Whether a no callback is set; without one the No button must still close the popup.
        bool withNo;
        std::vector<std::string> ran;
    };
    const Case cases[] = {
        {"fall back Yes runs the action once", PopupFallBackConfirm::id, "YesButton", true, {"yes"}},
        {"fall back No without a callback only closes", PopupFallBackConfirm::id, "NoButton", false, {}},
        {"fall back No runs a no callback", PopupFallBackConfirm::id, "NoButton", true, {"no"}},
        {"warning Yes", PopupShieldLostDialog::id, "YesButton", true, {"yes"}},
        {"warning No", PopupShieldLostDialog::id, "NoButton", true, {"no"}},
        {"the warning's close runs no callback", PopupShieldLostDialog::id, "CloseButton", true, {}},
    };
    for (const auto& c : cases) {
        events->clear();
        // Set before the opening and replaced after it. A popup that copied the callback when it
        // opened would log "first yes" and fail the comparison.
        buffer().BufferYesNoDialog.yesCallback = note("first yes");
        show(c.id);
        // the opener's record as it stands at the press
        buffer().BufferYesNoDialog.yesCallback = note("yes");
        // A null callback also clears the one left by the row before, since the buffer lives
        // through the whole loop.
        buffer().BufferYesNoDialog.noCallback = c.withNo ? note("no") : nullptr;
        ASSERT_TRUE(sim.pages.tap(c.path)) << c.what;
        settle();
        EXPECT_EQ(*events, c.ran) << c.what;
        EXPECT_FALSE(sim.pages.isOpen(c.id)) << c.what;
        // The callback survives the press, so an opener has to set its own each time and may find
        // an old one here.
        EXPECT_TRUE(buffer().BufferYesNoDialog.yesCallback) << c.what << ": the popups never clear it";
    }
    // Yes with no callback set only closes
    buffer().BufferYesNoDialog.yesCallback = nullptr;
    show(PopupFallBackConfirm::id);
    ASSERT_TRUE(sim.pages.tap("YesButton"));
    settle();
    EXPECT_FALSE(sim.pages.isOpen(PopupFallBackConfirm::id));
}

TEST_F(BattleDialogTest, TheWarningClosesWithoutShiftWhenItsOpenerAsks) {
    for (bool withoutShift : {true, false}) {
        events->clear();
        open("Below");
        settle();
        buffer().BufferYesNoDialog.yesCallback = note("yes");
        // Written before the warning is shown, as its opener does. Both values are run, so the
        // flag is also seen to be reset between two openings.
        buffer().BufferIsHideWithoutShift.PopupShieldLostDialog = withoutShift;
        show(PopupShieldLostDialog::id);
        ASSERT_TRUE(sim.pages.tap("YesButton"));
        settle();
        EXPECT_FALSE(sim.pages.isOpen(PopupShieldLostDialog::id)) << withoutShift;
        EXPECT_EQ(count("yes"), 1) << withoutShift;
        // Below logs "on top" when it returns to the front. That happens once with the shift and
        // not at all without it.
        EXPECT_EQ(count("Below on top"), withoutShift ? 0 : 1) << withoutShift << ": the popup below slides back";
        EXPECT_EQ(sim.game().state<PopupAnimManager::State>().isLastHideWithoutShift, withoutShift);
        // without the shift the popup below stays aside for the one its opener shows next: the host closes it
        sim.pages.closePopupFromScript();
        settle();
    }
    // No always closes with the shift, whatever the entry says
    events->clear();
    open("Below");
    settle();
    // The flag asks for a close without shift, yet No brings Below back to the front, so only the
    // Yes path follows it.
    buffer().BufferIsHideWithoutShift.PopupShieldLostDialog = true;
    show(PopupShieldLostDialog::id);
    ASSERT_TRUE(sim.pages.tap("NoButton"));
    settle();
    EXPECT_EQ(count("Below on top"), 1);
}

TEST_F(BattleDialogTest, TryAgainClearsTheLoadingFinishBeforeTheOwnBaseOpens) {
    // the own-base page as a bare page that notes what the overlay still held when it opened
    auto heldAtSwitch = std::make_shared<std::vector<bool>>();
    // Each opening of the page records whether the overlay still had its finish callback, which
    // gives both the order and the number of the switches.
    addPage("HUD", [heldAtSwitch](TestPage&, Vec2) { heldAtSwitch->push_back(bool(Loading::state().mFinishCallback)); });
    for (const char* id : {PopupServerMaintenance::id, PopupUnderAttack::id}) {
        openPage();
        settle();
        // An overlay with a pending callback. If it were left in place, it could run for the page
        // being abandoned.
        Loading::create(sim.pages.page()->root, note("after loading"));
        heldAtSwitch->clear();
        show(id, 25000);
        // Compared as a string, since two equal ids need not share an address. The under attack
        // popup keeps its button deeper in the tree.
        const std::string path = id == std::string(PopupUnderAttack::id) ? "Body.ImageDown.TryAgainButton" : "TryAgainButton";
        ASSERT_TRUE(sim.pages.tap(path)) << id;
        settle();
        // One entry that is false says two things: the page opened once, and the callback was
        // already gone by then.
        EXPECT_EQ(*heldAtSwitch, std::vector<bool>{false}) << id;
        EXPECT_TRUE(sim.journal.contains("gotoPageFromScript(\"scripts/ui/HUD\", 10000)")) << id;
        EXPECT_EQ(count("after loading"), 0) << id;
        // Taken down by hand, so the next round starts with a fresh overlay and the part after the
        // loop with none.
        Loading::destroy();
    }
    // without an overlay it only switches
    openPage();
    settle();
    show(PopupServerMaintenance::id, 25000);
    // The last round left its entry in the record, which would make the count below 2.
    heldAtSwitch->clear();
    ASSERT_TRUE(sim.pages.tap("TryAgainButton"));
    settle();
    EXPECT_EQ(heldAtSwitch->size(), 1u);
}

TEST_F(BattleDialogTest, ANoticeOpenedOverAPopupStandsAboveIt) {
    open("Below");
    settle();
    // Raised through the host's own entry point and not through show(), so the layer checked below
    // is the one production code picks.
    GUICallbackCenter::onServerMaintenace();
    settle();
    const auto& popups = sim.pages.popups();
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups.back().id, PopupServerMaintenance::id);
    EXPECT_EQ(popups.back().layer, 25000);
    EXPECT_TRUE(sim.pages.tap("TryAgainButton")) << "the top screen takes the taps";
    // Compares the characters at compile time: if the id of the class and the one in ScreenIds
    // drift apart, the test no longer builds.
    static_assert(std::string_view(PopupServerMaintenance::id) == ScreenIds::PopupServerMaintenance);
}

} // namespace
