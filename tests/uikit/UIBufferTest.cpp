// The shared UI state: every record with its defaults, the object-type table in its declared order, and
// the words taken at load and again, in place, after a language switch.

#include <algorithm>

#include "core/ObjectManager.h"
#include "sim/Journal.h"
#include "sim/SimAssets.h"
#include "support/UiFixture.h"
#include "uikit/UIBuffer.h"

using namespace starbase;

namespace {

using namespace UIBuffer;
using NoRes = BufferNoResourcesConst;

// Every key of the shared words, in the order the words are taken.
const std::vector<std::string> kWordKeys = {
    "TITAN_II", "ENERGY_II", "ANTIMATTER", "CRYSTALS_II", "TITAN_IU", "ENERGY_IU", "ANTIMATTER", "CRYSTALS_IU",
    "NOT_ENOUGH_RESOURCE_ACTION_1", "NOT_ENOUGH_RESOURCE_ACTION_2", "NOT_ENOUGH_RESOURCE_ACTION_3",
    "NOT_ENOUGH_RESOURCE_ACTION_4", "NOT_ENOUGH_RESOURCE_ACTION_5", "NOT_ENOUGH_RESOURCE_ACTION_6",
    "NOT_ENOUGH_RESOURCE_ACTION_7", "NOT_ENOUGH_RESOURCE_ACTION_8", "NOT_ENOUGH_RESOURCE_ACTION_9",
    "NOT_ENOUGH_RESOURCE_ACTION_10", "NOT_ENOUGH_RESOURCE_ACTION_11",
    "MOVEMENT_SPEED", "ATTACK_RANGE", "PRIORITY_TARGET", "DAMAGE_TYPE", "DAMAGE_AREA", "SHOOTS_OVER_WALLS",
    "SPACESHIP_ROOM",
    "PRIORITY_TARGET_ANY", "PRIORITY_TARGET_RESOURCES", "PRIORITY_TARGET_DEFENSES", "PRIORITY_TARGET_WALLS",
    "DAMAGE_TYPE_SINGLE", "DAMAGE_TYPE_MASSIVE", "GROUND", "AIR",
    "SHOP_RESOURCES", "SHOP_PROTECTION", "SHOP_CIVIL_BUILDINGS", "SHOP_MILITARY_BUILDINGS", "SHOP_DEFENSE_BUILDINGS",
    "SHOP_DECORATIONS",
    "HEADQUARTERS", "COMMAND_CENTER", "DRONE_POD", "TITAN_MINE", "ENERGY_GENERATOR", "ANTIMATTER_GENERATOR",
    "TITAN_STORAGE", "ENERGY_STORAGE", "ANTIMATTER_STORAGE", "GATTLING_TOWER", "ROCKET_LAUNCHER", "MULTIROCKET",
    "ANTI_AIRCRAFT_TOWER", "TESLA_TOWER", "PLASMA_TOWER", "STAR_PORT", "ACADEMY", "MACHINE_SHOP",
    "HEAVY_VEHICLE_FACTORY", "CORPORATION_HQ", "WALLS",
    "GARBAGE", "GARBAGE", "GARBAGE", "GARBAGE", "GARBAGE", "GARBAGE",
    "FALLING_GARBAGE", "FALLING_GARBAGE", "FALLING_GARBAGE", "FALLING_GARBAGE", "FALLING_GARBAGE",
    "FALLING_GARBAGE", "FALLING_GARBAGE", "FALLING_GARBAGE",
};

// This order is checked entry by entry, and it must also agree with the tail of kWordKeys. The
// first 21 types take the words from HEADQUARTERS to WALLS, the two test units carry fixed names,
// the next six take GARBAGE, the eight from asteroid1 to ship3 take FALLING_GARBAGE, and the last
// two are fixed again. Moving a type between those groups shifts the words expected after it.
const std::vector<std::string> kDeclaredTypes = {
    "headquarters", "command_center", "dron_pod", "titan_mine", "energy_generator", "antimatter_generator",
    "titan_storage", "energy_storage", "antimatter_storage", "gattling_tower", "rocket_launcher", "multi_rocket",
    "anti_aircraft_tower", "tesla_tower", "plasma_tower", "star_port", "academy", "machine_shop",
    "heavy_vehicle_factory", "corporate_hq", "wall", "test_ground_unit", "test_flying_unit",
    "titan_wagon", "radio_module", "old_turret", "old_plasma", "old_tesla", "old_generator",
    "asteroid1", "asteroid2", "satellite1", "satellite2", "satellite3", "ship1", "ship2", "ship3",
    "flag_rus", "dron",
};

// Reduces the shop categories to an id-to-name map, so that words() can walk them with the same
// helper as the plain word maps.
std::map<int, std::string> namesOf(const std::map<int, ShopCategory>& info) {
    std::map<int, std::string> out;
    for (const auto& [id, category] : info) out[id] = category.name;
    return out;
}

// Each key gets a text made of a language prefix and the key itself, so the expected words can be
// computed from kWordKeys, and a word put in the wrong slot shows which key it came from.
class UIBufferTest : public UiTest {
protected:
    // Runs before the test body, so the texts are in place by the time load() takes its words.
    // Keys listed more than once, such as ANTIMATTER, are just set again to the same text.
    void SetUp() override {
        for (const auto& key : kWordKeys) {
            sim.localization.set(0, key, "en " + key);
            sim.localization.set(1, key, "ru " + key);
        }
    }

