#pragma once
// The logic object of every object placed on a star base: buildings, towers, mines, storages, walls,
// debris and decorations. It mirrors its record's level, keeps its construction state, draws the art of
// its level with plate, scaffolding and idle effects, and is picked up, dragged and set down on the grid.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/AtlasList.h"
#include "core/ObjectManager.h"
#include "core/anims.h"
#include "core/base_object.h"
#include "host/Device.h"
#include "host/Rect.h"

namespace starbase {

namespace BuildStates {
enum State : int {
    bsInited = 0,    // constructed; read like bsIdle until the first transition
    bsBuilding = 1,  // entered by nothing; still counted as a work state
    bsIdle = 2,
    bsUpgrading = 3, // an upgrade or the first build runs, or waits in the builder queue
    bsDestroyed = 4,
    bsRepair = 5,    // entered by nothing
    bsRemoving = 6,  // debris being removed, a decoration being sold
    bsRemoved = 7,
};
// The states that show scaffolding and hold a drone request.
bool isWorkState(int state);
} // namespace BuildStates

// Lists of a configuration by level index, max(1, level).
template <class T>
using LevelList = std::map<int, T>;

// An idle animation of a finished building: where it plays and how it blinks.
struct IdleEffect {
    std::shared_ptr<anims::AnimationCfg> animCfg; // an entry of IddleAnimations
    Vec2 offset;                                  // pixels from the anchor cell's position
    Vec2 rand_offset;                             // spread of a random jitter, used when longer than 0.01
    bool loop = false;                            // true: blinks; false: plays on
    double startTime = 0;                         // first blink
    double dellay = 0;                            // period of the blinks
    double randDellay = 0;                        // random extra per period, up to this
    double alphaTime = 0;                         // visible time of each blink
    bool tesla = false;                           // random scale and rotation per blink
    std::optional<double> scale;
};
// Entries may be absent (an effect the device is too slow for); a list ends at its first absent one.
using IdleEffectList = std::vector<std::optional<IdleEffect>>;

// One step of the fill display of a mine or storage: a picture over the building sprite.
struct FillStep {
    Vec2 offset;         // pixels from the centre of the building sprite
    int layerOffset = 1; // layers above the building
    int name = 0;        // index into containersNames, from 0
};

// The configuration table of a building class, shared by its objects and asked of the class itself.
struct BuildingConfig {
    int size = 1;       // side of the square footprint in cells
    Vec2 offset;        // main sprite centre from the anchor cell's position, pixels
    std::optional<LevelList<AtlasList>> atlases;
    std::optional<std::string> spriteNameFormat; // one integer placeholder for the level index, or none
    SoundTable sfxs;    // destroy, select, start_upgrade (towers add more)
    std::optional<LevelList<IdleEffectList>> vfxs;
    std::optional<LevelList<double>> plateScales;
    // mines and storages: the pictures of the fill steps, and each level's steps in display order
    std::vector<std::string> containersNames;
    std::optional<LevelList<std::vector<FillStep>>> containers;
};

namespace base_building {

// The entry at a level index; none for a missing level or list.
template <class T>
const T* atLevel(const std::optional<LevelList<T>>& list, int levelIndex) {
    if (!list) return nullptr;
    auto it = list->find(levelIndex);
    return it == list->end() ? nullptr : &it->second;
}

using AnimSet = std::map<int, std::shared_ptr<anims::AnimationCfg>>; // entries by number, 1..n

struct IddleAnimationsTable {
    AnimSet smoke, fountain, fire, flagge, antimatter, tesla, heavy_factory, titan_mine, energy_gen;
    // An idle effect record; none when the device's performance level is below the minimum given.
    static std::optional<IdleEffect> create(const std::shared_ptr<anims::AnimationCfg>& animCfg, Vec2 offset,
                                            Vec2 rand_offset, bool loop, double startTime, double dellay,
                                            double randDellay, double alphaTime, bool tesla,
                                            std::optional<double> scale = std::nullopt,
                                            std::optional<PerfLevel::Level> minPerfLevel = std::nullopt);
};
struct ExplosionsTable {
    AnimSet Big, Average, Small;
};
struct BuildingDamageTable {
    AnimSet Fire;
};
struct DecalsTable {
    std::vector<std::string> sprites; // ruin decals
};
struct ObjectEffectsTable {
    struct {
        std::vector<std::string> sprites; // materials of the building smoke trail template
    } SmokeTrail;
};

// The effect tables of the module.
struct Tables {
    Tables();
    IddleAnimationsTable IddleAnimations;
    ExplosionsTable Explosions;
    BuildingDamageTable BuildingDamage;
    DecalsTable Decals;
    ObjectEffectsTable ObjectEffects;
    // The sets every building holds one frame reference on for its whole life.
    std::array<AnimSet*, 4> heldByEveryBuilding();
    // The living buildings hold those references together: the first takes them, the last lets them
    // go, so the host sees the same groups made and freed without a walk over the sets per building.
    void holdSets();
    void releaseSets();

private:
    int setHolders_ = 0;
};

struct State {
    std::shared_ptr<Tables> tables;
    std::map<std::string, std::shared_ptr<const BuildingConfig>> configs; // by type name
};

// The effect tables, built at first use.
std::shared_ptr<Tables> getTables();
// The configuration of a class, built by the builder at first use and kept while the Game lives.
std::shared_ptr<const BuildingConfig> classConfig(const std::string& typeName,
                                                  const std::function<BuildingConfig()>& build);
// Forgets the tables and configurations: the next use builds them against the device levels of then.
// Objects alive keep what they hold.
void rebuildConfigs();

// A burst of smoke particles from the template around a point: each waits up to 0.5 s, fades in, grows
// and drifts out and up for 1 to 3 s; it stops early when the template has no particle left.
void emitSmokeBurst(const host::GameSpriteTemplatePtr& smoke, Vec2 centre, int layer, int particles);
// The particle template of the dark smoke pictures under that name, made at first use.
host::GameSpriteTemplatePtr smokeTemplate(const std::string& name, int layer);
// An animation configuration as the effect tables hold them.
std::shared_ptr<anims::AnimationCfg> animation(const std::string& mask, int frames, double fps, Vec2 offset = {},
                                               bool additive = false, int startFrame = 0, double scale = 1);

// Centres the camera on the headquarters and plays its explosion; offered to the host.
void showExplosion();

// A random free place for a footprint of that size, or for the class of a type; none found, none.
std::optional<Vec2> findRandomEmptySpaceOnMap(int size);
std::optional<Vec2> findRandomEmptySpaceOnMapForBuilding(const std::string& typeName);

// Adds the class-level configuration, size, atlas lists and sounds of a building class to its row.
ObjectClass configuredRow(ObjectClass row, const std::string& typeName, std::function<BuildingConfig()> build);
template <class T>
ObjectClass classRow(const std::string& typeName, std::function<BuildingConfig()> build) {
    return configuredRow(ObjectManager::classRow<T>(true), typeName, std::move(build));
}

} // namespace base_building

class BaseBuilding : public BaseObject {
public:
    explicit BaseBuilding(host::ContainerPtr container);
    void postConstruct() override;

