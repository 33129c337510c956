// The developer's base selection over the editor: the search by kind as typed, the host's answer and
// the jumps it enables, the rights a jump and a mission need, and the missions list.

#include <string>
#include <vector>

#include "game/exports.h"
#include "host/Developer.h"
#include "sim/Journal.h"
#include "sim/SimCorporation.h"
#include "sim/SimDeveloper.h"
#include "support/Allocations.h"
#include "ui/editor/EditorPopupFixture.h"
#include "ui/pages/HUD.h"
#include "ui/editor/PopupDoruVizuSelect.h"
#include "ui/editor/PopupEditResources.h"

using namespace starbase;

namespace {

using Self = PopupDoruVizuSelect;

// A test opens the selection from the editor's button, plays the host's part with
// sim.developer.answerSearch, and reads the outcome from the popup's elements and from the journal
// after a mark. The two rights start unset here, and a test that needs one grants it itself.
class PopupDoruVizuSelectTest : public EditorPopupTest {
protected:
    void SetUp() override {
        EditorPopupTest::SetUp();
        // The signed-in id and the loaded base's owner must differ. The jump cases use p-own for
        // the exemption and p-owner for the refusal, and with equal ids they would contradict each
        // other.
        sim.corporation.playerId = "p-own";  // the signed-in developer
        sim.state.guest.id = "p-owner";      // whose base is loaded
        // The missions list shows these two followed by the three names below, so m_2 becomes the
        // fourth row.
        sim.state.tutorialMissions = {"tut_a", "tut_b"};
        sim.state.missionNames = {"m_1", "m_2", "m_3"};
    }
    void openSelection() { openFromEditor("ButtonDoruVizuSelect", Self::id); }
    sim::SimElementPtr at(const std::string& path) const { return in(Self::id, path); }
    bool disabled(const char* path) const { return at(path)->disabled; }
    // Joins the names of the kinds whose select image is visible. Comparing the result with a
    // single name therefore also proves that no second kind is marked, as two marks would give two
    // names run together.
    std::string kindMarked() const {
        std::string marked;
        for (const auto& k : Self::SearchKinds)
            if (at(std::string(Self::SearchBox) + "." + k.button + ".SelectImage")->visible) marked += k.button;
        return marked;
    }
    // A failed ASSERT leaves only this helper, so the calling test still runs its next lines.
    void type(const char* path, const std::string& text) { ASSERT_TRUE(sim.pages.typeText(path, text)); }
    // Counts page switches that carry parameters. The plain gotoPageFromScript calls do not match
    // this text and stay out of the count.
    std::size_t switches(std::size_t mark) const { return countSince(mark, "gotoPageFromScriptWithParam("); }
};

TEST_F(PopupDoruVizuSelectTest, TheSearchGoesAsTypedByTheKindChosenLast) {
    openSelection();
    EXPECT_EQ(kindMarked(), "PlayerNameButton");
    ASSERT_TRUE(sim.pages.tap(Self::SearchButtonPath)); // empty, sent all the same
    type(Self::SearchEditPath, "bob@example.com");
    ASSERT_TRUE(sim.pages.tap("Body.SearchScaledBg.EmailButton"));
    EXPECT_EQ(kindMarked(), "EmailButton");
    EXPECT_EQ(sim.developer.searches.size(), 1u); // choosing a kind sends nothing
    ASSERT_TRUE(sim.pages.tap(Self::SearchButtonPath));
    // The text typed above stays in the field through these taps, so each search sends the same
    // address under a new kind.
    for (const auto& k : Self::SearchKinds) {
        ASSERT_TRUE(sim.pages.tap(std::string(Self::SearchBox) + "." + k.button));
        EXPECT_EQ(kindMarked(), k.button);
        ASSERT_TRUE(sim.pages.tap(Self::SearchButtonPath));
    }
    // One empty search, one by email and then one for each kind in SearchKinds make six. The last
    // four entries follow the order of that table, so reordering it means reordering them too.
    const std::vector<std::pair<int, std::string>> sent = {
        {host::DoruVizuSearchParam::sbspPlayerName, ""},
        {host::DoruVizuSearchParam::sbspEmail, "bob@example.com"},
        {host::DoruVizuSearchParam::sbspGameCenter, "bob@example.com"},
        {host::DoruVizuSearchParam::sbspEmail, "bob@example.com"},
        {host::DoruVizuSearchParam::sbspFBId, "bob@example.com"},
        {host::DoruVizuSearchParam::sbspPlayerName, "bob@example.com"},
    };
    // This must stop the test on a mismatch, because the loop below indexes the searches by the
    // length of the expected list.
    ASSERT_EQ(sim.developer.searches.size(), sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sim.developer.searches[i].kind, sent[i].first) << i;
        EXPECT_EQ(sim.developer.searches[i].param, 0) << i;
        EXPECT_EQ(sim.developer.searches[i].text, sent[i].second) << i;
    }
    // Only the first search had an empty text, so this journal line can come from no other.
    EXPECT_TRUE(sim.journal.contains("searchDoruVizu(3, 0, \"\")"));
}

