// The yes/no confirmation, opened through the host's popup service over a page: its question, and the
// callbacks of BufferYesNoDialog read when a button is pressed.

#include "sim/Journal.h"
#include "sim/SimAssets.h"
#include "sim/SimPages.h"
#include "sim/SimUI.h"
#include "support/UiFixture.h"
#include "ui/objects/PopupCancelDialog.h"
#include "uikit/AssistPanel.h"
#include "uikit/UIBuffer.h"

using namespace starbase;

namespace {

// Opens the yes/no confirmation over a plain page and checks its look, its three ways out and the
// taps that must do nothing. The callbacks sit in the game state, outside the popup, so a test may
// write them before or after the opening, and the press uses what is there at that moment. Each
// callback adds a word to a shared list, which shows what ran. Openings normally go through
// openDialog, which also waits until the popup takes input.
class PopupCancelDialogTest : public UiTest {
protected:
    void SetUp() override {
        // The header and description are expected exactly as written here, while the buttons are
        // expected to read YES and NO in capitals.
        sim.localization.set(0, "CANCEL_DIALOGUE_HEADER", "Cancel?");
        sim.localization.set(0, "CANCEL_DIALOGUE_DESCRIPTION", "Half of the cost comes back.");
        sim.localization.set(0, "YES", "Yes");
        sim.localization.set(0, "NO", "No");
        addPage("TestPage");
        openPage();
    }
    UIBuffer::BufferYesNoDialogRecord& dialog() { return sim.game().state<UIBuffer::State>().BufferYesNoDialog; }
    // The list is captured as a copy of the shared pointer, so a callback that stays in the game
    // state never points at a dead list.
    std::function<void()> note(const std::string& what) {
        return [log = events, what] { log->push_back(what); };
    }
    // Without the settle a tap straight after the opening would be refused, as the popup takes no
    // input while it grows.
    void openDialog() {
        open("PopupCancelDialog");
        settle();
    }
    sim::SimElementPtr at(const std::string& path) const { return elementIn("PopupCancelDialog", path); }
    // This name hides the base's isOpen, so the call has to be qualified; unqualified it would
    // find this function, which takes no argument.
    bool isOpen() const { return UiTest::isOpen("PopupCancelDialog"); }
};

TEST_F(PopupCancelDialogTest, ShowsTheFixedQuestion) {
    expectHostErrors(); // it checks the host's refusals itself
    // Opened without openDialog, to catch the popup while it is still growing.
    open("PopupCancelDialog");
    EXPECT_FALSE(sim.pages.tap("YesButton")); // input blocked while it grows in
    settle();
    auto root = rootOf("PopupCancelDialog");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name, PopupCancelDialog::RootName);
    EXPECT_EQ(root->size, Vec2(610, 388));
    // Minus half of 610 and of 388, so the root is centred on its parent's origin.
    EXPECT_EQ(root->position, Vec2(-305, -194));
    EXPECT_EQ(at("Head.HeadText")->textPart->text, "Cancel?");
    EXPECT_EQ(at("Head.HeadText")->textPart->size, 40);
    EXPECT_EQ(at("Head")->scaledBgPart->pattern, "popup_head_blue_%s.png");
    EXPECT_EQ(at("CloseButton")->buttonPart->pictures.at(ButtonState::NORMAL).picture, "popup_close_btn_normal.png");
    EXPECT_EQ(at("CloseButton")->buttonPart->pictures.at(ButtonState::PRESSED).picture, "popup_close_btn_select.png");
    EXPECT_EQ(at("Body")->scaledBgPart->pattern, "popup_bkg_blue_%s.png");
    EXPECT_EQ(at("Body.Bkg")->scaledBgPart->pattern, "popup_txt_bkg_03_blue_%s.png");
    EXPECT_EQ(at("Body.Bkg.StartText")->textPart->text, "Half of the cost comes back.");
    EXPECT_FALSE(at("Body.Bkg.StartText")->textPart->centred);
    EXPECT_EQ(at("Body.Bkg.AssistPanel")->imagePart->picture, "helper_layer_1.png");
    EXPECT_EQ(sim.game().state<AssistPanel::State>().Array.count(PopupCancelDialog::RootName), 1u);

