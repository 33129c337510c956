// The older create, join and join-random popups on their built-in data: the entries through the value
// entry, the record at DONE!, the tabs, sort headers and applications of the list.

#include <string>
#include <vector>

#include "sim/SimAssets.h"
#include "sim/SimPages.h"
#include "sim/SimUI.h"
#include "ui/corporation/CorporationScreensFixture.h"
#include "ui/corporate_hq/PopupCreateCorporate.h"
#include "ui/widgets/PopupEnterValue.h"
#include "ui/corporate_hq/PopupJoinCorporate.h"
#include "ui/corporate_hq/PopupJoinRandomCorporate.h"
#include "uikit/UIBuffer.h"

using namespace starbase;

namespace {

// Shared base for the popups that work on built-in data. corpInfo returns the live record by
// reference, so a test sees what a popup wrote and can also change it before the next opening.
class PrototypeTest : public CorporationScreensTest {
protected:
    UIBuffer::BufferCorpInfoRecord& corpInfo() { return sim.game().state<UIBuffer::State>().BufferCorpInfo; }
};

using Create = PopupCreateCorporate;

// Drives the popup the way a player does: entries go through the separate value popup, and the
// record is compared before and after DONE!.
class PopupCreateCorporateTest : public PrototypeTest {
protected:
    std::string shown(const char* box) const { return textAt(Create::id, std::string("Body.InfoCon.") + box + ".Bg.ValueText"); }
    // The popup must be open, since the element is dereferenced without a check.
    host::Color colorOf(const char* box) const {
        return at(Create::id, std::string("Body.InfoCon.") + box + ".Bg.ValueText")->textPart->color;
    }
    // Taps the field's button, waits for the value popup, types, confirms and waits for the
    // return. The frames in between let the popups open and close. A failed ASSERT here leaves
    // only this helper; the calling test goes on.
    void enter(const char* button, const std::string& text) {
        ASSERT_TRUE(sim.pages.tapIn(Create::id, button));
        sim.frames(10, 0.1);
        ASSERT_TRUE(sim.pages.isOpen(PopupEnterValue::id));
        ASSERT_TRUE(sim.pages.typeText(PopupEnterValue::TextEditPath, text));
        ASSERT_TRUE(sim.pages.tap("Body.SetButton"));
        sim.frames(10, 0.1);
    }
};

TEST_F(PopupCreateCorporateTest, EntriesShowWhiteAndDoneRecordsThem) {
    openScreen(Create::id);
    EXPECT_EQ(textAt(Create::id, "Head.HeadText"), "Create Corporation");
    EXPECT_EQ(shown("NameCon"), "Enter corporation name");
    EXPECT_EQ(shown("MottoCon"), "Enter corporation motto");
    // Grey marks a prompt and white a real entry, so the colour tells whether the field has been
    // filled.
    EXPECT_EQ(colorOf("NameCon"), 0xFFB2B2B2u);
    EXPECT_EQ(colorOf("MottoCon"), 0xFFB2B2B2u);
    EXPECT_EQ(textAt(Create::id, "Body.InfoCon.CostCon.CostValue"), "9999");

    // DONE! without a name changes nothing and leaves the popup open
    ASSERT_TRUE(sim.pages.tapIn(Create::id, Create::DonePath));
    sim.frames(10, 0.1);
    EXPECT_TRUE(sim.pages.isOpen(Create::id));
    EXPECT_FALSE(corpInfo().isHaveCorp);
    EXPECT_FALSE(corpInfo().isMaster);

    // the entry is asked for with its title, length and the current text
    ASSERT_TRUE(sim.pages.tapIn(Create::id, Create::NamePath));
    // This is a reference to the shared request, so after the motto button is tapped the same
    // variable shows the motto's title and length.
    const auto& asked = sim.game().state<UIBuffer::State>().BufferSetValuePopup;
    EXPECT_EQ(asked.title, "Corporation Name");
    EXPECT_EQ(asked.desc, "Name your Corporation:");
    EXPECT_EQ(asked.maxChar, 20);
    EXPECT_EQ(asked.keyboardType, KeyboardType::ktName);
    // Closed without confirming, so the name is still unset when the entries are typed further
    // down.
    sim.pages.closePopupFromScript();
    sim.frames(10, 0.1);
    ASSERT_TRUE(sim.pages.tapIn(Create::id, Create::MottoPath));
    EXPECT_EQ(asked.title, "Corporation Motto");
    EXPECT_EQ(asked.desc, "Corporation motto:");
    EXPECT_EQ(asked.maxChar, 40);
    sim.pages.closePopupFromScript();
    sim.frames(10, 0.1);

    enter(Create::NamePath, "Star Fleet");
    EXPECT_EQ(shown("NameCon"), "Star Fleet");
    EXPECT_EQ(colorOf("NameCon"), 0xFFFFFFFFu);
    // Setting the name must not turn the motto's prompt white.
    EXPECT_EQ(colorOf("MottoCon"), 0xFFB2B2B2u);
    // an empty entry is ignored: the name stays
    enter(Create::NamePath, "");
    EXPECT_EQ(shown("NameCon"), "Star Fleet");

    ASSERT_TRUE(sim.pages.tapIn(Create::id, Create::DonePath));
    sim.frames(10, 0.1);
    // With a name present DONE! closes the popup and records the player as master; without one,
    // above, it did neither.
    EXPECT_FALSE(sim.pages.isOpen(Create::id));
    EXPECT_TRUE(corpInfo().isHaveCorp);
    EXPECT_TRUE(corpInfo().isMaster);
    EXPECT_EQ(corpInfo().name, "Star Fleet");
    EXPECT_EQ(corpInfo().motto, ""); // no motto is recorded as none

    // the next opening edits what was recorded
    corpInfo().motto = "Ad astra";
    openScreen(Create::id);
    // The heading depends on the record: once a corporation exists, the popup edits it and fills
    // both fields from it.
    EXPECT_EQ(textAt(Create::id, "Head.HeadText"), "Edit Corporation");
    EXPECT_EQ(shown("NameCon"), "Star Fleet");
    EXPECT_EQ(shown("MottoCon"), "Ad astra");
    EXPECT_EQ(colorOf("NameCon"), 0xFFFFFFFFu);
}

// Typed entries stay in the popup until DONE!, so closing it must leave the record as empty as it
// was.
TEST_F(PopupCreateCorporateTest, CloseWritesNothing) {
    openScreen(Create::id);
    enter(Create::NamePath, "Star Fleet");
    enter(Create::MottoPath, "Onwards");
    ASSERT_TRUE(sim.pages.tapIn(Create::id, "CloseButton"));
    sim.frames(10, 0.1);
    EXPECT_FALSE(sim.pages.isOpen(Create::id));
    EXPECT_FALSE(corpInfo().isHaveCorp);
    EXPECT_EQ(corpInfo().name, "");
    EXPECT_EQ(corpInfo().motto, "");
}

using Join = PopupJoinCorporate;

// The popup is already open when a test starts. Rows are addressed by their key, tabs and sort
// headers by path, and the helpers read back what the list shows.
class PopupJoinCorporateTest : public PrototypeTest {
protected:
    void SetUp() override {
        PrototypeTest::SetUp();
        openScreen(Join::id);
    }
    // Collects the corporation names in display order. A missing container gives an empty list,
    // and children without a name element are skipped.
    std::vector<std::string> rows() const {
        std::vector<std::string> names;
        auto container = at(Join::id, Join::RowsPath);
        if (!container) return names;
        for (const auto& child : container->children)
            if (auto name = child ? sim::asSim(child->getChild("CorpNameText")) : nullptr) names.push_back(name->textPart->text);
        return names;
    }
    // The key belongs to the corporation, not to its place in the list: Corp 3 is Item_3 even on
    // the tab where it is listed second.
    std::string row(int key, const std::string& part) const {
        return textAt(Join::id, std::string(Join::RowsPath) + ".Item_" + std::to_string(key) + "." + part);
    }
    // "down", "up" or "" by the header's visible arrow
    std::string arrow(const char* button) const {
        // Both arrows must exist under the header, as they are dereferenced; the status column has
        // none. Two visible arrows return "both", which matches no expected value and so fails the
        // test.
        const std::string path = std::string(Join::SortPath) + button;
        const bool down = at(Join::id, path + ".ArrowDown")->visible;
        const bool up = at(Join::id, path + ".ArrowUp")->visible;
        return down && up ? "both" : down ? "down" : up ? "up" : "";
    }
    bool tap(const std::string& path) { return sim.pages.tapIn(Join::id, path); }
};

TEST_F(PopupJoinCorporateTest, OpensOnAllWithTheCorporationArrowDown) {
    EXPECT_EQ(textAt(Join::id, "Head.HeadText"), "Join Corporation");
    EXPECT_EQ(rows(), (std::vector<std::string>{"Corp 1", "Corp 2", "Corp 3"}));
    EXPECT_EQ(arrow("CorporationButton"), "down");
    EXPECT_EQ(arrow("MembersButton"), "");
    // The status column cannot be sorted, so its header has no arrow at all.
    EXPECT_EQ(at(Join::id, "Body.SortContainer.StatusButton.ArrowDown"), nullptr);
    EXPECT_EQ(textAt(Join::id, "Body.SortContainer.ActionsText"), "Actions");
    EXPECT_TRUE(at(Join::id, std::string(Join::AllTab) + ".SelectImage")->visible);
    EXPECT_EQ(row(1, "FeeText"), "None");
    EXPECT_EQ(row(2, "FeeText"), "10");
    EXPECT_EQ(row(1, "MembersText"), "4/10");
    EXPECT_EQ(row(1, "StatusText"), "Open");
    EXPECT_EQ(row(2, "StatusText"), "Approve");
    EXPECT_EQ(row(3, "Button.Text"), "APPLY");
    // the selected tab takes no tap once shown
    EXPECT_TRUE(at(Join::id, Join::AllTab)->disabled);
    // the slider only shows where the list is
    EXPECT_TRUE(at(Join::id, Join::SliderPath)->visible);
}

TEST_F(PopupJoinCorporateTest, SortHeadersStepTheirArrowsAndKeepKeyOrder) {
    // The first tap on a new header points its arrow down, and each further tap flips it.
    const char* expected[] = {"down", "up", "down"};
    for (const char* want : expected) {
        ASSERT_TRUE(tap(std::string(Join::SortPath) + "MembersButton"));
        EXPECT_EQ(arrow("MembersButton"), want);
        EXPECT_EQ(arrow("CorporationButton"), "");
        // Sorting moves only the arrows; the rows stay in key order whichever way the arrow
        // points.
        EXPECT_EQ(rows(), (std::vector<std::string>{"Corp 1", "Corp 2", "Corp 3"}));
    }
    // Changing to another header starts at down again and clears the arrow of the previous one.
    ASSERT_TRUE(tap(std::string(Join::SortPath) + "FeeButton"));
    EXPECT_EQ(arrow("FeeButton"), "down");
    EXPECT_EQ(arrow("MembersButton"), "");
}

TEST_F(PopupJoinCorporateTest, FeeTabsListByStatus) {
    // All comes last because the popup opens on it and a selected tab takes no tap; it can be
    // tapped only after another tab has been chosen. Corp 2, with its fee of 10 and status
    // Approve, is missing from the first list and alone in the second.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {Join::NoEntryTab, {"Corp 1", "Corp 3"}},
        {Join::AffordableTab, {"Corp 2"}},
        {Join::AllTab, {"Corp 1", "Corp 2", "Corp 3"}},
    };
    for (const auto& [tab, want] : cases) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(tap(tab));
        EXPECT_EQ(rows(), want);
        EXPECT_TRUE(at(Join::id, std::string(tab) + ".SelectImage")->visible);
    }
    // The loop ended on All, so the tab left earlier must have lost its highlight and accept taps
    // again.
    EXPECT_FALSE(at(Join::id, std::string(Join::NoEntryTab) + ".SelectImage")->visible);
    EXPECT_FALSE(at(Join::id, Join::NoEntryTab)->disabled);
    // the selected tab again, as a late click would reach it, changes nothing: not even a rebuild
    const auto first = at(Join::id, std::string(Join::RowsPath) + ".Item_1");
    // The handler is called directly because a tap would not get through to the disabled tab.
    screen<Join>()->onButtonClicked(Join::AllTab);
    // Comparing the element itself, not its text, shows whether the row was rebuilt.
    EXPECT_EQ(at(Join::id, std::string(Join::RowsPath) + ".Item_1"), first);
    EXPECT_TRUE(at(Join::id, Join::AllTab)->disabled);
}