    // Every word of the records, in the order they are taken, with the fixed names apart.
    static std::vector<std::string> words(const State& s, std::vector<std::string>* fixedNames = nullptr) {
        // The pushes below must follow the order of kWordKeys, because the result is compared with
        // it position by position: 4 + 4 + 11 action words, 7 stat names, 4 + 2 + 2 descriptions,
        // 6 shop names and 35 object names, 75 in all.
        std::vector<std::string> out;
        // The word maps are keyed from 1. at() throws on a gap, so a missing word stops the test
        // instead of adding an empty entry to the map.
        auto add = [&](const std::map<int, std::string>& m, int last) {
            for (int k = 1; k <= last; ++k) out.push_back(m.at(k));
        };
        const auto& c = s.BufferNoResources.Const;
        add(c.resTypeStrings_II, 4);
        add(c.resTypeStrings_IU, 4);
        // Stops at 11 although the map holds one more entry, the empty word of actTypeSimpleNeed,
        // which has no key in kWordKeys.
        add(c.actTypeStrings, 11);
        for (const auto& row : s.BufferTroopsStatsName) out.push_back(row.text);
        add(s.BufferTroopsStatsDesc.Target, 4);
        add(s.BufferTroopsStatsDesc.DmgType, 2);
        add(s.BufferTroopsStatsDesc.DmgArea, 2);
        add(namesOf(s.BufferShopType.info), 6);
        for (const auto& e : s.BufferObjectType.entries) {
            // A leading # marks a name that does not come from the localization. Those go to
            // fixedNames if the caller wants them, and otherwise they are dropped from the result.
            if (e.name.starts_with("#")) {
                if (fixedNames) fixedNames->push_back(e.name);
            } else {
                out.push_back(e.name);
            }
        }
        return out;
    }
    // Repeated keys stay repeated, so the list keeps the same length and positions as words().
    static std::vector<std::string> prefixed(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& k : kWordKeys) out.push_back(prefix + k);
        return out;
    }
    // Recovers the keys from the journal in the order of the calls, repeats included. A comparison
    // with kWordKeys therefore catches a key asked too often as well as one that is missing.
    std::vector<std::string> keysAskedSince(std::size_t mark) const {
        std::vector<std::string> keys;
        // The prefix includes the opening quote, and the 2 taken off below is the closing quote
        // and bracket. For localization_getString("AIR") the line has 29 characters and the prefix
        // 24, so 29 - 24 - 2 = 3 are left.
        const std::string call = "localization_getString(\"";
        for (const auto& line : sim.journal.since(mark))
            if (line.starts_with(call)) keys.push_back(line.substr(call.size(), line.size() - call.size() - 2));
        return keys;
    }
};

