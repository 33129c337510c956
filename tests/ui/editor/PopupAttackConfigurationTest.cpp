// The developer's troop groups over the open editor: the list from the host's count, a group's ten rows
// with its levels within the unit's, the edits' one setup each, ADD, REMOVE and the developer attack;
// without the developer right every write and the attack are refused with the toast.

#include <functional>
#include <string>

#include "host/GameStateTypes.h"
#include "host/GameTables.h"
#include "sim/Journal.h"
#include "sim/SimCorporation.h"
#include "sim/SimDeveloper.h"
#include "sim/SimGameState.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"
#include "support/Allocations.h"
#include "ui/battle/BattleHUD.h"
#include "ui/editor/Editor.h"
#include "ui/pages/HUDFixture.h"
#include "ui/editor/PopupAttackConfiguration.h"

using namespace starbase;

namespace {

using P = PopupAttackConfiguration;

// Runs the troop group popup over an open editor page and compares three views of the same data:
// the rows on screen, the groups held by the simulated host, and the journaled setup calls. SetUp
// opens the page but not the popup, so a test first fills the groups or changes rights and then
// calls open(). Selecting a group builds its ten rows from the host; an edit sends one setup call
// and leaves the rows standing until the group is tapped again. The attack test follows the chosen
// group on into the battle page.
class PopupAttackConfigurationTest : public HUDTest {
protected:
    // Two separate rights are granted: managing the own base lets the editor page open, while
    // isDeveloper is the one the popup's writes depend on.
    void SetUp() override {
        HUDTest::SetUp();
        sim.state.canManageOwnBase = true;
        sim.state.isDeveloper = true;
        sim.state.mode = DoruVizu::modeDeveloper;
        sim.state.scene = {{"headquarters", {20, 20}, 3}};
        sim.corporation.playerId = "p-1001";
        sim.pages.gotoPageFromScript(Editor::id, 10000);
        sim.frames(2, kFrame);
    }
    // n groups whose marines are (count, level); every other type 0 at level 1.
    void groups(int n, int marines = 0, int level = 1) {
        // Assigning replaces whatever groups were there, so a test can call this without clearing
        // first.
        sim.developer.groups.assign(static_cast<std::size_t>(n), {});
        for (auto& g : sim.developer.groups) g[units::utMarine] = {marines, level};
    }
    void open() {
        sim.pages.showPopupFromScript(P::id, 15000);
        sim.frames(10, kFrame); // past the show animation: the list is built
    }
    // Null if the popup is not open or the path leads nowhere. The helpers below use the result
    // unchecked, so they need an element that exists.
    sim::SimElementPtr at(const std::string& path) const {
        for (const auto& p : sim.pages.popups())
            if (p.id == P::id) return sim::asSim(p.root->getChildByPath(path));
        return nullptr;
    }
    bool disabled(const std::string& path) const { return at(path)->disabled; }
    // The captions of the listed groups, in list order, with a * on the selected one.
    std::string list() const {
        // Gives the whole list as one string, so order, captions and selection are compared at
        // once: two groups with the second selected read "set_0 set_1*". An item without a caption
        // shows as "?".
        std::string out;
        for (const auto& item : at(std::string(P::ListScrollerPath) + "._container")->children) {
            if (!out.empty()) out += " ";
            out += item->getChild("Text") ? sim::asSim(item->getChild("Text"))->textPart->text : "?";
            if (sim::asSim(item->getChild("SelectImage"))->visible) out += "*";
        }
        return out;
    }
    std::size_t rows() const { return at(std::string(P::InfoScrollerPath) + "._container")->children.size(); }
    sim::SimTextEdit& edit(const std::string& path) const { return *at(path)->textEditPart; }
    std::string holder(const std::string& path) const { return edit(path).holder; }
    bool finish(const std::string& path, const std::string& text) { return sim.pages.finishEdit(path, text); }
    std::string toast() const { return text("NotificationBg.Text"); }
    // The highest level comes from the unit table, so the expectations move with the table.
    int top(int ut) const { return sim.gameState.unitTable.getInfo_unitMaxLevel(ut); }
};

// Starts with an empty list, where Attack is off while Add and Remove are on. Each added group is
// selected at once, and its rows show what the host put in it.
TEST_F(PopupAttackConfigurationTest, NoGroupsThenAddSelectsTheNewGroupWithTheHostsValues) {
    open();
    EXPECT_EQ(at("Head.HeadText")->textPart->text, "Attack configuration");
    EXPECT_EQ(list(), "");
    EXPECT_EQ(rows(), 0u);
    EXPECT_TRUE(disabled(P::AttackPath));
    EXPECT_FALSE(disabled(P::AddPath));
    EXPECT_FALSE(disabled(P::RemovePath));

    // the host starts a new group with troops of its own
    sim.developer.added[units::utRider] = {6, 2};
    ASSERT_TRUE(sim.pages.tap(P::AddPath));
    ASSERT_TRUE(sim.pages.tap(P::AddPath));
    EXPECT_EQ(countSince(0, "dev_confUnitsAddGroup()"), 2u);
    EXPECT_EQ(list(), "set_0 set_1*");
    ASSERT_EQ(rows(), 10u);
    // Rows are numbered from 1 and unit types from 0, so row 3 belongs to type 2, the rider set up
    // above.
    EXPECT_EQ(sim::asSim(at(P::rowPath(3) + ".UnitName"))->textPart->text, "Rider");
    EXPECT_EQ(holder(P::countEditPath(3)), "6");
    EXPECT_EQ(holder(P::levelEditPath(3)), "2");
    // The stored value is the field's placeholder and the text stays empty, which keeps what the
    // host holds apart from what is typed.
    EXPECT_EQ(edit(P::countEditPath(3)).text, "");
    EXPECT_EQ(edit(P::levelEditPath(3)).maxChars, P::MaxChars);
    EXPECT_EQ(edit(P::levelEditPath(3)).keyboard, KeyboardType::ktNumbers);
    EXPECT_FALSE(disabled(P::AttackPath));
}

// Levels are clamped both when shown and when sent, while counts pass through as typed, even a
// negative one.
TEST_F(PopupAttackConfigurationTest, LevelsStayWithinTheUnitsAndCountsAreStoredAsTyped) {
    const int grenadiers = top(units::utGrenadier);
    // The stored levels lie outside the range on purpose: the marines at 0, and the grenadiers 5
    // above their highest.
    groups(1, 7, 0);
    sim.developer.groups[0][units::utGrenadier] = {4, grenadiers + 5};
    open();
    ASSERT_TRUE(sim.pages.tap(P::groupPath(0)));
    EXPECT_EQ(holder(P::levelEditPath(1)), "1") << "a stored 0 shows as 1";
    EXPECT_EQ(holder(P::levelEditPath(2)), std::to_string(grenadiers)) << "above the highest shows the highest";

    struct Case {
        bool level;
        int key;
        const char* typed;
        std::string setup; // "" for none
    };
    const std::string g = "dev_confUnitsSetup(0, 1, ";
    // The rows depend on their order, since an edit sends the other value as the host holds it
    // then. The first sends count 20 with the stored level 0 raised to 1; the second types level
    // 0, which is raised to 1, and finds the count 20 already stored. Input that is not a whole
    // number, or is too large for one, sends nothing.
    const Case cases[] = {
        {false, 1, "20", "dev_confUnitsSetup(0, 0, 20, 1)"}, // the stored level read again, within the unit's
        {true, 1, "0", "dev_confUnitsSetup(0, 0, 20, 1)"},   // the count read again
        {true, 1, "3", "dev_confUnitsSetup(0, 0, 20, 3)"},
        {true, 2, "99999", g + "4, " + std::to_string(grenadiers) + ")"},
        {false, 2, "-3", g + "-3, " + std::to_string(grenadiers) + ")"},
        {false, 2, "007", g + "7, " + std::to_string(grenadiers) + ")"},
        {false, 1, "1.5", ""},
        {true, 1, "abc", ""},
        {false, 1, "", ""},
        {true, 2, "99999999999", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.level ? "level " : "count ") + c.typed);
        const auto mark = sim.journal.mark();
        const std::string path = c.level ? P::levelEditPath(c.key) : P::countEditPath(c.key);
        ASSERT_TRUE(finish(path, c.typed));
        // The total comes first, so an extra call with other arguments would fail too; the full
        // text is then matched below.
        EXPECT_EQ(countSince(mark, "dev_confUnitsSetup"), c.setup.empty() ? 0u : 1u);
        if (!c.setup.empty()) {
            EXPECT_EQ(countSince(mark, c.setup), 1u);
        }
        // the rows stay: the typed input in its field, the placeholder as it was
        EXPECT_EQ(edit(path).text, c.typed);
        EXPECT_EQ(rows(), 10u);
    }
    // The host already holds level 3, but the placeholder still shows the 1 from when the row was
    // built. The second tap on the group further down brings it to 3.
    EXPECT_EQ(holder(P::levelEditPath(1)), "1");
    EXPECT_EQ(sim.developer.groups[0][units::utMarine].count, 20);
    EXPECT_EQ(sim.developer.groups[0][units::utMarine].level, 3);
    EXPECT_EQ(sim.developer.groups[0][units::utGrenadier].count, 7);

