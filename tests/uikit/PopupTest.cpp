// The shared popup base: in through the popup stack with or without shifting the popups below, told
// when it is back on top, valid from the start or only once it has slid in, a step right after it has
// entered the stack, a close that closes this popup wherever it stands, and its close button's size.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sim/SimPages.h"
#include "support/UiFixture.h"

namespace {

constexpr double W = 1136;

// A popup on the base with the knobs a test sets: valid only after its slide-in, the background at full
// opacity after it has entered the stack, the close button's size.
struct Knobs {
    bool late = false;
    bool fullOpacity = false;
    std::optional<Vec2> closeSize = std::nullopt;
};

class KnobPopup : public Popup {
public:
    KnobPopup(std::string name, Knobs knobs, EventLog log) : name_(std::move(name)), knobs_(knobs), log_(std::move(log)) {}
    using Popup::close;

protected:
    void build(Vec2) override {
        mRootElement = UITools::createPopupRoot(name_, 0, {300, 200});
        if (knobs_.closeSize) addCloseButton(*knobs_.closeSize);
        else addCloseButton();
        mRootElement->addChild(UITools::createButton("Ping", "btn_ping.png", 2, {40, 40}, {1, 1}, {1, 1}, {0, 0}));
        ButtonCallback["Ping"] = action(&KnobPopup::onPing);
    }
    void onShown() override { log_->push_back(name_ + " shown, valid " + (mIsValid ? "yes" : "no")); }
    bool validAfterShow() override { return knobs_.late; }
    void afterShowPopup() override {
        if (!knobs_.fullOpacity) return;
        if (auto bg = game().state<ScreenRegistry>().find<PopupBackground>(PopupBackground::id)) bg->setFullOpacity(true);
    }

private:
    void onPing() { log_->push_back(name_ + " ping"); }
    std::string name_;
    Knobs knobs_;
    EventLog log_;
};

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

    void addKnobPopup(const std::string& name, Knobs knobs) {
        sim.game().state<ScreenRegistry>().add(idOf(name), [name, knobs, log = events] {
            return std::make_shared<KnobPopup>(name, knobs, log);
        });
    }
    std::shared_ptr<KnobPopup> screenOf(const std::string& name) const {
        for (const auto& p : sim.pages.popups())
            if (p.id == idOf(name)) return std::dynamic_pointer_cast<KnobPopup>(p.screen);
        return nullptr;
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

// The host may hand over a tap that was under way when the popup opened: a popup valid only after its
// slide-in ignores it, and its close button too; one valid from the start acts on it.
TEST_F(PopupTest, APopupValidOnlyAfterItsSlideInIgnoresATapDuringIt) {
    for (bool late : {true, false}) {
        SCOPED_TRACE(late ? "valid after the slide-in" : "valid at once");
        events->clear();
        const std::string name = late ? "Late" : "AtOnce";
        addKnobPopup(name, {.late = late});
        open(name);
        sim.frame(0.05);
        auto popup = screenOf(name);
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->mIsValid, !late);
        popup->onButtonClicked("Ping");
        popup->onButtonClicked("CloseButton");
        settle();
        EXPECT_EQ(count(name + " ping"), late ? 0 : 1);
        EXPECT_EQ(isOpen(name), late) << "the close button during the slide-in";
        if (!late) continue;
        EXPECT_EQ(*events, std::vector<std::string>{name + " shown, valid yes"});
        ASSERT_TRUE(sim.pages.tap("Ping"));
        EXPECT_EQ(count(name + " ping"), 1);
        ASSERT_TRUE(sim.pages.tap("CloseButton"));
        settle();
        EXPECT_FALSE(isOpen(name));
    }
}

// The stack sets the background's usual dimming as a popup enters; the step after it may keep it full.
TEST_F(PopupTest, TheStepAfterEnteringTheStackKeepsTheBackgroundAtFullOpacity) {
    addKnobPopup("Full", {.fullOpacity = true});
    addKnobPopup("Plain", {});
    auto background = [this] { return sim.game().state<ScreenRegistry>().find<PopupBackground>(PopupBackground::id); };
    open("Full");
    settle();
    ASSERT_TRUE(background());
    EXPECT_EQ(background()->mMaxAlpha, 1.0);
    open("Plain");
    settle();
    EXPECT_EQ(background()->mMaxAlpha, 0.8);
}

// A lower popup closed from its own code goes, and those above it stay open and in place.
TEST_F(PopupTest, CloseFromALowerPopupClosesThatPopupAndLeavesTheTopOneOpen) {
    const char* names[] = {"Lower", "Middle", "Upper"};
    for (const char* name : names) {
        addKnobPopup(name, {});
        open(name);
        settle();
    }
    auto poseOf = [this](const char* name) {
        auto root = rootOf(name);
        return PoseCheck{root->position, root->scaledSize, root->alphaRate};
    };
    const PoseCheck middle = poseOf("Middle"), upper = poseOf("Upper");
    ASSERT_TRUE(screenOf("Lower")->close());
    settle();
    EXPECT_FALSE(isOpen("Lower"));
    EXPECT_TRUE(isOpen("Middle"));
    EXPECT_TRUE(isOpen("Upper"));
    expectPose(rootOf("Middle"), middle, "Middle where it was");
    expectPose(rootOf("Upper"), upper, "Upper where it was");
    EXPECT_EQ(sim.game().state<PopupAnimManager::State>().CurrentPopupIndex, 2);
    EXPECT_EQ(sim.journal.count("closePopupFromScript("), 0u);
    EXPECT_EQ(sim.journal.count("closePopupFromScriptWithRoot(\"Lower\")"), 1u);

    // the rest close as the top one does, and the stack is empty
    for (const char* name : {"Upper", "Middle"}) {
        ASSERT_TRUE(sim.pages.tap("CloseButton")) << name;
        settle();
        EXPECT_FALSE(isOpen(name));
    }
    EXPECT_EQ(sim.game().state<PopupAnimManager::State>().CurrentPopupIndex, 0);
    EXPECT_EQ(sim.journal.count("closePopupFromScript("), 2u);
}

TEST_F(PopupTest, TheCloseButtonIsOfTheSizeAsked) {
    const std::pair<const char*, Knobs> cases[] = {{"Shared", {}}, {"Wide", {.closeSize = Popup::WideCloseButtonSize}}};
    const Vec2 expected[] = {{64, 64}, {127, 67}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        addKnobPopup(cases[i].first, cases[i].second);
        open(cases[i].first);
        settle();
        ASSERT_TRUE(elementIn(cases[i].first, "CloseButton")) << cases[i].first;
        EXPECT_EQ(elementIn(cases[i].first, "CloseButton")->size, expected[i]) << cases[i].first;
    }
}

} // namespace