// Pins the values a screen finds when it reads a record before anything has filled it in.
TEST_F(UIBufferTest, RecordsStartWithTheirDefaults) {
    const State& s = load();
    // With no object selected the handle reads as expired, so that is the state to test for before
    // using it.
    EXPECT_TRUE(s.BufferGameObjects.SelectedGameObject.expired());
    EXPECT_FALSE(s.BufferGameObjects.isNeedShowObjectUI);

    const auto& nr = s.BufferNoResources;
    EXPECT_EQ(nr.resourcesType, NoRes::resTypeTitan);
    EXPECT_EQ(nr.resourcesCount, 1500);
    EXPECT_EQ(nr.actionType, NoRes::actTypeUpgradeBuilding);
    EXPECT_TRUE(nr.hideWithoutShift);
    EXPECT_FALSE(nr.buyCallback);
    // The three mined resources are the host's resource values moved up by one, which makes them
    // usable as keys in the word maps that start at 1. Crystals are compared with a plain 4, the
    // last key of those maps.
    EXPECT_EQ(std::vector<int>({NoRes::resTypeTitan, NoRes::resTypeEnergy, NoRes::resTypeAntimatter, NoRes::resTypeCrystal}),
              std::vector<int>({resources::rtTitan + 1, resources::rtEnergy + 1, resources::rtAntimatter + 1, 4}));
    // The last action with a word of its own, equal to the number of NOT_ENOUGH_RESOURCE_ACTION
    // keys. Adding an action means changing this value, the key list and the count in words()
    // together.
    EXPECT_EQ(NoRes::actTypeUpgradeStarship, 11);

    EXPECT_EQ(s.BufferYesNoDialog.textParam, "");
    EXPECT_FALSE(s.BufferYesNoDialog.yesCallback);
    EXPECT_FALSE(s.BufferYesNoDialog.noCallback);

    const auto& sv = s.BufferSetValuePopup;
    EXPECT_EQ(sv.title, "");
    EXPECT_EQ(sv.desc, "");
    EXPECT_EQ(sv.text, "");
    EXPECT_EQ(sv.keyboardType, KeyboardType::ktNumbers);
    EXPECT_EQ(sv.maxChar, 16);
    EXPECT_FALSE(sv.callback);
    EXPECT_EQ(sv.TYPE_SMALL, 0);
    EXPECT_EQ(sv.TYPE_BIG, 1);
    EXPECT_EQ(sv.widthType, sv.TYPE_SMALL);
    EXPECT_EQ(sv.heightType, sv.TYPE_SMALL);
    EXPECT_EQ(sv.contentMode, UIPText::cmDockCenter);

    const auto& adv = s.BufferAdvisorsType;
    EXPECT_EQ(adv.curType, 0);
    // The same shift by one as for the resources: the record's advisor values are the BaseAdvisor
    // values plus one, so atBuilder, 3, becomes Building, 4.
    EXPECT_EQ(std::vector<int>({adv.Military, adv.Finance, adv.Tactical, adv.Building}),
              std::vector<int>({BaseAdvisor::atMilitary + 1, BaseAdvisor::atFinancial + 1, BaseAdvisor::atTactical + 1,
                                BaseAdvisor::atBuilder + 1}));
    EXPECT_EQ(adv.Building, 4);

    std::vector<std::string> tags;
    for (const auto& row : s.BufferTroopsStatsName) tags.push_back(row.tag);
    // The tags identify the rows while the texts change with the language. Their order is that of
    // the stat keys, so the row tagged sow holds SHOOTS_OVER_WALLS and the row tagged room holds
    // SPACESHIP_ROOM.
    EXPECT_EQ(tags, std::vector<std::string>({"speed", "range", "target", "dmgType", "dmgArea", "sow", "room"}));

    EXPECT_EQ(s.BufferCorpInfo.profileId, "");
    EXPECT_EQ(s.BufferCorpInfo.savedCorpName, "");
    EXPECT_FALSE(s.BufferCorpInfo.isHaveCorp);
    EXPECT_FALSE(s.BufferCorpInfo.isMaster);
    EXPECT_EQ(s.BufferCorpInfo.name, "");
    EXPECT_EQ(s.BufferCorpInfo.motto, "");
    EXPECT_FALSE(s.BufferCorporationWar.isWin);
    EXPECT_FALSE(s.BufferIsUpgradeInfo);
    // The defaults of the two shift records differ, true here and false on the next line, so they
    // cannot be filled in with one common value.
    EXPECT_TRUE(s.BufferIsOpenWithoutShift.PopupJoinCorporation);
    EXPECT_FALSE(s.BufferIsHideWithoutShift.PopupShieldLostDialog);
}

