// The unit registry and the searches over the map.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

#include "core/objects.h"
#include "sim/SimDoruVizu.h"
#include "support/UnitStandIns.h"
#include "units/UnitsFixture.h"

using namespace starbase;

namespace {

using stand_in::Walker;

// Debris and a decoration, as the random search sees them.
class Debris : public BaseObject {
public:
    using BaseObject::BaseObject;
    bool isGarbage() override { return true; }
    void setupWithAPI() override {}
};
class Decoration : public BaseObject {
public:
    using BaseObject::BaseObject;
    bool isDecoration() override { return true; }
    void setupWithAPI() override {}
};

// Units made here enter the registry on creation, so no test registers one by hand. Removal takes
// two steps: removeSelf asks for it and sim.world.flush completes it, which is why the two come in
// pairs below.
class baseTest : public UnitsTest {
protected:
    // The side and the kind of walker are set after creation, when the unit is already listed.
    // That is enough, because the searches under test run later and read both at that time.
    std::shared_ptr<Walker> walker(Vec2 cell, bool enemy = false, int kind = pathFinder::kDefaulWalker) {
        auto w = create<Walker>("test_ground_unit", cell);
        w->enemy = enemy;
        w->walker = kind;
        return w;
    }
    // Copies the registry in its own order, so that comparing two lists also compares the order of
    // the units.
    std::vector<BaseUnitPtr> listed() {
        std::vector<BaseUnitPtr> out;
        for (const auto& u : units::getUnits()) out.push_back(u);
        return out;
    }
    // Empties the map of one table row's buildings. Without the flush they could still be there
    // when the next row is placed.
    void removeAll(const std::vector<BaseBuildingPtr>& all) {
        for (const auto& b : all) b->removeSelf();
        sim.world.flush();
    }
};

// --- the registry ------------------------------------------------------------------------------------------

TEST_F(baseTest, TheRegistryKeepsTheOrderOfRegistrationThroughRemovals) {
    std::vector<std::shared_ptr<Walker>> w;
    // The index of a walker is also its x, so w[3] stands at (3, 0).
    for (int i = 0; i < 6; ++i) w.push_back(walker({static_cast<double>(i), 0}));
    EXPECT_TRUE(units::hasUnits());
    // One from the middle and one near the end: of 0 to 5, the units 0, 2, 3 and 5 stay in that
    // order.
    w[1]->removeSelf();
    w[4]->removeSelf();
    sim.world.flush();
    EXPECT_EQ(listed(), (std::vector<BaseUnitPtr>{w[0], w[2], w[3], w[5]}));
    // The second round takes the front of the list, and the newcomer must then go to the end
    // rather than into a gap.
    w[0]->removeSelf();
    w[2]->removeSelf();
    sim.world.flush();
    auto late = walker({9, 9});
    EXPECT_EQ(listed(), (std::vector<BaseUnitPtr>{w[3], w[5], late}));
    // The vector still holds the walker, so the raw pointer is valid although its unit has left
    // the registry.
    units::removeUnit(w[0].get()); // no longer registered: nothing
    EXPECT_EQ(listed().size(), 3u);
}

TEST_F(baseTest, AWalkSkipsWhatLeavesAndDoesNotVisitWhatJoins) {
    auto a = walker({0, 0});
    auto b = walker({1, 0});
    auto c = walker({2, 0});
    std::vector<BaseUnitPtr> seen;
    std::shared_ptr<Walker> joined;
    for (const auto& u : units::getUnits()) {
        seen.push_back(u);
        // The change comes at the first of three units, while b is still ahead of the walk and the
        // new unit would land behind c.
        if (u == a) {
            units::removeUnit(b.get());
            joined = walker({3, 0});
        }
    }
    EXPECT_EQ(seen, (std::vector<BaseUnitPtr>{a, c}));
    // The unit that joined was not visited, but it is in the registry once the walk is over.
    EXPECT_EQ(listed(), (std::vector<BaseUnitPtr>{a, c, joined}));
}

TEST_F(baseTest, ADeadUnitStaysListedAndHearsOfNoBuilding) {
    auto alive = walker({0, 0});
    // The local variable hides the fixture's method of the same name, hence this->.
    auto troop = this->troop({30, 30});
    auto hq = place("headquarters", {10, 10});
    ASSERT_TRUE(troop->isAlive());
    auto dead = walker({1, 0}, true);
    dead->kill(); // dead, and listed until the host destroys its object
    destroyBuilding(hq);
    // Both walkers have this type, so a dead one that still listened would make the count 2.
    EXPECT_EQ(logs("test_ground_unit hears headquarters"), 1u);
    EXPECT_EQ(listed().size(), 3u);
    // This walker is an enemy, so the refusal comes from its death and not from its side.
    EXPECT_FALSE(units::canAttack(dead));
    dead->removeSelf();
    sim.world.flush();
    EXPECT_EQ(listed().size(), 2u);
}

TEST_F(baseTest, CanAttackOnlyLivingEnemies) {
    // A null unit is a valid question with the answer no, so callers can pass on an empty search
    // result.
    EXPECT_FALSE(units::canAttack(nullptr));
    EXPECT_FALSE(units::canAttack(walker({0, 0})));
    EXPECT_TRUE(units::canAttack(walker({0, 0}, true)));
}

TEST_F(baseTest, AUnitByItsHostId) {
    auto zero = troop({5, 5});
    zero->setUnitID(0);
    auto five = troop({6, 6});
    five->setUnitID(5);
    // A troop without an id must match no number at all, so a missing id has to stay distinct from
    // 0.
    troop({7, 7}); // none
    EXPECT_EQ(units::getUnitByUID(0), zero) << "0 is an id";
    EXPECT_EQ(units::getUnitByUID(5), five);
    EXPECT_EQ(units::getUnitByUID(7), nullptr);
}

TEST_F(baseTest, ClearUnitsRemovesEveryUnitFromTheMap) {
    walker({0, 0});
    troop({5, 5});
    units::clearUnits();
    // The registry is empty at once, before the flush, while the objects leave the world only with
    // it.
    EXPECT_FALSE(units::hasUnits());
    EXPECT_EQ(sim.journal.count("removeSelf(\"test_ground_unit\")"), 1u);
    EXPECT_EQ(sim.journal.count("removeSelf(\"space_marine\")"), 1u);
    sim.world.flush();
    EXPECT_EQ(sim.world.count("space_marine"), 0u);
}

TEST_F(baseTest, ANewWorldStartsWithoutUnits) {
    walker({0, 0});
    // The walker was not removed by anybody: starting a world drops the registry's old content by
    // itself.
    game().beginWorld();
    EXPECT_FALSE(units::hasUnits());
}

// --- the building search ------------------------------------------------------------------------------------

TEST_F(baseTest, TheClosestBuildingByItsEdgeAndTheFavouriteGroup) {
    // The centre of cell (20, 20). A building of size s placed at cell c has its centre at c + (s
    // - 1) / 2 on each axis: the mine at (24, 20) has size 2 and its centre at (24.5, 20.5), 4
    // away. Half the size comes off for the edge, which leaves 3.
    const Vec2 from(20.5, 20.5);
    struct Placed {
        const char* type;
        Vec2 cell;
    };
    // The rows fix the order of the rules. A building of the wanted group wins at any distance,
    // and among several the nearest does. Without one, the nearest building that is not a wall is
    // taken. Walls count only when the group is bgWall, so a map of nothing but walls gives null
    // otherwise. A later building must be strictly nearer to replace an earlier one.
    const struct Case {
        const char* what;
        std::vector<Placed> base;
        int group;
        std::optional<std::size_t> chosen; // index into base
    } cases[] = {
        // mine: centre 4 away, edge 3; academy (size 6): centre 5 away, edge 2
        {"the edge counts", {{"titan_mine", {24, 20}}, {"academy", {18, 23}}}, Building::bgNone, 1},
        // headquarters (size 4): centre 5 away, edge 3, like the mine: the one met first stays
        {"equal: the first", {{"headquarters", {16, 15}}, {"titan_mine", {24, 20}}}, Building::bgNone, 0},
        {"equal: the first", {{"titan_mine", {24, 20}}, {"headquarters", {16, 15}}}, Building::bgNone, 0},
        {"no group: nearest", {{"titan_mine", {24, 20}}, {"gattling_tower", {2, 2}}}, Building::numBuildingGroups, 0},
        {"a far favourite", {{"titan_mine", {24, 20}}, {"gattling_tower", {2, 2}}}, Building::bgDefense, 1},
        {"the nearer favourite",
         {{"gattling_tower", {40, 40}}, {"titan_mine", {24, 20}}, {"gattling_tower", {2, 2}}},
         Building::bgDefense,
         2},
        {"no favourite on the map", {{"titan_mine", {24, 20}}, {"headquarters", {16, 15}}}, Building::bgDefense, 0},
        {"only walls, no favourite", {{"wall", {21, 18}}, {"wall", {10, 10}}}, Building::bgNone, std::nullopt},
        {"only walls, no group", {{"wall", {21, 18}}}, Building::numBuildingGroups, std::nullopt},
        {"walls for a wall breaker", {{"wall", {10, 10}}, {"wall", {21, 18}}}, Building::bgWall, 1},
        {"a wall breaker prefers walls", {{"titan_mine", {21, 21}}, {"wall", {40, 40}}}, Building::bgWall, 1},
        {"walls are passed over", {{"wall", {21, 18}}, {"titan_mine", {30, 30}}}, Building::bgNone, 1},
        {"nothing", {}, Building::bgNone, std::nullopt},
    };
    for (const auto& c : cases) {
        std::vector<BaseBuildingPtr> placed;
        // Placed in table order, so that an index into base is also an index into placed, and so
        // that "the first" in the rows about equal distances means the first placed.
        for (const auto& p : c.base) placed.push_back(place(p.type, p.cell));
        const BaseBuildingPtr found = units::findClosestBuilding(from, c.group);
        EXPECT_EQ(found, c.chosen ? placed.at(*c.chosen) : nullptr) << c.what;
        // The row's buildings must go before the next row, or they would be candidates there too.
        removeAll(placed);
    }
}

TEST_F(baseTest, DestroyedBuildingsAndPreviewsAreNoTargets) {
    auto near = place("titan_mine", {22, 20});
    auto far = place("titan_mine", {30, 30});
    // The preview at (20, 22) is just as far from (20, 20) as the mine at (22, 20).
    ASSERT_TRUE(objects::createProxyAt("titan_mine", {20, 22}));
    EXPECT_EQ(units::findClosestBuilding({20, 20}, Building::bgNone), near);
    destroyBuilding(near);
    // With the near mine gone, the preview would be the closest by far. Getting the distant mine
    // shows that both the destroyed building and the preview are passed over.
    EXPECT_EQ(units::findClosestBuilding({20, 20}, Building::bgNone), far);
}

// --- the ally search -------------------------------------------------------------------------------------

TEST_F(baseTest, TheNearestGroundAllyAndItsShields) {
    struct Ally {
        double distance;
        bool shielded;
    };
    // With the flag set, the first ally found is taken even when shielded, so that there is some
    // result. After that a candidate must be both nearer and unshielded to replace it: {5,
    // shielded} gives way to {3, unshielded} but not to {7, unshielded}. Without the flag only the
    // distance decides, and equal distances keep the first.
    const struct Case {
        const char* what;
        bool onlyUnshielded;
        std::vector<Ally> allies; // in the order they were made
        std::optional<std::size_t> chosen;
    } cases[] = {
        {"only a shielded one", true, {{5, true}}, 0},
        {"the shielded first stays over a farther one", true, {{5, true}, {7, false}}, 0},
        {"a nearer unshielded one takes over", true, {{5, true}, {3, false}}, 1},
        {"a nearer shielded one never does", true, {{5, false}, {3, true}}, 0},
        {"without the flag, the nearest", false, {{5, false}, {3, true}}, 1},
        {"equal: the first", false, {{4, false}, {4, false}}, 0},
        {"nobody", false, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        // Made anew for each row, because the clearing at the end of the row takes the searcher
        // away as well.
        auto searcher = walker({10, 10});
        std::vector<std::shared_ptr<Walker>> allies;
        for (const auto& a : c.allies) {
            // The allies stand on the searcher's own row of cells, so the distance is simply added
            // to x.
            allies.push_back(walker({10 + a.distance, 10}));
            if (a.shielded) allies.back()->setShild(30);
        }
        EXPECT_EQ(units::findGroundUnit(*searcher, c.onlyUnshielded), c.chosen ? allies.at(*c.chosen) : nullptr)
            << c.what;
        units::clearUnits();
        sim.world.flush();
    }
}

TEST_F(baseTest, TheAllySearchPassesOverEnemiesFliersAndTheDead) {
    auto searcher = walker({10, 10});
    walker({11, 10}, true);                           // the other side
    walker({11, 11}, false, pathFinder::kFlyWalker); // flies
    // Killed but not removed, so it is still in the registry and the search itself has to skip it.
    walker({10, 11})->kill();
    auto far = walker({20, 20});
    // The three walkers to be skipped are at most 1.5 cells away, so failing to skip one of them
    // would show at once.
    EXPECT_EQ(units::findGroundUnit(*searcher, false), far);
    // Seen from the far walker, its own distance is 0 and would beat that of any other unit.
    EXPECT_EQ(units::findGroundUnit(*far, false), searcher) << "the searcher is never its own ally";
}

// --- the map around a point --------------------------------------------------------------------------------

TEST_F(baseTest, BuildingsInRangeOfAPoint) {
    auto mine = place("titan_mine", {0, 0}); // cells (0..1, 0..1)
    auto wall = place("wall", {2, 0});
    auto west = place("wall", {4, 5});
    auto east = place("wall", {6, 5});
    auto beyond = place("wall", {7, 5});
    using Set = std::set<BaseBuildingPtr>;
    // Returns a set, since the order of the result is no part of the promise. The size is compared
    // first, because the set would swallow a building reported twice.
    auto inRange = [](Vec2 centre, double range) {
        auto found = units::getBuildingsInRange(centre, range);
        EXPECT_EQ(Set(found.begin(), found.end()).size(), found.size()) << "each building once";
        return Set(found.begin(), found.end());
    };
    // at the corner the scan starts at 0: the mine covers four of its points, and is found once
    EXPECT_EQ(inRange({0.5, 0.5}, 1), Set{mine});
    // From 0.5 a range of 2 reaches 2.5, so the column of the wall at x = 2 is now scanned.
    EXPECT_EQ(inRange({0.5, 0.5}, 2), (Set{mine, wall}));
    // elsewhere the points keep the centre's fraction
    EXPECT_EQ(inRange({5.5, 5.5}, 1), (Set{west, east}));
    // East is still at its cell when it is destroyed, but only living buildings are reported.
    destroyBuilding(east);
    EXPECT_EQ(inRange({5.5, 5.5}, 1), Set{west});
    // The points now run from 3.5 to 7.5, and the last one falls into the cell at x = 7.
    EXPECT_EQ(inRange({5.5, 5.5}, 2), (Set{west, beyond}));
    EXPECT_EQ(inRange({30, 30}, 3), Set{});
    EXPECT_EQ(units::getAliveBuildingAt({2, 0}), wall);
    EXPECT_EQ(units::getAliveBuildingAt({6, 5}), nullptr) << "destroyed";
    EXPECT_EQ(units::getAliveBuildingAt({20, 20}), nullptr);
}

TEST_F(baseTest, ARandomFreeCellInTheSquare) {
    // Fills the 5 by 5 square that a range of 2 spans around (10, 10), all but one cell.
    for (int x = 8; x <= 12; ++x)
        for (int y = 8; y <= 12; ++y)
            if (!(x == 11 && y == 12)) sim.grid.occupy(Vec2(x, y), 1);
    // With a single free cell the random pick has no choice, so repeating it must give the same
    // answer.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(units::findRandomEmptyCellInRange({10, 10}, 2), Vec2(11, 12));
    sim.grid.occupy({11, 12}, 1);
    EXPECT_EQ(units::findRandomEmptyCellInRange({10, 10}, 2), std::nullopt);

    std::set<std::pair<double, double>> corner;
    // At the map's corner the square is cut to 0..1 on both axes, which leaves four cells. With
    // even draws, the chance that 100 of them miss one of the four is about one in a million
    // million.
    for (int i = 0; i < 100; ++i) {
        auto cell = units::findRandomEmptyCellInRange({0, 0}, 1);
        ASSERT_TRUE(cell.has_value());
        // A pair brings the ordering that std::set needs.
        corner.insert({cell->x, cell->y});
    }
    EXPECT_EQ(corner, (std::set<std::pair<double, double>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
}

TEST_F(baseTest, RandomPicksAmongBuildingsAndMapObjects) {
    // The classes have to be registered before the host makes its garbage and decoration below, so
    // that these objects get the two classes above.
    ObjectManager::registerClass("titan_wagon", ObjectManager::classRow<Debris>());
    ObjectManager::registerClass("flag_rus", ObjectManager::classRow<Decoration>());
    // On an empty map both picks give null rather than failing.
    EXPECT_EQ(units::findRandomMapObject({0, 0}), nullptr);
    EXPECT_EQ(units::findRandomBuilding({0, 0}, Building::bgNone), nullptr);

    auto mine = place("titan_mine", {2, 2});
    auto debris = objects::getObjectByUID(sim.doruVizu.createGarbage(0, {6, 6})->getUID());
    auto flag = objects::getObjectByUID(sim.doruVizu.createDecoration(0, {9, 9})->getUID());
    ASSERT_TRUE(debris && flag);
    // A preview and a unit are on the map as well, and neither may be picked.
    ASSERT_TRUE(objects::createProxyAt("titan_mine", {20, 20}));
    walker({4, 4});

    std::map<BaseObjectPtr, int> mapObjects, buildings;
    for (int i = 0; i < 300; ++i) {
        ++mapObjects[units::findRandomMapObject({0, 0})];
        ++buildings[units::findRandomBuilding({0, 0}, Building::bgNone)];
    }
    // A preview, a unit or a null among the picks would each add a key of its own to the map.
    EXPECT_EQ(mapObjects.size(), 3u);
    // Even picks give each object about 100 of 300. The bound of 50 is some six standard
    // deviations lower, so chance alone practically does not break it.
    for (const auto& o : {BaseObjectPtr(mine), debris, flag}) EXPECT_GT(mapObjects[o], 50) << o->getType();
    EXPECT_EQ(buildings, (std::map<BaseObjectPtr, int>{{mine, 300}}));
}

} // namespace
