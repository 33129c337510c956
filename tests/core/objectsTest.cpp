#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/ObjectManager.h"
#include "core/game_sprites.h"
#include "core/log.h"
#include "core/objects.h"
#include "core/timed.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimGrid.h"
#include "sim/SimState.h"
#include "sim/SimWorld.h"
#include "support/ObjectStandIns.h"
#include "support/SimFixture.h"
#include "support/StandInFixture.h"

using namespace starbase;

namespace {

class ObjectManagerTest : public StandInTest {};

class objectsTest : public StandInTest {
protected:
    void SetUp() override {
        // The last argument is the footprint in cells that getObjSizeByType later reports: 2 for
        // headquarters, 1 for titan_wagon.
        registerStandIn<StandInObject>("headquarters", true, 2);
        registerStandIn<StandInObject>("academy", true, 2);
        registerStandIn<StandInObject>("titan_wagon", false, 1);
        registerStandIn<StandInObject>("flag_rus", false, 1);
        registerStandIn<StandInObject>("space_marine");
    }

    // Gives null for an object of another class, so the tests that dereference the result rely on
    // the classes registered in SetUp.
    std::shared_ptr<StandInObject> standIn(const BaseObjectPtr& o) { return std::dynamic_pointer_cast<StandInObject>(o); }
};

// --- factory ------------------------------------------------------------------------------------

TEST_F(ObjectManagerTest, UnknownTypeIsLoggedAndRegistersNothing) {
    // spawn still hands back a container when the type is unknown. That container has no script
    // object, and the world no longer lists it.
    auto container = sim.world.spawn("no_such_type", {});
    EXPECT_EQ(container->getScriptObj(), nullptr);
    EXPECT_TRUE(sim.journal.containsLog("ObjectManager.ScriptCreateGameObject: unknown type - no_such_type"))
        << sim.journal.dump();
    EXPECT_TRUE(objects::getObjects().empty());
    EXPECT_TRUE(sim.world.containers().empty());
    EXPECT_EQ(ObjectManager::getObjectTable("no_such_type"), nullptr);
}

TEST_F(ObjectManagerTest, VocabularyOfTypeNames) {
    const auto& names = ObjectManager::typeNames();
    EXPECT_EQ(names.size(), 56u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "a name listed twice";
    EXPECT_EQ(ObjectManager::garbageTypeNames().size(), 14u);
    // Garbage names must also stand in the general list, and no garbage name may count as a
    // decoration, because creation picks a different host call for each of the two kinds.
    for (const auto& g : ObjectManager::garbageTypeNames()) {
        EXPECT_TRUE(objects::isGarbage(g)) << g;
        EXPECT_FALSE(objects::isDecoration(g)) << g;
        EXPECT_NE(std::find(names.begin(), names.end(), g), names.end()) << g;
    }
    EXPECT_TRUE(objects::isDecoration("flag_rus"));
    for (const char* other : {"headquarters", "wall", "timed_updater", ""}) {
        EXPECT_FALSE(objects::isGarbage(other)) << other;
        EXPECT_FALSE(objects::isDecoration(other)) << other;
    }
}

TEST_F(ObjectManagerTest, RegistersEverythingItBuilds) {
    registerStandIn<StandInObject>("headquarters", true, 2);
    // The timer and the sprite handler each bring a helper object into being, so three entries are
    // expected although a single building is placed.
    timed::createTimedEvent(1, [](timed::Timed&) {});
    game_sprites::getHandler();
    objects::createProxyAt("headquarters", {4, 4});
    // A multiset keeps repeats, so a helper registered twice would make the comparison fail; the
    // order of registration does not matter here.
    std::multiset<std::string> types;
    for (const auto& o : objects::getObjects()) types.insert(o->getType());
    EXPECT_EQ(types, (std::multiset<std::string>{"timed_updater", "game_sprites_handler", "headquarters"}));
}

// One place in memory for every object of the class, so that a new object lands where a dead one lay.
struct SameBlock {
    // Placement new needs storage aligned for the object it builds, and max_align_t covers classes
    // without extended alignment. The size is a ceiling that a static_assert compares with the
    // class.
    alignas(std::max_align_t) std::byte bytes[1024];
};
SameBlock& sameBlock() {
    // Being a function static, the block keeps one address until the program ends. Just one object
    // may live in it at a time, so a test must destroy the old one before it spawns the next.
    static SameBlock block;
    return block;
}

class FussyObject : public StandInObject {
public:
    using StandInObject::StandInObject;
    // Throws for one type name, so a single class serves both as the object that fails and as its
    // working successor. getType must already answer at this point, which means the type entry is
    // made before init runs and has to be taken back when init throws.
    void init() override {
        if (getType() == "fussy_bad") throw ScriptError("fussy: refused to start");
    }
};

TEST_F(ObjectManagerTest, ObjectThatFailsToStartLeavesNothingForItsSuccessor) {
    expectHostErrors(); // it checks the host's refusals itself
    ObjectClass row = ObjectManager::classRow<FussyObject>();
    static_assert(sizeof(FussyObject) <= sizeof(SameBlock));
    // The factory is swapped for one that builds in the shared block; the rest of the row stays as
    // classRow made it.
    row.create = [](const host::ContainerPtr& c, const std::string&) -> BaseObjectPtr {
        auto* o = new (sameBlock().bytes) FussyObject(c);
        // The deleter runs the destructor and frees nothing, because the bytes belong to the
        // static block. The default deleter would pass that address to the heap.
        return std::shared_ptr<FussyObject>(o, [](FussyObject* p) { p->~FussyObject(); });
    };
    ObjectManager::registerClass("fussy_bad", row);
    ObjectManager::registerClass("fussy_good", row);

    auto bad = sim.world.spawn("fussy_bad", {});
    EXPECT_EQ(bad->getScriptObj(), nullptr);
    // The exception from init does not reach the test: it arrives as a single host error that
    // carries its text.
    ASSERT_EQ(sim.journal.errors().size(), 1u);
    EXPECT_NE(sim.journal.errors()[0].find("fussy: refused to start"), std::string::npos);

    // same address as the dead one: it must get its own entry and type name
    auto good = sim.world.spawn("fussy_good", {});
    ASSERT_NE(good->getScriptObj(), nullptr) << sim.journal.dump();
    EXPECT_EQ(good->getScriptObj()->getType(), "fussy_good");
    // A single entry shows that the failed object's registration was taken back and that the
    // successor, at the same address, was still entered.
    ASSERT_EQ(objects::getObjects().size(), 1u);
    EXPECT_EQ(objects::getObjects()[0], good->getScriptObj());
}

// An object made where a destroyed one lay is another object: a serial number of its own, and none of
// the timers that named the one before.
TEST_F(ObjectManagerTest, AnObjectAtAFreedAddressIsNamedAnew) {
    ObjectClass row = ObjectManager::classRow<FussyObject>();
    row.create = [](const host::ContainerPtr& c, const std::string&) -> BaseObjectPtr {
        auto* o = new (sameBlock().bytes) FussyObject(c);
        return std::shared_ptr<FussyObject>(o, [](FussyObject* p) { p->~FussyObject(); });
    };
    ObjectManager::registerClass("fussy_good", row);

    auto first = sim.world.spawn("fussy_good", {})->getScriptObj();
    ASSERT_TRUE(first);
    const std::uint64_t firstSerial = first->getSerial();
    // Keeps the bare address for a later comparison and never reads through it. A shared pointer
    // would keep the first object alive and its block occupied.
    const void* const where = first.get();
    int fired = 0;
    // The last argument ties the timer to the first object's serial number, which is the key that
    // removal by object goes by.
    timed::createTimedEvent(1, [&](timed::Timed&) { ++fired; }, firstSerial);
    first->removeSelf();
    // The local reference must go before the next spawn, since the factory would otherwise build
    // over an object that is still alive.
    first.reset();
    sim.world.flush();

    auto second = sim.world.spawn("fussy_good", {})->getScriptObj();
    ASSERT_EQ(second.get(), where);
    EXPECT_NE(second->getSerial(), firstSerial);
    EXPECT_NE(second->getSerial(), 0u);
    // Removes by the successor's serial, which matches no timer. The one made above carries the
    // first serial, so it survives and fires once; if timers went by address, it would be removed
    // here and fired would stay 0.
    timed::removeAllTimedEventsWithObject(second->getSerial());
    sim.frames(2, 1);
    EXPECT_EQ(fired, 1) << "the successor took the timer of the one before";
}

// --- registry -------------------------------------------------------------------------------------

TEST_F(objectsTest, ClearEmptiesEveryTable) {
    auto obj = objects::createAt("headquarters", {0, 0});
    ASSERT_TRUE(obj && obj->getUID());
    // The local pointer keeps the object alive, so what is tested is that the tables forget it:
    // the list, the lookup by identifier and the type by address.
    objects::clear();
    EXPECT_TRUE(objects::getObjects().empty());
    EXPECT_EQ(objects::getObjectByUID(*obj->getUID()), nullptr);
    EXPECT_FALSE(objects::getType(obj.get()));
}

TEST_F(objectsTest, RemovalTakesOnlyTheObjectsOwnEntriesAndKeepsTheBuildOrder) {
    std::vector<BaseObjectPtr> built;
    // Even indices become headquarters and odd ones academies. Steps of four cells keep the
    // footprints of two cells apart.
    for (int i = 0; i < 6; ++i) built.push_back(objects::createAt(i % 2 ? "academy" : "headquarters", {4.0 * i, 0}));
    for (const auto& o : built) ASSERT_TRUE(o && o->getUID());
    // the fifth also answers to the third's identifier, as a record handed over would
    const host::Uid third = *built[2]->getUID();
    objects::registerObjectByUID(built[4], third);

    // Taking out 2, 1 and 3 must leave 0, 4 and 5 in that order. Filling a gap with the last entry
    // would be quicker but would break the order.
    for (std::size_t i : {2u, 1u, 3u}) built[i]->removeSelf();
    sim.frame(0.1);
    EXPECT_EQ(objects::getObjects(), (std::vector<BaseObjectPtr>{built[0], built[4], built[5]}));
    // The third object is gone, but its identifier had already passed to the fifth. Removal
    // therefore has to check that an entry still points to the object being removed before it
    // erases it.
    EXPECT_EQ(objects::getObjectByUID(third), built[4]) << "an identifier taken over stays with its new object";
    EXPECT_EQ(objects::getObjectByUID(*built[5]->getUID()), built[5]);
    // An object that is still held after its removal answers with an empty type name and no longer
    // matches its former type id.
    EXPECT_EQ(built[1]->getType(), "");
    EXPECT_FALSE(built[1]->isType(ObjectManager::typeId("academy")));
    EXPECT_TRUE(built[5]->isType(ObjectManager::typeId("academy")));
    // Interning a name that is already known must return the existing id, or comparisons by id
    // would fail.
    EXPECT_EQ(built[5]->getTypeId(), ObjectManager::internType("academy"));

    // built on after the removals, in order behind the others
    auto later = objects::createAt("headquarters", {30, 30});
    EXPECT_EQ(objects::getObjects().back(), later);
    for (const auto& o : objects::getObjects()) o->removeSelf();
    sim.frame(0.1);
    EXPECT_TRUE(objects::getObjects().empty());
    // Once the object that took over the identifier is removed as well, the lookup finds nothing.
    EXPECT_EQ(objects::getObjectByUID(third), nullptr);
}

TEST_F(objectsTest, SizesByType) {
    EXPECT_EQ(objects::getObjSizeByType("headquarters"), 2);
    EXPECT_EQ(objects::getObjSizeByType("titan_wagon"), 1);
    // An unknown type is logged and counted as one cell; it does not raise, so a caller cannot
    // tell it from a real size of 1 by the result alone.
    EXPECT_EQ(objects::getObjSizeByType("no_such_type"), 1);
    EXPECT_TRUE(sim.journal.containsLog("objects.getObjSizeByType: unknown type - no_such_type"));
}

// --- creation -------------------------------------------------------------------------------------

TEST_F(objectsTest, CreateAtGoesThroughTheHostCallOfItsKind) {
    // Pairs each kind of object with the host call it needs in either mode and with the line
    // logged when the host refuses. Every row is run in both modes, accepted and refused, which
    // makes twelve runs.
    const struct {
        const char* type;
        const char* call;    // the host call, own base
        const char* devCall; // the host call, developer mode
        const char* failure;
    } kinds[] = {
        {"headquarters", "createBuilding(0, (2, 4))", "dev_buildingCreate(0, (2, 4))",
         "object.createAt: couldn't create building with type: headquarters"},
        {"titan_wagon", "createGarbage(0, (2, 4))", "dev_garbageCreate(0, (2, 4))",
         "object.createAt: couldn't create garbage with type: titan_wagon"},
        {"flag_rus", "createDecoration(0, (2, 4))", "dev_decorationCreate(0, (2, 4))",
         "object.createAt: couldn't create decor with type: flag_rus"},
    };
    for (const auto& k : kinds) {
        for (const auto mode : {DoruVizu::modeOwn, DoruVizu::modeDeveloper}) {
            for (const bool refuse : {false, true}) {
                SCOPED_TRACE(std::string(k.type) + (mode == DoruVizu::modeOwn ? " own" : " dev") +
                             (refuse ? " refused" : ""));
                sim.state.mode = mode;
                sim.state.refuseCreate = refuse;
                // Without the clearing, a call left from an earlier run could satisfy the checks
                // of this one.
                sim.journal.clear();
                // The target (3, 5) is snapped down to the even cell (2, 4) before the host is
                // called, for the types of size 1 as well.
                auto obj = objects::createAt(k.type, {3, 5});
                EXPECT_TRUE(sim.journal.contains(mode == DoruVizu::modeOwn ? k.call : k.devCall)) << sim.journal.dump();
                if (refuse) {
                    EXPECT_EQ(obj, nullptr);
                    // A refusal gives null and two log lines, first the one for the kind and then
                    // the general one; it raises no error.
                    EXPECT_TRUE(sim.journal.inOrder({std::string("log: ") + k.failure,
                                                     std::string("log: object.createAt: couldn't create object: ") + k.type}))
                        << sim.journal.dump();
                } else {
                    ASSERT_TRUE(obj && obj->getUID());
                    EXPECT_EQ(objects::getObjectByUID(*obj->getUID()), obj);
                    EXPECT_EQ(obj->getType(), k.type);
                    EXPECT_EQ(obj->getPosition(), Vec2(2, 4));
                    EXPECT_EQ(sim.journal.count("log: object.createAt"), 0u);
                }
            }
        }
    }
}

TEST_F(objectsTest, CreateAtRaisesForATypeThatCannotBePlaced) {
    // The first type is registered but is of no kind that can be placed; the second is not
    // registered at all. Both end in the same error.
    for (const char* type : {"space_marine", "no_such_type"}) {
        const auto mark = sim.journal.mark();
        try {
            objects::createAt(type, {0, 0});
            ADD_FAILURE() << type << " was placed";
        } catch (const ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("uknown type to spawn in editor: ") + type);
        }
        // The type must be judged before the host is asked for anything, so that a raised error
        // leaves no half-made object behind.
        EXPECT_EQ(countSince(mark, "createGameObject"), 0u);
    }
}

TEST_F(objectsTest, OnePreviewAtATimeAndOnlyTheBoughtBuildingIsFoundByIdentifier) {
    auto first = objects::createProxyAt("headquarters", {4, 4});
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isProxy());
    EXPECT_EQ(first->getPosition(), Vec2(4, 4));
    EXPECT_EQ(standIn(first)->mLevel, 1);

