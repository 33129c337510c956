// The editor's resources and its clear confirmation over the open editor: the amounts bounded by the
// mode's rule, the digits of a typed text, Max, OK's set or add, Cancel; Yes clearing at once.

#include <string>

#include "host/GameStateTypes.h"
#include "sim/Journal.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"
#include "sim/SimWorld.h"
#include "ui/editor/Editor.h"
#include "ui/pages/HUDFixture.h"
#include "ui/editor/PopupEditResources.h"
#include "ui/editor/PopupEditorConfirmClear.h"
#include "ui/widgets/PopupEnterValue.h"

using namespace starbase;

namespace {

// Each test opens its popup over the developer's editor and acts through taps. It then checks both
// the call in the journal and the state the host is left with.
class PopupEditResourcesTest : public HUDTest {
protected:
    void SetUp() override {
        HUDTest::SetUp();
        sim.state.canManageOwnBase = true;
        sim.state.mode = DoruVizu::modeDeveloper;
        // the headquarters at 4 holds 2500 titan, the base's capacity
        sim.state.headquartersLevel = 4;
        // The clear confirmation removes the tower and the wall from this scene and leaves the
        // headquarters.
        sim.state.scene = {{"headquarters", {20, 20}, 4}, {"gattling_tower", {26, 26}, 1}, {"wall", {16, 12}, 1}};
        // Below the capacity of 2500, which leaves room for 1300 more.
        sim.state.resources[0] = 1200;
        sim.state.crystals = 40;
        sim.pages.gotoPageFromScript(Editor::id, 10000);
        sim.frames(2, kFrame);
    }
    void openResources(DoruVizu::Mode mode) {
        // The mode is set before the popup opens, as the heading, the label and the bound all
        // depend on it.
        sim.state.mode = mode;
        sim.pages.showPopupFromScript(PopupEditResources::id, 15000);
        sim.frames(10, kFrame);
    }
    // Looks the popup up by id, not by its place in the stack, so a popup above it does not
    // matter. The result is null once the popup has closed.
    sim::SimElementPtr at(const std::string& path) const {
        for (const auto& p : sim.pages.popups())
            if (p.id == PopupEditResources::id) return sim::asSim(p.root->getChildByPath(path));
        return nullptr;
    }
    std::string shown(const std::string& row) const { return at("Body." + row + ".ValueText")->textPart->text; }
    // A row's value typed into the value entry and set.
    void type(const std::string& row, const std::string& text) {
        ASSERT_TRUE(sim.pages.tap("Body." + row + ".Button"));
        sim.frames(10, kFrame);
        // Without the value entry on top, the typing and the tap on SetButton below would go to
        // another popup.
        ASSERT_TRUE(sim.pages.isOpen(PopupEnterValue::id));
        ASSERT_TRUE(sim.pages.typeText(PopupEnterValue::TextEditPath, text));
        ASSERT_TRUE(sim.pages.tap("Body.SetButton"));
        sim.frames(10, kFrame);
    }
};

// In developer mode the bound is the capacity: 99999 becomes 2500 and OK sets it. In own mode it
// is the room left, 2500 - 1200 = 1300, and OK adds it to reach 2500. A stock of 3000 leaves a
// room of -500, which is held at 0, so the stock stays as it is.
TEST_F(PopupEditResourcesTest, TheModesBound) {
    struct Case {
        DoruVizu::Mode mode;
        long long stock;
        const char* label;
        const char* typed99999;
        const char* okCall;
        long long after;
    };
    const Case cases[] = {
        {DoruVizu::modeDeveloper, 1200, "Titan\n(2500)", "2500", "dev_setResource(0, 2500)", 2500},
        {DoruVizu::modeOwn, 1200, "Titan\n(1200/2500)", "1300", "addResource(0, 1300)", 2500},
        {DoruVizu::modeOwn, 3000, "Titan\n(3000/2500)", "0", "addResource(0, 0)", 3000}, // never a subtraction
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // OK in the case before has changed the stock, so each case puts its own back.
        sim.state.resources[0] = c.stock;
        openResources(c.mode);
        EXPECT_EQ(at("Head.HeadText")->textPart->text, c.mode == DoruVizu::modeDeveloper ? "Set Resources" : "Add Resources");
        EXPECT_EQ(at("Body.TitanCon.LabelText")->textPart->text, c.label);
        // The row opens at the stock itself, even at 3000 over a capacity of 2500. The bound
        // applies to a typed value and to Max, not to this starting value.
        EXPECT_EQ(shown("TitanCon"), std::to_string(c.stock));
        type("TitanCon", "99999");
        EXPECT_EQ(shown("TitanCon"), c.typed99999);
        ASSERT_TRUE(sim.pages.tap("Body.MaxButton"));
        EXPECT_EQ(shown("TitanCon"), c.typed99999);
        // Max gives crystals this fixed amount because they have no capacity to fill. It is not a
        // limit, since a larger number can still be typed.
        EXPECT_EQ(shown("CrystalCon"), "1000000");
        const auto mark = sim.journal.mark();
        ASSERT_TRUE(sim.pages.tap("Body.YesButton"));
        EXPECT_EQ(countSince(mark, c.okCall), 1u);
        // Read before any frame runs, so OK has to act at the tap and not when the popup has
        // closed.
        EXPECT_EQ(sim.state.resources[0], c.after);
        sim.frames(10, kFrame);
        EXPECT_FALSE(sim.pages.isOpen(PopupEditResources::id));
    }
}

TEST_F(PopupEditResourcesTest, ATypedTextGivesItsDigits) {
    openResources(DoruVizu::modeDeveloper);
    // The order matters. Letters are dropped, so 12a3 gives 123, and leading zeros go, so 007
    // gives 7. A text with no digit changes nothing, so abc leaves the 7 of the case before.
    const std::pair<const char*, const char*> cases[] = {{"12a3", "123"}, {"007", "7"}, {"abc", "7"}};
    for (auto [typed, stored] : cases) {
        type("TitanCon", typed);
        EXPECT_EQ(shown("TitanCon"), stored) << typed;
    }
    type("CrystalCon", "5000000"); // crystals have no bound
    EXPECT_EQ(shown("CrystalCon"), "5000000");
}

TEST_F(PopupEditResourcesTest, CancelChangesNothingAndAReopeningShowsTheBase) {
    openResources(DoruVizu::modeOwn);
    type("TitanCon", "500");
    const auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap("Body.NoButton"));
    sim.frames(10, kFrame);
    // The name without arguments matches an addition of any resource and amount.
    EXPECT_EQ(countSince(mark, "addResource"), 0u);
    EXPECT_EQ(sim.state.resources[0], 1200);
    openResources(DoruVizu::modeOwn);
    // The 500 typed before the cancel is gone, as the rows are filled from the base at each
    // opening.
    EXPECT_EQ(shown("TitanCon"), "1200");
    EXPECT_EQ(shown("CrystalCon"), "40");
    // untouched, OK adds the stock once more, as the values start at it
    ASSERT_TRUE(sim.pages.tap("Body.YesButton"));
    EXPECT_EQ(sim.journal.count("addCrystals(40)"), 1u);
}

