// The screens as a player reads them: for each screen, opened as its opener opens it and brought to
// the state a row names, the texts, figures, pictures and places its layout gives.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "core/util.h"
#include "game/gameapi_event_handler.h"
#include "host/GameStateTypes.h"
#include "sim/SimAchievements.h"
#include "sim/SimAssets.h"
#include "sim/SimGameState.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"
#include "ui/corporation/CorporationScreensFixture.h"
#include "ui/advisors/PopupAdvisorInformation.h"
#include "ui/corporate_hq/PopupCorporateHQInformation.h"
#include "ui/editor/PopupEditorConfirmClear.h"
#include "ui/galaxy/PopupEmptyStarport.h"
#include "ui/advisors/PopupHireAdvisors.h"
#include "ui/player/PopupRating.h"
#include "ui/shop/PopupShopList.h"
#include "ui/corporation/PopupApplicationSent.h"
#include "ui/corporation/PopupWarEnded.h"
#include "uikit/UIBuffer.h"

using namespace starbase;

namespace {

// What a row reads of an element.
enum class Read {
    Text,    // the text it shows
    Picture, // its picture
    Size,    // "width x height"
    Colour,  // a text's colour, "aarrggbb"
    Bar,     // a bar's progress
    Absent,  // "none" when the screen has no such element
    Span,    // its drawn box across, "left..right" from the centre of the frame element
};

struct Row {
    const char* screen; // the opening, by the fixture's name for it
    std::string path;   // below the root; the root when empty
    Read read;
    std::string expected;
    std::string frame = ""; // a span's frame, below the root; the root when empty
};

constexpr const char* kHQRows = "Body.TabContent.ScrollerScaledBg.Scroller._container.";
constexpr const char* kAchievementsBar = "Body.TabContent.InfoScaledBg.BarBgImage.";

class ScreensAsDrawnTest : public CorporationScreensTest {
protected:
    void SetUp() override {
        for (auto [key, text] : {std::pair{"BUTTON_OK", "Ok"}, {"EMPTY_STARPORT_HEADER", "No troops"},
                                 {"EMPTY_STARPORT_DESCRIPTION", "Choose a starport"},
                                 {"APPLICATION_SENT_DESCRIPTION", "Sent to &corporation"}, {"ADVISOR_HIRED_TEXT", "Hired"},
                                 {"TIMEUNIT_DAY", "d"}, {"TIMEUNIT_HOUR", "h"},
                                 {"TIMEUNIT_MINUTE", "m"}, {"TIMEUNIT_SECOND", "s"}, {"YES", "Yes"}, {"NO", "No"}})
            sim.localization.set(0, key, text);
        sim.state.advisorClock = false; // the times shown are the ones a row sets
        CorporationScreensTest::SetUp();
    }

    UIBuffer::State& buffer() { return sim.game().state<UIBuffer::State>(); }

    // The screen a row names, opened and brought to the state the row reads; its identifier.
    const char* open(const std::string& name) {
        const std::map<std::string, std::function<const char*()>> openings = {
            {"empty starport", [&] { return opened(PopupEmptyStarport::id); }},
            {"application sent", [&] {
                 buffer().BufferCorpInfo.savedCorpName = "Vega";
                 return opened(PopupApplicationSent::id);
             }},
            // the titan counter opened at 999, rolled to 1,499 by a store purchase's report
            {"shop counters", [&] {
                 sim.state.resources[0] = 999;
                 buffer().BufferShopType.currentType = UIBuffer::BufferShopTypeRecord::stDecorations;
                 opened(PopupShopList::id);
                 sim.state.resources[0] = 1499;
                 sim.gameState.reportEvent("Handler.onBuyCrystals", [](gameapi_event_handler::Handler& h) { h.onBuyCrystals(); });
                 sim.frames(60, 0.02);
                 return PopupShopList::id;
             }},
            // the military advisor hired for an hour, then a second less
            {"hire advisors", [&] {
                 hireMilitary();
                 opened(PopupHireAdvisors::id);
                 return aSecondLess(PopupHireAdvisors::id);
             }},
            {"advisor information", [&] {
                 hireMilitary();
                 buffer().BufferAdvisorsType.curType = UIBuffer::BufferAdvisorsTypeRecord::Military;
                 opened(PopupAdvisorInformation::id);
                 return aSecondLess(PopupAdvisorInformation::id);
             }},
            // 87 of 150 tiers: 29 achievements of three stars and 21 of none
            {"achievements", [&] {
                 auto& rows = sim.gameState.achievements.rows;
                 rows.assign(50, sim::SimAchievement{});
                 for (std::size_t i = 0; i < rows.size(); ++i) {
                     rows[i].name = "raider";
                     rows[i].stars = i < 29 ? 3 : 0;
                 }
                 return opened(PopupRating::id);
             }},
            {"editor clear", [&] { return opened(PopupEditorConfirmClear::id); }},
            {"HQ performance", [&] { return hqTab("Body.PerfomanceTabButton"); }},
            {"HQ resources", [&] { return hqTab("Body.ResourcesTabButton"); }},
            {"HQ applicants", [&] { return hqTab("Body.ApplicantsTabButton"); }},
            {"war lost", [&] {
                 buffer().BufferCorporationWar.isWin = false;
                 return opened(PopupWarEnded::id);
             }},
        };
        return openings.at(name)();
    }