TEST_F(PopupDoruVizuSelectTest, OnlyAnAnswerEnablesTheJumpsAndOneAfterTheCloseIsDropped) {
    // The right is granted from the start, so when a jump does nothing below, a missing right
    // cannot be the cause.
    sim.state.canManageOtherBases = true;
    openSelection();
    EXPECT_TRUE(disabled(Self::GuestPath));
    EXPECT_TRUE(disabled(Self::GoToBasePath));
    type(Self::FoundIdPath, "p-typed"); // typed before any answer: still off
    // These frames give a per-frame update the chance to enable the jumps from the typed text,
    // which it must not do.
    sim.frames(3, kFrame);
    EXPECT_TRUE(disabled(Self::GuestPath));
    EXPECT_TRUE(disabled(Self::GoToBasePath));

    // each answer overwrites the field, whichever search it answers
    for (const char* found : {"p-7", "p-8"}) {
        sim.developer.answerSearch(found);
        // The id is held in two parts of the same element, the shown text and the edit's text. The
        // second round would catch either one left at p-7.
        EXPECT_EQ(at(Self::FoundIdPath)->textPart->text, found);
        EXPECT_EQ(at(Self::FoundIdPath)->textEditPart->text, found);
        EXPECT_FALSE(disabled(Self::GuestPath));
        EXPECT_FALSE(disabled(Self::GoToBasePath));
    }
    // emptied by hand, the jumps do nothing
    type(Self::FoundIdPath, "");
    // Taken after the field is emptied, so only the two taps count. The buttons are still enabled
    // by the earlier answers, and it is the empty id that stops the jump.
    const auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap(Self::GuestPath));
    ASSERT_TRUE(sim.pages.tap(Self::GoToBasePath));
    EXPECT_EQ(switches(mark), 0u);

    // back on top after a popup above, the jumps stay on
    sim.pages.showPopupFromScript(PopupEditResources::id, 15000);
    sim.frames(10, kFrame);
    // A bare path reaches the popup on top. Here that is the resources popup; the same tap further
    // down closes the selection itself.
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    sim.frames(10, kFrame);
    EXPECT_FALSE(disabled(Self::GuestPath));

    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    sim.frames(10, kFrame);
    ASSERT_FALSE(sim.pages.isOpen(Self::id));
    const auto closed = sim.journal.mark();
    sim.developer.answerSearch("p-9");
    // The whole list is compared, so the late answer may leave this one log line and no other.
    EXPECT_EQ(logsSince(closed), std::vector<std::string>{"PopupDoruVizuSelect: onDoruVizuFound with no base selection open"});

    // a new opening starts afresh, and an answer during its show animation holds after it
    sim.pages.showPopupFromScript(Self::id, 15000);
    // One frame opens the popup but leaves its show animation running. The answer below arrives in
    // that gap, and a field reset at the end of the animation would lose it.
    sim.frame(kFrame);
    EXPECT_EQ(at(Self::FoundIdPath)->textEditPart->text, "");
    sim.developer.answerSearch("p-10");
    sim.frames(10, kFrame);
    EXPECT_EQ(at(Self::FoundIdPath)->textEditPart->text, "p-10");
    EXPECT_FALSE(disabled(Self::GoToBasePath));
}

