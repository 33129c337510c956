#pragma once
// The common base of the defence towers. The host's fighting logic of each kind does the fighting: the
// tower makes it on its container, configures it once, hands it the figures of every level from the
// host's tower table, and draws the shots and hits it is called back for. The tower shows single-frame
// peace art outside battle and its animated battle art once an attack's loading has finished.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "buildings/base_building.h"
#include "core/AtlasList.h"
#include "core/ObjectManager.h"
#include "core/Game.h"
#include "core/anims.h"
#include "core/atlas_manager.h"
#include "host/TowerLogic.h"

namespace starbase {

// The configuration table of a tower kind.
struct DefenseConfig {
    BuildingConfig building; // what the building model reads: the footprint and the sounds
    Vec2 offset;             // of the tower sprite, pixels; handed to the logic
    std::optional<Vec2> effectsOffset; // from the centre to where shots leave and effects sit
    double animationFps = 30;
    int numAnimFrames = 1;
    double shadowAlpha = 0.6;
    std::string battleSpriteNameFormat, battleShadowSpriteNameFormat;
    std::string nonBattleSpriteNameFormat, nonBattleShadowSpriteNameFormat;
    AtlasList atlases;                          // the effect pictures, held for the tower's whole life
    LevelList<AtlasList> levelAtlases;          // battle art by level
    LevelList<AtlasList> levelAtlasesNonBattle; // peace art by level
};
using DefenseConfigPtr = std::shared_ptr<const DefenseConfig>;

class BaseDefenseBuilding;

namespace base_defense_building {

// The art of one kind: atlas names are the prefix and the level, in the first folder up to the last
// level that lies there and in the second above it.
struct ArtRange {
    std::string prefix;
    std::string folder;
    int lastInFolder;     // levels 1 to this lie in the folder
    std::string zipFolder; // the levels above, served from content packages
};
LevelList<AtlasList> levelLists(const ArtRange& art, int levels);

// How a kind's tower and shadow are drawn: the sprite offset, the frames, the shadow's alpha and the name
// formats of the battle and the peace art.
struct TowerArt {
    Vec2 offset;
    double fps;
    int frames;
    double shadowAlpha;
    std::string battle, battleShadow, peace, peaceShadow;
};
// A kind's table with what every tower has: a 4 x 4 footprint and the sounds of the building model.
DefenseConfig towerConfig(const std::string& attackSound, const std::string& selectSound, const TowerArt& art);

// The configuration of a class, built by the builder at first use and kept while the Game lives.
DefenseConfigPtr classConfig(const std::string& typeName, const std::function<DefenseConfig()>& build);

// A new list with copies of a level's atlases, then of the common ones.
AtlasList packAtlases(const AtlasList& level, const AtlasList& common);
// Class-level lists for the resource loader: the level's list then the common atlases; an empty list,
// reported, for a level the kind has no art for.
AtlasList getNormalModeAtlases(const DefenseConfigPtr& config, int level);
AtlasList getBattleModeAtlases(const DefenseConfigPtr& config, int level);

// The factory's row of a tower class T built with its container alone.
ObjectClass configuredRow(ObjectClass row, const std::string& typeName, std::function<DefenseConfig()> build);
template <class T>
ObjectClass classRow(const std::string& typeName, std::function<DefenseConfig()> build) {
    return configuredRow(ObjectManager::classRow<T>(true), typeName, std::move(build));
}

// A one-shot effect of an animation on a layer, run by a game sprite that owns it; nothing (and no
// sprite left behind) when the host gives no game sprite.
struct Effect {
    host::GameSpritePtr gs;
    host::AnimSpritePtr sprite;
    explicit operator bool() const { return gs != nullptr; }
};
Effect oneShot(anims::AnimationCfg& cfg, int layer, int storage = 1);
// The same for a plain picture; additive when asked.
struct PictureEffect {
    host::GameSpritePtr gs;
    host::SpritePtr sprite;
    explicit operator bool() const { return gs != nullptr; }
};
PictureEffect oneShotPicture(const std::string& picture, int layer, bool additive);
// A random whole number from 1 to n.
int randomIndex(int n);

// An effect animation of a kind's tables: one mask or several (storages 1..n).
std::shared_ptr<anims::AnimationCfg> animation(std::vector<std::string> masks, int frames, double fps,
                                               bool additive = false, int startFrame = 0, Vec2 offset = {},
                                               double scale = 1);

// The effect tables of a kind T, built at first use and kept while the Game lives; each tower holds them
// from construction to destroy.
template <class T>
struct TablesOf {
    std::shared_ptr<T> tables;
};
template <class T>
std::shared_ptr<T> tablesOf() {
    auto& s = game().state<TablesOf<T>>();
    if (!s.tables) s.tables = std::make_shared<T>();
    return s.tables;
}

// The effect tables a tower of kind T holds: the frame storages of their animations (T::held()) and
// their atlases (T::heldAtlases()), taken at construction and released at destroy.
template <class T>
class HeldEffects {
public:
    void load() {
        tables_ = tablesOf<T>();
        anims::massAddAllDepends(tables_->held());
        atlas_manager::addDepends(tables_->heldAtlases());
    }
    void unload() {
        if (!tables_) return;
        // what still plays of the tower's shots ends before the art it shows may go
        live_.endAll();
        anims::massRemoveAllDepends(tables_->held());
        atlas_manager::removeDepends(tables_->heldAtlases());
        tables_.reset();
    }
    // None once released: a callback that comes after the tower's destroy draws nothing.
    T* operator->() const { return tables_.get(); }
    T& operator*() const { return *tables_; }
    explicit operator bool() const { return tables_ != nullptr; }