TEST_F(UIBufferTest, TheShopCatalogueHasSixCategories) {
    const auto& shop = load().BufferShopType;
    EXPECT_EQ(shop.currentType, shop.stResources);
    EXPECT_EQ(shop.currentClonType, shop.stResources);
    EXPECT_EQ(std::vector<int>({shop.stResources, shop.stProtection, shop.stCivilBuildings, shop.stMilitaryBuildings,
                                shop.stDefenseBuildings, shop.stDecorations}),
              std::vector<int>({1, 2, 3, 4, 5, 6}));

    using Items = std::vector<PriceItem>;
    using namespace PurchaseItem;
    using namespace Shield;
    // Icon and price list are optional, and the comparison covers presence as well as content: a
    // category without a list is not the same as one with an empty list.
    struct Case {
        int id;
        std::optional<std::string> icon;
        std::optional<Items> pricelist;
    };
    const Case cases[] = {
        {1, "popup_elem_shop_icon_res.png", Items{piCrystal500, piCrystal1200, piCrystal2500, piCrystal6500, piCrystal14000}},
        {2, std::nullopt, Items{stOneDay, stTwoDays, stWeek}},
        {3, "popup_elem_shop_icon_civil.png",
         Items{"dron_pod", "titan_mine", "energy_generator", "titan_storage", "energy_storage"}},
        {4, "popup_elem_shop_icon_military.png", Items{"star_port", "academy", "machine_shop", "heavy_vehicle_factory"}},
        {5, "popup_elem_shop_icon_tower.png",
         Items{"wall", "gattling_tower", "rocket_launcher", "multi_rocket", "anti_aircraft_tower", "tesla_tower", "plasma_tower"}},
        {6, std::nullopt, std::nullopt},
    };
    // Stops the test on a wrong size, since the loop looks up each id with at(), which throws for
    // a missing one.
    ASSERT_EQ(shop.info.size(), 6u);
    for (const auto& c : cases) {
        const auto& category = shop.info.at(c.id);
        EXPECT_EQ(category.icon, c.icon) << c.id;
        EXPECT_EQ(category.pricelist, c.pricelist) << c.id;
        EXPECT_TRUE(category.countNew.empty()) << c.id;
    }
    // every building on sale is a factory type with a building id
    for (int id : {3, 4, 5})
        for (const auto& item : *shop.info.at(id).pricelist) {
            // The items on sale are variants, and std::get throws if one holds something other
            // than a string. That is why the loop keeps to categories 3 to 5, whose lists hold
            // type names.
            const auto* entry = load().BufferObjectType.find(std::get<std::string>(item));
            // Must stop the test here, because the entry is dereferenced on the next line.
            ASSERT_TRUE(entry) << std::get<std::string>(item);
            EXPECT_TRUE(entry->id) << entry->typeName;
        }
}

TEST_F(UIBufferTest, ObjectTypesStandInTheirDeclaredOrder) {
    const auto& table = load().BufferObjectType;
    std::vector<std::string> order;
    for (const auto& e : table.entries) order.push_back(e.typeName);
    EXPECT_EQ(order, kDeclaredTypes);

    const auto& factory = ObjectManager::typeNames();
    // Checked in one direction: every type in the table must be known to the factory, while the
    // factory may know types that the table leaves out.
    for (const auto& name : order)
        EXPECT_NE(std::find(factory.begin(), factory.end(), name), factory.end()) << name << " is no factory type";
    // the 21 buildings carry their host type, in a one-to-one match
    std::set<int> ids;
    // Collecting the ids in a set makes a shared one visible: if two of the 21 buildings had the
    // same id, only 20 would be counted.
    for (const auto& e : table.entries)
        if (e.id) ids.insert(*e.id);
    EXPECT_EQ(ids.size(), std::size_t(Building::numBuildingTypes));
    EXPECT_EQ(table.find("headquarters")->id, Building::btHeadquarters);
    EXPECT_EQ(table.find("corporate_hq")->id, Building::btCorporateHQ);
    EXPECT_EQ(table.find("wall")->id, Building::btWall);
    // An entry without a building id is still a valid entry, so finding a type does not prove that
    // it is a building.
    EXPECT_FALSE(table.find("titan_wagon")->id);
    for (const char* unit : {"space_marine", "civilian_0", "advisor_dron", "timed_updater", "nothing"})
        EXPECT_EQ(table.find(unit), nullptr) << unit;
}

