// The value entry popup, opened through the host's popup service: what it builds from
// BufferSetValuePopup, when it hands the text over (a non-empty text, once per opening) and closes,
// and the size kinds put back when it closes.

#include "sim/Journal.h"
#include "sim/SimAssets.h"
#include "sim/SimPages.h"
#include "sim/SimUI.h"
#include "support/UiFixture.h"
#include "ui/widgets/PopupEnterValue.h"
#include "uikit/UIBuffer.h"

using namespace starbase;

namespace {

using Record = UIBuffer::BufferSetValuePopupRecord;
constexpr const char* kEdit = PopupEnterValue::TextEditPath;

// Each test fills the buffer record as an opener would, opens the popup over a test page and
// drives it through sim.pages. What the popup hands over lands in events by way of the record's
// callback, so that list shows both the text and how often it went over.
class PopupEnterValueTest : public UiTest {
protected:
    // Keys left out here come back from the lookup as "ERROR", which one test below relies on.
    void SetUp() override {
        sim.localization.set(0, "CORPORATION_SETTINGS_NAME_TITLE", "Name");
        sim.localization.set(0, "CORP_NAME_REQUEST", "Name your corporation:");
        sim.localization.set(0, "BUTTON_SET", "Set");
        addPage("TestPage");
        openPage();
    }
    // This is the live record in the game state, not a copy, so a test can change it after
    // writeOpener() and even while the popup is open.
    Record& params() { return sim.game().state<UIBuffer::State>().BufferSetValuePopup; }
    // What an opener writes each time.
    void writeOpener(const std::string& title, const std::string& desc, KeyboardType::Type keyboard,
                     const std::string& text, int maxChar, const std::string& tag) {
        // widthType, heightType and contentMode are left alone here. They keep what the last
        // closing put back, unless a test sets them after this call.
        auto& p = params();
        p.title = title;
        p.desc = desc;
        p.keyboardType = keyboard;
        p.text = text;
        p.maxChar = maxChar;
        // The lambda keeps its own copies of the events handle and the tag because it runs long
        // after this call has returned. The tag tells which opener's callback received the text.
        p.callback = [log = events, tag](const std::string& value) { log->push_back(tag + ":" + value); };
    }
    // Settling lets the opening finish before a test types or taps. A test that looks at the
    // arrival itself calls open() instead.
    void openPopup() {
        open("PopupEnterValue");
        settle();
    }
    sim::SimElementPtr at(const std::string& path) const { return elementIn("PopupEnterValue", path); }
    // This name hides the base class's isOpen(id), so the call has to be qualified.
    bool isOpen() const { return UiTest::isOpen("PopupEnterValue"); }
    // Sends the end of editing on its own, with no Return before it, which is how a dismissed
    // keyboard is played.
    bool finishEditing() { return sim.pages.event(kEdit, UIProp::TEXT_EDIT, EditEvents::EVENT_UID_FINISH_EDIT); }
};

TEST_F(PopupEnterValueTest, BuildsFromTheRecord) {
    writeOpener("CORPORATION_SETTINGS_NAME_TITLE", "CORP_NAME_REQUEST", KeyboardType::ktName, "Star Fleet", 12, "name");
    open("PopupEnterValue");
    // The two frames of 0.1 bracket the start of editing: it is still absent after the first and
    // present after the second. settle() would run past that moment.
    sim.frame(0.1);
    EXPECT_FALSE(sim.journal.contains("textEdit.startEdit")); // not before it has arrived
    sim.frame(0.1);
    EXPECT_TRUE(sim.journal.contains("textEdit.startEdit(\"TextEdit\")"));

    auto root = rootOf("PopupEnterValue");
    EXPECT_EQ(root->name, "PopupNumberValueRoot");
    EXPECT_EQ(root->size, Vec2(610, 318));
    // Half the width of 610 is 305, so the root is centred across.
    EXPECT_EQ(root->position, Vec2(-305, -320));
    EXPECT_EQ(at("Head.HeadText")->textPart->text, "Name");
    EXPECT_EQ(at("Body")->size, Vec2(610, 251));
    EXPECT_EQ(at("Body.InfoText")->textPart->text, "Name your corporation:");
    EXPECT_EQ(at("Body.InfoText")->textPart->constrainSize, Vec2(500, 50));
    EXPECT_EQ(at("Body.TextEditImage")->size, Vec2(255, 49));
    EXPECT_EQ(at("Body.TextEditImage")->position, Vec2(0, -23));
    EXPECT_EQ(at("Body.TextEditImage")->scaledBgPart->pattern, "popup_txt_bkg_02_blue_%s.png");
    auto edit = at(kEdit);
    EXPECT_EQ(edit->size, Vec2(245, 49));
    // An anchor of 1 stands for the middle of an element and 0 for its left or top edge, so (1, 1)
    // centres the box both ways.
    EXPECT_EQ(edit->anchor, Vec2(1, 1));
    EXPECT_EQ(edit->textPart->mode, UIPText::cmDockCenter);
    EXPECT_EQ(edit->textPart->size, 25);
    EXPECT_EQ(edit->textEditPart->keyboard, KeyboardType::ktName);
    EXPECT_EQ(edit->textEditPart->maxChars, 12);
    EXPECT_EQ(edit->textEditPart->text, "Star Fleet");
    EXPECT_EQ(edit->textEditPart->editText, "Star Fleet");
    EXPECT_EQ(edit->textEditPart->editOffset, Vec2(0, 2));
    // The table holds "Set"; the button shows it upper-cased.
    EXPECT_EQ(sim::asSim(at("Body.SetButton")->getChild("Text"))->textPart->text, "SET");
    EXPECT_EQ(at("Body.SetButton")->size, Vec2(236, 74));

    // the text goes over exactly as it stands
    EXPECT_TRUE(sim.pages.tap("Body.SetButton"));
    // No settle() comes first: the text is handed over on the tap itself, not when the popup has
    // finished closing.
    EXPECT_EQ(*events, std::vector<std::string>{"name:Star Fleet"});
}

TEST_F(PopupEnterValueTest, KeysThatAreNoKeysShowTheLookupsResult) {
    writeOpener("Titan", "Set titan amount:", KeyboardType::ktNumbers, "", 8, "titan");
    openPopup();
    EXPECT_EQ(at("Head.HeadText")->textPart->text, "ERROR");
    EXPECT_EQ(at("Body.InfoText")->textPart->text, "ERROR");
    EXPECT_EQ(at(kEdit)->textEditPart->text, "");
    // The leading zeros would be lost if the text passed through a number: "0042" would arrive as
    // 42.
    ASSERT_TRUE(sim.pages.typeText(kEdit, "0042"));
    EXPECT_TRUE(sim.pages.tap("Body.SetButton"));
    EXPECT_EQ(*events, std::vector<std::string>{"titan:0042"}); // a numeric keyboard still gives text
}

TEST_F(PopupEnterValueTest, HandsANonEmptyTextOverOncePerOpening) {
    enum Step { Type, TypeNothing, Return, Finish, Set, Close };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> handed;
        bool closed;
    };
    // Return on a filled box followed by Finish, Set or another Return still gives one "v:abc".
    // Return on an empty box does not use up the opening's one handover, so text typed afterwards
    // still goes over with Set.
    const Case cases[] = {
        {"Set", {Type, Set}, {"v:abc"}, true},
        {"Set with an empty box", {TypeNothing, Set}, {}, true},
        {"Return with an empty box, then the end of editing", {TypeNothing, Return, Finish}, {}, true},
        {"Return, then the end of editing", {Type, Return, Finish}, {"v:abc"}, true},
        {"Return, then Set", {Type, Return, Set}, {"v:abc"}, true},
        {"Return twice", {Type, Return, Return, Finish}, {"v:abc"}, true},
        {"the keyboard dismissed keeps it open", {Type, Finish}, {}, false},
        {"dismissed, then Set", {Type, Finish, Set}, {"v:abc"}, true},
        {"Return on an empty box, typed, then Set", {TypeNothing, Return, Type, Set}, {"v:abc"}, true},
        {"Close", {Type, Close}, {}, true},
    };
    for (const auto& c : cases) {
        events->clear();
        writeOpener("T", "D", KeyboardType::ktName, "", 16, "v");
        openPopup();
        // The steps run with no settle() between them, so a second confirmation reaches the popup
        // while it still stands. That is the case in which a text could go over twice.
        for (Step s : c.steps) {
            switch (s) {
            case Type: sim.pages.typeText(kEdit, "abc"); break;
            case TypeNothing: sim.pages.typeText(kEdit, ""); break;
            case Return: EXPECT_TRUE(sim.pages.returnPressed(kEdit)) << c.what; break;
            case Finish: EXPECT_TRUE(finishEditing()) << c.what; break;
            case Set: EXPECT_TRUE(sim.pages.tap("Body.SetButton")) << c.what; break;
            case Close: EXPECT_TRUE(sim.pages.tap("CloseButton")) << c.what; break;
            }
        }
        // Closing takes some frames, so isOpen() is read only after they have run.
        settle();
        EXPECT_EQ(*events, c.handed) << c.what;
        EXPECT_EQ(!isOpen(), c.closed) << c.what;
        // The dismissed keyboard leaves its popup open; it is closed here so that the next case
        // starts with a fresh one.
        if (isOpen()) {
            sim.pages.tap("CloseButton");
            settle();
        }
    }
}

