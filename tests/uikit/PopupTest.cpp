// The shared popup base: in through the popup stack with or without shifting the popups below, and
// told when it is back on top.

#include "sim/SimPages.h"
#include "support/UiFixture.h"

namespace {

constexpr double W = 1136;

class PopupTest : public UiTest {
protected:
    const Vec2 sizeA{610, 388};
    const Vec2 atA = sizeA * -0.5;

    void SetUp() override {
        addPage("TestPage");
        addPopup("A", sizeA);
        addPopup("B");
        addBasePopup("Shifting");
        addBasePopup("InPlace", true);
        openPage();
    }
};

TEST_F(PopupTest, OpensWithOrWithoutShiftingThePopupsBelow) {
    struct Case {
        const char* popup;
        PoseCheck a; // where A stands once it is open
    };
    const Case cases[] = {
        {"Shifting", {{0.4 * W - 0.5 * sizeA.x, 0.5 * atA.y}, sizeA * 0.5, 0.2}},
        {"InPlace", {atA, sizeA, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popup);
        open("A");
        settle();
        open(c.popup);
        settle();
        EXPECT_EQ(count(std::string(c.popup) + " shown"), 1);
        expectPose(rootOf("A"), c.a, "A under it");
        PopupAnimManager::hideAll();
        sim.frames(4, 0.1);
        EXPECT_EQ(sim.game().state<PopupAnimManager::State>().CurrentPopupIndex, 0);
    }
}

TEST_F(PopupTest, BackOnTopEachTimeThePopupAboveHasClosed) {
    open("Shifting");
    settle();
    for (int i = 1; i <= 2; ++i) {
        open("B");
        settle();
        EXPECT_EQ(count("Shifting on top"), i - 1);
        sim.pages.tap("CloseButton");
        settle();
        EXPECT_EQ(count("Shifting on top"), i);
    }
    // a popup above closed without shift leaves it aside: not back on top
    open("B");
    settle();
    PopupAnimManager::hidePopupWithoutShift(rootOf("B"));
    settle();
    EXPECT_EQ(count("Shifting on top"), 2);
    EXPECT_EQ(count("Shifting shown"), 1);
}

} // namespace