    // --- configuration and level index --------------------------------------------------------------
    // The class's configuration table; the base logs a warning with the type and gives none.
    virtual std::shared_ptr<const BuildingConfig> getSrcConfigs();
    int getSrcSize();
    int getLevelResourceIndex();
    int getPreviousLevelResourceIndex();
    // Class-level atlas lists of a level index (an empty list, reported, for a missing level).
    static AtlasList getAtlases(const std::shared_ptr<const BuildingConfig>& config, int levelIndex);
    static AtlasList getNormalModeAtlases(const std::shared_ptr<const BuildingConfig>& config, int levelIndex);
    static AtlasList getBattleModeAtlases(const std::shared_ptr<const BuildingConfig>& config, int levelIndex);

    // --- move grid and move mode ---------------------------------------------------------------------
    void destroyMoveBuildingUI();
    int getSizeBigCells();
    void updateMoveBuildingUIArrow(const std::string& side, Vec2 cell, bool isFree, Vec2 centre, bool animate);
    void updateMoveBuildingUI(bool animate);
    virtual Rect getRectForMoveBuildingUI();
    void createMoveBuildingUI();
    std::optional<Vec2> getOriginalPosBeforeMove() const override { return originalPosBeforeMove; }
    virtual void startMove();
    virtual void endMove();
    bool isMoving() const override { return mMoving; }
    virtual void updatePosition(double) {}

