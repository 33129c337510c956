#pragma once
// The shared UI state through which screens hand parameters to each other, and the UI vocabulary all
// screens share: object types, the shop catalogue, shortage and troop words. A screen writes the fields a
// popup reads, then opens the popup; nothing is reset after use, so every opener writes its own.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/GameStateTypes.h"
#include "host/GameTables.h"
#include "host/UIElement.h"

namespace starbase {

namespace UIBuffer {

// The target of an object button kind: the button acts on the selected object itself.
inline constexpr const char* GetObject = "get_object";

struct ObjectTypeInfo {
    std::string typeName;
    std::optional<Building::Type> id; // the building types only
    std::string name;
    // Button kind ("info", "cancel" ...) to a screen identifier or GetObject; a kind not here has no target.
    std::map<std::string, std::string> targets;
};

// Kept in the order the types are declared.
struct ObjectTypeTable {
    std::vector<ObjectTypeInfo> entries;

    const ObjectTypeInfo* find(const std::string& typeName) const;
    // What the button kind of that type acts on, or nothing.
    std::optional<std::string> target(const std::string& typeName, const std::string& kind) const;
};

using PriceItem = std::variant<PurchaseItem::Item, Shield::Type, std::string>; // packs, shields, type names

struct ShopCategory {
    std::optional<std::string> icon;
    std::string name;
    std::vector<std::string> countNew; // building types available and not looked at yet, each once
    std::optional<std::vector<PriceItem>> pricelist;
};

struct BufferShopTypeRecord {
    enum Type : int {
        stResources = 1,
        stProtection = 2,
        stCivilBuildings = 3,
        stMilitaryBuildings = 4,
        stDefenseBuildings = 5,
        stDecorations = 6,
    };
    int currentType = stResources;     // the shop list opens on it
    int currentClonType = stResources; // the second shop list opens on it
    std::map<int, ShopCategory> info;
};

struct BufferGameObjectsRecord {
    std::weak_ptr<BaseObject> SelectedGameObject;
    // The action bar was hidden because a popup opened over it; the page brings it back.
    bool isNeedShowObjectUI = false;
};

// Kinds and words of the not-enough-resources popup; the word lists are indexed by kind.
struct BufferNoResourcesConst {
    enum ResType : int {
        resTypeTitan = resources::rtTitan + 1,
        resTypeEnergy = resources::rtEnergy + 1,
        resTypeAntimatter = resources::rtAntimatter + 1,
        resTypeCrystal = 4,
    };
    enum ActType : int {
        actTypeUpgradeBuilding = 1,
        actTypeHireUnits = 2,
        actTypeHireAdvisors = 3,
        actTypeFindOpponent = 4,
        actTypeCreateBuilding = 5,
        actTypeBuyProtection = 6,
        actTypeBuyBoost = 7,
        actTypeRemoveGarbage = 8,
        actTypeBuyResources = 9,
        actTypeBuildStarship = 10,
        actTypeUpgradeStarship = 11,
        // Debris removal and starships need "just the resource": no action word.
        actTypeSimpleNeed = 12,
    };
    std::map<int, std::string> resTypeStrings_II; // heading and description
    std::map<int, std::string> resTypeStrings_IU; // Buy button
    std::map<int, std::string> actTypeStrings;
};

struct BufferNoResourcesRecord {
    int resourcesType = BufferNoResourcesConst::resTypeTitan;
    long long resourcesCount = 1500;
    int actionType = BufferNoResourcesConst::actTypeUpgradeBuilding;
    bool hideWithoutShift = true;
    std::function<void()> buyCallback;
    BufferNoResourcesConst Const;
};

struct BufferYesNoDialogRecord {
    std::string textParam;
    std::function<void()> yesCallback;
    std::function<void()> noCallback;
};

struct BufferSetValuePopupRecord {
    enum SizeType : int { TYPE_SMALL = 0, TYPE_BIG = 1 };
    std::string title;
    std::string desc;
    std::string text;
    KeyboardType::Type keyboardType = KeyboardType::ktNumbers;
    int maxChar = 16;
    std::function<void(const std::string&)> callback;
    int widthType = TYPE_SMALL;
    int heightType = TYPE_SMALL;
    UIPText::ContentMode contentMode = UIPText::cmDockCenter;
};

struct BufferAdvisorsTypeRecord {
    enum Kind : int {
        Military = BaseAdvisor::atMilitary + 1,
        Finance = BaseAdvisor::atFinancial + 1,
        Tactical = BaseAdvisor::atTactical + 1,
        Building = BaseAdvisor::atBuilder + 1,
    };
    // The screens' kind of the host's.
    static constexpr int fromHost(BaseAdvisor::Kind kind) { return kind + 1; }
    int curType = 0;
};

struct TroopsStatsRow {
    std::string tag;  // the row's element; its value text is the child "Value"
    std::string text; // caption
};

struct BufferTroopsStatsDescRecord {
    std::map<int, std::string> Target;  // host priority target + 1
    std::map<int, std::string> DmgType; // host damage type + 1
    std::map<int, std::string> DmgArea; // 1 ground, 2 air; both are joined by "/"
};

struct BufferCorpInfoRecord {
    std::string profileId; // "" is the own corporation
    std::string savedCorpName;
    // run-time fields of the war screens
    bool isHaveCorp = false;
    bool isMaster = false;
    std::string name;
    std::string motto;
};

struct BufferCorporationWarRecord {
    bool isWin = false;
};

struct BufferIsOpenWithoutShiftRecord {
    bool PopupJoinCorporation = true;
};

struct BufferIsHideWithoutShiftRecord {
    bool PopupShieldLostDialog = false;
};

// What the settings popup hands the full-download question: the size of all missing content, in bytes.
struct PopupSettingsRecord {
    double mFullDownloadSize = 0;
};

struct State {
    State();

    ObjectTypeTable BufferObjectType;
    BufferShopTypeRecord BufferShopType;
    BufferGameObjectsRecord BufferGameObjects;
    BufferNoResourcesRecord BufferNoResources;
    BufferYesNoDialogRecord BufferYesNoDialog;
    BufferSetValuePopupRecord BufferSetValuePopup;
    BufferAdvisorsTypeRecord BufferAdvisorsType;
    std::vector<TroopsStatsRow> BufferTroopsStatsName;
    BufferTroopsStatsDescRecord BufferTroopsStatsDesc;
    BufferCorpInfoRecord BufferCorpInfo;
    BufferCorporationWarRecord BufferCorporationWar;
    bool BufferIsUpgradeInfo = false; // the information popup opens as an upgrade popup
    BufferIsOpenWithoutShiftRecord BufferIsOpenWithoutShift;
    BufferIsHideWithoutShiftRecord BufferIsHideWithoutShift;
    PopupSettingsRecord PopupSettings;

    bool wordsTaken = false;
};

// What every full page calls before it builds anything: the first call takes the words, later calls
// only answer the records.
State& load();
// After a language switch: takes every word again, in place.
void Buffer_ReloadStrings();

} // namespace UIBuffer

} // namespace starbase
