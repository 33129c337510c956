// A test page built with every widget factory, driven through the simulated host's input.

#include "sim/Journal.h"
#include "sim/SimAssets.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"
#include "support/UiFixture.h"

namespace {

using namespace UITools;

// Builds one page from the UITools factories and sends it taps, touches, drags, slides and edits
// through the simulated host. The host's events reach the page by element path; the callback
// tables turn them into counters and code lists, and the tests compare those with the state of the
// elements. WidgetPage fills its tree and tables in onCreate, and the fixture opens a fresh one
// for each test. The last test builds loose elements instead, to check the shared screen-space
// switch.
class WidgetPage : public Screen {
public:
    int okTaps = 0, rowTaps = 0;
    // Codes are kept in order of arrival, so a test can check the sequence as well as the number
    // of events.
    std::vector<int> sliderCodes, editCodes;
    std::vector<Vec2> drags;

    host::UIElementPtr onCreate(Vec2 rootSize, const PageParams&) override {
        mRootElement = createRoot("WidgetRoot", 0, rootSize);
        auto body = createEmptyElement("Body", 1, {800, 500}, {1, 1}, {1, 1}, {0, 0});
        mRootElement->addChild(body);
        body->addChild(createButtonWithAddImage("OkButton", "btn_ok.png", 2, {120, 40}, {1, 1}, {1, 1}, {0, 100}));
        body->addChild(createCheckerWithAddImage("Check", "chk_off.png", "chk_on.png", 2, {40, 40}, {0, 0}, {0, 0}, {10, 10}));
        body->addChild(createChecker("PlainCheck", "chk_off.png", "chk_on.png", 2, {40, 40}, {0, 0}, {0, 0}, {60, 10}));
        auto mover = createEmptyButton("Mover", 2, {60, 60}, {0, 0}, {0, 0}, {120, 10});
        sim::asSim(mover)->button().setDragEnabled(true); // as a page that lets the player drag it
        body->addChild(mover);
        body->addChild(createImage("Icon", "icon.png", 2, {0, 0}, {0, 0}, {200, 10}));
        TextStyle style;
        body->addChild(createText("Label", "LABEL", style, 2, {1, 1}, {1, 1}, {0, -100}));
        TextStyle editStyle;
        body->addChild(createTextEdit("Name", "", KeyboardType::ktName, editStyle, 2, {1, 1}, {1, 1}, {0, -50}));
        body->addChild(createBar("Bar", "bar.png", "", "", BarDirection::LEFT, 0, 2, {200, 20}, {0, 0}, {0, 0}, {0, 200}));
        body->addChild(createScaledBg("Frame", "popup_bkg_blue_%s.png", 1, {800, 500}, {0, 0}, {0, 0}, {0, 0}));
        body->addChild(createScroll("Scroller", ScrollType::VERT, 1000, 2, {300, 100}, {0, 0}, {0, 0}, {400, 10}));
        body->addChild(createSlider("Mirror", SliderType::VERT, "knob.png", "track.png", "", "", 2, {20, 100}, {0, 0},
                                    {0, 0}, {710, 10}));
        body->addChild(createSlider("Volume", SliderType::HORZ, "knob.png", "track.png", "", "", 2, {200, 20}, {0, 0},
                                    {0, 0}, {400, 300}, true));
        // Covers the whole body but lies on layer 0, under the widgets on layers 1 and 2, which
        // still get their taps.
        body->addChild(createTouchWall("Wall", 0, {800, 500}, {0, 0}, {0, 0}, {0, 0}));
        // The rows are all created at 0, 0. flushScroll places them, so it has to come after the
        // last addScrollElem.
        for (int i = 1; i <= 5; ++i) {
            auto row = createEmptyButton("Item_" + std::to_string(i), 1, {300, 40}, {0, 0}, {0, 0}, {0, 0});
            addScrollElem(mRootElement, "Body.Scroller", row);
        }
        flushScroll(mRootElement, "Body.Scroller", true, 10);

        ButtonCallback["Body.OkButton"] = [this] { ++okTaps; };
        // Rows live in the scroller's _container child, and that name is part of the key; a key
        // without it would not match the path of the tap.
        ItemCallback["Body.Scroller._container.Item_3"] = [this] { ++rowTaps; };
        // Moving the scroller sets the percent of Mirror, named by its path from the root.
        SlideLink["Body.Scroller"] = "Body.Mirror";
        SliderCallback["Body.Volume"] = [this](int code) { sliderCodes.push_back(code); };
        TextEditCallback["Body.Name"] = [this](int code) { editCodes.push_back(code); };
        mIsValid = true;
        return mRootElement;
    }