TEST_F(PopupEnterValueTest, TheCallbackIsReadWhenTheTextGoesOver) {
    writeOpener("T", "D", KeyboardType::ktName, "", 16, "first");
    openPopup();
    // Replaced while the popup is open: a callback copied at opening would log "first:x" instead.
    params().callback = [log = events](const std::string& v) { log->push_back("second:" + v); };
    sim.pages.typeText(kEdit, "x");
    sim.pages.tap("Body.SetButton");
    settle();
    EXPECT_EQ(*events, std::vector<std::string>{"second:x"});

    events->clear();
    params().callback = nullptr; // no callback: nothing goes over, and the popup still closes
    // Opened without a new writeOpener(): closing leaves the title, the empty text and the maximum
    // of 16 in the record.
    openPopup();
    sim.pages.typeText(kEdit, "y");
    EXPECT_TRUE(sim.pages.tap("Body.SetButton"));
    settle();
    EXPECT_TRUE(events->empty());
    EXPECT_FALSE(isOpen());
}

TEST_F(PopupEnterValueTest, TheMaximumLengthHolds) {
    writeOpener("T", "D", KeyboardType::ktName, "", 5, "v");
    openPopup();
    EXPECT_EQ(at(kEdit)->textEditPart->maxChars, 5);
    // Eight characters against a maximum of 5: "abcde" stays and "fgh" is dropped.
    sim.pages.typeText(kEdit, "abcdefgh");
    sim.pages.tap("Body.SetButton");
    EXPECT_EQ(*events, std::vector<std::string>{"v:abcde"});
}