    // Showing another preview asks for the removal of the first. The request is in the journal at
    // once, while the first object is checked as dead after the next frame.
    auto second = objects::createProxyAt("headquarters", {6, 6});
    ASSERT_TRUE(second);
    EXPECT_EQ(sim.journal.count("removeSelf(\"headquarters\")"), 1u);
    sim.frame(0.1);
    EXPECT_FALSE(first->isAlive());
    EXPECT_TRUE(second->isAlive());
    EXPECT_EQ(sim.world.count("headquarters"), 1u);

    // Buying creates a separate object at the preview's place. The preview does not turn into the
    // building and never receives an identifier, so it cannot be found by one.
    auto bought = objects::createAt("headquarters", second->getPosition());
    ASSERT_TRUE(bought && bought->getUID());
    EXPECT_EQ(objects::getObjectByUID(*bought->getUID()), bought);
    EXPECT_NE(bought, second);
    EXPECT_FALSE(second->getUID());
}

TEST_F(objectsTest, NearScreenCentre) {
    sim.state.cameraPos = px({10, 15}); // the screen centre lies over that map pixel
    EXPECT_EQ(objects::getScreenCenterPosOnMap(), Vec2(10, 15));

    // (10, 14) and (10, 16) are equally near: the smaller y wins
    auto hq = objects::createBuildingNearScreenCenter("headquarters");
    ASSERT_TRUE(hq);
    EXPECT_TRUE(sim.journal.contains("createBuilding(0, (10, 14))")) << sim.journal.dump();
    // The same cell is chosen again: creating the building did not mark the simulated grid, which
    // the tests fill through occupy.
    auto wagon = objects::createObjectNearScreenCenter("titan_wagon");
    ASSERT_TRUE(wagon);
    EXPECT_TRUE(sim.journal.contains("createGarbage(0, (10, 14))")) << sim.journal.dump();
    // This call also accepts a decoration type, not just garbage.
    auto flag = objects::createGarbageNearScreenCenter("flag_rus");
    EXPECT_TRUE(flag);

    auto preview = objects::createBuildingProxyNearScreenCenter("headquarters");
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->getPosition(), Vec2(10, 14));

    // a full map: nothing is created and the shown preview stays
    sim.grid.occupy({0, 0}, sim.state.mapWidth);
    const auto mark = sim.journal.mark();
    // The free place has to be found before the old preview is removed; the other way round, a
    // failed search would leave the player with no preview.
    EXPECT_EQ(objects::createBuildingProxyNearScreenCenter("headquarters"), nullptr);
    EXPECT_EQ(objects::createBuildingNearScreenCenter("headquarters"), nullptr);
    EXPECT_EQ(objects::createObjectNearScreenCenter("titan_wagon"), nullptr);
    sim.frame(0.1);
    EXPECT_TRUE(preview->isAlive());
    EXPECT_EQ(countSince(mark, "removeSelf"), 0u);
    // The bare word matches createBuilding, createGarbage, createDecoration and createGameObject
    // alike, so none of them may have been called.
    EXPECT_EQ(countSince(mark, "create"), 0u);
}

