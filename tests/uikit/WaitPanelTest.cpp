// The wait banner: its elements, the dots by age, and the word after a language switch.

#include "sim/Journal.h"
#include "sim/SimAssets.h"
#include "sim/SimUI.h"
#include "support/UiFixture.h"
#include "uikit/WaitPanel.h"

using namespace starbase;

namespace {

class WaitPanelTest : public UiTest {
protected:
    // The two tables hold different words under one key, so a switch from language 0 to 1 shows in
    // the text.
    void SetUp() override {
        sim.localization.set(0, "INFO_REQUESTING", "Requesting");
        sim.localization.set(1, "INFO_REQUESTING", "Zapros");
    }
    static std::string shown(const sim::SimElementPtr& banner) {
        return sim::asSim(banner->getChild("WaitText"))->textPart->text;
    }
};

TEST_F(WaitPanelTest, ABannerCoversTheAreaWithTheWord) {
    auto banner = sim::asSim(WaitPanel::create({300, 120}));
    EXPECT_EQ(banner->name, "WaitPanel");
    EXPECT_EQ(banner->layer, 200);
    EXPECT_EQ(banner->size, Vec2(300, 120));
    EXPECT_TRUE(banner->buttonPart);
    EXPECT_EQ(banner->tag, 0);
    auto dark = sim::asSim(banner->getChild("DarkBanner"));
    EXPECT_EQ(dark->imagePart->picture, "popup_txt_bkg_02_blue_c.png");
    EXPECT_EQ(dark->size, Vec2(300, 120));
    EXPECT_TRUE(dark->imagePart->nearest);
    auto text = sim::asSim(banner->getChild("WaitText"));
    EXPECT_EQ(text->layer, 2);
    EXPECT_EQ(text->textPart->constrainSize, Vec2(300, 120));
    EXPECT_EQ(shown(banner), "Requesting");
}

TEST_F(WaitPanelTest, TheDotsCycleEverySecond) {
    auto banner = sim::asSim(WaitPanel::create({300, 120}));
    // The steps add up to ages of 0, 249, 250, 500, 750 and 1000 ms. A dot comes with each quarter
    // second, and at 1000 the count is back at none.
    const std::pair<double, const char*> steps[] = {
        {0, "Requesting"},      {0.249, "Requesting"}, {0.001, "Requesting."},
        {0.25, "Requesting.."}, {0.25, "Requesting..."}, {0.25, "Requesting"},
    };
    for (auto [dt, text] : steps) {
        WaitPanel::update(banner, dt);
        EXPECT_EQ(shown(banner), text) << banner->tag;
    }
    EXPECT_EQ(banner->tag, 1000);
    // The tag holds whole milliseconds: 16.7 ms adds 16 and the fraction is dropped.
    WaitPanel::update(banner, 0.0167);
    EXPECT_EQ(banner->tag, 1016);
}

TEST_F(WaitPanelTest, NoBannerNothingToDo) {
    WaitPanel::update(nullptr, 1);
    WaitPanel::remove(nullptr);
    // The pointer is kept past the removal, so the calls after it get a banner that is not null
    // but no longer valid, the second case both functions must accept.
    auto banner = WaitPanel::create({100, 50});
    WaitPanel::remove(banner);
    EXPECT_FALSE(banner->isValid());
    WaitPanel::update(banner, 1);
    WaitPanel::remove(banner);
}

TEST_F(WaitPanelTest, ABannerShowsTheNewWordAfterTheReload) {
    auto banner = sim::asSim(WaitPanel::create({300, 120}));
    sim.localization.language = 1;
    WaitPanel::update(banner, 0.1);
    EXPECT_EQ(shown(banner), "Requesting"); // the word stays until the reload
    WaitPanel::reloadString();
    // The age is now 100 + 200 = 300 ms, hence one dot: the reload changes the word and does not
    // start the age again.
    WaitPanel::update(banner, 0.2);
    EXPECT_EQ(shown(banner), "Zapros.");
}

} // namespace