    const char* opened(const char* id) {
        openScreen(id);
        return id;
    }
    void hireMilitary() {
        sim.state.militaryAdvisor = true;
        sim.state.advisorTimeLeft[BaseAdvisor::atMilitary] = 3600;
    }
    const char* aSecondLess(const char* id) {
        sim.state.advisorTimeLeft[BaseAdvisor::atMilitary] = 3599;
        sim.frames(2, 0.5);
        return id;
    }
    // Each opening turns the window's placeholder membership over: this one opens as a member's.
    const char* hqTab(const char* tab) {
        buffer().BufferCorpInfo.isHaveCorp = false;
        opened(PopupCorporateHQInformation::id);
        screen<PopupCorporateHQInformation>()->onButtonClicked(tab);
        sim.frames(2, 0.1);
        return PopupCorporateHQInformation::id;
    }

    // The drawn box of an element on the screen: a text's is the width it reads at, placed by its anchor.
    static std::pair<double, double> across(const sim::SimElementPtr& e) {
        const auto [lt, rb] = e->screenBox();
        if (!e->textPart) return {lt.x, rb.x};
        const double at = lt.x + e->size.x * e->anchor.x / 2;
        const double width = e->textPart->measure().x;
        const double left = at - width * e->anchor.x / 2;
        return {left, left + width};
    }

    sim::SimElementPtr element(const char* id, const std::string& path) const {
        if (!path.empty()) return at(id, path);
        for (const auto& p : sim.pages.popups())
            if (p.id == id) return sim::asSim(p.root);
        return nullptr;
    }

    std::string read(const char* id, const Row& r) {
        auto e = element(id, r.path);
        if (r.read == Read::Absent) return e ? "present" : "none";
        if (!e) return "<no element>";
        switch (r.read) {
        case Read::Text: return e->textPart ? e->textPart->text : "<no text>";
        case Read::Picture: return e->imagePart ? e->imagePart->picture : "<no picture>";
        case Read::Bar: return e->barPart ? util::toString(e->barPart->progress) : "<no bar>";
        case Read::Size: return util::toString(e->size.x) + " x " + util::toString(e->size.y);
        case Read::Colour: return e->textPart ? util::format("%08x", {static_cast<long long>(e->textPart->color)}) : "<no text>";
        default: break;
        }
        auto frame = r.frame.empty() ? sim::asSim(e->root()) : at(id, r.frame);
        if (!frame) return "<no frame>";
        const auto [flt, frb] = frame->screenBox();
        const double centre = (flt.x + frb.x) / 2;
        const auto [left, right] = across(e);
        return util::toString(left - centre) + ".." + util::toString(right - centre);
    }
};

} // namespace