    // a refusal is a log line; the field keeps what was typed
    sim.developer.refuseSetup = true;
    ASSERT_TRUE(finish(P::countEditPath(1), "5"));
    EXPECT_TRUE(sim.journal.containsLog("cannot save"));
    EXPECT_EQ(edit(P::countEditPath(1)).text, "5");
    EXPECT_EQ(sim.developer.groups[0][units::utMarine].count, 20);

    // the selected group tapped again: its rows anew, from the host, with empty inputs
    ASSERT_TRUE(sim.pages.tap(P::groupPath(0)));
    EXPECT_EQ(edit(P::countEditPath(1)).text, "");
    EXPECT_EQ(holder(P::countEditPath(1)), "20");
    EXPECT_EQ(holder(P::levelEditPath(1)), "3");
    EXPECT_EQ(holder(P::countEditPath(2)), "7");
}

// Remove is enabled without a selection, so the handler itself has to ignore the tap.
TEST_F(PopupAttackConfigurationTest, RemoveLeavesNoSelectionAndWithoutOneAsksNothing) {
    groups(3);
    open();
    const auto before = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap(P::RemovePath));
    EXPECT_EQ(countSince(before, "dev_confUnits"), 0u) << "no group selected: nothing to remove";
    EXPECT_EQ(list(), "set_0 set_1 set_2");

    ASSERT_TRUE(sim.pages.tap(P::groupPath(1)));
    ASSERT_TRUE(sim.pages.tap(P::RemovePath));
    EXPECT_TRUE(sim.journal.contains("dev_confUnitsRemoveGroup(1)"));
    // Captions follow the position: once group 1 is gone, the former group 2 is listed as set_1.
    // Clearing the selection keeps a second tap from removing that neighbour.
    EXPECT_EQ(list(), "set_0 set_1");
    EXPECT_EQ(rows(), 0u);
    EXPECT_TRUE(disabled(P::AttackPath));
    EXPECT_FALSE(at(P::groupPath(2)));

    const auto again = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap(P::RemovePath));
    EXPECT_EQ(countSince(again, "dev_confUnitsRemoveGroup"), 0u);
}