// A lookup by type and button kind gives a script path, the GetObject value or nothing, and these
// rows sample all three.
TEST_F(UIBufferTest, ButtonTargetsOfTheActionBar) {
    const auto& table = load().BufferObjectType;
    struct Case {
        const char* type;
        const char* kind;
        std::optional<std::string> target;
    };
    // Paths cannot be built from the type and the kind. The upgrade button of command_center leads
    // to an Information script, and multi_rocket is spelled Multirocket in its path.
    const Case cases[] = {
        {"headquarters", "info", "scripts/ui/PopupHeadquartersInformation"},
        {"headquarters", "upgrade", "scripts/ui/PopupHeadquartersUpgrade"},
        {"headquarters", "cancel", GetObject},
        {"command_center", "upgrade", "scripts/ui/PopupCommandCenterInformation"},
        {"command_center", "hire_advisors", "scripts/ui/PopupHireAdvisors"},
        {"dron_pod", "upgrade", std::nullopt},
        {"dron_pod", "cancel", std::nullopt},
        {"dron_pod", "finish_now", GetObject},
        {"titan_mine", "collect", GetObject},
        {"energy_generator", "boost", GetObject},
        {"antimatter_generator", "info", std::nullopt},
        {"antimatter_generator", "cancel", std::nullopt},
        {"antimatter_storage", "upgrade", std::nullopt},
        {"star_port", "starships", "scripts/ui/PopupStarships"},
        {"star_port", "hire_troops", "scripts/ui/PopupHireTroops"},
        {"heavy_vehicle_factory", "research", "scripts/ui/PopupHeavyFactoryTroops"},
        {"multi_rocket", "info", "scripts/ui/PopupMultirocketInformation"},
        {"anti_aircraft_tower", "upgrade", "scripts/ui/PopupAntiaircraftInformation"},
        {"corporate_hq", "upgrade", "scripts/ui/PopupCorpHQUpgrade"},
        {"wall", "extend", GetObject},
        {"wall", "select_row", GetObject},
        {"titan_wagon", "finish_now", GetObject},
        {"old_generator", "remove", GetObject},
        {"ship3", "finish_now", std::nullopt},
        {"asteroid1", "cancel", GetObject},
        {"flag_rus", "cancel", std::nullopt},
        {"flag_rus", "sell", GetObject},
        {"dron", "info", std::nullopt},
        {"space_marine", "info", std::nullopt},
    };
    // No target can mean either that the type has no such button, as with dron_pod and upgrade, or
    // that the type is not in the table at all, as with space_marine.
    for (const auto& c : cases) EXPECT_EQ(table.target(c.type, c.kind), c.target) << c.type << " " << c.kind;
}

TEST_F(UIBufferTest, WordsAreTakenOnceAtLoad) {
    const auto before = sim.journal.mark();
    State& s = load();
    // Repeats count too: GARBAGE is asked six times, once for each entry that uses it.
    EXPECT_EQ(keysAskedSince(before), kWordKeys);
    std::vector<std::string> fixed;
    EXPECT_EQ(words(s, &fixed), prefixed("en "));
    EXPECT_EQ(fixed, std::vector<std::string>({"#test_ground_unit", "#test_flying_unit", "#Decoration", "#Dron"}));

    const auto again = sim.journal.mark();
    // A second load returns the same object and asks for no words, so a reference to the state
    // stays good and later calls cost no lookups.
    EXPECT_EQ(&load(), &s);
    EXPECT_TRUE(keysAskedSince(again).empty());
}