// Places lie on even cells and the nearest free one wins, with ties going to the smaller x and
// then the smaller y. For (5, 7.2), y = 8 is 0.8 away against 1.2 for 6, while x = 4 and x = 6 are
// both 1 away, so the result is (4, 8).
TEST_F(objectsTest, ClosestEmptySpace) {
    const int W = sim.state.mapWidth;
    const struct {
        const char* what;
        std::function<void()> setUp;
        int size;
        Vec2 target;
        // An empty value means that no place is expected.
        std::optional<Vec2> expected;
    } cases[] = {
        {"corner of an empty map", [] {}, 2, {0, 0}, Vec2(0, 0)},
        {"odd target snaps to the nearest even cell", [] {}, 2, {5, 7.2}, Vec2(4, 8)},
        {"tie in y: smaller y", [] {}, 2, {0, 1}, Vec2(0, 0)},
        {"tie in x and y: smaller x first", [&] { sim.grid.occupy({0, 0}, 1); }, 2, {1, 1}, Vec2(0, 2)},
        {"a taken cell inside the footprint", [&] { sim.grid.occupy({1, 1}, 1); }, 2, {0, 0}, Vec2(0, 2)},
        {"the footprint must lie on the map", [] {}, 3, {43, 43}, Vec2(40, 40)},
        // from (-10, 0) itself (0, 20) would be nearer; clamped to (0, 0), (14, 0) is
        {"a target outside the map is clamped first",
         [&] {
             // Fills the map and reopens two places of two by two cells. From (-10, 0), the place
             // (0, 20) is about 22.4 away and (14, 0) is 24; from the clamped (0, 0) they are 20
             // and 14, so the winner changes.
             sim.grid.occupy({0, 0}, W);
             sim.grid.release({0, 20}, 2);
             sim.grid.release({14, 0}, 2);
         },
         2, {-10, 0}, Vec2(14, 0)},
        {"a full map", [&] { sim.grid.occupy({0, 0}, W); }, 1, {10, 10}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cells taken by one case must not narrow the choice in the next.
        sim.grid.clear();
        c.setUp();
        const auto got = objects::findClosestEmptySpaceOnMapForSize(c.size, c.target);
        // Has to be an ASSERT: going on after a mismatch could dereference an empty expected value
        // below.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_EQ(*got, *c.expected) << got->toString();
        }
    }
    sim.grid.clear();
    // The size now comes from the type. Two cells starting at 42 still fit on the map, where the
    // size of 3 in the table had to go back to 40.
    EXPECT_EQ(objects::findClosestEmptySpaceOnMapForBuilding("headquarters", {43, 43}), Vec2(42, 42));
}

