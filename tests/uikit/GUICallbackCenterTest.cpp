// The UI callback hub: events fan out to every listener, slots hold one function, notices open on top.

#include "sim/Journal.h"
#include "sim/SimPages.h"
#include "support/UiFixture.h"
#include "uikit/GUICallbackCenter.h"

using namespace starbase;

namespace {

using namespace GUICallbackCenter;

// Works on the callback registry alone for most tests; the last one needs a page and a popup to
// compare layers with.
class GUICallbackCenterTest : public UiTest {
protected:
    // Returns the state by reference, so what a test registers or arms here is what the free
    // functions, such as onExpChanged(), find when they fire.
    State& hub() { return sim.game().state<GUICallbackCenter::State>(); }
};

// Fires ten events with two listeners each, so exactly twenty lines must be heard.
TEST_F(GUICallbackCenterTest, EventsReachEveryListenerWithTheirArguments) {
    std::vector<std::string> heard;
    // The collections carry callbacks with different argument lists, so both the collection and
    // the listener's parameters are generic. The recorder holds `heard` by reference but copies
    // `name` and `who`, because it runs long after the loop has moved on.
    auto listen = [&heard](auto& collection, const std::string& name) {
        for (const char* who : {"first", "second"}) {
            collection.registerCallback(CallbackKey(std::string(who) + " " + name), [&heard, name, who](auto... args) {
                // Without arguments the fold below adds nothing and the line stays "compete
                // first". An argument is turned into a double before printing, so 17 gives "start
                // first 17" and an enumerator shows up as its number.
                std::string line = name + " " + who;
                ((line += " " + util::numberToString(static_cast<double>(args))), ...);
                heard.push_back(line);
            });
        }
        // the same listener twice is still one listener
        collection.registerCallback(CallbackKey("first " + name), [&heard](auto...) { heard.push_back("duplicate"); });
    };
    listen(hub().productionTroopCompeteCallback, "compete");
    listen(hub().productionTroopStartCallback, "start");
    listen(hub().productionTroopFinishCallback, "finish");
    listen(hub().hireAdvisorCallback, "hire");
    listen(hub().finishAdvisorCallback, "fire");
    listen(hub().expChangedCallback, "exp");
    listen(hub().rankChangedCallback, "rank");
    listen(hub().playerNameSetupCallback, "name");
    listen(hub().battleTimerSecondsChangedCallback, "timer");
    listen(hub().buyCrystalsCallback, "crystals");

    onProductionTroopCompete();
    onProductionTroopsStart(17);
    onProductionTroopsFinish(18);
    // The advisor types are heard as numbers: atTactical as 2 and atBuilder as 3.
    onHireAdvisor(BaseAdvisor::atTactical);
    onFinishAdvisor(BaseAdvisor::atBuilder);
    onExpChanged();
    onRankChanged();
    onPlayerNameSetup(2);
    onBattleTimerSecondsChanged(42.5);
    onBuyCrystals();

    const std::vector<std::string> expected{
        "compete first", "compete second", "start first 17",  "start second 17",  "finish first 18", "finish second 18",
        "hire first 2",  "hire second 2",  "fire first 3",    "fire second 3",    "exp first",       "exp second",
        "rank first",    "rank second",    "name first 2",    "name second 2",    "timer first 42.5", "timer second 42.5",
        "crystals first", "crystals second",
    };
    // Both lists are sorted because the order among listeners is not part of the check. A listener
    // that was skipped, called twice or replaced by the "duplicate" one still makes the lists
    // differ.
    std::sort(heard.begin(), heard.end());
    auto sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(heard, sorted);
}

// Covers both kinds of target: collections with no entry and slots that hold no function. The
// empty journal shows that the events reach the host with nothing either.
TEST_F(GUICallbackCenterTest, EventsWithoutListenersDoNothing) {
    onProductionTroopCompete();
    onStarshipUpgradeComplete();
    onChangedAccountServiceStatus();
    onPlayerNameSetup(0);
    EXPECT_TRUE(sim.journal.lines().empty()) << sim.journal.dump();
}

TEST_F(GUICallbackCenterTest, TheStarshipSlotStaysSet) {
    int calls = 0;
    // Firing does not empty this slot, so two events give 2 calls. Only the reset below stops it,
    // and the third event leaves the count at 2.
    hub().upgradeStarshipCompleteCallback = [&calls] { ++calls; };
    onStarshipUpgradeComplete();
    onStarshipUpgradeComplete();
    EXPECT_EQ(calls, 2);
    hub().upgradeStarshipCompleteCallback.reset();
    onStarshipUpgradeComplete();
    EXPECT_EQ(calls, 2);
}

TEST_F(GUICallbackCenterTest, TheAccountSlotRunsOnceAndKeepsWhatItsListenerArms) {
    std::vector<std::string> heard;
    // Unlike the starship slot, this one is emptied by the event, so the second event below finds
    // nothing to run.
    hub().changedAccountServiceStatusCallabck = [&heard] { heard.push_back("login"); };
    onChangedAccountServiceStatus();
    onChangedAccountServiceStatus();
    EXPECT_EQ(heard, std::vector<std::string>{"login"});

    // a listener that starts another login arms the slot again from inside
    hub().changedAccountServiceStatusCallabck = [this, &heard] {
        // The listener overwrites the very slot it was started from. That assignment is its last
        // action, so it reads none of its own captures afterwards.
        heard.push_back("first answer");
        hub().changedAccountServiceStatusCallabck = [&heard] { heard.push_back("second answer"); };
    };
    // The slot has to be emptied before the listener runs, not after, or the newly armed function
    // would be wiped out. The first event gives "first answer", the second "second answer", and
    // the third finds the slot empty.
    onChangedAccountServiceStatus();
    onChangedAccountServiceStatus();
    onChangedAccountServiceStatus();
    EXPECT_EQ(heard, (std::vector<std::string>{"login", "first answer", "second answer"}));
}

TEST_F(GUICallbackCenterTest, NoticesOpenAboveOrdinaryPopups) {
    addPage("TestPage");
    addPopup("A");
    openPage();
    open("A");
    onServerMaintenace();
    onDoruVizuUnderAttack();
    EXPECT_TRUE(sim.journal.contains("showPopupFromScript(\"scripts/ui/PopupServerMaintenance\", 25000)"));
    EXPECT_TRUE(sim.journal.contains("showPopupFromScript(\"scripts/ui/PopupUnderAttack\", 25000)"));
    // The ordinary popup stays first at layer 15000. Both notices share layer 25000, with the
    // maintenance notice, opened first, at index 1.
    const auto& popups = sim.pages.popups();
    ASSERT_EQ(popups.size(), 3u);
    EXPECT_EQ(popups[0].layer, 15000);
    EXPECT_EQ(popups[1].id, "scripts/ui/PopupServerMaintenance");
    EXPECT_EQ(popups[1].layer, 25000);
    EXPECT_EQ(popups[2].layer, 25000);
}

} // namespace
