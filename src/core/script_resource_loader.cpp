/*
 * Works out which atlases, sounds and content packages a base needs, and asks the host to load,
 * retain or download them. The central walk, forEachBaseResourceList, hands lists to receivers, so
 * preloading, retaining and package queries for a base differ only in the receiver they pass.
 * Preloading records what was handed over in the shared ResourceLoaderState, and the host's load
 * is started once the lists are complete. On the download side, atlas folders are turned into
 * package names; packages already present are opened during the query and the absent ones are
 * returned, so an empty set means nothing is left to fetch. Size requests share one callback slot,
 * which onGotDownloadResourcesSize reads when the answer comes.
 */
#include "core/script_resource_loader.h"

#include <algorithm>

#include "core/Game.h"
#include "core/ObjectManager.h"
#include "core/atlas_manager.h"
#include "core/log.h"
#include "core/util.h"
#include "host/Battle.h"
#include "host/BuildingTable.h"
#include "host/ContentPackages.h"
#include "host/DecorationTable.h"
#include "host/GameState.h"
#include "host/GameTables.h"
#include "host/GarbageTable.h"
#include "host/ObjectRecord.h"
#include "host/ResourceLoader.h"
#include "host/Sound.h"
#include "host/UnitTable.h"

namespace starbase {

namespace script_resource_loader {

namespace {

State& state() { return game().state<State>(); }
ResourceLoaderState& loader() { return state().loader; }

// No folder here starts with "zip", so packageName gives nothing for these entries and the list
// never adds a package to a download set.
const AtlasList kAlways = {
    {"scaffolding_and_plates", "textures/builds"},
    {"tower_range_0", "textures/builds"},
    {"big_explosion_1_0", "textures/effects"},
    {"big_explosion_2_0", "textures/effects"},
    {"small_explosions_and_effects_0", "textures/effects"},
    // the trailing "/" is handed to the host as written
    {"blood_splash_0", "textures/units/"},
    {"blood_splash_1", "textures/units/"},
    {"blood_splash_2", "textures/units/"},
    {"target_arrows_0", "textures/builds"},
    {"hud_0", "textures/ui"},
    {"hud_1", "textures/ui"},
    {"icons_0", "textures/ui"},
    {"icons_1", "textures/ui"},
    {"helper_0", "textures/ui"},
    {"builds_destroyed_0", "textures/builds"},
    {"dron_0", "textures/units/dron"},
    {"dron_fx_0", "textures/units/dron"},
    {"dron_fx_1", "textures/units/dron"},
    {"dron_fx_2", "textures/units/dron"},
    {"garbage_renewable_0", "textures/garbage"},
    {"builds_vfx_0", "textures/builds"},
    {"builds_vfx_1", "textures/builds"},
    {"builds_vfx_2", "textures/builds"},
    {"builds_damage_0", "textures/builds"},
    {"builds_damage_1", "textures/builds"},
    {"tesla_effects_0", "textures/builds/towers/tesla"},
    {"tesla_effects_1", "textures/builds/towers/tesla"},
    {"work_dron_0", "textures/units/civilians"},
    {"work_dron_1", "textures/units/civilians"},
};

const AtlasList kModeOwn = {
    {"move_building_ui_0", "textures/builds"}, {"move_building_ui_1", "textures/builds"},
    {"popup_0", "textures/ui"},                {"popupElem_0", "textures/ui"},
    {"popupElem_1", "textures/ui"},            {"popupElem_2", "textures/ui"},
    {"popupElem_3", "textures/ui"},            {"popupElem_4", "textures/ui"},
    {"corpPanel_0", "textures/ui"},            {"hud_own_0", "textures/ui"},
};

const AtlasList kModeBattle = {
    {"battlePopup_0", "textures/ui"},
    {"battlePopup_1", "textures/ui"},
    {"popup_0", "textures/ui"},
};

// The "zip/" folders make this the one fixed list that can ask for a package:
// "zip/textures/builds" becomes "zip.textures.builds".
const AtlasList kModeDeveloper = {
    {"move_building_ui_0", "textures/builds"}, {"move_building_ui_1", "textures/builds"},
    {"popup_0", "textures/ui"},                {"popupElem_0", "textures/ui"},
    {"popupElem_1", "textures/ui"},            {"popupElem_2", "textures/ui"},
    {"popupElem_3", "textures/ui"},            {"popupElem_4", "textures/ui"},
    {"editor_icons_0", "zip/textures/builds"}, {"editor_icons_1", "zip/textures/builds"},
    {"editor_icons_2", "zip/textures/builds"},
};

const AtlasList kPerfLow = {{"unit_round_shadow_0", "textures/units"}};

// Sounds every battle set adds.
const std::vector<std::string> kBattleSounds = {"grenadier_deploy", "stars"};

// For callers that cannot go on without a class: it throws instead of returning null. Code that
// tolerates types without a class asks ObjectManager::getObjectTable directly and tests the
// pointer.
const ObjectClass& classOf(const std::string& typeName) {
    const ObjectClass* cls = ObjectManager::getObjectTable(typeName);
    if (!cls) throw ScriptError(util::format("no class for type! (type is : %s)", {typeName}));
    return *cls;
}

// The lists of a unit class at a level: the level's list, always_load, the effect atlases.
void receiveUnitAtlases(const std::string& typeName, int level, const AtlasReceiver& atlases) {
    const ObjectClass& cls = classOf(typeName);
    const std::optional<UnitAtlases> record = cls.getUnitAtlases ? cls.getUnitAtlases() : std::nullopt;
    if (!record) throw ScriptError(util::format("no atlases for type! (type is : %s)", {typeName}));
    // The level must match exactly; there is no fall back to a lower one. All the checks come
    // before the first list is handed out, so a unit that fails here gives the receiver nothing.
    auto it = record->levels.find(level);
    if (it == record->levels.end())
        throw ScriptError(util::format("no atlases for type! (type is : %s, level: %d)", {typeName, level}));
    atlases(it->second);
    if (record->always_load) atlases(*record->always_load);
    if (cls.getEffectsAtlases) atlases(cls.getEffectsAtlases());
}

// A class without the function and a function that returns no table mean the same to callers: no
// sounds.
std::optional<SoundTable> soundsOf(const ObjectClass& cls) {
    return cls.getSFXs ? cls.getSFXs() : std::nullopt;
}

// Never returns an empty optional, since a missing list throws; that is why callers dereference
// the result without a test.
std::optional<AtlasList> kindAtlases(const std::string& typeName) {
    const ObjectClass& cls = classOf(typeName);
    std::optional<AtlasList> list = cls.getAtlases ? cls.getAtlases(typeName) : std::nullopt;
    if (!list) throw ScriptError(util::format("very strange! (type is : %s)", {typeName}));
    return list;
}

// An empty result covers both a class without the function for this mode and a level without a
// list. The caller decides what it means: the walk over a base throws, the package queries skip
// it.
std::optional<AtlasList> buildingAtlases(const ObjectClass& cls, bool battle, int levelIndex) {
    const auto& fn = battle ? cls.getBattleModeAtlases : cls.getNormalModeAtlases;
    return fn ? fn(levelIndex) : std::nullopt;
}

} // namespace

// --- fixed lists -----------------------------------------------------------------------------------

namespace ResourceSets {

const AtlasList& always() { return kAlways; }

// Attack and replay share one list. Modes without a list of their own give nullptr, so each caller
// tests the pointer before using it.
const AtlasList* modes(DoruVizu::Mode mode) {
    switch (mode) {
    case DoruVizu::modeOwn: return &kModeOwn;
    case DoruVizu::modeAttack:
    case DoruVizu::modeReplay: return &kModeBattle;
    case DoruVizu::modeDeveloper: return &kModeDeveloper;
    default: return nullptr;
    }
}

const AtlasList* perf_level(PerfLevel::Level level) { return level == PerfLevel::low ? &kPerfLow : nullptr; }

} // namespace ResourceSets

// --- ResourceLoaderState ---------------------------------------------------------------------------

bool ResourceLoaderState::wasPreloaded(const AtlasEntry& entry) const {
    // The key is name and folder together, so the same atlas name in two folders counts as two
    // atlases.
    return preloadedKeys.count({entry.name, entry.folder}) != 0;
}

bool ResourceLoaderState::wasPreloadedSFX(const std::string& name) const {
    return std::find(preloadedSFXs.begin(), preloadedSFXs.end(), name) != preloadedSFXs.end();
}

// The list and the key set must grow together: wasPreloaded looks only at the keys, so an entry
// missing there would be handed to the atlas manager again.
void ResourceLoaderState::preload(const AtlasEntry& entry) {
    preloadedAtlases.push_back(entry);
    preloadedKeys.emplace(entry.name, entry.folder);
    atlas_manager::loadAtlas(entry);
}

void ResourceLoaderState::preloadSFX(const std::string& name) {
    preloadedSFXs.push_back(name);
    loadSFX(name);
}

// Lists of different types may overlap, and this may be called many times for one scene; an entry
// goes through once until unloadPreloadedResources empties the records.
void ResourceLoaderState::preloadAtlasesAsync(const AtlasList& list) {
    for (const auto& entry : list)
        if (!wasPreloaded(entry)) preload(entry);
}

void ResourceLoaderState::preloadSFXsAsync(const std::vector<std::string>& names) {
    for (const auto& name : names) preloadSFX(name);
}

// Takes one retain per entry without looking for repeats, so the list passed in should hold each
// atlas once, as collectBaseResources makes it.
void ResourceLoaderState::addRetains(const AtlasList& list) {
    for (const auto& entry : list) atlas_manager::retainAtlas(entry);
}

void ResourceLoaderState::addRetainSFXs(const std::vector<std::string>& names) {
    for (const auto& name : names) retainSFX(name);
}

void ResourceLoaderState::startLoading() { game().host.resourceLoader->resource_loader_load(); }

// The records are emptied along with the host's unload. If the keys stayed, the next
// preloadAtlasesAsync would take the atlases for preloaded and skip them.
void ResourceLoaderState::unloadPreloadedResources() {
    game().host.resourceLoader->resource_loader_unload();
    preloadedAtlases.clear();
    preloadedKeys.clear();
    preloadedSFXs.clear();
}

// --- the set of a base -------------------------------------------------------------------------------

std::vector<std::string> soundNames(const SoundTable& table) {
    std::vector<std::string> names;
    for (const auto& [role, value] : table) {
        // Two roles are left out by name, and values that are not strings are passed over below. A
        // table with "select" as "a" and "deploy" as "b" gives just "b".
        if (role == "select" || role == "start_upgrade") continue;
        if (value.isString()) names.push_back(value.asString());
    }
    return names;
}

// Hands lists out as it finds them, so the same atlas can arrive in several lists and receivers
// must cope with repeats. It can also throw part way, on a type without a class or a level without
// atlases, when earlier lists have already been delivered; a caller that needs all or nothing
// should collect first.
void forEachBaseResourceList(const host::StarBasePtr& base, bool battle, const AtlasReceiver& atlases,
                             const SoundReceiver& sounds) {
    if (!base) throw ScriptError("forEachBaseResourceList: assertion failed, no star base");
    auto& h = game().host;
    // Sounds need both a battle and a receiver. The package queries pass no receiver, and so skip
    // the sound tables even on their battle pass.
    const bool withSounds = battle && sounds;

    atlases(ResourceSets::always());
    if (const AtlasList* list = ResourceSets::modes(base->getMode())) atlases(*list);
    if (const AtlasList* list = ResourceSets::perf_level(h.device->perf_manager_getMemLevel())) atlases(*list);

    // Each (type, level) once, whatever the number of its buildings.
    std::vector<int> levels;
    for (int bt = Building::btHeadquarters; bt < Building::numBuildingTypes; ++bt) {
        const int count = base->getBuildingsCount(bt);
        if (count <= 0) continue;
        levels.clear();
        for (int i = 0; i < count; ++i)
            if (host::ObjectAPIPtr record = base->getBuildingOfType(bt, i)) {
                // Levels below 1 use the level 1 atlases. Four buildings of one type at levels 0,
                // 1, 3 and 3 leave {1, 3}, so two lists are handed out.
                const int levelIndex = std::max(1, record->getLevel());
                if (!util::contains(levels, levelIndex)) levels.push_back(levelIndex);
            }
        // The count can be positive while every record is null; such a type is skipped before its
        // class is looked up.
        if (levels.empty()) continue;
        const std::string typeName = h.building->getTypeName(bt);
        const ObjectClass& cls = classOf(typeName);
        for (int levelIndex : levels) {
            const std::optional<AtlasList> list = buildingAtlases(cls, battle, levelIndex);
            if (!list)
                throw ScriptError(util::format("very strange! (type is : %s, level: %d)", {typeName, levelIndex}));
            atlases(*list);
            if (withSounds)
                if (auto table = soundsOf(cls)) sounds(soundNames(*table));
        }
    }

    // Debris and decorations by type, each once.
    std::vector<std::string> kinds;
    // Debris and decorations share this one list of names, so a name is handed out once even if
    // both tables were to use it.
    auto kindOnce = [&](const std::string& typeName) {
        if (util::contains(kinds, typeName)) return;
        kinds.push_back(typeName);
        atlases(*kindAtlases(typeName));
    };
    for (int i = 0, n = base->getGarbageCount(); i < n; ++i)
        if (host::ObjectAPIPtr record = base->getGarbageByIndex(i)) kindOnce(h.garbage->getTypeName(record->getGarbageType()));
    for (int i = 0, n = base->getDecorationsCount(); i < n; ++i)
        if (host::ObjectAPIPtr record = base->getDecoration(i))
            kindOnce(h.decoration->getTypeName(record->getDecorationType()));

    // Everything below reads the host's battle, so the peace walk ends before touching it.
    if (!battle) return;
    auto& attack = *h.battle;
    std::vector<std::pair<std::string, int>> unitLevels;
    for (int i = 0, n = attack.getNumUnits(); i < n; ++i) {
        // Type and level together identify a unit: ten entries of one type at level 2 give one
        // delivery, while the same type at levels 2 and 3 gives two.
        std::pair<std::string, int> unit{attack.getUnitStringType(i), attack.getUnitLevel(i)};
        if (std::find(unitLevels.begin(), unitLevels.end(), unit) != unitLevels.end()) continue;
        receiveUnitAtlases(unit.first, unit.second, atlases);
        if (withSounds)
            if (auto table = soundsOf(classOf(unit.first))) sounds(soundNames(*table));
        // Moved only here, after its last use; the name is still needed above for the atlases and
        // the sound table.
        unitLevels.push_back(std::move(unit));
    }
    if (withSounds) sounds(kBattleSounds);
}

// Runs the walk to its end before anything acts on the result. Atlases keep the order of first
// appearance, each once, so an always_load list shared by two levels of a unit enters a single
// time. Sounds are appended as they come, and stay empty in peace because the walk then never
// calls that receiver.
BaseResources collectBaseResources(const host::StarBasePtr& base, bool battle) {
    BaseResources set;
    std::set<std::pair<std::string, std::string>> seen;
    forEachBaseResourceList(
        base, battle,
        [&](const AtlasList& list) {
            for (const auto& entry : list)
                if (seen.emplace(entry.name, entry.folder).second) set.atlases.push_back(entry);
        },
        [&](const std::vector<std::string>& names) { set.sounds.insert(set.sounds.end(), names.begin(), names.end()); });
    return set;
}

// --- scene resources -------------------------------------------------------------------------------

void preloadResources(const host::StarBasePtr& base) {
    auto& l = loader();
    const bool battle = l.isInBattle();
    // Left empty in peace, which the walk reads as "no sounds wanted".
    SoundReceiver sounds;
    if (battle) sounds = [&l](const std::vector<std::string>& names) { l.preloadSFXsAsync(names); };
    forEachBaseResourceList(base, battle, [&l](const AtlasList& list) { l.preloadAtlasesAsync(list); }, sounds);
    // only a complete walk starts the host's load
    l.startLoading();
}

namespace {
// Keeps the set through the next unload: one retain per atlas, and the sounds in battle.
void keep(ResourceLoaderState& l, const BaseResources& set, bool battle) {
    l.addRetains(set.atlases);
    if (battle) l.addRetainSFXs(set.sounds);
}
} // namespace

// The set is collected in full before the first retain, so a walk that throws leaves no retains
// behind.
void addRetains(const host::StarBasePtr& base) {
    auto& l = loader();
    const bool battle = l.isInBattle();
    keep(l, collectBaseResources(base, battle), battle);
}

// Switches to the set of this base, and the order matters. Collecting comes first, so a walk that
// throws changes nothing. Retaining precedes the unload, so that atlases and sounds needed again
// are kept through it. The unload also empties the records, which lets the preload hand over the
// whole set again before the load starts.
void retainUnloadAndPreload(const host::StarBasePtr& base) {
    auto& l = loader();
    const bool battle = l.isInBattle();
    const BaseResources set = collectBaseResources(base, battle);
    keep(l, set, battle);
    l.unloadPreloadedResources();
    l.preloadAtlasesAsync(set.atlases);
    if (battle) l.preloadSFXsAsync(set.sounds);
    l.startLoading();
}

void unloadPreloadedResources() { loader().unloadPreloadedResources(); }
void setInBattleStatus(bool flag) { loader().setInBattleStatus(flag); }
bool isInBattle() { return loader().isInBattle(); }

void loadSFX(const std::string& name) { game().host.sound->GameSoundTemplate_preloadByName(name, true); }
void retainSFX(const std::string& name) { game().host.sound->GameSoundTemplate__retainTmpByName(name); }

// --- content packages ------------------------------------------------------------------------------

std::optional<std::string> packageName(const std::string& folder) {
    // No value means the folder belongs to no package. The test looks at the first three letters
    // only, not at a whole path part.
    if (!util::startsWith(folder, "zip")) return std::nullopt;
    std::string name;
    std::string piece;
    // Closes the current path part and adds it with a dot. Empty parts are dropped, so doubled or
    // trailing separators leave no trace: "zip//a/" gives "zip.a".
    auto flush = [&] {
        if (piece.empty()) return;
        if (!name.empty()) name += '.';
        name += piece;
        piece.clear();
    };
    for (char c : folder) {
        if (c == '/' || c == '\\' || c == '^') flush();
        else piece += c;
    }
    // The last part has no separator after it, so it still has to be added here.
    flush();
    return name;
}

void appendAtlasesForDownloadOrOpenZip(PackageSet& set, const AtlasList& list) {
    auto& content = *game().host.content;
    for (const auto& entry : list) {
        const auto package = packageName(entry.folder);
        if (!package) continue;
        // A package that is present gets opened here and stays out of the set. Every query built
        // on this function therefore has that side effect, even one that only asks whether
        // something is missing.
        if (content.perf_manager_hasZip(*package)) {
            content.perf_manager_openZipIfNotOpen(*package);
            continue;
        }
        print(util::format("appendAtlasesForDownloadOrOpenZip, want file: %s %s %s",
                           {entry.name, entry.folder, *package}));
        set.insert(*package);
    }
}

// Covers battle and peace atlases together, as the building may be shown in either. A type without
// a class gives an empty set, which hasResourcesForBuilding reports as nothing missing; the unit
// counterpart below throws instead.
PackageSet buildingPackagesForDownload(const std::string& typeName, int level) {
    PackageSet set;
    const ObjectClass* cls = ObjectManager::getObjectTable(typeName);
    if (!cls) return set;
    const int levelIndex = std::max(1, level);
    for (bool battle : {true, false})
        if (auto list = buildingAtlases(*cls, battle, levelIndex)) appendAtlasesForDownloadOrOpenZip(set, *list);
    return set;
}

PackageSet getUnitZipsForDownload(const std::string& typeName, int level) {
    PackageSet set;
    // Levels below 1 count as level 1. An unknown type or level throws out of receiveUnitAtlases,
    // so an empty set here does mean that no package is missing.
    receiveUnitAtlases(typeName, std::max(1, level),
                       [&set](const AtlasList& list) { appendAtlasesForDownloadOrOpenZip(set, list); });
    return set;
}

// Goes through the host's type tables rather than a base, so it covers every level of each type
// whether or not the player has it.
PackageSet allContentPackagesForDownload() {
    auto& h = game().host;
    PackageSet set;
    auto append = [&set](const AtlasList& list) { appendAtlasesForDownloadOrOpenZip(set, list); };

    append(ResourceSets::always());
    if (const AtlasList* list = ResourceSets::perf_level(h.device->perf_manager_getMemLevel())) append(*list);
    // Modes without a list give nullptr and are skipped, so all mode values can be tried.
    for (int mode = 0; mode < DoruVizu::numModes; ++mode)
        if (const AtlasList* list = ResourceSets::modes(static_cast<DoruVizu::Mode>(mode))) append(*list);

    for (int bt = 0; bt < Building::numBuildingTypes; ++bt) {
        const ObjectClass* cls = ObjectManager::getObjectTable(h.building->getTypeName(bt));
        if (!cls) continue;
        // A building level without a list is passed over here, unlike in the walk over a base,
        // where it throws. A maximum level of 0 gives no turns at all.
        for (int level = 1, max = h.building->getInfo_maxLevel(bt); level <= max; ++level)
            for (bool battle : {true, false})
                if (auto list = buildingAtlases(*cls, battle, level)) append(*list);
    }
    // Kinds of debris and decorations that have no class yet show nothing and need nothing.
    auto kinds = [&](int count, auto typeName) {
        for (int type = 0; type < count; ++type) {
            const std::string name = typeName(type);
            if (ObjectManager::getObjectTable(name)) append(*kindAtlases(name));
        }
    };
    kinds(h.garbage->numGarbageTypes(), [&](int t) { return h.garbage->getTypeName(t); });
    kinds(h.decoration->numDecorationTypes(), [&](int t) { return h.decoration->getTypeName(t); });

    // Units are held to a stricter rule than buildings: each level up to the maximum must have its
    // atlases, and one gap throws and ends the whole query.
    for (int ut = 0; ut < units::numUnitTypes; ++ut) {
        const std::string name = h.units->getUnitTypeName(ut);
        for (int level = 1, max = h.units->getInfo_unitMaxLevel(ut); level <= max; ++level)
            receiveUnitAtlases(name, level, append);
    }

    print("getAllResourcesSize, total list is:");
    for (const auto& package : set) print(package);
    return set;
}

namespace {

// The peace set and the battle set of a base, without sounds.
PackageSet basePackagesForDownload(const host::StarBasePtr& base) {
    PackageSet set;
    // Both passes fill one set, so a package used in peace and in battle is listed once. The
    // battle pass takes its units from the host's current battle, not from the base.
    for (bool battle : {false, true})
        forEachBaseResourceList(base, battle,
                                [&set](const AtlasList& list) { appendAtlasesForDownloadOrOpenZip(set, list); });
    return set;
}

void wantAll(const PackageSet& set) {
    for (const auto& package : set) game().host.content->perf_manager_wantZip(package);
}

void wantSizeOfAll(const PackageSet& set) {
    for (const auto& package : set) game().host.content->perf_manager_wantZipSize(package);
}

} // namespace

bool hasResourcesForBuilding(const std::string& typeName, int level) {
    return buildingPackagesForDownload(typeName, level).empty();
}

void queueDownloadBuildingResources(const std::string& typeName, int level) {
    wantAll(buildingPackagesForDownload(typeName, level));
}

bool hasResourcesForUnit(const std::string& typeName, int level) {
    return getUnitZipsForDownload(typeName, level).empty();
}

void queueDownloadUnitResources(const std::string& typeName, int level) {
    wantAll(getUnitZipsForDownload(typeName, level));
}

// The host's own answer comes first and saves the walk when it is already yes. Otherwise the base
// is walked for both modes, which also opens the packages that are present.
bool checkNeedDownloadResources(const host::StarBasePtr& base) {
    if (game().host.content->perf_manager_needDownload()) return true;
    return !basePackagesForDownload(base).empty();
}

// The packages are named before the content query is sent. The queueDownload functions above do
// only the first half and send no query themselves.
void downloadNeededResources(const host::StarBasePtr& base) {
    wantAll(basePackagesForDownload(base));
    game().host.content->perf_manager_queryContent();
}

void queueAllResourcesForDownload() { wantAll(allContentPackagesForDownload()); }

// A full pass over all type tables, opening present packages on the way, so it costs far more than
// a simple flag test.
bool areAllResourcesDownloaded() { return allContentPackagesForDownload().empty(); }

void clearResourcesListForGettingDownloadSize() { game().host.content->perf_manager_clearZipSizeQueue(); }

void getResourcesDownloadSize(SizeCallback callback) {
    // Stored before the query goes out, so the callback is in place even if the answer comes
    // during the call. There is one slot: a new request replaces the callback of one still
    // waiting.
    state().pendingSizeCallback = std::move(callback);
    game().host.content->perf_manager_queryContentSize();
}

// The callback is copied out of the slot before it runs, so it may itself start another size
// request, which overwrites the slot, without destroying the function being executed. An answer
// with an empty slot is ignored.
void onGotDownloadResourcesSize(double bytes) {
    // The slot keeps the callback: a later answer goes to the same one.
    if (auto callback = state().pendingSizeCallback) callback(bytes);
}

// Clear, name the packages, then ask: without the clear, packages left from an earlier request
// would still be in the size queue.
void getBuildingResourcesSize(const std::string& typeName, int level, SizeCallback callback) {
    clearResourcesListForGettingDownloadSize();
    wantSizeOfAll(buildingPackagesForDownload(typeName, level));
    getResourcesDownloadSize(std::move(callback));
}

// Only adds to the size queue. The caller clears it beforehand and calls getResourcesDownloadSize
// afterwards, so several units can be put into one request.
void wantUnitResourcesDownloadSize(const std::string& typeName, int level) {
    wantSizeOfAll(getUnitZipsForDownload(typeName, level));
}

void getAllResourcesSize(SizeCallback callback) {
    clearResourcesListForGettingDownloadSize();
    wantSizeOfAll(allContentPackagesForDownload());
    getResourcesDownloadSize(std::move(callback));
}

// A null base throws from the walk after the queue has been cleared but before the callback is
// stored, so the slot keeps its former callback.
void getDoruVizuResourcesDownloadSize(const host::StarBasePtr& base, SizeCallback callback) {
    clearResourcesListForGettingDownloadSize();
    wantSizeOfAll(basePackagesForDownload(base));
    getResourcesDownloadSize(std::move(callback));
}

} // namespace script_resource_loader

} // namespace starbase
