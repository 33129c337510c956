// The corporation logo model, its editor body and the standalone logo popup, opened through the host.

#include <random>
#include <string>

#include "core/Game.h"
#include "sim/Journal.h"
#include "sim/SimPages.h"
#include "sim/SimUI.h"
#include "support/UiFixture.h"
#include "ui/corporation/PopupCorporationLogo.h"
#include "uikit/UIBuffer.h"

using namespace starbase;

namespace {

using Logo = PopupCorporationLogo;
const std::string kBody = "Body.ContainerEditLogo.";

// The logo popup needs a page below it, so each test starts on a plain one. The editor's state is
// held by PopupCorporationLogo and not by the open popup, which lets tests read it before the show
// has ended and after the close.
class PopupCorporationLogoTest : public UiTest {
protected:
    void SetUp() override {
        addPage("TestPage");
        openPage();
    }
    void openLogo() {
        sim.pages.showPopupFromScript(Logo::id, 15000);
        settle();
    }
    // Paths are relative to the editor's body. The result is null when the popup is not open, and
    // most callers use it unchecked, so they must open it first.
    sim::SimElementPtr at(const std::string& path) const {
        for (const auto& p : sim.pages.popups())
            if (p.id == Logo::id) return sim::asSim(p.root->getChildByPath(kBody + path));
        return nullptr;
    }
    Logo::State& editor() { return Logo::state(); }
    // Layers count from 1: 1 is the shape, 2 the foreground and 3 the background. Entry 0 stands
    // for no layer.
    int picture(int layer) { return editor().Info[static_cast<std::size_t>(layer)].selectIndex; }
    int colour(int layer) { return editor().Info[static_cast<std::size_t>(layer)].curColorIndex; }
    std::string shown(int layer) {
        return at("RightCon.FrameImage.LogoImage_" + std::to_string(layer))->imagePart->picture;
    }
    host::Color tint(int layer) { return at("RightCon.FrameImage.LogoImage_" + std::to_string(layer))->imagePart->color; }
    // Seeds the game's generator so that the next random logo runs to these targets.
    void seedForTargets(int shape, int fg, int bkg) {
        // Repeats the draws of Logo::random() in their order: a picture and a colour for the
        // shape, the same for the foreground, then the background's picture. The two colours are
        // thrown away but must be drawn to stay in step, so a change to the order there has to be
        // made here too. The seed is searched for because the distribution's results differ
        // between standard libraries.
        for (unsigned seed = 0; seed < 1000000; ++seed) {
            std::mt19937 g(seed);
            const auto d = [&](int most) { return std::uniform_int_distribution<int>(1, most)(g); };
            const int t1 = d(20);
            d(10);
            const int t2 = d(21);
            d(10);
            if (t1 == shape && t2 == fg && d(20) == bkg) {
                game().random().seed(seed);
                return;
            }
        }
        // Leaves this helper only; the test that called it goes on with the generator as it was.
        FAIL() << "no seed";
    }
    // Frames of dt until the animation ends: the steps it took.
    int runAnimation(double dt) {
        int steps = 0;
        // The limit of 1000 frames keeps an animation that never ends from hanging the test.
        for (int frame = 0; frame < 1000 && editor().RandomAnim.isAnim; ++frame) {
            const int before = picture(1) + picture(2) + picture(3);
            Logo::updateAnim(dt);
            // Pictures only move up while the animation runs, so any move changes the sum. The
            // frame that ends the animation counts as a step too, although no picture moves in it.
            steps += picture(1) + picture(2) + picture(3) != before || !editor().RandomAnim.isAnim;
        }
        return steps;
    }
};

TEST_F(PopupCorporationLogoTest, TheModelsPicturesAndPalette) {
    EXPECT_EQ(Logo::pictureName(Logo::tFG, 7), "corp_logo_fg_07.png");
    EXPECT_EQ(Logo::pictureName(Logo::tSHAPE, 20), "corp_logo_shape_20.png");
    EXPECT_EQ(Logo::pictureName(Logo::tBKG, 1), "corp_logo_bkg_01.png");
    // Logo::Info is the fixed table of the three kinds, while editor().Info below is the logo
    // being edited.
    EXPECT_EQ(Logo::Info[Logo::tSHAPE].count, 20);
    EXPECT_EQ(Logo::Info[Logo::tFG].count, 21);
    EXPECT_EQ(Logo::Info[Logo::tBKG].count, 20);
    EXPECT_EQ(Logo::getColor(1), host::Color{0xFFFF5757});
    EXPECT_EQ(Logo::getColor(8), host::Color{0xFFC700FF});
    EXPECT_EQ(Logo::getColor(10), host::Color{0xFF000000});
    EXPECT_FALSE(Logo::getColor(0));
    EXPECT_FALSE(Logo::getColor(11));
    // the record's order: bg, fg, shape, then their colours
    editor().Info[Logo::tBKG] = {4, 7};
    // The six values all differ, so two fields swapped in currentLogo() would show.
    editor().Info[Logo::tFG] = {5, 8};
    editor().Info[Logo::tSHAPE] = {6, 9};
    const auto logo = Logo::currentLogo();
    EXPECT_EQ(logo.bg, 4);
    EXPECT_EQ(logo.fg, 5);
    EXPECT_EQ(logo.shape, 6);
    EXPECT_EQ(logo.bg_color, 7);
    EXPECT_EQ(logo.fg_color, 8);
    EXPECT_EQ(logo.shape_color, 9);
}

TEST_F(PopupCorporationLogoTest, NextColourAndSetColourAreOneCycleOverThePalette) {
    openLogo();
    struct Case {
        int from;
        std::optional<int> set; // none: nextColor
        int to;
    };
    // Colours run from 1 to 10. The next after 10 is 1, and from 0, no colour yet, it is also 1.
    // Setting 0 or 11 lies outside the palette and changes nothing.
    const Case cases[] = {{0, std::nullopt, 1}, {1, std::nullopt, 2}, {9, std::nullopt, 10}, {10, std::nullopt, 1},
                          {4, 0, 4},            {4, 11, 4},           {4, 7, 7}};
    for (const auto& c : cases) {
        Logo::setColor(Logo::tFG, 3); // a tint to keep
        // Written straight into the state, so the elements keep the tint of colour 3. A refused
        // setColor must leave that tint alone, which is why colour 3 is expected whenever `to`
        // equals `from`.
        editor().Info[Logo::tFG].curColorIndex = c.from;
        if (c.set) Logo::setColor(Logo::tFG, *c.set);
        else Logo::nextColor(Logo::tFG);
        EXPECT_EQ(colour(Logo::tFG), c.to) << c.from;
        const auto expected = c.to == c.from ? Logo::getColor(3) : Logo::getColor(c.to);
        EXPECT_EQ(tint(Logo::tFG), *expected) << c.from;
        EXPECT_EQ(at("LeftCon.ScrollCon_2.ColorButton.Color")->imagePart->color, *expected) << c.from;
    }
    // the colour button of a row is its nextColor
    ASSERT_TRUE(sim.pages.tap(kBody + "LeftCon.ScrollCon_2.ColorButton"));
    // The last case left colour 7, so one tap gives 8.
    EXPECT_EQ(colour(Logo::tFG), 8);
}

TEST_F(PopupCorporationLogoTest, ScrollingPutsThePictureThirdAndMovesTheIndicator) {
    openLogo();
    // Items are 111 px apart and the chosen one goes to the third place, so the offset is 111 * (n
    // - 3): -222 for the first and 17 * 111 = 1887 for the twentieth. The first two ask for a
    // negative offset, and it is the request that is compared.
    for (auto [n, offset] : {std::pair{1, -222.0}, {2, -111.0}, {3, 0.0}, {20, 1887.0}}) {
        Logo::scrollToItem(Logo::tSHAPE, n);
        auto scroller = at("LeftCon.ScrollCon_1.ScrollerCon.Scroller");
        EXPECT_EQ(scroller->scrollerPart->requested, (Vec2{offset, 0})) << n;
        EXPECT_EQ(at("LeftCon.ScrollCon_1.SliderContainer.Slider")->sliderPart->percent,
                  scroller->scrollerPart->getScrollPercent())
            << n;
    }
}

TEST_F(PopupCorporationLogoTest, SelectingMarksTheItemAndShowsThePictureEvenWithoutAnItem) {
    openLogo();
    Logo::selectItem(Logo::tSHAPE, 4);
    auto item4 = at("LeftCon.ScrollCon_1.ScrollerCon.Scroller._container.Item_4");
    EXPECT_TRUE(item4->getChild("Selector")->isVisible());
    // The chosen item is disabled, so it cannot be tapped a second time.
    EXPECT_TRUE(item4->disabled);
    EXPECT_EQ(shown(1), "corp_logo_shape_04.png");
    EXPECT_EQ(at("RightCon.PreviewImage.LogoImage_1")->imagePart->picture, "corp_logo_shape_04.png");
    EXPECT_EQ(at("RightCon.PreviewImage.LogoImage_1")->scale, Logo::PreviewScale);

    // There are 20 shapes, so 22 has no item to mark. The old mark must still go, and the index
    // and picture are taken as given, without being limited to the count.
    Logo::selectItem(Logo::tSHAPE, 22);
    EXPECT_FALSE(item4->getChild("Selector")->isVisible());
    EXPECT_FALSE(item4->disabled);
    EXPECT_EQ(picture(Logo::tSHAPE), 22);
    EXPECT_EQ(shown(1), "corp_logo_shape_22.png");

    ASSERT_TRUE(sim.pages.tap(kBody + "LeftCon.ScrollCon_2.ScrollerCon.Scroller._container.Item_15"));
    EXPECT_EQ(picture(Logo::tFG), 15);
    EXPECT_EQ(shown(2), "corp_logo_fg_15.png");
}

TEST_F(PopupCorporationLogoTest, ARandomLogoSetsItsColoursAtOnceAndRunsUpToItsTargets) {
    UIBuffer::load().BufferCorpInfo.isHaveCorp = true; // no random logo of its own at the show
    openLogo();
    seedForTargets(5, 21, 1);
    Logo::random();
    const auto& anim = editor().RandomAnim;
    EXPECT_EQ(anim.layersIndex[1], 5);
    EXPECT_EQ(anim.layersIndex[2], 21);
    EXPECT_EQ(anim.layersIndex[3], 1);
    for (int layer = 1; layer <= 3; ++layer) {
        EXPECT_EQ(picture(layer), 1);
        EXPECT_NE(colour(layer), 0);
        EXPECT_EQ(tint(layer), *Logo::getColor(colour(layer)));
    }
    // The foreground has the longest way: 20 steps from 1 to 21, and the 21st finds nothing left
    // to move. The shape stops at 5 after four steps and the background never leaves 1.
    EXPECT_EQ(runAnimation(0.1), 21); // the end is the first step that moves nothing
    EXPECT_EQ(picture(1), 5);
    EXPECT_EQ(picture(2), 21);
    EXPECT_EQ(picture(3), 1);
    EXPECT_EQ(shown(2), "corp_logo_fg_21.png");

    // at 0.06 s a frame the rest over 0.1 s is dropped: a step every second frame
    seedForTargets(5, 21, 1);
    Logo::random();
    for (int frame = 1; frame <= 6; ++frame) {
        Logo::updateAnim(0.06);
        // Frame 2 brings the time to 0.12 s and makes a step, and counting then starts from 0
        // again. Frame 5 tells the difference: it must show 3, while a kept rest would have added
        // up to a third step by then.
        EXPECT_EQ(picture(2), 1 + frame / 2) << frame;
    }
    // Random again starts every layer from picture 1
    Logo::random();
    // The foreground had reached 4 before this, so it is really set back.
    EXPECT_EQ(picture(1), 1);
    EXPECT_EQ(picture(2), 1);
    EXPECT_TRUE(anim.isAnim);
}

TEST_F(PopupCorporationLogoTest, APicturePickedPastItsTargetDuringTheAnimationStays) {
    UIBuffer::load().BufferCorpInfo.isHaveCorp = true;
    openLogo();
    seedForTargets(5, 21, 1);
    Logo::random();
    Logo::updateAnim(0.1);
    // One step has taken the shape to 2 on its way to 5; the tap moves it past that target.
    ASSERT_TRUE(sim.pages.tap(kBody + "LeftCon.ScrollCon_1.ScrollerCon.Scroller._container.Item_12"));
    runAnimation(0.1);
    // A layer moves only while it is below its target, so 12 is not pulled back to 5. Nor does it
    // hold up the end: a layer past its target counts as arrived.
    EXPECT_EQ(picture(Logo::tSHAPE), 12);
    EXPECT_EQ(picture(Logo::tFG), 21);
    EXPECT_FALSE(editor().RandomAnim.isAnim);
}

TEST_F(PopupCorporationLogoTest, TheStandalonePopupKeepsItsStartLogoWhenThePlayerHasACorporation) {
    UIBuffer::load().BufferCorpInfo.isHaveCorp = true;
    openLogo();
    // Two seconds are time enough for a random logo to have started and moved the pictures, had
    // there been one.
    sim.frames(20, 0.1);
    EXPECT_FALSE(editor().RandomAnim.isAnim);
    // The first pair is a filler, so that the layer number can be the index. The start logo is
    // picture 1 on each layer, with colours 1, 2 and 3.
    const std::pair<int, int> expected[] = {{0, 0}, {1, 1}, {1, 2}, {1, 3}};
    for (int layer = 1; layer <= 3; ++layer) {
        EXPECT_EQ(picture(layer), expected[layer].first) << layer;
        EXPECT_EQ(colour(layer), expected[layer].second) << layer;
    }
    EXPECT_EQ(elementIn("PopupCorporationLogo", "Head.HeadText")->textPart->text,
              "Edit Corporation Logo");
    EXPECT_TRUE(sim.journal.contains("Material.loadAtlas(\"corpLogo_0\""));
}

TEST_F(PopupCorporationLogoTest, WithoutOneARandomLogoRunsOnceTheShowHasEnded) {
    // Opened without openLogo(), which would settle the show before the state could be checked in
    // between.
    sim.pages.showPopupFromScript(Logo::id, 15000);
    EXPECT_FALSE(editor().RandomAnim.isAnim);
    settle();
    EXPECT_TRUE(editor().RandomAnim.isAnim);
    // Thirty steps of 0.1 s cover the longest run, which is 21 steps for the last foreground.
    sim.frames(30, 0.1); // the popup's frames run the animation
    EXPECT_FALSE(editor().RandomAnim.isAnim);
    EXPECT_EQ(picture(1), editor().RandomAnim.layersIndex[1]);
    EXPECT_EQ(picture(2), editor().RandomAnim.layersIndex[2]);
}

TEST_F(PopupCorporationLogoTest, SaveOnlyLogsAndCloseReleasesTheAtlas) {
    UIBuffer::load().BufferCorpInfo.isHaveCorp = true;
    openLogo();
    // A copy, not a reference: the comparison needs the values from before the tap.
    const auto before = editor().Info;
    const std::size_t mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap(kBody + "RightCon.SaveButton"));
    EXPECT_EQ(logsSince(mark), (std::vector<std::string>{"PopupCorporationLogo: save"}));
    for (int layer = 1; layer <= 3; ++layer) {
        EXPECT_EQ(editor().Info[static_cast<std::size_t>(layer)].selectIndex, before[static_cast<std::size_t>(layer)].selectIndex);
        EXPECT_EQ(editor().Info[static_cast<std::size_t>(layer)].curColorIndex, before[static_cast<std::size_t>(layer)].curColorIndex);
    }
    EXPECT_TRUE(isOpen("PopupCorporationLogo"));
    // The close button belongs to the popup's frame, so its path has no body prefix.
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    settle();
    EXPECT_FALSE(isOpen("PopupCorporationLogo"));
    EXPECT_TRUE(sim.journal.contains("Material.unloadAtlas(\"corpLogo_0\""));
    // the editor state outlives the popup; its operations find no body and touch nothing
    Logo::random();
    Logo::updateAnim(0.1);
    // random() put the shape back to 1 and one step of 0.1 s took it to 2, which holds for any
    // drawn target above 1.
    EXPECT_EQ(picture(1), 2);
}

} // namespace