TEST_F(PopupEnterValueTest, BigKindsAndTheLeftTopModeAreRestoredOnClose) {
    writeOpener("CORPORATION_SETTINGS_NAME_TITLE", "D", KeyboardType::ktName, "motto", 100, "v");
    // The three kinds are set after writeOpener(), which does not touch them, and before the
    // opening, which lays the popup out from them.
    params().widthType = Record::TYPE_BIG;
    params().heightType = Record::TYPE_BIG;
    params().contentMode = UIPText::cmDockLeftTop;
    openPopup();
    EXPECT_EQ(at("Body.TextEditImage")->size, Vec2(590, 150));
    auto edit = at(kEdit);
    EXPECT_EQ(edit->anchor, Vec2(0, 0));
    EXPECT_EQ(edit->align, Vec2(0, 0));
    EXPECT_EQ(edit->position, Vec2(10, 5));
    EXPECT_FALSE(edit->textPart->centred);
    EXPECT_EQ(edit->textPart->mode, UIPText::cmDockLeftTop);
    // The text wraps at 560, which is 30 less than the 590 of the picture behind it.
    EXPECT_EQ(edit->textPart->constrainSize, Vec2(560, 150));
    // Closed without handing anything over, which shows that the reset belongs to closing and not
    // to the Set button.
    sim.pages.tap("CloseButton");
    settle();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(params().widthType, Record::TYPE_SMALL);
    EXPECT_EQ(params().heightType, Record::TYPE_SMALL);
    EXPECT_EQ(params().contentMode, UIPText::cmDockCenter);
    // the rest keeps what the opener wrote
    EXPECT_EQ(params().title, "CORPORATION_SETTINGS_NAME_TITLE");
    EXPECT_EQ(params().maxChar, 100);
    EXPECT_EQ(params().text, "motto");
    EXPECT_TRUE(params().callback);
}

TEST_F(PopupEnterValueTest, TwoOpenersInARowEachGetTheirOwn) {
    writeOpener("CORPORATION_SETTINGS_NAME_TITLE", "CORP_NAME_REQUEST", KeyboardType::ktName, "Old", 12, "name");
    // Only the first opener asks for the big width. The second says nothing about it and must
    // still get the small box of 255 x 49.
    params().widthType = Record::TYPE_BIG;
    openPopup();
    sim.pages.typeText(kEdit, "New");
    sim.pages.tap("Body.SetButton");
    settle();

    writeOpener("Crystals", "Set crystals amount:", KeyboardType::ktNumbers, "", 8, "crystals");
    openPopup();
    EXPECT_EQ(at("Body.TextEditImage")->size, Vec2(255, 49));
    EXPECT_EQ(at(kEdit)->textEditPart->keyboard, KeyboardType::ktNumbers);
    EXPECT_EQ(at(kEdit)->textEditPart->maxChars, 8);
    // Neither the first opener's "Old" nor the typed "New" carries over into the second opening.
    EXPECT_EQ(at(kEdit)->textEditPart->text, "");
    sim.pages.typeText(kEdit, "250");
    // Return and then the end of editing, in the order a keyboard gives them; the pair yields a
    // single "crystals:250".
    sim.pages.returnPressed(kEdit);
    finishEditing();
    settle();
    EXPECT_EQ(*events, std::vector<std::string>({"name:New", "crystals:250"}));
    EXPECT_FALSE(isOpen());
}

} // namespace