TEST_F(objectsTest, CellHelpers) {
    const struct {
        Vec2 cell;
        Vec2 snapped;
    } snaps[] = {{{3, 5}, {2, 4}}, {{-1, 0}, {-2, 0}}, {{2, 4}, {2, 4}}, {{0.5, 1.9}, {0, 0}}, {{-2.5, 7}, {-4, 6}}};
    // Snapping goes down to a multiple of 2, below zero too: -1 becomes -2 and -2.5 becomes -4.
    // Cutting toward zero would give 0 and -2.
    for (const auto& s : snaps) EXPECT_EQ(objects::makePosBigCells(s.cell), s.snapped) << s.cell.toString();

    // Positions are equal when both coordinates round down to the same cell: 1.2 and 1.8 give 1,
    // 3.9 and 3.1 give 3. In the last check -0.5 gives -1, which is not cell 0.
    EXPECT_TRUE(objects::mapPositionsEqual({1.2, 3.9}, {1.8, 3.1}));
    EXPECT_FALSE(objects::mapPositionsEqual({1, 1}, {1, 2}));
    EXPECT_FALSE(objects::mapPositionsEqual({-0.5, 0}, {0, 0}));

    EXPECT_TRUE(objects::canCreateAt("headquarters", {0, 0}));
    // Cell (1, 1) lies within a footprint of two by two at the origin but outside one of a single
    // cell, so just the headquarters is blocked.
    sim.grid.occupy({1, 1}, 1);
    EXPECT_FALSE(objects::canCreateAt("headquarters", {0, 0}));
    EXPECT_TRUE(objects::canCreateAt("titan_wagon", {0, 0}));
}

