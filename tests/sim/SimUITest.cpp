/*
 * Exercises the simulated host's UI elements: finding children by name and path, visibility and
 * disabled flags, removal, and geometry on the screen and on the map. Each test builds its own
 * tree of elements through sim.ui and then reads it back through the elements. The host is fresh
 * for each test, and misuse of it is written to its journal as an error. SimTest fails a test that
 * ends with such errors unless it has called expectHostErrors, so the tests that provoke errors
 * call it and check the errors themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "sim/Journal.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"
#include "support/SimFixture.h"

namespace {

class SimUITest : public SimTest {
protected:
    // With no parent the element stays the top of its own tree, as the roots below do.
    sim::SimElementPtr make(const std::string& name, const sim::SimElementPtr& parent = nullptr) {
        auto e = sim::asSim(sim.ui.create(name, true));
        if (parent) parent->addChild(e);
        return e;
    }
};

TEST_F(SimUITest, LookupByDottedPath) {
    auto root = make("root");
    auto a = make("A", root);
    auto b = make("B", a);
    auto c = make("C", b);

    EXPECT_EQ(root->getChildByPath("A.B.C"), c);
    EXPECT_EQ(root->getChildByPath("A.B"), b);
    EXPECT_EQ(a->getChild("B"), b);
    EXPECT_EQ(c->getParent(), b);
    // A wrong step in the middle, a step below the leaf and an empty step each give null; the
    // lookup does not fall back to the deepest element it reached.
    for (const char* missing : {"A.X.C", "A.B.C.D", "X", "A..B", "", "A."})
        EXPECT_EQ(root->getChildByPath(missing), nullptr) << missing;
}

// A name shared by children finds the first added, then the next once it has gone, below and above the
// number of children from which a parent keeps them by name.
TEST_F(SimUITest, LookupByNameFindsTheFirstOfSharedNamesAsChildrenComeAndGo) {
    for (int others : {0, 40}) {
        SCOPED_TRACE(others);
        auto root = make("root");
        auto first = make("Row", root);
        for (int i = 0; i < others; ++i) make("Item_" + std::to_string(i), root);
        auto second = make("Row", root);
        auto moved = make("Moved", root);
        EXPECT_EQ(root->getChild("Row"), first);
        if (others) {
            // Row has index 0 and Item_0 index 1, so Item_39 is at index 40.
            EXPECT_EQ(root->getChildByPath("Item_39"), root->children[40]);
        }

        sim.ui.remove(first);
        EXPECT_EQ(root->getChild("Row"), second);
        // Unlike sim.ui.remove, removeChild detaches the element and leaves it usable, so it can
        // be added again below.
        root->removeChild(second);
        EXPECT_EQ(root->getChild("Row"), nullptr);
        root->addChild(second);
        EXPECT_EQ(root->getChild("Row"), second);

        auto other = make("other", root);
        other->addChild(moved);
        EXPECT_EQ(root->getChild("Moved"), nullptr) << "a child given to another parent leaves the first";
        EXPECT_EQ(root->getChildByPath("other.Moved"), moved);
    }
}

TEST_F(SimUITest, ScrollerItemsSitUnderContainer) {
    auto root = make("root");
    auto list = make("list", root);
    auto item = make("item", nullptr);
    list->scroller().setup(ScrollType::VERT, 0);
    list->scroller().add(item);

    // The scroller puts its items under a child of the list named _container, so a path has to
    // name that step.
    EXPECT_EQ(root->getChildByPath("list._container.item"), item);
    EXPECT_EQ(root->getChildByPath("list.item"), nullptr);
    list->scroller().remove(item);
    EXPECT_EQ(root->getChildByPath("list._container.item"), nullptr);
}

TEST_F(SimUITest, ShowingShowsHiddenChildrenHidingKeepsTheirFlags) {
    auto root = make("root");
    auto button = make("button", root);
    auto addImage = make("AddImage", button);
    auto label = make("label", button);

    addImage->setVisible(false);
    root->setVisible(false);
    EXPECT_FALSE(root->isVisible());
    EXPECT_TRUE(button->isVisible()) << "hiding a parent leaves the children's own flags";
    EXPECT_FALSE(addImage->isVisible());
    // The label was never hidden itself: shownOnScreen also depends on the ancestors, isVisible on
    // the element's own flag.
    EXPECT_FALSE(label->shownOnScreen());

    // The flag reaches AddImage two levels down, so a part meant to stay hidden has to be hidden
    // after its ancestor is shown.
    root->setVisible(true);
    EXPECT_TRUE(addImage->isVisible()) << "showing also shows the hidden children";
    EXPECT_TRUE(addImage->shownOnScreen());
}

TEST_F(SimUITest, DisabledWholeSubtreeOrElementOnly) {
    auto card = make("card");
    auto child = make("child", card);

    card->setDisabled(true, false);
    EXPECT_TRUE(card->disabled);
    EXPECT_FALSE(child->disabled) << "the element only";

    card->setDisabled(true, true);
    EXPECT_TRUE(child->disabled);
    card->setDisabled(false, true);
    EXPECT_FALSE(card->disabled);
    EXPECT_FALSE(child->disabled);
}

TEST_F(SimUITest, RemovedElementAnswersAsRemoved) {
    expectHostErrors(); // it checks the host's refusals itself
    auto root = make("root");
    auto panel = make("panel", root);
    auto inner = make("inner", panel);

    sim.ui.remove(panel);
    EXPECT_FALSE(panel->isValid());
    EXPECT_FALSE(inner->isValid()) << "the whole subtree goes";
    EXPECT_EQ(root->getChild("panel"), nullptr);
    // The first removal is legitimate, so the errors counted below come from the calls on the
    // removed elements.
    EXPECT_TRUE(sim.journal.errors().empty());

    inner->setPosition({5, 5});
    inner->button().setChecked(true);
    EXPECT_EQ(panel->getChildByPath("inner"), nullptr);
    EXPECT_EQ(inner->getPosition(), Vec2());
    EXPECT_FALSE(inner->button().getChecked());
    // Two setters and three getters on removed elements make five errors; the getters answer null,
    // a zero vector and false, not the values just set.
    EXPECT_EQ(sim.journal.errors().size(), 5u) << sim.journal.dump();
    EXPECT_TRUE(sim.journal.contains("error: setPosition on removed element inner"));

    sim.ui.remove(panel);
    EXPECT_TRUE(sim.journal.contains("error: UIElement.remove: element panel removed twice"));
}

TEST_F(SimUITest, AddChildRefusesALoop) {
    expectHostErrors(); // it checks the host's refusals itself
    auto a = make("a");
    auto b = make("b", a);
    auto c = make("c", b);
    // Putting a under its own descendant would close the ring a, b, c, and c under itself is the
    // shortest ring. Each refusal logs one error and leaves the tree as it was, so the walk up
    // from c still ends at a.
    c->addChild(a);
    c->addChild(c);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(sim.journal.count("error: addChild"), 2u);
    EXPECT_EQ(c->root(), a);
}

TEST_F(SimUITest, GeometryWalksAnchorAlignAndPosition) {
    sim.state.screenSize = {1000, 600};
    // a centred 400 x 200 panel, and a 100 x 50 button anchored at its right bottom corner,
    // placed 10 px in from the panel's right bottom corner
    auto panel = make("panel");
    panel->setSize({400, 200});
    panel->setAlign({1, 1});
    panel->setAnchor({1, 1});
    auto button = make("button", panel);
    button->setSize({100, 50});
    button->setAlign({2, 2});
    button->setAnchor({2, 2});
    button->setPosition({-10, -10});

    // Align picks the point of the parent and anchor the point of the element laid on it, with 0,
    // 1 and 2 for start, middle and end on each axis. The screen's centre (500, 300) less half the
    // panel (200, 100) gives (300, 200).
    EXPECT_EQ(panel->getGlobalPositionLT(), Vec2(300, 200));
    // In the panel's coordinates: its corner (400, 200) moved by (-10, -10) puts the button's
    // right bottom at (390, 190), and less its size (100, 50) the left top is (290, 140).
    EXPECT_EQ(button->getPositionByAnchor(0, 0), Vec2(290, 140));
    EXPECT_EQ(button->getPositionByAnchor(2, 2), Vec2(390, 190));
    EXPECT_EQ(button->getPositionByAnchor(1, 1), Vec2(340, 165));
    // The panel's left top (300, 200) plus the button's (290, 140) within it.
    EXPECT_EQ(button->getGlobalPositionLT(), Vec2(590, 340));
}

TEST_F(SimUITest, WorldElementsStandAtMapPixelsAndTheCameraShowsThem) {
    // a page root on the screen, its world layer, a container at the map's origin, a plate on the map
    auto root = make("root");
    auto world = make("World", root);
    auto container = sim::asSim(sim.ui.create("Container", false));
    container->setSize({10, 10});
    world->addChild(container);
    auto plate = sim::asSim(sim.ui.create("Plate", false));
    plate->setSize({200, 60});
    plate->setAnchor({1, 2}); // its bottom centre
    plate->setPosition({500, 300});
    container->addChild(plate);
    auto bar = sim::asSim(sim.ui.create("Bar", false));
    bar->setSize({100, 20});
    bar->setAnchor({1, 0});
    bar->setAlign({1, 0});
    bar->setPosition({0, 2});
    plate->addChild(bar);

    EXPECT_EQ(plate->mapPoint({1, 2}), Vec2(500, 300));
    // The bottom centre stands at (500, 300), so the left top is half the width, 100, to the left
    // and the full height, 60, up.
    EXPECT_EQ(plate->mapPoint({0, 0}), Vec2(400, 240));
    // The plate's top centre is (500, 240), and the bar's offset of 2 puts its own top centre at
    // 242.
    EXPECT_EQ(bar->mapPoint({1, 0}), Vec2(500, 242));
    // the camera moves and zooms: the screen box follows, the map point does not
    sim.state.cameraPos = {100, 50};
    sim.state.cameraScale = 2;
    const auto box = plate->screenBox();
    EXPECT_EQ(box.first, sim.grid.tools_convertWorldToScreen({400, 240}));
    // A scale of 2 doubles the plate's 200 x 60 on the screen.
    EXPECT_EQ(box.second - box.first, Vec2(400, 120));
    EXPECT_EQ(plate->mapPoint({1, 2}), Vec2(500, 300));
    // an element on the screen has no map point
    root->mapPoint();
    // Exactly one error also shows that none of the calls before mapPoint on the root raised one.
    // The errors are declared expected after this check, so if it fails, TearDown reports them
    // with the journal too.
    ASSERT_EQ(sim.journal.errors().size(), 1u);
    expectHostErrors();
}

} // namespace