TEST_F(PopupJoinCorporateTest, AppliedRowsStayRequested) {
    ASSERT_TRUE(tap(std::string(Join::RowsPath) + ".Item_3.Button"));
    EXPECT_EQ(row(3, "RequestedText"), "Requested");
    EXPECT_EQ(at(Join::id, std::string(Join::RowsPath) + ".Item_3.RequestedText")->textPart->color, 0xFF00FF00u);
    // The label takes the button's place, so a second application to the same corporation cannot
    // be tapped.
    EXPECT_EQ(at(Join::id, std::string(Join::RowsPath) + ".Item_3.Button"), nullptr);
    // The Affordable tab drops row 3 and the next tab brings it back, so the request has to be
    // remembered apart from the row's elements.
    ASSERT_TRUE(tap(Join::AffordableTab));
    ASSERT_TRUE(tap(Join::NoEntryTab));
    EXPECT_EQ(row(3, "RequestedText"), "Requested");
    // Applying to Corp 3 leaves the button of Corp 1 as it was.
    EXPECT_EQ(row(1, "Button.Text"), "APPLY");
    ASSERT_TRUE(tap(std::string(Join::SortPath) + "TrophiesButton"));
    EXPECT_EQ(row(3, "RequestedText"), "Requested");
    // a new opening starts afresh
    ASSERT_TRUE(tap("CloseButton"));
    sim.frames(10, 0.1);
    EXPECT_FALSE(sim.pages.isOpen(Join::id));
    openScreen(Join::id);
    // Requests last only as long as the popup is open: reopened, Corp 3 offers APPLY again.
    EXPECT_EQ(row(3, "Button.Text"), "APPLY");
}

using PopupJoinRandomCorporateTest = PrototypeTest;

// The join button takes the tap, but the popup stays open and only the close button ends it.
TEST_F(PopupJoinRandomCorporateTest, ShowsItsTextAndButton) {
    using Random = PopupJoinRandomCorporate;
    openScreen(Random::id);
    EXPECT_EQ(textAt(Random::id, "Head.HeadText"), "Join Random Corporation");
    EXPECT_EQ(textAt(Random::id, "JoinButton.Text"), "JOIN RANDOM CORPORATION");
    const auto picture = at(Random::id, "Body.TextBg.AssistantImage");
    ASSERT_NE(picture, nullptr);
    // The picture is a square whose side is 20 less than the text box's height.
    EXPECT_EQ(picture->size.x, picture->size.y);
    EXPECT_EQ(picture->size.y, Random::TextBoxSize.y - 20);
    EXPECT_TRUE(sim.pages.tapIn(Random::id, "JoinButton"));
    EXPECT_TRUE(sim.pages.isOpen(Random::id));
    ASSERT_TRUE(sim.pages.tapIn(Random::id, "CloseButton"));
    sim.frames(10, 0.1);
    EXPECT_FALSE(sim.pages.isOpen(Random::id));
}

} // namespace