TEST_F(UIBufferTest, ALanguageSwitchTakesEveryWordAgainInPlace) {
    State& s = load();
    // These addresses are taken before the switch. A reload that rebuilt a container instead of
    // assigning to its strings could move them and leave a screen with a dead pointer.
    const auto* actions = &s.BufferNoResources.Const.actTypeStrings;
    const auto* firstAction = &actions->at(1);
    const auto* rows = s.BufferTroopsStatsName.data();
    const auto* shop = &s.BufferShopType.info.at(3);
    const auto* hq = s.BufferObjectType.find("headquarters");
    // A value that is not a word, set by hand to show that the reload leaves the rest of the
    // category alone.
    s.BufferShopType.info.at(3).countNew = {"titan_mine"};

    // The language has to change before the reload, which reads the texts of whatever language is
    // current at that moment.
    sim.localization.language = 1;
    const auto mark = sim.journal.mark();
    Buffer_ReloadStrings();
    EXPECT_EQ(keysAskedSince(mark), kWordKeys);
    std::vector<std::string> fixed;
    EXPECT_EQ(words(s, &fixed), prefixed("ru "));
    EXPECT_EQ(fixed, std::vector<std::string>({"#test_ground_unit", "#test_flying_unit", "#Decoration", "#Dron"}));
    // the same lists and rows, which screens may hold
    EXPECT_EQ(&s.BufferNoResources.Const.actTypeStrings, actions);
    EXPECT_EQ(&actions->at(1), firstAction);
    EXPECT_EQ(s.BufferTroopsStatsName.data(), rows);
    EXPECT_EQ(&s.BufferShopType.info.at(3), shop);
    EXPECT_EQ(s.BufferObjectType.find("headquarters"), hq);
    // Read through the pointer taken before the switch, so a holder sees the new word without
    // looking it up again.
    EXPECT_EQ(hq->name, "ru HEADQUARTERS");
    EXPECT_EQ(shop->countNew, std::vector<std::string>({"titan_mine"}));
}

TEST_F(UIBufferTest, TheSimpleNeedHasAnEmptyWordOfItsOwn) {
    sim.localization.set(0, "NOT_ENOUGH_RESOURCE_DESCRIPTION", "You need &value more &resource[&action]");
    auto& s = load();
    // A reference kept across the reload below, as a screen might keep one.
    auto& c = s.BufferNoResources.Const;
    EXPECT_EQ(c.actTypeStrings.at(NoRes::actTypeSimpleNeed), "");
    EXPECT_GT(NoRes::actTypeSimpleNeed, NoRes::actTypeUpgradeStarship); // a value of its own

    s.BufferNoResources.actionType = NoRes::actTypeSimpleNeed;
    s.BufferNoResources.resourcesType = NoRes::resTypeAntimatter;
    // The count is the default 1500, written as 1,500, and the resource word is the one for
    // antimatter. The empty action leaves the brackets with nothing between them. Without an entry
    // for the simple need, at() would throw here.
    const auto text = UITools::getFormatedString(
        "NOT_ENOUGH_RESOURCE_DESCRIPTION",
        {{"&resource", c.resTypeStrings_II.at(s.BufferNoResources.resourcesType)},
         {"&action", c.actTypeStrings.at(s.BufferNoResources.actionType)},
         {"&value", UITools::getNumber(double(s.BufferNoResources.resourcesCount))}});
    EXPECT_EQ(text, "You need 1,500 more en ANTIMATTER[]");

    Buffer_ReloadStrings(); // it stays empty and is never asked of the host
    EXPECT_EQ(c.actTypeStrings.at(NoRes::actTypeSimpleNeed), "");
    // Looks through the whole journal, so it covers the load as well as the reload. This is the
    // key a loop would ask for if it ran one step past the eleven actions.
    EXPECT_FALSE(sim.journal.contains("localization_getString(\"NOT_ENOUGH_RESOURCE_ACTION_12\")"));
}

} // namespace
