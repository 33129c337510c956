// The game-event handler: every operation reaches its target (the object registered under the
// identifier, the UI callback hub, the mines' hooks, the work-started collection, the attack page and
// the resource loader), the advisor drone is made once and goes with the builder advisor, and a
// production counts as the start of work only as the first group.

#include <gtest/gtest.h>

#include <string>

#include "buildings/mine/base_mine.h"
#include "core/BaseObjectHooks.h"
#include "core/script_resource_loader.h"
#include "game/gameapi_event_handler.h"
#include "sim/Journal.h"
#include "sim/SimPages.h"
#include "sim/SimScene.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"
#include "support/RecordFixture.h"
#include "support/UnitStandIns.h"
#include "ui/battle/BattleHUD.h"
#include "uikit/GUICallbackCenter.h"

using namespace starbase;

namespace {

using namespace BuildStates;

// A map object that says when it is asked to switch to its battle atlases.
class BattleArt : public BaseObject {
public:
    using BaseObject::BaseObject;
    // The printed line starts with the type, so the table below can look for "test_ground_unit
    // switchToBattleAtlases" in the journal.
    void switchToBattleAtlases() override { print(getType() + " switchToBattleAtlases"); }
};

// The fixture puts a recorder behind the callbacks the handler can set off, and the tests then
// call the handler and read two traces. Callbacks leave their text in heard, in the order they
// fire; log lines and host calls land in sim.journal, where a mark taken before a call cuts out
// what that call added. An operation that should do nothing is checked the same way, by an empty
// heard or a count that has not moved.
class gameapi_event_handlerTest : public RecordTest {
protected:
    void SetUp() override {
        ObjectManager::registerClass("dron", ObjectManager::classRow<stand_in::Drone>());
        ObjectManager::registerClass("advisor_dron", ObjectManager::classRow<stand_in::Drone>());
        ObjectManager::registerClass("test_ground_unit", ObjectManager::classRow<BattleArt>());
        // The callbacks below hold copies of note, but through the captured this they write to the
        // same heard. They may therefore run only while the fixture lives.
        auto note = [this](std::string what) { heard.push_back(std::move(what)); };
        auto& objects = BaseObject::hooks();
        // The new state is recorded as its number, so the expected texts read "state academy 3" or
        // "state titan_wagon 7".
        objects.onObjectStateChangedCallback = [note](const BaseObjectPtr& o, int state) {
            note(util::format("state %s %d", {o->getType(), state}));
        };
        // This callback takes listeners under a key, unlike the plain assignment above, which
        // replaces what was set there.
        objects.onBuildingStartedWorkCallback.registerCallback(CallbackKey("test work"),
                                                               [note](const BaseObjectPtr& o) { note("work " + o->getType()); });
        auto& mines = BaseMine::hooks();
        mines.onMineBoostStartedCallback = [note](const BaseMinePtr& m) { note("boost started " + m->getType()); };
        mines.onMineBoostFinishedCallback = [note](const BaseMinePtr& m) { note("boost finished " + m->getType()); };
        auto& hub = game().state<GUICallbackCenter::State>();
        // One key serves for all the hub's lists used here, because every list gets its own
        // registration.
        const CallbackKey key("test hub");
        hub.productionTroopCompeteCallback.registerCallback(key, [note] { note("hub troop complete"); });
        hub.productionTroopStartCallback.registerCallback(key, [note](host::Uid u) { note(util::format("hub production start %d", {u})); });
        hub.productionTroopFinishCallback.registerCallback(key, [note](host::Uid u) { note(util::format("hub production finish %d", {u})); });
        hub.upgradeStarshipCompleteCallback = [note] { note("hub starship complete"); };
        // The kind is printed as a number: atFinancial is heard as "hub hire 1", and atTactical
        // further down as "hub finish 2".
        hub.hireAdvisorCallback.registerCallback(key, [note](BaseAdvisor::Kind k) { note(util::format("hub hire %d", {k})); });
        hub.finishAdvisorCallback.registerCallback(key, [note](BaseAdvisor::Kind k) { note(util::format("hub finish %d", {k})); });
        hub.expChangedCallback.registerCallback(key, [note] { note("hub exp"); });
        hub.rankChangedCallback.registerCallback(key, [note] { note("hub rank"); });
        hub.battleTimerSecondsChangedCallback.registerCallback(key, [note](double s) { note("hub timer " + numberToString(s)); });
        hub.buyCrystalsCallback.registerCallback(key, [note] { note("hub crystals"); });
    }