TEST_F(PopupEditResourcesTest, TheClearConfirmation) {
    // Both ways out must leave the buildings standing.
    for (const char* path : {"NoButton", "CloseButton"}) {
        SCOPED_TRACE(path);
        sim.pages.showPopupFromScript(PopupEditorConfirmClear::id, 15000);
        sim.frames(10, kFrame);
        ASSERT_TRUE(sim.pages.tap(path));
        sim.frames(10, kFrame);
        EXPECT_FALSE(sim.pages.isOpen(PopupEditorConfirmClear::id));
        EXPECT_EQ(sim.world.count("gattling_tower"), 1u);
    }
    sim.pages.showPopupFromScript(PopupEditorConfirmClear::id, 15000);
    sim.frames(10, kFrame);
    for (const auto& p : sim.pages.popups()) {
        if (p.id == PopupEditorConfirmClear::id) {
            EXPECT_EQ(sim::asSim(p.root->getChildByPath("Body.Bkg.StartText"))->textPart->text, PopupEditorConfirmClear::Text);
        }
    }
    ASSERT_TRUE(sim.pages.tap("YesButton"));
    // A very short frame, so the popup is still closing when the buildings are counted. A clear
    // that waited for the end of the slide would fail here.
    sim.frame(0.01);
    EXPECT_TRUE(sim.pages.isOpen(PopupEditorConfirmClear::id)); // still sliding out
    EXPECT_EQ(sim.world.count("gattling_tower"), 0u);
    EXPECT_EQ(sim.world.count("wall"), 0u);
    EXPECT_EQ(sim.world.count("headquarters"), 1u);
}

} // namespace