    // --- record, health, answers -----------------------------------------------------------------------
    void setupWithAPI() override;
    double getHealth() override;
    double getMaxHealth() override { return maxHealth; }
    double getRadius();
    // Live damage is ignored during a replay, which plays its damage as shares of the maximum health.
    void receiveDamage(double amount) override;
    void replay_receiveDamage(double percent) override;
    virtual void receiveDamageImpl(double amount);
    bool isBuilding() override { return true; }
    virtual std::vector<std::string> getHudButtonsInIdleState();
    virtual void fadeOffBuilding() {}
    virtual std::vector<std::string> getHudButtons();
    void init() override {}
    void initWithPlistElem(const host::PlistElemPtr& elem) override;
    // The scene entry: type, cell and level, which initWithPlistElem and the host read back.
    void saveToPlist(const host::PlistElemPtr& entry) override;
    // A placement preview is no part of the base.
    bool canSave() override { return !isProxy(); }
    // Frees the footprint the last establishHere filled, once; a building that holds none frees nothing.
    virtual void releaseCells();
    virtual void unloadAtlases(int levelIndex);
    virtual void unloadAllAtlases(int levelIndex);
    void destroy() override;
    bool update(double) override { return true; }

    // --- sprites and placement -----------------------------------------------------------------------
    virtual void updateSpritePosition();
    void updatePlatePosition();
    void destroyPlate();
    void setPosition(Vec2 cell) override;
    bool canEstablishHere() override;
    virtual void onEstablished() {}
    void establishHere() override;
    virtual void setVisible(bool flag);
    bool isInsideSprite(const host::SpritePtr& sprite, Vec2 point);
    bool getInside(Vec2 point) override;
    virtual double getRange() { return 0; }
    virtual void updateRangeSprite();
    virtual bool showRange();
    virtual void hideRange();
    void setSelected(bool flag = false) override;
    bool isSelected() const { return mSelected; }

    // --- states and work -----------------------------------------------------------------------------
    virtual void onDemolished() {}
    virtual void demolish();
    void setState(int state);
    int getState() const { return mState; }
    bool isStateDestroyed() const { return mState == BuildStates::bsDestroyed; }
    bool isKaput() override { return isStateDestroyed(); }
    // Seconds of the running work: the record's upgrade while it runs, else 0 (and 0 for a proxy).
    virtual double getWorkTimeLeft();
    virtual double getWorkTimeTotal();
    std::pair<double, double> getWorkTimeLeftAndTotal();
    void unSetState(int oldState);
    void requestDronToWork();
    void cancelRequestDronToWork();
    void setupScaffolding();
    void removeScaffolding();
    bool canDrag() override;
    void removeVfx();
    void reloadVfx();
    void setLevel(int level) override;
    int getLevel() const { return mLevel; }
    void moveScaffolding(Vec2 delta);
    Vec2 getEnterPoint() { return getPosition(); }
    virtual void onStateChanged(int) {}
    virtual void onLevelChanged(int) {}

    // --- level art -----------------------------------------------------------------------------------
    void destroyCommonBuildingSprites();
    virtual void destroySprites(int levelIndex);
    virtual void destroyAllSprites();
    virtual void loadAtlases(int levelIndex);
    virtual void createSprites(int levelIndex);
    virtual void createPlateIfEmpty();
    virtual void setVisualWithUpgradeLevel();

    // --- removal, battle, markers ----------------------------------------------------------------------
    virtual void gameAPIRemoveBuilding();
    void removeSelf() override;
    int getBuildingGroup() override;
    // The end of a battle stops the building.
    virtual void pause() {}
    void showTargetFx();
    virtual bool isStorage() { return false; }
    virtual bool isMine() { return false; }

