// The corporation directory over the own-base page, against the stand-in corporation server: the first
// request, the sorting of the rows received, the tabs, the search with its literal filter, the banner,
// and a row's INFO opening the profile.

#include <string>
#include <vector>

#include "support/Allocations.h"
#include "ui/corporation/CorpPanelFixture.h"
#include "ui/corporation/PopupCorporationProfile.h"
#include "ui/corporation/PopupSearchCorporations.h"
#include "uikit/UIBuffer.h"

namespace {

using Directory = PopupSearchCorporations;
constexpr const char* kId = Directory::id;
const std::string kSort = "Body.SortContainer.";

class PopupSearchCorporationsTest : public CorpPanelTest {
protected:
    void SetUp() override {
        CorpPanelTest::SetUp();
        sim.localization.set(0, "CORPORATION_RECRUITMENT_OPEN", "Open");
        const struct {
            const char* id;
            const char* name;
            int trophies;
            const char* status;
        } corporations[] = {{"c1", "Dark Stars", 500, "open"}, {"c2", "alpha", 500, "by_request"}, {"c3", "Zeta", 900, "open"},
                            {"c4", "a.b", 100, "open"},       {"c5", "[x]", 50, "locked"},        {"c6", "Beta", 500, "open"}};
        for (const auto& c : corporations) {
            sim::SimCorpServer::Corporation corp;
            corp.id = c.id;
            corp.name = c.name;
            corp.trophies = c.trophies;
            // Whole-number division: Zeta's 900 trophies give the 90 that the first test reads as
            // its streak.
            corp.wins = c.trophies / 10;
            corp.status = c.status;
            sim.qvAsync.server.corporations.push_back(corp);
        }
        // The page comes last, so the texts and the full list are in place before anything is
        // shown.
        openAndShow();
    }
    // The two frames after settling let the answer arrive and the rows be built, so a test may
    // read rows() straight away.
    void openDirectory() {
        sim.pages.showPopupFromScript(kId, 15000);
        settlePopups();
        sim.frames(2, kFrame);
    }
    // Null when the directory isn't open, or when the screen under its id is of another type.
    std::shared_ptr<Directory> directory() {
        for (const auto& p : sim.pages.popups())
            if (p.id == kId) return std::dynamic_pointer_cast<Directory>(p.screen);
        return nullptr;
    }
    sim::SimElementPtr at(const std::string& path) { return popupElement(kId, path); }
    // The rows shown, "3 Zeta", in their order.
    std::vector<std::string> rows() {
        // The name loses its first five characters, "Item_", so the number is the row's slot and
        // not its place in this vector. A missing list gives an empty vector.
        std::vector<std::string> out;
        auto list = at(Directory::RowsPath);
        for (const auto& row : list ? list->children : std::vector<sim::SimElementPtr>{})
            out.push_back(row->name.substr(5) + " " + sim::asSim(row->getChild("CorpNameText"))->textPart->text);
        return out;
    }
    std::vector<const sim::SimRequest*> lists() {
        std::vector<const sim::SimRequest*> out;
        for (const auto& r : sim.qvAsync.requests)
            if (r.path.ends_with("/list_all") || r.path.ends_with("/search")) out.push_back(&r);
        return out;
    }
    // "down", "up" or "" for a column's arrows.
    std::string arrow(const std::string& column) {
        auto up = at(kSort + column + ".ArrowUp");
        auto down = at(kSort + column + ".ArrowDown");
        if (up && up->isVisible()) return "up";
        if (down && down->isVisible()) return "down";
        return "";
    }
    // Types and taps but runs no frame, so a test can look at the waiting state before the answer
    // comes. Callers choose the search tab first. A failed ASSERT leaves only this helper, and the
    // test itself goes on.
    void search(const std::string& text) {
        at(Directory::TextEditPath)->textEditPart->setInputText(text);
        ASSERT_TRUE(sim.pages.tap(kSort + "SendCon.SearchButton"));
    }
    int banners() {
        int n = 0;
        for (const auto& c : at(Directory::ListPath)->children) n += c->name == "WaitPanel";
        return n;
    }
};

TEST_F(PopupSearchCorporationsTest, TheFirstOpeningAsksOnceForTheListByNameDescending) {
    openDirectory();
    EXPECT_TRUE(at(Directory::AllTab)->disabled);
    EXPECT_TRUE(at(std::string(Directory::AllTab) + ".SelectImage")->isVisible());
    EXPECT_EQ(arrow("CorporationButton"), "down");
    ASSERT_EQ(lists().size(), 1u);
    EXPECT_EQ(lists()[0]->argsLine(), "limit=50, order_by=\"name\", order_definition=\"descending\"");
    // Letter case doesn't count: z, d, b, then alpha before a.b because l ranks above the dot, and
    // [x] last because the bracket ranks below the small letters.
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 Zeta", "2 Dark Stars", "3 Beta", "4 alpha", "5 a.b", "6 [x]"}));
    EXPECT_EQ(at(std::string(Directory::RowsPath) + ".Item_1.StreakText")->textPart->text, "90");
    EXPECT_EQ(at(std::string(Directory::RowsPath) + ".Item_1.StatusText")->textPart->text, "Open");
    EXPECT_EQ(at(std::string(Directory::RowsPath) + ".Item_6.StatusText")->textPart->text, ""); // closed
    EXPECT_EQ(banners(), 0);
}

TEST_F(PopupSearchCorporationsTest, AColumnSortsTheRowsReceivedTiesByNameAndTabsMoveTheNameColumnOn) {
    openDirectory();
    // One list per click on the same column: 900 down to 50, then up, then down again. The three
    // ties at 500 read alpha, Beta, Dark Stars each time, so the direction turns the trophies but
    // not the names.
    const std::vector<std::vector<std::string>> expected = {
        {"1 Zeta", "2 alpha", "3 Beta", "4 Dark Stars", "5 a.b", "6 [x]"},
        {"1 [x]", "2 a.b", "3 alpha", "4 Beta", "5 Dark Stars", "6 Zeta"},
        {"1 Zeta", "2 alpha", "3 Beta", "4 Dark Stars", "5 a.b", "6 [x]"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_TRUE(sim.pages.tap(kSort + "FameButton"));
        EXPECT_EQ(rows(), expected[i]) << i;
        EXPECT_EQ(arrow("FameButton"), i == 1 ? "up" : "down");
        EXPECT_EQ(arrow("CorporationButton"), "");
    }
    EXPECT_EQ(lists().size(), 1u);
    // A click on another column must clear the arrow of the column sorted before.
    ASSERT_TRUE(sim.pages.tap(kSort + "StatusButton"));
    EXPECT_EQ(arrow("FameButton"), "");

    // the name column steps on at each tab switch: descending, ascending, descending
    std::vector<int> steps{directory()->Columns[0].cnt};
    // No frames run between the taps, so the counter is read right after each switch.
    ASSERT_TRUE(sim.pages.tap(Directory::SearchTab));
    steps.push_back(directory()->Columns[0].cnt);
    ASSERT_TRUE(sim.pages.tap(Directory::AllTab));
    steps.push_back(directory()->Columns[0].cnt);
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(arrow("CorporationButton"), "up");
    ASSERT_TRUE(sim.pages.tap(Directory::SearchTab));
    EXPECT_EQ(arrow("CorporationButton"), "down");
}

TEST_F(PopupSearchCorporationsTest, TheSearchFilterIsALiteralSubstringAndSkippedRowsLeaveGaps) {
    openDirectory();
    ASSERT_TRUE(sim.pages.tap(Directory::SearchTab));
    sim.frames(2, kFrame);
    // an empty text asks for the plain list and keeps every row
    EXPECT_TRUE(lists().back()->path.ends_with("/list_all"));
    EXPECT_EQ(rows().size(), 6u);
    // On this tab the list gives up exactly the height of the search row.
    EXPECT_EQ(at(Directory::ListPath)->size.y, directory()->mScrollerScaledBgInitedSize.y - Directory::SearchRowHeight);
    EXPECT_TRUE(at(kSort + "SendCon.TextEdit"));

    search("star");
    sim.frames(2, kFrame);
    EXPECT_EQ(lists().back()->argsLine(), "limit=50, order_by=\"name\", order_definition=\"ascending\", query=\"star\"");
    // The match ignores case, since "star" is found in "Stars". The number 1 shows that no skipped
    // row stood before it in the list received.
    EXPECT_EQ(rows(), std::vector<std::string>{"1 Dark Stars"});
    // the rows received so far, filtered anew by a column click
    for (auto [text, kept] : {std::pair{"[", std::vector<std::string>{"[x]"}}, {".", {"a.b"}}}) {
        // The empty search brings the full list back, because the rows left by a narrower search
        // are not enough to filter anew.
        search("");
        sim.frames(2, kFrame);
        const std::size_t sentBefore = lists().size();
        // The text is typed but not sent, so only the column click can apply it and the request
        // count must not move.
        at(Directory::TextEditPath)->textEditPart->setInputText(text);
        ASSERT_TRUE(sim.pages.tap(kSort + "LevelButton"));
        EXPECT_EQ(lists().size(), sentBefore);
        std::vector<std::string> names;
        for (const auto& row : rows()) names.push_back(row.substr(row.find(' ') + 1));
        EXPECT_EQ(names, kept) << text;
    }
    const auto shown = rows();
    // The last text was ".", so this row is a.b. With [x] sorted before it and skipped, it would
    // keep slot 2 and not move up to 1.
    EXPECT_NE(shown[0].substr(0, 2), "1 "); // a gap before it
}

TEST_F(PopupSearchCorporationsTest, OneBannerAtATimeAndWhatAFailedAnswerLeaves) {
    openDirectory();
    ASSERT_TRUE(sim.pages.tap(Directory::SearchTab));
    sim.frames(2, kFrame);
    search("a");
    // No frame runs between the two searches, so the first is still waiting when the second is
    // made.
    search("a");
    EXPECT_EQ(banners(), 1);
    sim.frames(2, kFrame);
    EXPECT_EQ(banners(), 0);
    const auto before = rows();
    ASSERT_FALSE(before.empty());
    sim.qvAsync.server.failing["search"] = host::QVProtocolResponse::sFailed;
    search("a");
    sim.frames(2, kFrame);
    EXPECT_EQ(banners(), 0);
    EXPECT_EQ(rows(), before); // the previous list again

    // With the plain list failing too, the six rows below can't come from this answer.
    sim.qvAsync.server.failing["list_all"] = host::QVProtocolResponse::sFailed;
    ASSERT_TRUE(sim.pages.tap(Directory::AllTab));
    sim.frames(3, kFrame);
    EXPECT_EQ(banners(), 1); // a failed All answer keeps it
    EXPECT_EQ(rows().size(), 6u); // the All list of the first opening
}

TEST_F(PopupSearchCorporationsTest, InfoOpensTheProfileAboveAndTheDirectoryComesBackUnchanged) {
    openDirectory();
    const auto before = rows();
    // Item_1 is Zeta, the last name in the alphabet, with the id c3. The tap leaves that id in the
    // buffer at once, before the profile has settled.
    ASSERT_TRUE(sim.pages.tap(std::string(Directory::RowsPath) + ".Item_1.Button"));
    EXPECT_EQ(UIBuffer::load().BufferCorpInfo.profileId, "c3");
    settlePopups();
    ASSERT_TRUE(sim.pages.isOpen(PopupCorporationProfile::id));
    sim.frames(3, kFrame);
    EXPECT_EQ(popupElement(PopupCorporationProfile::id, "Body.UpPanel.NameImageBg.Text")->textPart->text, "Zeta");
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    settlePopups();
    EXPECT_FALSE(sim.pages.isOpen(PopupCorporationProfile::id));
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(at(Directory::AllTab)->disabled);
    // Still one request: the rows were kept while the profile was open and not asked for again.
    EXPECT_EQ(lists().size(), 1u);
}

TEST_F(PopupSearchCorporationsTest, SteadyFramesOfTheBuiltDirectoryAllocateNothing) {
    if (!Allocations::available()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
    openDirectory();
    ASSERT_EQ(rows().size(), 6u);
    // These sixty frames go uncounted, so that one-time work after the opening doesn't fall into
    // the measured stretch.
    sim.frames(60, kFrame);
    EXPECT_EQ(Allocations::during([&] { sim.frames(60, kFrame); }), 0u);
}

} // namespace