    // The attack page with its widgets built: its wait panel and the buttons the panel covers.
    void openAttackPage() {
        // The load is driven by hand here. It is taken off the frames before the page is opened,
        // and loadRequested then names the step it has to reach, so that the widgets are there
        // when the caller looks for them.
        sim.scene.loadOnFrame = false;
        sim.pages.gotoPageFromScriptWithParam(BattleHUD::id, 10000, InitPageType::tDoruVizuForAttack, "", 0, -1, "");
        sim.scene.loadRequested(sim::SimScene::Step::resourcesLoaded);
    }
    // False stands for a hidden widget and also for no page, no root or no widget of that path, so
    // a test can ask before or after the page is there without a null check. The name is taken
    // below "Screen.".
    bool shown(const char* name) {
        auto root = sim.pages.page() ? sim::asSim(sim.pages.page()->root) : nullptr;
        auto e = root ? sim::asSim(root->getChildByPath(std::string("Screen.") + name)) : nullptr;
        return e && e->visible;
    }

    // The texts of the callbacks in firing order. The tables clear it before each row, so a row
    // sees its own calls alone.
    std::vector<std::string> heard;
};

TEST_F(gameapi_event_handlerTest, EveryOperationReachesItsTarget) {
    auto academy = make<BaseBuilding>("academy", {10, 10}, [](sim::SimRecord& r) { r.level = 2; });
    // The record is marked as upgrading so that completeUpgrade() in the onUpgradeComplete row has
    // an upgrade to finish.
    auto upgrading = make<BaseBuilding>("machine_shop", {20, 10}, [](sim::SimRecord& r) { r.upgrading = true; });
    auto port = make<BaseBuilding>("star_port", {30, 10});
    auto mine = make<BaseMine>("titan_mine", {10, 30});
    auto debris = make("titan_wagon", {20, 30});
    auto flag = make("flag_rus", {30, 30});
    ASSERT_TRUE(academy && upgrading && port && mine && debris && flag);
    // These two are spawned for later rows: the unit answers onLoadingAttackFinish with its log
    // line, and the drone is the one that the starship rows see asked to work and then released.
    sim.world.spawn("test_ground_unit", {0, 0});
    sim.world.spawn("dron", {0, 0});
    // The identifiers are read once, before the rows run, and the lambdas in the table use them
    // when they are called.
    const host::Uid a = *academy->getUID(), u = *upgrading->getUID(), p = *port->getUID(), m = *mine->getUID();
    auto& h = handler();

    // The two lists are compared differently: heard must match exactly, while logs names lines
    // that have to occur somewhere among those the call produced.
    struct Case {
        const char* operation;
        std::function<void()> call;
        std::vector<std::string> heard;
        std::vector<std::string> logs;
    };
    const std::string ma = std::to_string(a);
    // The rows share the same objects and run from top to bottom. The academy goes to state 3 and
    // back to 2 twice, the starship upgrade starts before it completes, and attack loading
    // finishes on the page that the row before it opened. Moving a row can change what a later one
    // finds.
    const Case cases[] = {
        {"onUpgradeAddedToQueue", [&] { h.onUpgradeAddedToQueue(a); }, {"state academy 3"}, {}},
        {"onUpgradeRemovedFromQueue", [&] { h.onUpgradeRemovedFromQueue(a); }, {"state academy 2"}, {}},
        {"onUpgradeStartedFromQueue", [&] { h.onUpgradeStartedFromQueue(a); }, {"state academy 3"},
         {"Handler:onUpgradeStartedFromQueue(" + ma + ")"}},
        {"onUpgradeCancel", [&] { h.onUpgradeCancel(a); }, {"state academy 2"}, {"Handler:onUpgradeCancel(" + ma + ")"}},
        {"onUpgradeComplete",
         [&] {
             // The record is completed first and the handler told afterwards, because the building
             // is expected to end at the record's new level. The three frames run before heard is
             // compared, so work put off to a later frame counts too.
             recordOf(upgrading)->completeUpgrade();
             h.onUpgradeComplete(u);
             sim.frames(3, 0.1);
         },
         {"state machine_shop 2"},
         {"Handler:onUpgradeComplete(" + std::to_string(u) + ")"}},
        {"onGarbageRemoved", [&] { h.onGarbageRemoved(*debris->getUID()); }, {"state titan_wagon 7"}, {}},
        {"onDecorationSold", [&] { h.onDecorationSold(*flag->getUID()); }, {"state flag_rus 7"}, {}},
        {"onProductionTroopCompete", [&] { h.onProductionTroopCompete(); }, {"hub troop complete"}, {}},
        {"onProductionTroopsStart", [&] { h.onProductionTroopsStart(p); }, {"hub production start " + std::to_string(p)}, {}},
        {"onProductionTroopsFinish", [&] { h.onProductionTroopsFinish(p); }, {"hub production finish " + std::to_string(p)}, {}},
        {"onStarshipUpgradeStart", [&] { h.onStarshipUpgradeStart(p, 1); }, {"work star_port"}, {"dron 0 requestToWork star_port"}},
        {"onStarshipUpgradeComplete", [&] { h.onStarshipUpgradeComplete(p, 1); }, {"hub starship complete"},
         {"dron 0 cancelRequestToWork star_port"}},
        {"onUnitUpgradeStarted", [&] { h.onUnitUpgradeStarted(a, units::utGrenadier); }, {"work academy"}, {}},
        {"onMineBoostStarted", [&] { h.onMineBoostStarted(m); }, {"boost started titan_mine"}, {}},
        {"onMineBoostFinished", [&] { h.onMineBoostFinished(m); }, {"boost finished titan_mine"}, {}},
        {"onHireAdvisor", [&] { h.onHireAdvisor(BaseAdvisor::atFinancial); }, {"hub hire 1"}, {}},
        {"onFinishAdvisor", [&] { h.onFinishAdvisor(BaseAdvisor::atTactical); }, {"hub finish 2"}, {}},
        {"onExpChanged", [&] { h.onExpChanged(); }, {"hub exp"}, {}},
        {"onRankChanged", [&] { h.onRankChanged(); }, {"hub rank"}, {}},
        {"onBattleTimerSecondsChanged", [&] { h.onBattleTimerSecondsChanged(42); }, {"hub timer 42"}, {}},
        {"onBuyCrystals", [&] { h.onBuyCrystals(); }, {"hub crystals"}, {}},
        {"onLoadingAttackStart",
         [&] {
             // The page is opened inside the row, after the mark, so its own log lines fall into
             // the slice as well. It also has to come after the rows above, which work on the
             // base.
             openAttackPage();
             h.onLoadingAttackStart();
         },
         {},
         {"Handler:onLoadingAttackStart()"}},
        {"onLoadingAttackFinish", [&] { h.onLoadingAttackFinish(); }, {}, {"Handler:onLoadingAttackFinish()", "test_ground_unit switchToBattleAtlases"}},
    };
    for (const auto& c : cases) {
        heard.clear();
        const auto mark = sim.journal.mark();
        c.call();
        // The exact match also shows that no other recorded callback fired; an empty list, as in
        // the attack loading rows, demands silence.
        EXPECT_EQ(heard, c.heard) << c.operation;
        const auto logs = logsSince(mark);
        // A search is enough here, since a call may log more than the row names, as opening the
        // attack page or running frames can.
        for (const auto& line : c.logs)
            EXPECT_NE(std::find(logs.begin(), logs.end(), line), logs.end()) << c.operation << ": " << line;
    }
    // Checked after the loop, on the building itself and not on its record: the level has to have
    // passed from one to the other.
    EXPECT_EQ(upgrading->getLevel(), 2) << "completion set the record's level";
}

TEST_F(gameapi_event_handlerTest, AttackLoadingShowsTheWaitingPanelAndSwitchesTheLoader) {
    openAttackPage();
    // Without the attack page the checks below would find no widgets at all, so the test stops
    // here if it is missing.
    ASSERT_TRUE(BattleHUD::find());
    handler().onLoadingAttackStart();
    EXPECT_TRUE(shown("PreparePanel"));
    for (const char* hidden : {"NextButton", "AttackButton", "ExitButton", "Checker"}) EXPECT_FALSE(shown(hidden)) << hidden;
    // The loader has to be in battle mode already when onLoadingAttackStart() returns, with no
    // frame run in between.
    EXPECT_TRUE(script_resource_loader::isInBattle());
    handler().onLoadingAttackFinish();
    EXPECT_FALSE(shown("PreparePanel"));
    // The order matters as much as the calls: the load belongs to the start and the unload to the
    // finish, each after the log line of its operation.
    EXPECT_TRUE(sim.journal.inOrder({"log: Handler:onLoadingAttackStart()", "resource_loader_load", "log: Handler:onLoadingAttackFinish()",
                                     "resource_loader_unload"}))
        << sim.journal.dump();
}

TEST_F(gameapi_event_handlerTest, AnIdentifierWithoutObjectIsIgnored) {
    const auto mark = sim.journal.mark();
    auto& h = handler();
    h.onUpgradeComplete(999);
    // The list deduces one type for all its elements, so an operation can join it only if its
    // signature matches the others, a single identifier. Operations with further arguments need a
    // call of their own.
    for (auto op : {&gameapi_event_handler::Handler::onUpgradeCancel, &gameapi_event_handler::Handler::onUpgradeAddedToQueue,
                    &gameapi_event_handler::Handler::onGarbageRemoved, &gameapi_event_handler::Handler::onMineBoostStarted,
                    &gameapi_event_handler::Handler::onAdvisorDronGainedTarget})
        (h.*op)(999);
    // The frames give any work put off by these calls the chance to run before the silence is
    // checked.
    sim.frames(3, 0.1);
    const auto logs = logsSince(mark);
    // The two lines are read by index below, so the test must stop if there are fewer.
    ASSERT_GE(logs.size(), 2u);
    EXPECT_EQ(logs[0], "Handler:onUpgradeComplete(999)");
    EXPECT_EQ(logs[1], "Handler:onUpgradeComplete(999), object not found");
    EXPECT_TRUE(heard.empty());
}

TEST_F(gameapi_event_handlerTest, TheAdvisorDroneIsMadeOnceAndGoesWithTheBuilderAdvisor) {
    // The drone is tied to the loaded world, so the test starts from a base of its own and loads
    // another at the end.
    sim.scene.loadBase();
    auto academy = make<BaseBuilding>("academy", {10, 10});
    auto& h = handler();
    // a target named before the drone is there changes nothing
    h.onAdvisorDronGainedTarget(*academy->getUID());
    EXPECT_FALSE(sim.journal.containsLog("advisor_dron 0 requestToWork academy"));

    h.onSpawnAdvisorDron();
    h.onSpawnAdvisorDron();
    // count() covers the whole journal, so the expected number grows through the test: 1 after two
    // spawns, 2 after the removal, 3 in the new world.
    EXPECT_EQ(sim.journal.count("createGameObject(\"advisor_dron\")"), 1u);
    h.onAdvisorDronGainedTarget(*academy->getUID());
    EXPECT_TRUE(sim.journal.containsLog("advisor_dron 0 requestToWork academy"));

    struct Case {
        const char* name;
        BaseAdvisor::Kind kind;
        bool working;
        bool removed;
    };
    // The order is needed: the first two rows must leave the drone in place, or the third would
    // have none to remove. The builder's drone being at work is what holds the removal back in the
    // second.
    const Case cases[] = {
        {"another advisor", BaseAdvisor::atMilitary, false, false},
        {"the builder, its drone at work", BaseAdvisor::atBuilder, true, false},
        {"the builder, its drone idle", BaseAdvisor::atBuilder, false, true},
    };
    for (const auto& c : cases) {
        sim.state.builderDronWorking = c.working;
        const auto mark = sim.journal.mark();
        heard.clear();
        h.onFinishAdvisor(c.kind);
        EXPECT_EQ(countSince(mark, "removeSelf(\"advisor_dron\")"), c.removed ? 1u : 0u) << c.name;
        // The hub hears of the finished advisor in every row, whether or not the drone goes.
        EXPECT_EQ(heard, std::vector<std::string>{util::format("hub finish %d", {c.kind})}) << c.name;
    }
    // The removal is carried through before the next spawn, which then has to create a new drone
    // and not keep the old one.
    sim.world.flush();
    h.onSpawnAdvisorDron();
    EXPECT_EQ(sim.journal.count("createGameObject(\"advisor_dron\")"), 2u) << "the next spawn makes a new one";

    // a new world forgets the drone of the old one
    sim.scene.loadBase();
    h.onSpawnAdvisorDron();
    EXPECT_EQ(sim.journal.count("createGameObject(\"advisor_dron\")"), 3u);
    // The journal counts creations over the whole test, the world counts what stands in it now:
    // three were made, one is there.
    EXPECT_EQ(sim.world.count("advisor_dron"), 1u);
}

TEST_F(gameapi_event_handlerTest, ProductionStartsWorkOnlyAsTheFirstGroup) {
    struct Case {
        const char* name;
        std::vector<int> groups;
        int added;
        bool startsWork;
    };
    // The groups are given as they stand after the units were added. One group of 5 with 5 added
    // means the port was empty before; a group of 10 with 5 added already held 5; two groups mean
    // that something was ahead in the queue.
    const Case cases[] = {
        {"5 units into an empty starport", {5}, 5, true},
        {"5 more into the same group", {10}, 5, false},
        {"a second group", {5, 5}, 5, false},
    };
    for (const auto& c : cases) {
        auto port = make<BaseBuilding>("star_port", {10, 10});
        // The groups are written straight into the record, because the handler call only reports
        // the addition and is not what fills them.
        recordOf(port)->productionGroups.clear();
        for (const int left : c.groups) recordOf(port)->productionGroups.push_back({units::utMarine, left, left});
        heard.clear();
        handler().onUnitAddedToProduction(*port->getUID(), units::utMarine, c.added);
        EXPECT_EQ(heard == std::vector<std::string>{"work star_port"}, c.startsWork) << c.name;
        // The port is taken away and the world flushed, so that the next row can put its own on
        // the same cell.
        port->removeSelf();
        sim.world.flush();
    }
}

} // namespace
