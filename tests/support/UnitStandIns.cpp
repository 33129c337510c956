/*
 * Builds the shared tables of the trooper type: atlases for each level, body and shadow animations
 * by direction, a bullet effect, a sound and the fighting values. The make function assembles them
 * through two small helpers, one for masks that depend on the level and one for shadows that
 * don't.
 */
#include "support/UnitStandIns.h"

#include "core/anims.h"

using namespace starbase;

namespace stand_in {

std::shared_ptr<ArmyType> TrooperTables::make() {
    auto t = std::make_shared<ArmyType>();
    for (int level = 1; level <= 3; ++level) t->Atlases.levels[level] = {{util::format("trooper_%d", {level}), kFolder}};
    t->Atlases.always_load = AtlasList{{"trooper_fx", kFolder}};
    auto& a = t->Animations;
    a.Walk = body("trooper_%d_move_", 0, 30, 30);
    a.WalkToStop = body("trooper_%d_attack_", 0, 36, 30);
    // Shares its images with WalkToStop, which takes frames 0 to 35, so the attack begins at 36.
    a.Attack = body("trooper_%d_attack_", 36, 12, 30);
    a.WalkShadow = shadow("trooper_shadow_move_");
    a.WalkToStopShadow = shadow("trooper_shadow_attack_");
    a.AttackShadow = shadow("trooper_shadow_attack_");
    auto bullet = std::make_shared<anims::AnimationCfg>();
    bullet->frameStorageMask = "trooper_bullet_000%02d.png";
    a.list.push_back(bullet);
    t->SFXs = {{"deploy", kDeploy}};
    t->Params.attackRange = 5;
    t->Params.speed = 10;
    return t;
}

std::shared_ptr<UnitAnimCfg> TrooperTables::body(const std::string& prefix, int first, int frames, double fps) {
    auto cfg = std::make_shared<UnitAnimCfg>();
    cfg->startFrame = first;
    cfg->numFrames = frames;
    cfg->fps = fps;
    cfg->offset = {4, -16};
    // The prefix still has a %d open for the level, so the frame number is escaped: formatting
    // with level 2 gives trooper_2_ and turns %%02d into %02d.
    cfg->frameStorageMasks = base_army::directionMasks(prefix, "_000%%02d.png");
    return cfg;
}

std::shared_ptr<UnitAnimCfgDummy> TrooperTables::shadow(const std::string& prefix) {
    auto cfg = std::make_shared<UnitAnimCfgDummy>();
    cfg->numFrames = 30;
    cfg->fps = 30;
    cfg->frameStorageMasks = base_army::directionMasks(prefix, "_000%02d.png");
    return cfg;
}

} // namespace stand_in