TEST_F(objectsTest, CenterMapOnObjectScalesTheCentreCell) {
    sim.state.cameraScale = 2;
    auto obj = objects::createAt("headquarters", {4, 6});
    ASSERT_TRUE(obj);
    // Half of size minus one is added to the position, here 0.5 to both 4 and 6. The pixel
    // position of that cell is then multiplied by the camera scale of 2.
    obj->setSize(2); // centre cell (4.5, 6.5)
    objects::centerMapOnObject(obj);
    EXPECT_EQ(sim.journal.count("setCameraPos"), 1u);
    EXPECT_EQ(sim.state.cameraPos, px({4.5, 6.5}) * 2);
}

// --- developer level setter ------------------------------------------------------------------------

TEST_F(objectsTest, DevSetLevel) {
    // Levels move one step at a time. A target above the maximum is refused before the first step,
    // so 1 asked to 7 with a maximum of 6 stays at 1. A target below the minimum is followed as
    // far as possible: 2 asked to 0 makes one decrease and stops at 1.
    const struct {
        const char* what;
        const char* type;
        int level;
        int target;
        bool reached;
        int result;
        int incs, decs;
        const char* stop; // the stop line, if any
        // The defaults describe an object that nothing holds back. Rows fill these flags by
        // position, so changing their order here would silently change the meaning of the rows.
        bool hqEnough = true, canDecrease = true, stuck = false, queued = false, upgrading = false;
    } cases[] = {
        {"raise", "academy", 1, 3, true, 3, 2, 0, nullptr},
        {"same level", "academy", 2, 2, true, 2, 0, 0, nullptr},
        {"above the maximum", "academy", 1, 7, false, 1, 0, 0, "dev_setLevel: max level reached!"},
        {"headquarters too low", "academy", 1, 2, false, 1, 0, 0, "dev_setLevel: not isHqLevelEnoughForUpgrade()!",
         false},
        {"lower", "academy", 4, 2, true, 2, 0, 2, nullptr},
        {"below the minimum", "academy", 2, 0, false, 1, 0, 1, "dev_setLevel: already min level!"},
        {"headquarters that cannot decrease", "headquarters", 3, 1, false, 3, 0, 0,
         "dev_setLevel: headquarters cannot decrease level!", true, false},
        {"others ignore canDecreaseLevel", "academy", 3, 1, true, 1, 0, 2, nullptr, true, false},
        {"queued and running upgrade end first", "academy", 2, 3, true, 3, 0, 0, nullptr, true, true, false, true, true},
        {"a stuck raise stops", "academy", 1, 4, false, 1, 1, 0, "dev_setLevel: the level did not change, stopped!",
         true, true, true},
        {"a stuck lowering stops", "academy", 3, 1, false, 3, 0, 1, "dev_setLevel: the level did not change, stopped!",
         true, true, true},
    };
    double x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto obj = objects::createAt(c.type, {x, 0});
        // The objects of earlier cases stay on the map, so each new one is placed two cells
        // further along.
        x += 2;
        ASSERT_TRUE(obj && obj->getUID());
        auto record = sim.gameState.record(*obj->getUID());
        record->level = c.level;
        record->maxLevel = 6;
        record->hqLevelEnough = c.hqEnough;
        record->canDecrease = c.canDecrease;
        // A stuck record accepts the step but keeps its level. Exactly one step is expected,
        // because the setter must notice the unchanged level and give up instead of looping
        // without end.
        record->levelStepsStuck = c.stuck;
        record->queuedUpgrade = c.queued;
        record->upgrading = c.upgrading;
        const auto mark = sim.journal.mark();

        EXPECT_EQ(objects::dev_setLevel(obj, c.target), c.reached);
        EXPECT_EQ(record->level, c.result);
        // The script object keeps a level of its own, which has to follow the host's record, also
        // when the setter stops early.
        EXPECT_EQ(standIn(obj)->mLevel, c.result);
        EXPECT_EQ(countSince(mark, "dev_incLevel"), static_cast<std::size_t>(c.incs));
        EXPECT_EQ(countSince(mark, "dev_decLevel"), static_cast<std::size_t>(c.decs));
        if (c.stop) {
            EXPECT_EQ(countSince(mark, std::string("log: ") + c.stop), 1u);
        }
        // The closing line is logged once in each case, reached or not, with the level where the
        // object ended.
        EXPECT_EQ(countSince(mark, "log: dev_setLevel: finished with request: " + std::to_string(c.target) +
                                       ", and result: " + std::to_string(c.result)),
                  1u)
            << sim.journal.dump();
        // Finishing the running upgrade supplies the step from 2 to 3, which is why this case
        // counts no dev_incLevel call. The queued upgrade is cancelled before that.
        if (c.queued) {
            EXPECT_TRUE(sim.journal.inOrder({"cancelQueuedUpgrade", "dev_finishUpgrade"}));
            EXPECT_FALSE(record->queuedUpgrade);
        }
    }
    // A missing object is an error of the caller and raises, unlike an unreachable level, which
    // returns false.
    EXPECT_THROW(objects::dev_setLevel(nullptr, 1), ScriptError);
}

} // namespace