// Follows the group's index from the tap to the host: 2 is the third group, passed as a page
// parameter and then in the battle page's request.
TEST_F(PopupAttackConfigurationTest, AttackStartsTheDeveloperAttackOnTheLoadedBasesOwnerWithTheGroup) {
    groups(3);
    sim.developer.groups[2][units::utMarine] = {20, 3};
    // Differs from the player id given in SetUp, so using the wrong owner would show in the
    // journaled calls.
    sim.state.guest.id = "p-42"; // another owner than the signed-in player
    open();
    ASSERT_TRUE(sim.pages.tap(P::groupPath(2)));
    ASSERT_TRUE(sim.pages.tap(P::AttackPath));
    EXPECT_TRUE(sim.journal.contains("gotoPageFromScriptWithParam(\"scripts/ui/BattleHUD\", 10000, " +
                                     std::to_string(InitPageType::tDevDoruVizuForAttack) + ", \"p-42\", 2, 0, \"\")"));
    sim.frames(2, kFrame);
    EXPECT_EQ(sim.pages.page()->id, BattleHUD::id);
    EXPECT_TRUE(sim.journal.contains("dev_requestDoruVizuForAttack(\"p-42\", 2)"));
    // the host's army is the group's: the troop bar holds its twenty marines
    EXPECT_EQ(text("Screen.UnitsCon.Wall_1.Button.CountText"), "x20");
}

