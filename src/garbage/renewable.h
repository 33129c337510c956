#pragma once
// Falling debris: eight kinds of wreckage and asteroid craters that the host adds to a base over time.
// The first time one is shown it falls from the sky with a smoke trail, lands with an explosion, a
// camera shake and a burst of smoke, and keeps burning. The host chooses its picture variant and ground
// decal and remembers whether its fall was shown.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/anims.h"
#include "garbage/base.h"

namespace starbase {

class Game;

namespace garbage::renewable {

// A picture variant of an animated kind: its animation and the atlases it needs.
struct AnimatedVariant {
    std::shared_ptr<anims::AnimationCfg> animCfg;
    AtlasList atlases;
};

struct Row : base::Row {
    std::vector<AnimatedVariant> animSprites; // animated kinds
    std::vector<std::string> sprites;         // still kinds, with one atlas list for all
    AtlasList atlases;
    bool animated() const { return !animSprites.empty(); }
    int variants() const { return static_cast<int>(animated() ? animSprites.size() : sprites.size()); }
};

// The tables every kind shares.
struct Tables {
    Tables();
    std::map<std::string, Row> Objects;
    AtlasList Atlases;
    struct {
        std::vector<std::string> sprites; // 1..8
        AtlasList atlases;
    } Decals;
    std::vector<std::shared_ptr<anims::AnimationCfg>> FallingObjects, Explosions, Fires;
};

// Built at first use, kept while the Game lives.
std::shared_ptr<Tables> getTables();
const Row* Objects(const std::string& typeName);
// The atlases a kind needs: the family's, its variants' and the decals'.
AtlasList getAtlases(const std::string& typeName);

class Object : public base::Object {
public:
    Object(host::ContainerPtr container, const std::string& typeName);
    void postConstruct() override;

    bool spriteIsAnimatedSprite() const;
    // Shows picture variant v and decal d (1-based); a number outside its list shows the first.
    void changeSprite(int v, int d);
    void updateSpritePosition() override;
    bool update(double dt) override;
    void startAnimation();
    void onShowExplosion() override;
    void onFinishShowExplosion() {}
    // The developer spawner's: set down at the cell, falling unless its fall was shown.
    void spawnAt(Vec2 cell);
    host::GameSpriteTemplatePtr getSmokeTemplate();
    void initWithPlistElem(const host::PlistElemPtr& entry) override;
    void saveToPlist(const host::PlistElemPtr& entry) override;
    bool getInside(Vec2 point) override;
    void destroy() override;

private:
    std::shared_ptr<Object> selfObject() { return std::static_pointer_cast<Object>(shared_from_this()); }
    // A step of the fall, after the delay, unless the object is gone by then.
    void later(double delay, void (Object::*step)());
    void createFire();
    void destroyFire();
    void releaseVariant();

    std::shared_ptr<Tables> tables;
    const Row* garbageCfg;
    struct {
        host::SpritePtr sprite; // the crater animation or the still picture
        host::AnimSpritePtr animated; // the same, for an animated kind
        host::AnimSpritePtr fire;
        host::SpritePtr decal;
    } sprites;
    anims::EffectList fades; // the impact's fade-ins of the picture and the decal
    std::optional<int> objectSpriteId;
    std::optional<int> decalId;
    std::optional<bool> animationPlayed;
};

// Every falling debris object of the scene, for the developer spawner.
struct World {
    std::vector<std::weak_ptr<Object>> objects;
};

// The developer spawner, which no control or flow calls: a random kind falls at a random free place,
// and restartAnimation first clears all but ten of them off the map.
std::shared_ptr<Object> spawn();
void restartAnimation();

ObjectClass classRow(const std::string& typeName);

} // namespace garbage::renewable

} // namespace starbase