    struct Button {
        const char* path;
        const char* picture;
        const char* caption;
        double x;
    };
    for (const Button& b : {Button{"YesButton", "popup_elem_btn_471_blue.png", "YES", -140},
                            Button{"NoButton", "popup_elem_btn_471_red.png", "NO", 140}}) {
        auto button = at(b.path);
        ASSERT_TRUE(button) << b.path;
        EXPECT_EQ(button->size, Vec2(236, 74)) << b.path;
        EXPECT_EQ(button->position.x, b.x) << b.path;
        EXPECT_EQ(button->buttonPart->pictures.at(ButtonState::NORMAL).picture, b.picture) << b.path;
        EXPECT_EQ(sim::asSim(button->getChild("Text"))->textPart->text, b.caption) << b.path;
        // Touch and untouch are used in place of a tap so that the highlight can be read while the
        // button is held.
        EXPECT_TRUE(sim.pages.touch(b.path));
        EXPECT_TRUE(sim::asSim(button->getChild("AddImage"))->visible) << b.path;
        EXPECT_TRUE(sim.pages.untouch(b.path));
        EXPECT_FALSE(sim::asSim(button->getChild("AddImage"))->visible) << b.path;
    }
    // the panel stands still: nothing advances it
    const int tag = at("Body.Bkg.AssistPanel")->tag;
    sim.frames(10, 0.1);
    EXPECT_EQ(at("Body.Bkg.AssistPanel")->tag, tag);
    // The whole list is compared, so the early tap must be the only refusal in this test; the
    // later touches may add none.
    EXPECT_EQ(sim.journal.errors(), std::vector<std::string>{"input: YesButton is disabled"});
}

TEST_F(PopupCancelDialogTest, YesRunsTheCallbackWrittenLastThenCloses) {
    // Written before the opening and replaced after it, so a popup that copied its callback when
    // it opened would run the wrong one.
    dialog().yesCallback = note("first opener");
    openDialog();
    dialog().yesCallback = note("second opener"); // another opener wrote meanwhile
    ASSERT_TRUE(sim.pages.tap("YesButton"));
    EXPECT_EQ(*events, std::vector<std::string>{"second opener"});
    // Checked before any settle: the callback has already run, but the popup needs further frames
    // to go.
    EXPECT_TRUE(isOpen()); // the work is cancelled before the popup leaves
    settle();
    EXPECT_FALSE(isOpen());
    // The popup asks for its own closing, exactly once; the callback here only takes a note.
    EXPECT_EQ(sim.journal.count("closePopupFromScript"), 1u);
    EXPECT_TRUE(dialog().yesCallback); // kept for whoever opens next
}

TEST_F(PopupCancelDialogTest, NoAndCloseRunOnlyWhatTheyShould) {
    struct Case {
        const char* what;
        const char* path;
        bool withNo;
        std::vector<std::string> ran;
    };
    const Case cases[] = {
        {"No without a no callback only closes", "NoButton", false, {}},
        {"No runs the no callback", "NoButton", true, {"no"}},
        {"Close runs neither", "CloseButton", true, {}},
    };
    for (const auto& c : cases) {
        events->clear();
        // The yes callback is set in every case, so a button that ran it by mistake would show up
        // in the list.
        dialog().yesCallback = note("yes");
        dialog().noCallback = c.withNo ? note("no") : nullptr;
        // Each case opens the popup anew, because the one before has closed it.
        openDialog();
        ASSERT_TRUE(sim.pages.tap(c.path)) << c.what;
        settle();
        EXPECT_EQ(*events, c.ran) << c.what;
        EXPECT_FALSE(isOpen()) << c.what;
    }
}

TEST_F(PopupCancelDialogTest, AClickElsewhereChangesNothing) {
    // Both callbacks are set, so the empty list below proves that neither was run.
    dialog().yesCallback = note("yes");
    dialog().noCallback = note("no");
    openDialog();
    EXPECT_TRUE(sim.pages.tap("Body.Bkg.StartText"));
    EXPECT_TRUE(sim.pages.tap("Head"));
    settle();
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(events->empty());
    // Stronger than the popup being open: no closing was even asked for.
    EXPECT_EQ(sim.journal.count("closePopupFromScript"), 0u);
}

} // namespace
