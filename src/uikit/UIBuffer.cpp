/*
 * Static tables in this file describe object types, shop categories and word keys, and the shared
 * State is filled from them in two stages. The constructor sets up the structure with keyed names
 * left blank, then load() looks up the words on its first call. A reload looks them up again
 * without rebuilding the records, so selections, callbacks and other fields survive a language
 * switch. Object types and troop stats are matched to their rows by position, so both stages must
 * walk the same tables in the same order.
 */
#include "uikit/UIBuffer.h"

#include <initializer_list>

#include "core/Game.h"
#include "uikit/ScreenIds.h"
#include "uikit/UITools.h"

namespace starbase {

namespace UIBuffer {

namespace {

// Pairs a button kind with the identifier of the screen it opens.
struct PopupTarget {
    const char* kind;
    const char* screen;
};

// One object type as declared. When nameIsKey is set, name is a string key to look up; otherwise
// it is shown as it stands. Types without a Building::Type carry no id.
struct ObjectTypeRow {
    const char* typeName;
    std::optional<Building::Type> id;
    const char* name;
    bool nameIsKey;
    std::vector<PopupTarget> popups;
    std::vector<const char*> objectKinds; // act on the selected object
};

// Kinds whose popup is the building's information popup, shown as information or as upgrade.
std::vector<PopupTarget> infoAndUpgrade(const char* screen) { return {{"info", screen}, {"upgrade", screen}}; }

// Appends extra targets to a copy of the list. The command center starts with info and upgrade and
// ends with four targets, after hire_troops and hire_advisors are added.
template <class... More>
std::vector<PopupTarget> with(std::vector<PopupTarget> base, More... more) {
    (base.push_back(more), ...);
    return base;
}

// Kinds shared by many rows. The rows copy these vectors when first built, so objectTypeRows()
// must not run before this file's globals are initialised.
const std::vector<const char*> kWork = {"cancel", "finish_now"};
const std::vector<const char*> kMine = {"cancel", "finish_now", "boost", "collect"};

// Built once, on first use, and constant afterwards. The row order becomes the order of
// ObjectTypeTable::entries, and takeWords relies on the two matching.
const std::vector<ObjectTypeRow>& objectTypeRows() {
    using namespace Building;
    static const std::vector<ObjectTypeRow> rows = [] {
        std::vector<ObjectTypeRow> r = {
            {"headquarters", btHeadquarters, "HEADQUARTERS", true,
             {{"info", ScreenIds::PopupHeadquartersInformation}, {"upgrade", ScreenIds::PopupHeadquartersUpgrade}}, kWork},
            {"command_center", btCommandCenter, "COMMAND_CENTER", true,
             with(infoAndUpgrade(ScreenIds::PopupCommandCenterInformation),
                  PopupTarget{"hire_troops", ScreenIds::PopupHireTroops},
                  PopupTarget{"hire_advisors", ScreenIds::PopupHireAdvisors}),
             kWork},
            {"dron_pod", btDronPod, "DRONE_POD", true, {{"info", ScreenIds::PopupDronePodInformation}}, {"finish_now"}},
            {"titan_mine", btTitanMine, "TITAN_MINE", true, infoAndUpgrade(ScreenIds::PopupTitanMineInformation), kMine},
            {"energy_generator", btEnergyGenerator, "ENERGY_GENERATOR", true,
             infoAndUpgrade(ScreenIds::PopupEnergyGeneratorInformation), kMine},
            {"antimatter_generator", btAntimatterGenerator, "ANTIMATTER_GENERATOR", true, {}, {}},
            {"titan_storage", btTitanStorage, "TITAN_STORAGE", true,
             infoAndUpgrade(ScreenIds::PopupTitanStorageInformation), kWork},
            {"energy_storage", btEnergyStorage, "ENERGY_STORAGE", true,
             infoAndUpgrade(ScreenIds::PopupEnergyStorageInformation), kWork},
            {"antimatter_storage", btAntimatterStorage, "ANTIMATTER_STORAGE", true, {}, {}},
            {"gattling_tower", btGattlingTower, "GATTLING_TOWER", true,
             infoAndUpgrade(ScreenIds::PopupGattlingTowerInformation), kWork},
            {"rocket_launcher", btRocketLauncher, "ROCKET_LAUNCHER", true,
             infoAndUpgrade(ScreenIds::PopupRocketLauncherInformation), kWork},
            {"multi_rocket", btMultiRocket, "MULTIROCKET", true, infoAndUpgrade(ScreenIds::PopupMultirocketInformation),
             kWork},
            {"anti_aircraft_tower", btAntiAircraftTower, "ANTI_AIRCRAFT_TOWER", true,
             infoAndUpgrade(ScreenIds::PopupAntiaircraftInformation), kWork},
            {"tesla_tower", btTeslaTower, "TESLA_TOWER", true, infoAndUpgrade(ScreenIds::PopupTeslaTowerInformation),
             kWork},
            {"plasma_tower", btPlasmaTower, "PLASMA_TOWER", true,
             infoAndUpgrade(ScreenIds::PopupPlasmaTowerInformation), kWork},
            {"star_port", btStarPort, "STAR_PORT", true,
             with(infoAndUpgrade(ScreenIds::PopupStarportInformation),
                  PopupTarget{"hire_troops", ScreenIds::PopupHireTroops},
                  PopupTarget{"starships", ScreenIds::PopupStarships}),
             kWork},
            {"academy", btAcademy, "ACADEMY", true,
             with(infoAndUpgrade(ScreenIds::PopupAcademyInformation),
                  PopupTarget{"research", ScreenIds::PopupAcademyTroops}),
             kWork},
            {"machine_shop", btMachineShop, "MACHINE_SHOP", true,
             with(infoAndUpgrade(ScreenIds::PopupMachineShopInformation),
                  PopupTarget{"research", ScreenIds::PopupMachineShopTroops}),
             kWork},
            {"heavy_vehicle_factory", btHeavyVehicleFactory, "HEAVY_VEHICLE_FACTORY", true,
             with(infoAndUpgrade(ScreenIds::PopupHeavyFactoryInformation),
                  PopupTarget{"research", ScreenIds::PopupHeavyFactoryTroops}),
             kWork},
            {"corporate_hq", btCorporateHQ, "CORPORATION_HQ", true,
             {{"info", ScreenIds::PopupCorpHQInformation}, {"upgrade", ScreenIds::PopupCorpHQUpgrade}}, kWork},
            {"wall", btWall, "WALLS", true, infoAndUpgrade(ScreenIds::PopupWallInformation),
             {"cancel", "extend", "finish_now", "select_row"}},
            {"test_ground_unit", std::nullopt, "#test_ground_unit", false, {}, {}},
            {"test_flying_unit", std::nullopt, "#test_flying_unit", false, {}, {}},
        };
        // These types share one name key and differ only in type name, so the player reads the
        // same word for each.
        for (const char* t : {"titan_wagon", "radio_module", "old_turret", "old_plasma", "old_tesla", "old_generator"})
            r.push_back({t, std::nullopt, "GARBAGE", true, {}, {"remove", "cancel", "finish_now"}});
        // Unlike the group above, these offer no finish_now.
        for (const char* t : {"asteroid1", "asteroid2", "satellite1", "satellite2", "satellite3", "ship1", "ship2", "ship3"})
            r.push_back({t, std::nullopt, "FALLING_GARBAGE", true, {}, {"remove", "cancel"}});
        r.push_back({"flag_rus", std::nullopt, "#Decoration", false, {}, {"sell"}});
        r.push_back({"dron", std::nullopt, "#Dron", false, {}, {}});
        return r;
    }();
    return rows;
}

// One shop category. A missing pricelist differs from an empty one: decorations have none at all.
struct ShopRow {
    int id;
    std::optional<std::string> icon;
    const char* nameKey;
    std::optional<std::vector<PriceItem>> pricelist;
};

// Returns a fresh list on each call, which lets the State constructor move the price lists out
// without damaging later calls. Price items mix pack and shield enumerators with building type
// names, which the variant holds as strings.
std::vector<ShopRow> shopRows() {
    using S = BufferShopTypeRecord;
    using namespace PurchaseItem;
    using namespace Shield;
    using Names = std::vector<PriceItem>;
    return {
        {S::stResources, "popup_elem_shop_icon_res.png", "SHOP_RESOURCES",
         Names{piCrystal500, piCrystal1200, piCrystal2500, piCrystal6500, piCrystal14000}},
        {S::stProtection, std::nullopt, "SHOP_PROTECTION", Names{stOneDay, stTwoDays, stWeek}},
        {S::stCivilBuildings, "popup_elem_shop_icon_civil.png", "SHOP_CIVIL_BUILDINGS",
         Names{"dron_pod", "titan_mine", "energy_generator", "titan_storage", "energy_storage"}},
        {S::stMilitaryBuildings, "popup_elem_shop_icon_military.png", "SHOP_MILITARY_BUILDINGS",
         Names{"star_port", "academy", "machine_shop", "heavy_vehicle_factory"}},
        {S::stDefenseBuildings, "popup_elem_shop_icon_tower.png", "SHOP_DEFENSE_BUILDINGS",
         Names{"wall", "gattling_tower", "rocket_launcher", "multi_rocket", "anti_aircraft_tower", "tesla_tower",
               "plasma_tower"}},
        {S::stDecorations, std::nullopt, "SHOP_DECORATIONS", std::nullopt},
    };
}

// Keys of the word lists, by kind.
const std::map<int, const char*> kResTypeKeysII = {{1, "TITAN_II"}, {2, "ENERGY_II"}, {3, "ANTIMATTER"}, {4, "CRYSTALS_II"}};
// The Buy button's forms of the same four kinds. Antimatter uses the same key in both lists.
const std::map<int, const char*> kResTypeKeysIU = {{1, "TITAN_IU"}, {2, "ENERGY_IU"}, {3, "ANTIMATTER"}, {4, "CRYSTALS_IU"}};
// Equals 11, one below actTypeSimpleNeed, so the key loop stops before the kind that has no word.
constexpr int kLastKeyedAction = BufferNoResourcesConst::actTypeUpgradeStarship;

struct StatsRowKey {
    const char* tag;
    const char* key;
};
// A row's position here is its index in BufferTroopsStatsName; both the tag and its caption follow
// this order.
const std::vector<StatsRowKey> kTroopsStatsRows = {
    {"speed", "MOVEMENT_SPEED"}, {"range", "ATTACK_RANGE"},      {"target", "PRIORITY_TARGET"},
    {"dmgType", "DAMAGE_TYPE"},  {"dmgArea", "DAMAGE_AREA"},     {"sow", "SHOOTS_OVER_WALLS"},
    {"room", "SPACESHIP_ROOM"},
};
// Keys start at 1, because the screens use the host's value plus one.
const std::map<int, const char*> kTargetKeys = {
    {1, "PRIORITY_TARGET_ANY"}, {2, "PRIORITY_TARGET_RESOURCES"}, {3, "PRIORITY_TARGET_DEFENSES"}, {4, "PRIORITY_TARGET_WALLS"}};
const std::map<int, const char*> kDmgTypeKeys = {{1, "DAMAGE_TYPE_SINGLE"}, {2, "DAMAGE_TYPE_MASSIVE"}};
const std::map<int, const char*> kDmgAreaKeys = {{1, "GROUND"}, {2, "AIR"}};

// Writes only the listed kinds and overwrites what they held, so other entries stay and a repeat
// call is harmless.
void takeWords(std::map<int, std::string>& words, const std::map<int, const char*>& keys) {
    for (const auto& [kind, key] : keys) words[kind] = UITools::getString(key);
}

// Needs a constructed State: the indexed writes below don't extend the vectors, so entries and
// stats rows must already be there, one for each table row.
void takeWords(State& s) {
    auto& c = s.BufferNoResources.Const;
    takeWords(c.resTypeStrings_II, kResTypeKeysII);
    takeWords(c.resTypeStrings_IU, kResTypeKeysIU);
    // Keys are numbered, from NOT_ENOUGH_RESOURCE_ACTION_1 to NOT_ENOUGH_RESOURCE_ACTION_11. Kind
    // 12 keeps the empty word set by the constructor.
    for (int k = 1; k <= kLastKeyedAction; ++k)
        c.actTypeStrings[k] = UITools::getString("NOT_ENOUGH_RESOURCE_ACTION_" + std::to_string(k));

    for (std::size_t i = 0; i < kTroopsStatsRows.size(); ++i)
        s.BufferTroopsStatsName[i].text = UITools::getString(kTroopsStatsRows[i].key);
    takeWords(s.BufferTroopsStatsDesc.Target, kTargetKeys);
    takeWords(s.BufferTroopsStatsDesc.DmgType, kDmgTypeKeys);
    takeWords(s.BufferTroopsStatsDesc.DmgArea, kDmgAreaKeys);

    // Only the name is replaced; the category's icon, price list and list of new buildings stay as
    // they are.
    for (const auto& row : shopRows()) s.BufferShopType.info[row.id].name = UITools::getString(row.nameKey);

    const auto& rows = objectTypeRows();
    // Index i refers to the same type in both lists. Literal names such as #Decoration were set by
    // the constructor and are skipped.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].nameIsKey) s.BufferObjectType.entries[i].name = UITools::getString(rows[i].name);
    // Set on a reload too, so a load() that follows doesn't look up everything again.
    s.wordsTaken = true;
}

} // namespace

// Scans in order and returns the first match, or null for an unknown name. The pointer leads into
// entries and is valid only while that vector isn't resized.
const ObjectTypeInfo* ObjectTypeTable::find(const std::string& typeName) const {
    for (const auto& e : entries)
        if (e.typeName == typeName) return &e;
    return nullptr;
}

// An unknown type and a kind the type lacks both give nothing. For wall, extend gives GetObject
// and info gives the wall popup's identifier; for antimatter_storage, info gives nothing.
std::optional<std::string> ObjectTypeTable::target(const std::string& typeName, const std::string& kind) const {
    const ObjectTypeInfo* e = find(typeName);
    if (!e) return std::nullopt;
    auto it = e->targets.find(kind);
    if (it == e->targets.end()) return std::nullopt;
    return it->second;
}

// Looks up no strings, so keyed names stay empty until takeWords runs.
State::State() {
    for (const auto& row : objectTypeRows()) {
        ObjectTypeInfo e{row.typeName, row.id, row.nameIsKey ? "" : row.name, {}};
        for (const auto& p : row.popups) e.targets[p.kind] = p.screen;
        // Written after the popups, so an object kind would replace a popup of the same kind; no
        // row lists a kind in both.
        for (const char* kind : row.objectKinds) e.targets[kind] = GetObject;
        BufferObjectType.entries.push_back(std::move(e));
    }
    // The loop variable is a non-const reference so that the price list can be moved from the
    // temporary list.
    for (auto& row : shopRows()) BufferShopType.info[row.id] = ShopCategory{row.icon, "", {}, std::move(row.pricelist)};
    // the simple need has no word of its own; the description then reads without one
    BufferNoResources.Const.actTypeStrings[BufferNoResourcesConst::actTypeSimpleNeed] = "";
    // The tag is fixed here and the caption is filled in later, at the same index.
    for (const auto& row : kTroopsStatsRows) BufferTroopsStatsName.push_back({row.tag, ""});
}

// The flag limits the lookup to the first call, or to none if a reload came earlier. Callers share
// the returned record, so what one screen writes the next one reads.
State& load() {
    State& s = game().state<State>();
    if (!s.wordsTaken) takeWords(s);
    return s;
}

// Ignores the flag, since words already taken are in the previous language.
void Buffer_ReloadStrings() { takeWords(game().state<State>()); }

} // namespace UIBuffer

} // namespace starbase
