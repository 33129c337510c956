/*
 * Builds the flag decoration: the base picture comes from the shared object code, and a glow and a
 * cloth are laid over it, both centred on the cell's position plus mOff. The cloth is also wrapped
 * in a game sprite that carries a float affector, so wrapper and cloth have to be taken down
 * together. Creation, level teardown and destruction all go through removeSprites for that.
 */
#include "decoration/flagge.h"

#include "buildings/base_building_parts.h"
#include "host/Effects.h"
#include "host/MapGrid.h"
#include "host/ObjectRecord.h"
#include "host/RecordResearch.h"

namespace starbase {

using namespace base_building::parts;

namespace {
constexpr const char* kGlow = "flagge_glow.png";
constexpr const char* kCloth = "flagge_F.png";
} // namespace

BuildingConfig FlaggeCfg() {
    BuildingConfig c;
    c.size = 2;
    c.offset = {53, -43};
    c.spriteNameFormat = "flagge_base.png";
    c.sfxs = {{"destroy", "building_destroy"}, {"select", "click"}, {"start_upgrade", "building_start_upgrade"}};
    return c;
}

AtlasList Flagge::Atlases() { return {{"flagge_0", "zip/textures/decor"}}; }

ObjectClass flaggeRow() {
    ObjectClass row = ObjectManager::classRow<Flagge>(false, 2);
    row.getSrcConfigs = [] { return base_building::classConfig(Flagge::typeName, FlaggeCfg); };
    row.getAtlases = [](const std::string&) -> std::optional<AtlasList> { return Flagge::Atlases(); };
    return row;
}

Flagge::Flagge(host::ContainerPtr container) : decoration::base::Object(std::move(container), typeName, std::nullopt, Atlases()) {}

void Flagge::postConstruct() {
    decoration::base::Object::postConstruct();
    // the art is built once, at level index 1
    reloadVfx();
}

Vec2 Flagge::spritesCentre() { return hostServices().grid->cellToPos(getPosition()) + mOff; }

void Flagge::createSprites(int levelIndex) {
    decoration::base::Object::createSprites(levelIndex);
    // Clears an earlier glow, cloth and wrapper, so that a second call does not leave sprites
    // behind that no member refers to.
    removeSprites();
    const int z = getZ();
    const Vec2 centre = spritesCentre();
    sprites.lightning = createSprite(kGlow, z);
    sprites.flagge = createSprite(kCloth, z);
    for (const auto& s : {sprites.lightning, sprites.flagge})
        if (s) s->setPosFromCenter(centre);
    // Without a cloth there is nothing to float, and the glow stays on its own.
    if (!sprites.flagge) return;
    auto& fx = *hostServices().effects;
    floatGameSprite = fx.GameSprite_createFromExternallyManagedAnimSprite(sprites.flagge);
    if (floatGameSprite) floatGameSprite->addAffectorFromWrapper(fx.createFloatAffector(0, fx.floatInfinity(), 2, 0, 1));
}

void Flagge::setPosition(Vec2 cell) {
    decoration::base::Object::setPosition(cell);
    if (!sprites.lightning) return;
    // Worked out after the base class has taken the new cell, because spritesCentre reads
    // getPosition().
    const Vec2 centre = spritesCentre();
    sprites.lightning->setPosFromCenter(centre);
    if (sprites.flagge) sprites.flagge->setPosFromCenter(centre);
}

void Flagge::removeSprites() {
    // The wrapper goes before the cloth it was made around; the cloth stays externally managed, so
    // it is destroyed separately below. The reset lets a later pass skip this step.
    if (floatGameSprite) {
        hostServices().effects->GameSprite_remove(floatGameSprite);
        floatGameSprite.reset();
    }
    destroySprite(sprites.lightning);
    destroySprite(sprites.flagge);
}

void Flagge::destroySprites(int levelIndex) {
    decoration::base::Object::destroySprites(levelIndex);
    removeSprites();
}

void Flagge::destroy() {
    // An object that is no longer alive returns here, so its teardown is not run again.
    if (!isAlive()) return;
    removeSprites();
    destroySprite(mSprite);
    decoration::base::Object::destroy();
}

std::vector<std::string> Flagge::getHudButtonsInIdleState() {
    // The proxy case returns before the record is read.
    if (isProxy()) return {};
    if (_api->research().isUnitUpgrading()) return {"cancel"};
    return {"info"};
}

} // namespace starbase
