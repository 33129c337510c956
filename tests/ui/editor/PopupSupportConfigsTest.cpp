// The developer's support switches over the editor: each switch one host call, and the list built
// again from what the host then reports.

#include <string>

#include "host/GameStateTypes.h"
#include "sim/Journal.h"
#include "sim/SimCorporation.h"
#include "ui/editor/EditorPopupFixture.h"
#include "ui/editor/PopupSupportConfigs.h"

using namespace starbase;

namespace {

using Self = PopupSupportConfigs;

// The helpers address a control by its row number and line name. A press or an edit is followed by
// a fresh lookup from the root, because the list is rebuilt after a change and elements found
// earlier belong to the old one.
class PopupSupportConfigsTest : public EditorPopupTest {
protected:
    void SetUp() override {
        EditorPopupTest::SetUp();
        // The time left is compared to the exact second below, so it must not run down while
        // frames pass.
        sim.state.advisorClock = false;
        openFromEditor("ButtonSupportConfigs", Self::id);
    }
    // Row 2 with the name LEVEL gives the content path followed by .Item_2.LEVEL.
    static std::string line(int row, const char* name) {
        return std::string(Self::ContentPath) + ".Item_" + std::to_string(row) + "." + name;
    }
    sim::SimElementPtr at(const std::string& path) const { return in(Self::id, path); }
    // A line's button: its caption and picture.
    std::string caption(int row, const char* name) const { return at(line(row, name) + ".Button.Text")->textPart->text; }
    std::string picture(int row, const char* name) const {
        return at(line(row, name) + ".Button")->buttonPart->pictures[ButtonState::NORMAL].picture;
    }
    // Reads editText, which shows the host's value. The text of the same part is what has been
    // typed, and it is empty in a newly built list.
    std::string placeholder(int row, const char* name) const {
        return at(line(row, name) + ".LevelText.LevelTextEdit")->textEditPart->editText;
    }
    void press(int row, const char* name) { ASSERT_TRUE(sim.pages.tap(line(row, name) + ".Button")); }
    // Typing is followed by the event that ends the edit, raised by hand, so a test covers the
    // whole entry of a number.
    void edit(int row, const char* name, const std::string& typed) {
        const std::string path = line(row, name) + ".LevelText.LevelTextEdit";
        ASSERT_TRUE(sim.pages.typeText(path, typed));
        ASSERT_TRUE(sim.pages.event(path, UIProp::TEXT_EDIT, EditEvents::EVENT_UID_FINISH_EDIT));
    }
    // Returns the list's element itself. Comparing it before and after a step tells a rebuilt list
    // from one updated in place.
    sim::SimElementPtr list() const { return at("Body.ScrollerScaledBg"); }
};

TEST_F(PopupSupportConfigsTest, TheListIsBuiltOnceShownWithSixRows) {
    auto rows = at(Self::ContentPath);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->children.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(rows->children[i]->name, "Item_" + std::to_string(i + 1));
    EXPECT_EQ(at(line(1, "Enabled") + ".Text")->textPart->text, "Builder Advisor");
    EXPECT_EQ(at(line(4, "TIME") + ".Text")->textPart->text, "TIME LEFT:");
    // The corporation's level uses the line name TIME as well, so that name gives a line's place
    // in the row and not its meaning.
    EXPECT_EQ(at(line(6, "TIME") + ".Text")->textPart->text, "CORPORATION LEVEL:");
    EXPECT_EQ(caption(1, "CLEAR"), "CLEAR");
    EXPECT_EQ(picture(1, "CLEAR"), "popup_elem_btn_471_red.png");
    EXPECT_EQ(at(line(2, "LEVEL") + ".LevelText.LevelTextEdit")->textEditPart->text, ""); // empty input
    EXPECT_EQ(at(line(2, "LEVEL") + ".LevelText.LevelTextEdit")->textEditPart->keyboard, KeyboardType::ktNumbers);
}

TEST_F(PopupSupportConfigsTest, AnAdvisorsButtonHiresItThenEndsTheHireAndClearResetsIt) {
    struct Case {
        int row;
        BaseAdvisor::Kind kind;
        // A pointer to the flag in the simulated state, so one loop can check a different advisor
        // in each case.
        bool sim::SimState::*hired;
    };
    const Case cases[] = {
        {1, BaseAdvisor::atBuilder, &sim::SimState::builderAdvisor},
        {2, BaseAdvisor::atFinancial, &sim::SimState::financialAdvisor},
        {3, BaseAdvisor::atMilitary, &sim::SimState::militaryAdvisor},
        {4, BaseAdvisor::atTactical, &sim::SimState::tacticalAdvisor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const std::string k = std::to_string(static_cast<int>(c.kind));
        EXPECT_EQ(caption(c.row, "Enabled"), "Disabled");
        EXPECT_EQ(picture(c.row, "Enabled"), "popup_elem_btn_471_yellow.png");
        auto mark = sim.journal.mark();
        press(c.row, "Enabled");
        // One dev_ call in total, and one with these exact arguments, means that nothing else was
        // sent. The later steps use the same pair of counts.
        EXPECT_EQ(countSince(mark, "dev_"), 1u);
        EXPECT_EQ(countSince(mark, "dev_buyAdvisor(" + k + ", true)"), 1u);
        EXPECT_TRUE(sim.state.*c.hired);
        EXPECT_EQ(caption(c.row, "Enabled"), "Enabled");
        EXPECT_EQ(picture(c.row, "Enabled"), "popup_elem_btn_471_green.png");
        // A hire lasts 30 days, which is 2592000 seconds.
        EXPECT_EQ(placeholder(c.row, "TIME"), std::to_string(30 * 24 * 3600));

        mark = sim.journal.mark();
        // The same button, but the host now reports the advisor as hired, so the press ends the
        // hire through another call.
        press(c.row, "Enabled");
        EXPECT_EQ(countSince(mark, "dev_"), 1u);
        EXPECT_EQ(countSince(mark, "dev_disableAdvisor(" + k + ")"), 1u);
        EXPECT_EQ(caption(c.row, "Enabled"), "Disabled");

        // Raises the level to 3 so that the 1 after CLEAR shows a reset and not a value that was
        // there all along. The mark comes after it, which keeps the call made by this edit out of
        // the count.
        edit(c.row, "LEVEL", "3");
        mark = sim.journal.mark();
        press(c.row, "CLEAR");
        EXPECT_EQ(countSince(mark, "dev_"), 1u);
        EXPECT_EQ(countSince(mark, "dev_clearAdvisor(" + k + ")"), 1u);
        EXPECT_EQ(placeholder(c.row, "LEVEL"), "1");
    }
}

// The caption tells the present state and a press sends the opposite. The tutorial starts as not
// completed, so the three presses send true, false and true, and the last shows that the cycle
// repeats.
TEST_F(PopupSupportConfigsTest, TheTutorialButtonAlternates) {
    for (bool completed : {true, false, true}) {
        EXPECT_EQ(caption(Self::TutorialRow, "Enabled"), completed ? "No Completed" : "Completed");
        const auto mark = sim.journal.mark();
        press(Self::TutorialRow, "Enabled");
        EXPECT_EQ(countSince(mark, "setCompleted("), 1u);
        EXPECT_EQ(countSince(mark, std::string("setCompleted(") + (completed ? "true" : "false") + ")"), 1u);
        EXPECT_EQ(sim.state.tutorialCompleted, completed);
        EXPECT_EQ(caption(Self::TutorialRow, "Enabled"), completed ? "Completed" : "No Completed");
        EXPECT_EQ(picture(Self::TutorialRow, "Enabled"),
                  completed ? "popup_elem_btn_471_green.png" : "popup_elem_btn_471_yellow.png");
    }
}

TEST_F(PopupSupportConfigsTest, ATypedNumberGoesToItsOneSetterAndTheRebuiltPlaceholderShowsTheHostsValue) {
    // Set after the popup was built, so the list learns of it at the rebuild after the first
    // accepted number.
    sim.state.militaryAdvisor = true; // hired: the host reports its time left
    const std::string military = std::to_string(static_cast<int>(BaseAdvisor::atMilitary));
    struct Case {
        int row;
        const char* line;
        const char* typed;
        std::string call; // "" for none: nothing changes
        const char* shown;
    };
    // The cases build on each other. The refused TIME entries expect the 3600 stored just before
    // them, and the last corporation case expects the 7 above it. A text counts only if it is a
    // whole number in range: 1.5 is not cut to 1, and 99999999999, too large for a 32-bit integer,
    // is not clipped.
    const Case cases[] = {
        {3, "LEVEL", "12", "dev_setLevel(" + military + ", 12)", "12"},
        {3, "LEVEL", "-3", "dev_setLevel(" + military + ", -3)", "-3"}, // passed on unbounded
        {3, "EXP", "007", "dev_setExperience(" + military + ", 7)", "7"},
        {3, "TIME", "3600", "dev_setActiveTimeLeft(" + military + ", 3600)", "3600"},
        {3, "TIME", "", "", "3600"},
        {3, "TIME", "1.5", "", "3600"},
        {3, "TIME", "abc", "", "3600"},
        {3, "TIME", "99999999999", "", "3600"},
        {Self::CorporationRow, "TIME", "7", "", "7"}, // the corporation's level, a field of the mirror
        {Self::CorporationRow, "TIME", "x", "", "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " " + c.typed);
        const auto before = list();
        // The corporation's level changes without a dev_ call, so the journal alone cannot show
        // it. The level is kept here to be compared after the edit.
        const int level = sim.corporation.info->level;
        const auto mark = sim.journal.mark();
        edit(c.row, c.line, c.typed);
        EXPECT_EQ(countSince(mark, "dev_"), c.call.empty() ? 0u : 1u);
        if (!c.call.empty()) {
            EXPECT_EQ(countSince(mark, c.call), 1u);
        }
        const bool changed = !c.call.empty() || sim.corporation.info->level != level;
        EXPECT_EQ(list() != before, changed) << "the list is built again after a change only";
        EXPECT_EQ(placeholder(c.row, c.line), c.shown);
    }
    // The refused entries and the edits of other lines have left the level and the experience as
    // they were set.
    EXPECT_EQ(sim.state.advisorLevel[BaseAdvisor::atMilitary], -3);
    EXPECT_EQ(sim.state.advisorExperience[BaseAdvisor::atMilitary], 7);
}

} // namespace