TEST_F(ScreensAsDrawnTest, EachScreenAsItsLayoutDrawsIt) {
    const Row rows[] = {
        // the notices, their OK as the language writes it
        {"empty starport", "", Read::Size, "610 x 398"},
        {"empty starport", "Head.HeadText", Read::Text, "No troops"},
        {"empty starport", "Body.Bkg.StartText", Read::Text, "Choose a starport"},
        {"empty starport", "YesButton.Text", Read::Text, "Ok"},
        {"application sent", "", Read::Size, "610 x 398"},
        {"application sent", "Body.Bkg.StartText", Read::Text, "Sent to Vega"},
        {"application sent", "YesButton.Text", Read::Text, "Ok"},
        // the shop list; boxes as wide as their parts, centred where they stand: the titan counter at -250, its icon 30
        // and 5 before the number, which grew by 25 to 62.5
        {"shop counters", "", Read::Size, "960 x 640"},
        {"shop counters", "Body", Read::Size, "960 x 573"},
        {"shop counters", "Body.ScrollCon", Read::Size, "920 x 440"},
        {"shop counters", "Body.ResCon.ResCon_1.Text", Read::Text, "1,499"},
        {"shop counters", "Body.ResCon.ResCon_1", Read::Span, "-298.75..-201.25", "Body.ResCon"},
        {"shop counters", "Body.ResCon.ResCon_1.Text", Read::Span, "-263.75..-201.25", "Body.ResCon"},
        // a clock of 40 and "59m 59s", 70 wide, centred together in their strip and box
        {"hire advisors", "Body.Item_1.HiredText", Read::Text, "Hired"},
        {"hire advisors", "Body.Item_1.HiredText", Read::Colour, "ffff0000"},
        {"hire advisors", "Body.Item_1.HireInfo.AlignContainer.TimeText", Read::Text, "59m 59s"},
        {"hire advisors", "Body.Item_1.HireInfo.AlignContainer", Read::Span, "-55..55", "Body.Item_1.HireInfo"},
        {"hire advisors", "Body.Item_1.HireInfo.AlignContainer.TimeText", Read::Span, "-15..55", "Body.Item_1.HireInfo"},
        {"advisor information", "Body.HireScaledBg.TimeBox.AlignContainer.TimeText", Read::Text, "59m 59s"},
        {"advisor information", "Body.HireScaledBg.TimeBox.AlignContainer", Read::Span, "-55..55", "Body.HireScaledBg.TimeBox"},
        {"advisor information", "Body.HireScaledBg.TimeBox.AlignContainer.TimeText", Read::Span, "-15..55",
         "Body.HireScaledBg.TimeBox"},
        // the whole percent of 87 of 150
        {"achievements", std::string(kAchievementsBar) + "Text", Read::Text, "87/150"},
        {"achievements", std::string(kAchievementsBar) + "Bar", Read::Bar, "58"},
        // no heading bar over the clear confirmation
        {"editor clear", "", Read::Size, "610 x 388"},
        {"editor clear", "Head", Read::Absent, "none"},
        {"editor clear", "Body.Bkg.StartText", Read::Text, "Confirm clear all objects! This is cannot be done back!"},
        {"editor clear", "YesButton.Text", Read::Text, "YES"},
        {"editor clear", "NoButton.Text", Read::Text, "NO"},
        // an applicant's trophies plain; the members' rows three-part frames round their pictures
        {"HQ applicants", std::string(kHQRows) + "Item_1.HonorIcon.Text", Read::Text, "111"},
        {"HQ applicants", std::string(kHQRows) + "Item_3.HonorIcon.Text", Read::Text, "333"},
        {"HQ performance", std::string(kHQRows) + "Item_1.MiddleImage", Read::Picture, "popup_elem_corp_perf_row.png"},
        {"HQ performance", std::string(kHQRows) + "Item_1.LeftImage", Read::Picture, "popup_elem_corp_row_left.png"},
        {"HQ performance", std::string(kHQRows) + "Item_1.RightImage", Read::Picture, "popup_elem_corp_row_right.png"},
        {"HQ resources", std::string(kHQRows) + "Item_2.MiddleImage", Read::Picture, "popup_elem_corp_res_row.png"},
        {"HQ resources", std::string(kHQRows) + "Item_2.LeftImage", Read::Picture, "popup_elem_corp_row_left.png"},
        {"HQ resources", std::string(kHQRows) + "Item_2.RightImage", Read::Picture, "popup_elem_corp_row_right.png"},
        // the best players' war points plain, and the war result's OK upper-cased
        {"war lost", "Body.BodyFon.OKButton.Text", Read::Text, "OK"},
        {"war lost", "Body.BodyFon.TopPlayersCon.Item_1.NameText", Read::Text, "1. Player 1"},
        {"war lost", "Body.BodyFon.TopPlayersCon.Item_1.ValueText", Read::Text, "99999"},
        {"war lost", "Body.BodyFon.TopPlayersCon.Item_2.ValueText", Read::Text, "9999"},
    };
    std::string shown;
    const char* id = nullptr;
    for (const auto& r : rows) {
        if (r.screen != shown) {
            while (!sim.pages.popups().empty()) sim.pages.closePopupFromScript();
            sim.frames(10, 0.1);
            shown = r.screen;
            id = open(shown);
        }
        EXPECT_EQ(read(id, r), r.expected) << r.screen << ": " << r.path;
    }
}