// The cases run in one session. A refusal leaves the selection open and a jump leaves the HUD or
// the editor as the page, so openSelection has to work from each of these states.
TEST_F(PopupDoruVizuSelectTest, AJumpNeedsTheRightUnlessTheIdIsTheSignedInPlayersOwn) {
    struct Case {
        const char* found;
        bool otherRight;
        const char* button;
        const char* page; // nullptr: refused with the toast
        int kind;
    };
    const Case cases[] = {
        {"p-own", false, Self::GuestPath, HUD::id, InitPageType::tGuestDoruVizu},
        {"p-own", false, Self::GoToBasePath, Editor::id, InitPageType::tDevDoruVizu},
        {"p-owner", false, Self::GuestPath, nullptr, 0}, // the loaded base's owner is no exemption
        {"p-owner", false, Self::GoToBasePath, nullptr, 0},
        {"p-other", false, Self::GoToBasePath, nullptr, 0},
        {"p-other", true, Self::GuestPath, HUD::id, InitPageType::tGuestDoruVizu},
        {"p-owner", true, Self::GoToBasePath, Editor::id, InitPageType::tDevDoruVizu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.found) + " " + c.button);
        // Set for every case, since the value of the case before would otherwise carry over.
        sim.state.canManageOtherBases = c.otherRight;
        openSelection();
        sim.developer.answerSearch(c.found);
        const auto mark = sim.journal.mark();
        ASSERT_TRUE(sim.pages.tap(c.button));
        // The page is read a frame after the tap, so a switch carried out on the next frame has
        // taken place.
        sim.frame(kFrame);
        if (c.page) {
            EXPECT_EQ(switches(mark), 1u);
            ASSERT_TRUE(sim.pages.page());
            EXPECT_EQ(sim.pages.page()->id, c.page);
            EXPECT_EQ(sim.pages.page()->params.kind, c.kind);
            // The found id travels as the first text of the page parameters, and the second text
            // stays empty.
            EXPECT_EQ(sim.pages.page()->params.text1, c.found);
            EXPECT_EQ(sim.pages.page()->params.text2, "");
        } else {
            // A refusal has four signs: no switch, the toast, one error sound, and the selection
            // still open for another search.
            EXPECT_EQ(switches(mark), 0u);
            EXPECT_EQ(toast(), Self::NoRight);
            EXPECT_EQ(countSince(mark, "GameSound_play(\"error\")"), 1u);
            EXPECT_TRUE(sim.pages.isOpen(Self::id));
        }
    }
}

TEST_F(PopupDoruVizuSelectTest, TheMissionsListTheTutorialsFirstAndOpenWithTheirRight) {
    openSelection();
    auto list = at(std::string(Self::ScrollerPath) + "._container");
    ASSERT_TRUE(list);
    const std::vector<std::string> names = {"tut_a", "tut_b", "m_1", "m_2", "m_3"};
    ASSERT_EQ(list->children.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Rows are numbered from 1, so index 3 is Item_4 and holds m_2.
        EXPECT_EQ(list->children[i]->name, "Item_" + std::to_string(i + 1));
        // A row without its Text child gives an empty string, which fails the comparison instead
        // of dereferencing null.
        EXPECT_EQ(list->children[i]->getChild("Text") ? sim::asSim(list->children[i]->getChild("Text"))->textPart->text : "",
                  names[i]);
    }
    const std::string fourth = std::string(Self::ScrollerPath) + "._container.Item_4";
    auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap(fourth)); // without the right
    EXPECT_EQ(switches(mark), 0u);
    EXPECT_EQ(toast(), Self::NoRight);

    // Granted while the popup stays open, so the right has to be read at the tap and not when the
    // rows were built.
    sim.state.canManageMissions = true;
    mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap(fourth));
    sim.frame(kFrame);
    EXPECT_EQ(switches(mark), 1u);
    // Row 4 less the two tutorials is the second of the missions, m_2.
    EXPECT_EQ(countSince(mark, "dev_requestMission(\"m_2\")"), 1u);
    EXPECT_EQ(sim.pages.page()->params.kind, InitPageType::tDevMission);
}

// Once built, the list costs a frame nothing, however long it is.
TEST_F(PopupDoruVizuSelectTest, SteadyFramesOverAThousandMissionsAllocateNothing) {
    if (!Allocations::available()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
    // With the two tutorials from SetUp this makes 1000 rows. The names are all the same, and each
    // still gets its own row.
    sim.state.missionNames.assign(998, "m");
    openSelection();
    // Checked first, because a list that failed to build would also allocate nothing.
    ASSERT_EQ(at(std::string(Self::ScrollerPath) + "._container")->children.size(), 1000u);
    EXPECT_EQ(Allocations::during([&] { sim.frames(30, kFrame); }), 0u);
}

} // namespace