    // Notes the offset of a drag and then passes every event on to Screen. Without that call the
    // tables would no longer be served.
    bool onCustomPropEvent(const std::string& path, int prop, int code, int value) override {
        if (prop == UIProp::BUTTON && code == InputEvent::DRAG) drags.push_back(getDragOffset(value));
        return Screen::onCustomPropEvent(path, prop, code, value);
    }
};

class ScreenTest : public UiTest {
protected:
    std::shared_ptr<WidgetPage> page;

    void SetUp() override {
        // Has to be known before the page is built, because createImage is given no size for Icon
        // and takes the picture's.
        sim.materials.pictureSizes["icon.png"] = {48, 32};
        // The factory keeps a second reference in page, so the tests can read the counters of the
        // very screen the host has opened.
        sim.game().state<ScreenRegistry>().add("scripts/ui/WidgetPage", [this] {
            page = std::make_shared<WidgetPage>();
            return page;
        });
        openPage("WidgetPage");
        ASSERT_TRUE(page);
    }
    sim::SimElementPtr el(const std::string& path) { return sim::asSim(page->mRootElement->getChildByPath(path)); }
};

TEST_F(ScreenTest, TapsRunTheTableEntryOfThePath) {
    EXPECT_TRUE(sim.pages.tap("Body.OkButton"));
    EXPECT_TRUE(sim.pages.tap("Body.Scroller._container.Item_3"));
    // The tap still returns true: the result tells that the element took the tap, not that a
    // callback ran.
    EXPECT_TRUE(sim.pages.tap("Body.Scroller._container.Item_2")); // no entry: nothing happens
    EXPECT_TRUE(sim.pages.tap("Body.PlainCheck"));
    EXPECT_EQ(page->okTaps, 1);
    EXPECT_EQ(page->rowTaps, 1);
    EXPECT_TRUE(el("Body.PlainCheck")->buttonPart->checked);
}

TEST_F(ScreenTest, TouchShowsAndUntouchHidesTheHighlight) {
    auto add = el("Body.OkButton.AddImage");
    ASSERT_TRUE(add);
    EXPECT_FALSE(add->visible);
    EXPECT_TRUE(add->imagePart->additive);
    EXPECT_EQ(add->size, Vec2(120, 40));
    EXPECT_EQ(add->imagePart->picture, "btn_ok.png");
    sim.pages.touch("Body.OkButton");
    EXPECT_TRUE(add->visible);
    sim.pages.untouch("Body.OkButton");
    EXPECT_FALSE(add->visible);

    // the checker's highlight sits one layer above the checker; a button without one is left alone
    EXPECT_EQ(el("Body.Check.AddImage")->layer, 3);
    EXPECT_TRUE(sim.pages.touch("Body.PlainCheck"));

    // an empty path means the root's own highlight
    auto own = createImage("AddImage", "x.png", 1, {0, 0}, {0, 0}, {0, 0});
    // Hidden by hand, as the factories do with theirs, so that the touch is what makes it visible.
    own->setVisible(false);
    page->mRootElement->addChild(own);
    touchButtonWithAddImage(page->mRootElement, "");
    EXPECT_TRUE(sim::asSim(own)->visible);
    // A path that leads to no element must be passed over quietly; the call only has to return.
    untouchButtonWithAddImage(page->mRootElement, "Body.Nothing");
}

// The highlight is created at the button's first size, 120 by 40 for OkButton, so it has to follow
// a later setSize. Comparing the screen boxes also catches a highlight of the right size in the
// wrong place.
TEST_F(ScreenTest, AButtonResizedAfterItIsBuiltHighlightsItsWholeNewSize) {
    for (const char* path : {"Body.OkButton", "Body.Check"}) {
        SCOPED_TRACE(path);
        auto button = el(path);
        button->setSize({236, 64});
        ASSERT_TRUE(sim.pages.touch(path));
        auto add = el(std::string(path) + ".AddImage");
        EXPECT_TRUE(add->visible);
        EXPECT_EQ(add->size, Vec2(236, 64));
        EXPECT_EQ(add->screenBox(), button->screenBox());
        ASSERT_TRUE(sim.pages.untouch(path));
    }
}

TEST_F(ScreenTest, DragValuesUnpackWithOneSign) {
    expectHostErrors(); // it checks the host's refusals itself
    ASSERT_TRUE(sim.pages.drag("Body.Mover", 0, 0));
    ASSERT_TRUE(sim.pages.drag("Body.Mover", 3, 5));
    ASSERT_TRUE(sim.pages.drag("Body.Mover", -3, -5));
    // The offset travels as one integer, x * 65536 + y: 3 * 65536 + 5 = 196613. Its sign applies
    // to both parts, so -196613 reads back as -3, -5.
    EXPECT_TRUE(sim.journal.contains("event(\"scripts/ui/WidgetPage\", \"Body.Mover\", 3, 4, 196613)"));
    EXPECT_TRUE(sim.journal.contains("event(\"scripts/ui/WidgetPage\", \"Body.Mover\", 3, 4, -196613)"));
    EXPECT_EQ(page->drags, (std::vector<Vec2>{{0, 0}, {3, 5}, {-3, -5}}));

    EXPECT_EQ(getDragOffset(3 * 65536 + 5), Vec2(3, 5));
    EXPECT_EQ(getDragOffset(-(3 * 65536 + 5)), Vec2(-3, -5));
    // 3 * 65536 - 5 is 196603, the same number as 2 * 65536 + 65531, so mixed signs could not be
    // read back.
    EXPECT_FALSE(sim.pages.drag("Body.Mover", 3, -5)); // one sign cannot carry both
    EXPECT_FALSE(sim.pages.drag("Body.OkButton", 1, 1)); // not a dragging button
}

TEST_F(ScreenTest, ScrollerSlideMovesItsLinkedSlider) {
    // five rows of 40 with spacing 10 make 240 of content in a view of 100
    EXPECT_EQ(el("Body.Scroller._container.Item_5")->position, Vec2(0, 200));
    sim.pages.scroll("Body.Scroller", 50);
    // Mirror takes no input from the player, yet the link still moves it.
    EXPECT_DOUBLE_EQ(el("Body.Mirror")->sliderPart->percent, 50);
    EXPECT_DOUBLE_EQ(getScrollPercent(page->mRootElement, "Body.Scroller"), 50);
}

TEST_F(ScreenTest, SlidersAreDisabledUnlessEnabledAndReportTheirCodes) {
    expectHostErrors(); // it checks the host's refusals itself
    auto mirror = el("Body.Mirror");
    EXPECT_TRUE(mirror->disabled);
    EXPECT_DOUBLE_EQ(mirror->sliderPart->percent, 0);
    EXPECT_TRUE(mirror->sliderPart->flag);
    // Mirror was created without the last argument that Volume passes as true, so the host refuses
    // to slide it.
    EXPECT_FALSE(sim.pages.slide("Body.Mirror", 40));

    EXPECT_FALSE(el("Body.Volume")->disabled);
    EXPECT_TRUE(sim.pages.slide("Body.Volume", 30));
    // A single slide is reported as a whole gesture: touch, slide, untouch.
    EXPECT_EQ(page->sliderCodes, (std::vector<int>{SliderInputEvent::TOUCH, SliderInputEvent::SLIDE, SliderInputEvent::UNTOUCH}));
    EXPECT_DOUBLE_EQ(getSliderPercent(page->mRootElement, "Body.Volume"), 30);
}

TEST_F(ScreenTest, TextEditKeepsItsMaximumAndReportsItsEvents) {
    auto edit = el("Body.Name");
    // The page passes no maximum; 16 comes from the factory.
    EXPECT_EQ(edit->textEditPart->maxChars, 16);
    EXPECT_EQ(edit->textEditPart->editOffset, Vec2(0, 2));
    EXPECT_EQ(edit->textPart->mode, UIPText::cmDockCenter);
    sim.pages.startEdit("Body.Name");
    sim.pages.typeText("Body.Name", "abcdefghijklmnopqrstuvwxyz");
    sim.pages.returnPressed("Body.Name");
    sim.pages.finishEdit("Body.Name", "Commander Shepard of the fleet");
    // The finishing text replaces the typed letters and is cut to 16 characters, which drops the d
    // of Shepard and all that follows. Typing itself adds no code to the list below.
    EXPECT_EQ(edit->textEditPart->getText(), "Commander Shepar");
    EXPECT_EQ(page->editCodes, (std::vector<int>{EditEvents::EVENT_UID_START_EDIT, EditEvents::EVENT_UID_RETURN_PRESSED,
                                                 EditEvents::EVENT_UID_FINISH_EDIT}));
}

TEST_F(ScreenTest, FactoriesSetUpTheirParts) {
    EXPECT_EQ(el("Body.Icon")->size, Vec2(48, 32)); // the picture's size
    EXPECT_EQ(el("Body.OkButton")->buttonPart->pictures.at(ButtonState::NORMAL).picture, "btn_ok.png");
    EXPECT_EQ(el("Body.OkButton")->buttonPart->pictures.at(ButtonState::NORMAL).color, Color::WhiteRGB);
    EXPECT_EQ(el("Body.Check")->buttonPart->mode, ButtonMode::CHECKER);
    EXPECT_EQ(el("Body.Check")->buttonPart->pictures.at(ButtonState::CHECKED).picture, "chk_on.png");
    EXPECT_EQ(el("Body.Frame")->scaledBgPart->pattern, "popup_bkg_blue_%s.png");
    EXPECT_TRUE(el("Body.Frame")->scaledBgPart->flag);
    EXPECT_TRUE(el("Body.Wall")->touchWallPart);
    EXPECT_TRUE(setBarProgress(page->mRootElement, "Body.Bar", 40));
    EXPECT_DOUBLE_EQ(getBarProgress(page->mRootElement, "Body.Bar"), 40);
    // A missing bar is reported by the result, so a caller can tell it from a bar that was set.
    EXPECT_FALSE(setBarProgress(page->mRootElement, "Body.NoBar", 40));
    EXPECT_EQ(el("Body.Label")->textPart->mode, UIPText::cmParentFit);

    // the popup root is centred on the screen, the page root fills it
    auto popup = sim::asSim(createPopupRoot("P", 0, {610, 388}));
    auto raised = sim::asSim(createPopupRoot("Q", 0, {610, 388}, Vec2{0, -161}));
    // Minus half the size, 610 / 2 and 388 / 2, from the screen centre 568, 320 gives the corner
    // 263, 126. The extra offset of -161 lifts Q to -194 - 161 = -355.
    EXPECT_EQ(popup->position, Vec2(-305, -194));
    EXPECT_EQ(popup->getGlobalPositionLT(), Vec2(263, 126));
    EXPECT_EQ(raised->position, Vec2(-305, -355));
    // The body is centred on 568, 320, so the button starts at 568 - 60 = 508 and 320 - 20 + 100 =
    // 400.
    EXPECT_EQ(el("Body.OkButton")->getGlobalPositionLT(), Vec2(508, 400));
    // The two popup roots made above leave the page root's size in the shared state.
    EXPECT_EQ(sim.game().state<UITools::State>().RootParam.size, Vec2(1136, 640));
}

TEST_F(ScreenTest, WorldSpaceButtonsTakeTheCameraScaleForInput) {
    sim.state.cameraScale = 2;
    // The factories read this shared switch as they create an element, so it must be set before
    // the two calls and put back before Flat. Elements already made keep their mode: Bubble is
    // still in world space after the switch returns.
    sim.game().state<UITools::State>().mIsScreenSpace = false;
    auto world = sim::asSim(createEmptyButton("Bubble", 1, {40, 40}, {1, 1}, {0, 0}, {300, 300}));
    auto wall = sim::asSim(createTouchWall("Block", 1, {40, 40}, {1, 1}, {0, 0}, {300, 300}));
    sim.game().state<UITools::State>().mIsScreenSpace = true;
    auto flat = sim::asSim(createEmptyButton("Flat", 1, {40, 40}, {1, 1}, {0, 0}, {0, 0}));
    EXPECT_FALSE(world->screenSpace);
    // The camera scale of 2 goes into the input area, while a screen-space element stays at 1
    // whatever the camera does.
    EXPECT_EQ(world->inputScale, Vec2(2, 2));
    EXPECT_EQ(wall->inputScale, Vec2(2, 2));
    EXPECT_TRUE(flat->screenSpace);
    EXPECT_EQ(flat->inputScale, Vec2(1, 1));
}

} // namespace