    // The tower's effects, which end when it releases the tables.
    anims::EffectList& live() { return live_; }
    Effect oneShot(anims::AnimationCfg& cfg, int layer, int storage = 1) {
        Effect made = base_defense_building::oneShot(cfg, layer, storage);
        live_.track(made.gs);
        return made;
    }
    PictureEffect oneShotPicture(const std::string& picture, int layer, bool additive) {
        PictureEffect made = base_defense_building::oneShotPicture(picture, layer, additive);
        live_.track(made.gs);
        return made;
    }

private:
    std::shared_ptr<T> tables_;
    anims::EffectList live_;
};

struct State {
    std::map<std::string, DefenseConfigPtr> configs; // by type name
};

} // namespace base_defense_building

class BaseDefenseBuilding : public BaseBuilding {
public:
    // The factory passes the container alone; another table may be given in its place.
    explicit BaseDefenseBuilding(host::ContainerPtr container, DefenseConfigPtr table = nullptr);
    void postConstruct() override;

    // --- the kind ------------------------------------------------------------------------------------
    virtual DefenseConfigPtr getTowerConfigs() = 0;
    virtual int getBuildingType() = 0; // a Building::Type, also without a record
    std::shared_ptr<const BuildingConfig> getSrcConfigs() final;

    // --- record and level --------------------------------------------------------------------------
    void setupWithAPI() override;
    void onLevelChanged(int level) override;
    double getRange() override;
    Vec2 getEffectsOffset() override;

    // --- peace art and battle art ------------------------------------------------------------------
    void setInBattleStatus(bool flag) override;
    void switchToBattleAtlases() override;
    std::string getSpriteNameFormat() const;
    std::string getShadowSpriteNameFormat() const;
    void onSwitchToBattleSetSpriteName();
    void loadAtlases(int levelIndex) override;
    void unloadAtlases(int levelIndex) override;
    void unloadAllAtlases(int levelIndex) override;
    void loadBattleAtlases(int levelIndex);
    void loadPeaceAtlases(int levelIndex);
    void unloadBattleAtlases(int levelIndex);
    void unloadPeaceAtlases(int levelIndex);
    void createSprites(int levelIndex) override;
    void destroySprites(int levelIndex) override;
    void updateSpritePosition() override;

    // --- visibility, demolition, input, battle end ----------------------------------------------------
    void setVisible(bool flag) override;
    virtual void setTowerVisible(bool flag);
    void onDemolished() override;
    bool getInside(Vec2 point) override;
    void pause() override;
    void destroy() override;

protected:
    // The kind's frame storages and further atlases, held from construction to destroy.
    virtual void loadEffects() {}
    virtual void unloadEffects() {}
    // The container's logic of the kind, and the kind's own settings after the art.
    virtual host::TowerLogicPtr createUpdateLogic() = 0;
    virtual bool attackSoundFlag() { return false; }
    virtual void configureLogic() = 0;

    std::shared_ptr<BaseDefenseBuilding> selfTower() {
        return std::static_pointer_cast<BaseDefenseBuilding>(shared_from_this());
    }
    // The tower's centre on the map, and the map's depth layer there.
    Vec2 centrePx();

    DefenseConfigPtr towerConfig;
    bool inBattle = false;
    host::TowerLogicPtr updateLogic;
    double attackRange = 0; // cells
    double deadZone = 0;    // cells

private:
    const AtlasList* levelList(bool battle, int levelIndex) const;
    void loadLevelList(bool battle, int levelIndex);
    void unloadLevelList(bool battle, int levelIndex);
    DefenseConfigPtr given_;
    bool commonAtlasesHeld_ = false;
    // The art whose level list is held, while one is.
    std::optional<bool> heldArtIsBattle_;
};

namespace base_defense_building {

// A tower kind whose towers hold the effect tables T from construction to destroy.
template <class T>
class TowerWith : public BaseDefenseBuilding {
public:
    using BaseDefenseBuilding::BaseDefenseBuilding;

protected:
    void loadEffects() override { effects_.load(); }
    void unloadEffects() override { effects_.unload(); }
    HeldEffects<T> effects_;
};

} // namespace base_defense_building

} // namespace starbase