    // --- upgrade, queue and cancel -------------------------------------------------------------------
    bool canUpgrade();
    // Debris start their removal and decorations their sale (true when started); a building does nothing.
    virtual bool doRemove() { return false; }
    virtual bool doUpgrade();
    // A preview becomes the real building at its cell.
    virtual void doBuy();
    virtual bool doCancel();
    void onUpgradeStartedFromQueue();
    void onUpgradeComplete();
    void onUpgradeCancel();
    // Walls select the row they stand in; other buildings have none.
    virtual void selectRow() {}
    // Plays the completion effect and runs the function 0.2 s later, unless the building is gone by then.
    void showBuiltEffect(std::function<void()> done);

    // --- damage and destruction ----------------------------------------------------------------------
    // The offsets of the fires by fire number (1 and 2) from the footprint centre.
    static std::array<Vec2, 2> getDamageFxOffsets() { return {Vec2(0, 0), Vec2(0, 0)}; }
    void createDamageFX();
    void removeDamageFx();
    // Camera shake by the distance from the screen centre, then the explosion.
    virtual void onShowExplosion();
    void startExplosionAnimation();
    void createExplosion(const base_building::AnimSet& list, int layer, double delay, Vec2 offset);
    host::GameSpriteTemplatePtr getExplosionSmokeTemplate();

protected:
    std::shared_ptr<BaseBuilding> self() { return std::static_pointer_cast<BaseBuilding>(shared_from_this()); }
    // The type and the cell of a scene entry, which every map object of the base writes.
    void savePlace(const host::PlistElemPtr& entry, const std::string& type);
    // The configuration's sound for a role, when it names one.
    std::optional<std::string> sfx(const std::string& role) const;

    int mState = BuildStates::bsInited;
    std::shared_ptr<const BuildingConfig> config;
    int mLevel = -1;
    int previousLevel = -1;
    std::optional<int> lastLoadedVisualUpgradeLevel;
    Vec2 mOff;
    double health = 250;
    double maxHealth = 250;
    bool mSelected = false;
    std::vector<host::SpritePtr> mScaffolding;
    bool mMoving = true;
    struct MoveUI {
        std::map<int, host::SpritePtr> rects;
        std::map<std::string, host::SpritePtr> arrows;
    } moveUI;
    std::set<host::GameSpritePtr> moveUIGameSprites;
    void keepMoveUIEffect(const host::GameSpritePtr& gs);
    std::vector<host::SpritePtr> vfxs;
    std::vector<host::GameSpritePtr> vfxGameSprites;
    int loadedVfxId = -1;
    // The idle effects were made where the building stands since it was last set down: the set-down
    // that ends its placement keeps them.
    bool vfxMadeForPlacement = false;
    std::vector<host::GameSpritePtr> damageFxGameSprites;
    host::SpritePtr plate;
    std::optional<int> group;
    std::optional<Vec2> originalPosBeforeMove;
    struct Footprint {
        Vec2 anchor;
        int size = 0;
        bool operator==(const Footprint&) const = default;
    };
    std::optional<Footprint> filledFootprint; // the cells establishHere filled and nothing has freed yet
    host::SpritePtr rangeSprite;
    host::GameSpritePtr rangeEffect; // its growing in
    bool targetFxShowed = false;
    std::vector<host::SpritePtr> explosionDecals;
    std::vector<host::GameSpritePtr> explosionDecalEffects; // their fading in
    host::SpritePtr builtGlow; // the completion glow while it plays, and its effect
    host::GameSpritePtr builtGlowEffect;

private:
    void startIdleEffect(const IdleEffect& record);
    void playBuiltGlow(bool fadingIn);
    void removeBuiltGlow();
    double rangeScale();
    // The effect tables whose frames this building holds from construction to destroy.
    std::shared_ptr<base_building::Tables> mTables;
    bool mHoldsSets = false; // its share of the held sets is taken
};

using BaseBuildingPtr = std::shared_ptr<BaseBuilding>;

} // namespace starbase