// Without the right, Add and Remove are disabled, but Attack and the fields stay usable and are
// refused when used.
TEST_F(PopupAttackConfigurationTest, WithoutTheDeveloperRightSelectingShowsAndEveryWriteIsRefused) {
    sim.state.isDeveloper = false;
    groups(2, 5, 2);
    open();
    EXPECT_TRUE(disabled(P::AddPath));
    EXPECT_TRUE(disabled(P::RemovePath));
    ASSERT_TRUE(sim.pages.tap(P::groupPath(1)));
    EXPECT_EQ(list(), "set_0 set_1*");
    EXPECT_EQ(holder(P::countEditPath(1)), "5");
    EXPECT_FALSE(disabled(P::AttackPath));

    struct Case {
        const char* what;
        std::function<bool()> act;
    };
    const Case cases[] = {
        {"count", [&] { return finish(P::countEditPath(1), "20"); }},
        {"level", [&] { return finish(P::levelEditPath(1), "3"); }},
        {"attack", [&] { return sim.pages.tap(P::AttackPath); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the wait, the toast of the previous row could pass for this one's. The mark
        // follows the wait, so exactly one error sound belongs to this action.
        sim.frames(90, kFrame); // the last toast has gone
        const auto mark = sim.journal.mark();
        // The action itself must succeed: the host delivers the tap or the input, and the refusal
        // comes from the popup.
        ASSERT_TRUE(c.act());
        sim.frames(2, kFrame);
        EXPECT_EQ(countSince(mark, "dev_confUnitsSetup"), 0u);
        EXPECT_EQ(countSince(mark, "gotoPage"), 0u);
        EXPECT_EQ(countSince(mark, "GameSound_play(\"error\")"), 1u);
        EXPECT_EQ(toast(), P::Refused);
        EXPECT_EQ(sim.pages.page()->id, Editor::id);
    }
    EXPECT_EQ(sim.developer.groups[1][units::utMarine].count, 5);

    // back on top after a popup above closed, ADD and REMOVE are still off
    sim.pages.showPopupFromScript("scripts/ui/PopupEditorConfirmClear", 15000);
    sim.frames(10, kFrame);
    ASSERT_TRUE(sim.pages.tap("NoButton"));
    sim.frames(10, kFrame);
    ASSERT_EQ(sim.pages.popups().back().id, P::id);
    EXPECT_TRUE(disabled(P::AddPath));
    EXPECT_TRUE(disabled(P::RemovePath));
}

// Uses a long list of 100 groups with one in the middle selected, so a cost per frame and item
// would show.
TEST_F(PopupAttackConfigurationTest, SteadyFramesOfTheBuiltListAllocateNothing) {
    if (!Allocations::available()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
    groups(100, 4, 2);
    open();
    ASSERT_TRUE(sim.pages.tap(P::groupPath(50)));
    ASSERT_EQ(rows(), 10u);
    // These frames let the work caused by the tap finish before counting begins.
    sim.frames(60, kFrame);
    EXPECT_EQ(Allocations::during([&] { sim.frames(60, kFrame); }), 0u);
}

} // namespace
