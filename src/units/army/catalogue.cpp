/*
 * Turns one row of data per troop type into the tables that type's troops draw, sound and shoot
 * from. rows() holds the data, build() expands a row into an ArmyType, and state() does so for all
 * rows at the first query and keeps the results in the game's state. Both public functions go
 * through state(), so callers need no set-up call, and those asking for the same type share one
 * set of tables. The memory setting is read once, during that build.
 */
#include "units/army/catalogue.h"

#include <functional>
#include <optional>

#include "core/Game.h"
#include "core/settings.h"
#include "core/util.h"

namespace starbase {

namespace army {

namespace {

// Frames first to last, at fps.
struct Span {
    // Both ends count: {0, 30} is 31 frames, and {0, 0} is the single frame 0.
    int first = 0;
    int last = 0;
    // Applies where a row gives two numbers; a third number replaces it, as in {0, 29, 40}.
    double fps = 30;
};

// In list order, the direction digits of a type's eight pictures; the robomine shows four pictures in
// pairs of facings.
const std::vector<int> kDirections = {3, 2, 1, 8, 7, 6, 5, 4};
// Read by position like kDirections. The two zeros give the second and third facings the same
// picture, and the 1 at each end pairs the last facing with the first.
const std::vector<int> kRobomineFacings = {1, 0, 0, 3, 3, 2, 2, 1};

// Shared by all types but the robomine, for the body and the type's own shadows alike, and by the
// helicopter's crash.
constexpr Vec2 kBodyOffset{4, -16};

// One type's tables as the type module gives them. Masks carry '#' where the direction digit goes.
struct TypeRow {
    // Rows are filled by position, so the fields' order here is the order of the values in rows().
    // A field put in the middle shifts all values after it. The name is also the key typeTables
    // looks up.
    const char* name;
    // atlases: level L holds prefix_L_0 .. prefix_L_(n-1) with n the level's page count, or the bare
    // prefix_L when no pages are given
    const char* atlasPrefix;
    const char* levelFolder;
    const char* firstLevelFolder; // none: the level folder
    // Either empty or at least one entry per level: levelAtlases reads entry level - 1 without
    // checking the size.
    std::vector<int> pages;
    int levels;
    AtlasList alwaysLoad;
    // Loaded just when the type's own shadows are used; on low memory build() leaves it out.
    AtlasEntry shadowAtlas;
    // the body
    Span walk, walkToStop, attack;
    // Masks of animations with levels write the frame number as %%02d, those without as %02d. In
    // printf-style formatting %% yields a single %, so the longer form survives a first pass that
    // fills in the level. Changing shadowsHaveLevels therefore means changing the shadow masks
    // too.
    const char* walkMask;
    const char* walkToStopMask;
    const char* attackMask;
    Vec2 offset;
    // Points at one of the constant lists above, which outlive the rows. build() dereferences it
    // unchecked, so a row must set it.
    const std::vector<int>* facings;
    // the shadows: the body's frames and offset but where given
    bool shadowsHaveLevels;
    double shadowScale;
    const char* walkShadowMask;
    const char* walkToStopShadowMask;
    const char* attackShadowMask;
    // Set where the shadow's frames differ from the body's: the robomine walks through frames 0 to
    // 3 over a shadow that stays on frame 0. WalkToStop has no such field and its shadow takes the
    // body's span.
    std::optional<Span> walkShadowFrames;
    std::optional<Span> attackShadowFrames;
    // Read on low memory alone, where it sizes the round picture in place of shadowScale.
    double roundShadowScale;
    SoundTable SFXs;
    ArmyParams Params;
    ArmyTraits traits;
    // the shot tables and what the type adds to the list part of its animations
    std::function<void(ArmyType&, bool lowMemory)> shots;
};

// A mask without '#' names the same pictures at every facing.
std::vector<std::string> facingMasks(const std::string& mask, const std::vector<int>& digits) {
    // Replaces the first '#' and no other: with digit 3, "buggy_%d_move_#_000%%02d.png" becomes
    // "buggy_%d_move_3_000%%02d.png". The result has one mask per digit in the order of the list,
    // even when the mask has no '#', so a facing's index stays valid for both kinds.
    const auto at = mask.find('#');
    std::vector<std::string> masks;
    for (int digit : digits)
        masks.push_back(at == std::string::npos ? mask
                                                : mask.substr(0, at) + std::to_string(digit) + mask.substr(at + 1));
    return masks;
}

// Cfg is the class to create; the fields set here are the ones all the animation classes used in
// the catalogue have in common.
template <class Cfg>
std::shared_ptr<Cfg> animation(Span frames, Vec2 offset, double scale) {
    auto cfg = std::make_shared<Cfg>();
    cfg->startFrame = frames.first;
    // The last frame is included, so {36, 47} gives 47 - 36 + 1 = 12 frames starting at 36.
    cfg->numFrames = frames.last - frames.first + 1;
    cfg->fps = frames.fps;
    cfg->offset = offset;
    cfg->scale = scale;
    return cfg;
}

// A body or shadow animation of eight facings: with levels, or the same pictures at every level.
std::shared_ptr<LevelAnimCfg> facingAnimation(bool levels, Span frames, Vec2 offset, double scale,
                                              const std::string& mask, const std::vector<int>& facings) {
    // Held by the common base so that both branches can fill it. The class created is the one
    // difference between them; frames, offset, scale and masks are set alike.
    std::shared_ptr<LevelAnimCfg> cfg;
    if (levels) cfg = animation<UnitAnimCfg>(frames, offset, scale);
    else cfg = animation<UnitAnimCfgDummy>(frames, offset, scale);
    cfg->frameStorageMasks = facingMasks(mask, facings);
    return cfg;
}

// A plain animation of one mask: shots and hits, loaded with each troop.
std::shared_ptr<anims::AnimationCfg> effect(const char* mask, Span frames, Vec2 offset = {}, double scale = 1,
                                            bool additive = false) {
    auto cfg = animation<anims::AnimationCfg>(frames, offset, scale);
    // One mask here, against the list of one mask per facing that facingAnimation sets.
    cfg->frameStorageMask = mask;
    if (additive) cfg->additive = true;
    return cfg;
}

// Counts from 1, not 0: a count of 2 with "spacemarine_bullet_%d.png" gives the pictures 1 and 2.
// A count of zero gives an empty list.
std::vector<std::string> numbered(const char* format, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(util::format(format, {i}));
    return names;
}

// For the buggy, whose third page count is 3, level 3 gives buggy_3_0, buggy_3_1 and buggy_3_2.
// The battlecruiser has no page counts, so its level 3 is the one atlas battlecruiser_3.
AtlasList levelAtlases(const TypeRow& row, int level) {
    // Levels count from 1. The space marine's level 1 comes from textures/units/space_marine and
    // its levels 2 to 6 from the folder with the zip prefix; with a null first folder, level 1
    // uses the same folder as the rest.
    const std::string folder = level == 1 && row.firstLevelFolder ? row.firstLevelFolder : row.levelFolder;
    const std::string stem = util::format("%s_%d", {row.atlasPrefix, level});
    if (row.pages.empty()) return {{stem, folder}};
    AtlasList list;
    for (int page = 0; page < row.pages[static_cast<std::size_t>(level - 1)]; ++page)
        list.push_back({util::format("%s_%d", {stem, page}), folder});
    return list;
}

// Makes a fresh ArmyType and copies what it needs out of the row, so the row may be dropped
// afterwards. The row's shots function runs after the body, shadows and atlases are set and adds
// to that same object.
ArmyTypePtr build(const TypeRow& row, bool lowMemory) {
    auto t = std::make_shared<ArmyType>();
    const auto& facings = *row.facings;

    // 1. the body and its shadows
    auto& a = t->Animations;
    // The three body animations have levels and scale 1 for all types; a row can vary just their
    // frames, masks, offset and facings.
    a.Walk = facingAnimation(true, row.walk, row.offset, 1, row.walkMask, facings);
    a.WalkToStop = facingAnimation(true, row.walkToStop, row.offset, 1, row.walkToStopMask, facings);
    a.Attack = facingAnimation(true, row.attack, row.offset, 1, row.attackMask, facings);
    // 2. on a device of low memory one round picture stands for every shadow
    if (lowMemory) {
        auto round = base_army::roundShadow(row.roundShadowScale);
        t->RoundShadow = round;
        // The three states share one object, so a change made through one of them shows in the
        // others and in RoundShadow.
        a.WalkShadow = a.WalkToStopShadow = a.AttackShadow = round;
    } else {
        const bool levels = row.shadowsHaveLevels;
        // Shadows take the body's offset but their own scale. A row's span, where given, replaces
        // the body's frames whole, including the fps.
        a.WalkShadow = facingAnimation(levels, row.walkShadowFrames.value_or(row.walk), row.offset, row.shadowScale,
                                       row.walkShadowMask, facings);
        a.WalkToStopShadow =
            facingAnimation(levels, row.walkToStop, row.offset, row.shadowScale, row.walkToStopShadowMask, facings);
        a.AttackShadow = facingAnimation(levels, row.attackShadowFrames.value_or(row.attack), row.offset,
                                         row.shadowScale, row.attackShadowMask, facings);
    }

    // 3. the atlases, with the shadow atlas while the shadows are the type's own
    for (int level = 1; level <= row.levels; ++level) t->Atlases.levels[level] = levelAtlases(row, level);
    // Copied because the row is const and the shadow atlas may be appended.
    AtlasList always = row.alwaysLoad;
    if (!lowMemory) always.push_back(row.shadowAtlas);
    t->Atlases.always_load = std::move(always);

    // 4. shots, sounds and parameters
    if (row.shots) row.shots(*t, lowMemory);
    t->SFXs = row.SFXs;
    t->Params = row.Params;
    t->traits = row.traits;
    return t;
}

// The third value is 20 for all hovering types. keptAtDeath is true for the helicopter alone,
// which is also the type with a Fall animation.
ArmyTraits::Hover hover(double k, double height, bool keptAtDeath = false) {
    return {k, height, 20, keptAtDeath};
}

// Lets a row name just the traits that differ from the defaults of ArmyTraits while staying a
// single expression. A null function, as the heavy robot passes, leaves all defaults.
ArmyTraits traits(std::function<void(ArmyTraits&)> set) {
    ArmyTraits t;
    if (set) set(t);
    return t;
}

// A rocket table, its animations standing in the list part.
void rockets(ArmyType& t, std::shared_ptr<anims::AnimationCfg> rocket, std::shared_ptr<anims::AnimationCfg> explosion,
             double speed, std::optional<double> damageArea = std::nullopt) {
    // The list takes its copies first, because the last line moves both pointers away; in the
    // other order the list would receive nulls. The explosion may be null and is then left out of
    // the list, while the rocket is taken as given.
    t.Animations.list.push_back(rocket);
    if (explosion) t.Animations.list.push_back(explosion);
    t.RocketCfg = RocketTable{std::move(rocket), std::move(explosion), speed, damageArea};
}

void rays(ArmyType& t, RayTable table) {
    // Null parts are skipped, and each of the three ray types leaves one part null. As with the
    // rockets, the list is filled before the table is moved.
    for (const auto& cfg : {table.Ray, table.Light, table.Splash})
        if (cfg) t.Animations.list.push_back(cfg);
    t.RayCfg = std::move(table);
}

// Builds the whole list anew at each call. The order of the rows becomes the order of typeNames().
std::vector<TypeRow> rows() {
    const char* units = "textures/units";
    const char* vfx = "zip/textures/units/vfx";
    const Vec2 none;
    std::vector<TypeRow> r;

    // WalkToStop and Attack split one series of attack pictures: frames 0 to 35 lead from the walk
    // to the stance, and 36 to 47 are the attack itself. Several later rows do the same, so the
    // two spans have to be changed together.
    r.push_back({"space_marine", "space_marine", "zip/textures/units/space_marine", "textures/units/space_marine",
                 {2, 2, 4, 4, 3, 4}, 6, {{"spacemarine_fx_0", "textures/units/space_marine"}},
                 {"space_marine_shadow", "textures/units/space_marine"},
                 {0, 30}, {0, 35}, {36, 47},
                 "Space marines_%d_move_#_000%%02d.png", "Space marines_%d_attack_#_000%%02d.png",
                 "Space marines_%d_attack_#_000%%02d.png", kBodyOffset, &kDirections,
                 false, 2, "Space marines_move_shadow_#_000%02d.png", "Space marines_attack_shadow_#_000%02d.png",
                 "Space marines_attack_shadow_#_000%02d.png", std::nullopt, std::nullopt, 0.5,
                 {{"attack", "spacemarine_attack"}, {"attack_loop", true}, {"death", "spacemarine_death"},
                  {"deploy", "spacemarine_deploy"}, {"ricochet", "gun_ricochet"}},
                 {30, 10, Vec2(-6, -30), 0.1},
                 traits([](ArmyTraits& t) {
                     t.inMeBlood = true;
                     t.hudHeight = 40;
                 }),
                 [none](ArmyType& t, bool) {
                     // The frames start at 1 to match the file names, which are the same two
                     // pictures that numbered() lists for BulletCfg below.
                     auto bullet = effect("spacemarine_bullet_%d.png", {1, 2}, Vec2(0, -40));
                     auto hit = effect("spacemarine_hit_000%02d.png", {0, 19}, none);
                     // Replaces the list whole where the other types append to it. build() puts
                     // nothing in it before this call, so no entry is lost.
                     t.Animations.list = {bullet, hit};
                     t.BulletCfg = BulletTable{bullet, hit, numbered("spacemarine_bullet_%d.png", 2), 30};
                 }});

    r.push_back({"grenadier", "grenadier", "zip/textures/units/grenadier", nullptr, {1, 1, 1, 1, 2, 3}, 6,
                 {{"rocket_fx_0", units}, {"ostrel_effects_0", units}, {"ostrel_effects_1", units}},
                 {"grenadier_shadow_0", "zip/textures/units/grenadier"},
                 {0, 29, 40}, {0, 55, 40}, {56, 80, 30},
                 "grenadier_%d_move_#_000%%02d.png", "grenadier_%d_attack_#_000%%02d.png",
                 "grenadier_%d_attack_#_000%%02d.png", kBodyOffset, &kDirections,
                 false, 1.3, "grenadier_move_shadow_#_000%02d.png", "grenadier_attack_shadow_#_000%02d.png",
                 "grenadier_attack_shadow_#_000%02d.png", std::nullopt, std::nullopt, 0.5,
                 {{"attack", "grenadier_attack"}, {"death", "grenadier_death"}, {"deploy", "grenadier_deploy"},
                  {"bullet_boom", "rocket_hit"}},
                 {35, 15, Vec2(-6, -55), 1},
                 traits([](ArmyTraits& t) {
                     // The attack's 25 frames, 56 to 80, run at 30 fps, so one pass takes about
                     // 0.83 seconds.
                     t.attackAnimationCycled = false;
                     t.inMeBlood = true;
                 }),
                 [](ArmyType& t, bool) { rockets(t, effect("rocket_fx_000%02d.png", {0, 7}, Vec2(0, -55)), nullptr, 5); }});

    // The stop is frame 0 of the move pictures, as no separate stop series is named. The attack
    // alternates two frames at 300 fps, and the shadow's own span holds frame 0 meanwhile.
    r.push_back({"raider", "raider", "zip/textures/units/raiders", nullptr, {2, 4, 3, 4, 5}, 5,
                 {{"raiders_fx_0", vfx}, {"raiders_fx_1", vfx}}, {"raider_shadow_0", "zip/textures/units/raiders"},
                 {0, 14, 50}, {0, 0, 50}, {0, 1, 300},
                 "riders_%d_move_#_000%%02d.png", "riders_%d_move_#_000%%02d.png", "riders_%d_attack_#_000%%02d.png",
                 kBodyOffset, &kDirections,
                 false, 1, "riders_shadow_#_000%02d.png", "riders_shadow_#_000%02d.png", "riders_shadow_#_000%02d.png",
                 std::nullopt, Span{0, 0, 50}, 0.5,
                 {{"attack", "raiders_attack"}, {"attack_loop", true}, {"death", "raiders_death"},
                  {"deploy", "raiders_deploy"}},
                 {10, 20, Vec2(-6, -30), 1},
                 traits([](ArmyTraits& t) { t.inMeBlood = true; }),
                 [](ArmyType& t, bool) {
                     // The hit series begins at picture 15, so 15 to 26 makes 12 frames.
                     rays(t, {effect("rider_fx_laser_000%02d.png", {0, 7}, Vec2(0, -30)),
                              effect("raider_fx_hit_000%02d.png", {15, 26}), nullptr});
                 }});

    r.push_back({"light_robot", "light_robot", "zip/textures/units/light_robot", nullptr, {3, 3, 4, 5, 6, 3}, 6,
                 {{"light_robot_fx_0", vfx}, {"light_robot_fx_1", vfx}},
                 {"light_robot_shadow", "zip/textures/units/light_robot"},
                 {0, 24, 18}, {0, 32, 18}, {33, 63, 18},
                 "light robots_%d_move_#_000%%02d.png", "light robots_%d_attack_#_000%%02d.png",
                 "light robots_%d_attack_#_000%%02d.png", kBodyOffset, &kDirections,
                 false, 2, "light robots_shadow_move_#_000%02d.png", "light robots_shadow_attack_#_000%02d.png",
                 "light robots_shadow_attack_#_000%02d.png", std::nullopt, std::nullopt, 0.7,
                 {{"attack", "lightrobot_attack"}, {"death", "explosion_small"}, {"deploy", "lightrobot_deploy"},
                  {"bullet_boom", "lightrobot_bullet_boom"}},
                 {30, 7.5, Vec2(-3, -35), 2},
                 traits([](ArmyTraits& t) { t.attackAnimationCycled = false; }),
                 [](ArmyType& t, bool) {
                     rockets(t, effect("lightrobot_fx_bullet_%d.png", {1, 7}, Vec2(0, -45)),
                             effect("lightrobot_fx_big_hit_000%02d.png", {0, 14}), 30);
                     // The same seven pictures the rocket animation above runs through, here as a
                     // list of single names; a change in their number has to be made in both.
                     t.Bullets = BulletSprites{numbered("lightrobot_fx_bullet_%d.png", 7)};
                 }});

    // The '#' takes the final digit of the file name and the masks have no frame field, so the
    // picture follows the facing and, for the body, the level. There are no shots, hence the null
    // function at the end and nothing added to the animation list.
    r.push_back({"robomine", "robomine", "zip/textures/units/robomine", nullptr, {1, 1, 1, 1, 1, 1}, 6, {},
                 {"robomine_shadow_0", "zip/textures/units/robomine"},
                 {0, 3}, {0, 0}, {0, 0},
                 "robotic mines_%d_move_0000#.png", "robotic mines_%d_move_0000#.png", "robotic mines_%d_move_0000#.png",
                 Vec2(0, -20), &kRobomineFacings,
                 true, 1.3, "robotic mines_shadow_1_0000#.png", "robotic mines_shadow_1_0000#.png",
                 "robotic mines_shadow_1_0000#.png", Span{0, 0}, std::nullopt, 0.5,
                 {{"death", "roboticmine_death"}, {"deploy", "roboticmine_deploy"}},
                 {10, 15, Vec2(0, -27), 1},
                 traits([](ArmyTraits& t) {
                     t.spriteOffset = t.effectsOffset = Vec2(0, -70);
                     t.singleFacing = true;
                     t.hover = hover(2, -50);
                 }),
                 nullptr});

    // Walk and stop both hold frame 0 of the attack pictures. The shadow masks name no level but
    // are marked as having levels, which is why they carry %%02d.
    r.push_back({"helicopter", "helicopter", "zip/textures/units/helicopter", nullptr, {3, 3, 3, 3, 3, 2}, 6,
                 {{"ostrel_effects_0", units}, {"ostrel_effects_1", units}},
                 {"helicopter_shadow_0", "zip/textures/units/helicopter"},
                 {0, 0}, {0, 0}, {0, 24},
                 "helicopter_%d_attack_#_000%%02d.png", "helicopter_%d_attack_#_000%%02d.png",
                 "helicopter_%d_attack_#_000%%02d.png", kBodyOffset, &kDirections,
                 true, 0.8, "helicopter_move_shadow_#_000%%02d.png", "helicopter_move_shadow_#_000%%02d.png",
                 "helicopter_move_shadow_#_000%%02d.png", std::nullopt, std::nullopt, 0.8,
                 {{"attack", "helicopter_attack"}, {"death", "explosion_small"}, {"deploy", "helicopter_deploy"},
                  {"bullet_boom", "rocket_hit"}},
                 {12, 6.5, Vec2(-5, -38), 4},
                 traits([](ArmyTraits& t) {
                     t.walker = pathFinder::kFlyWalker;
                     t.effectsOffset = Vec2(0, -100);
                     t.attackAnimationCycled = false;
                     t.hover = hover(2, -100, true);
                 }),
                 [](ArmyType& t, bool lowMemory) {
                     rockets(t, effect("lrobot_rckt_000%02d.png", {0, 9}), nullptr, 5, 1.2);
                     // the crash looks the same at every facing
                     t.Fall = facingAnimation(true, {0, 87}, kBodyOffset, 1, "helicopter_%d_dead_000%%02d.png", kDirections);
                     t.FallShadow = facingAnimation(true, {0, 87}, kBodyOffset, 1, "helicopter_dead_shadow_000%%02d.png",
                                                    kDirections);
                     t.Animations.list.push_back(t.Fall);
                     // On low memory FallShadow is still set but stays out of the list, just as
                     // build() leaves out the type's shadow atlas.
                     if (!lowMemory) t.Animations.list.push_back(t.FallShadow);
                 }});

    // The attack is 22 frames, 31 to 52, at 40 fps: 0.55 seconds for its one pass. The last number
    // given to rockets is the damage area, which the helicopter sets as well and the other rocket
    // types leave unset.
    r.push_back({"buggy", "buggy", "zip/textures/units/buggy", nullptr, {2, 2, 3, 3, 3, 3}, 6,
                 {{"rocket_fx_0", units}, {"ostrel_effects_0", units}, {"ostrel_effects_1", units}},
                 {"buggy_shadow_0", "zip/textures/units/buggy"},
                 {0, 23, 40}, {0, 30, 40}, {31, 52, 40},
                 "buggy_%d_move_#_000%%02d.png", "buggy_%d_attack_#_000%%02d.png", "buggy_%d_attack_#_000%%02d.png",
                 kBodyOffset, &kDirections,
                 false, 1, "buggy_shadow_move_#_000%02d.png", "buggy_shadow_attack_#_000%02d.png",
                 "buggy_shadow_attack_#_000%02d.png", std::nullopt, std::nullopt, 0.8,
                 {{"attack", "buggy_attack"}, {"death", "explosion_small"}, {"deploy", "buggy_deploy"},
                  {"bullet_boom", "rocket_hit"}},
                 {30, 10, Vec2(0, -11), 1.5},
                 traits([](ArmyTraits& t) { t.attackAnimationCycled = false; }),
                 [](ArmyType& t, bool) { rockets(t, effect("lrobot_rckt_000%02d.png", {0, 9}, Vec2(0, -55)), nullptr, 10, 0.4); }});

    r.push_back({"protoplasm_emitter", "protoplasm_emitter", "zip/textures/units/protoplasm_emitter", nullptr,
                 {2, 2, 4, 1}, 4, {{"protoplasm_0", "zip/textures/units"}, {"protoplasmemmiter_fx_0", vfx}},
                 {"protoplasm_emitter_shadow", "zip/textures/units/protoplasm_emitter"},
                 {0, 0}, {0, 25}, {26, 40},
                 "protoplasm_emiter_%d_attack_#_000%%02d.png", "protoplasm_emiter_%d_attack_#_000%%02d.png",
                 "protoplasm_emiter_%d_attack_#_000%%02d.png", kBodyOffset, &kDirections,
                 true, 1, "protoplasm_emiter_shadow_attack_#_000%%02d.png",
                 "protoplasm_emiter_shadow_attack_#_000%%02d.png", "protoplasm_emiter_shadow_attack_#_000%%02d.png",
                 std::nullopt, std::nullopt, 0.5,
                 {{"attack", "protoplasm_attack"}, {"attack_loop", true}, {"start_attack", "protoplasm_start_attack"},
                  {"death", "explosion_small"}, {"deploy", "protoplasm_deploy"}},
                 {50, 10, std::nullopt, 0.7},
                 traits([](ArmyTraits& t) {
                     t.walker = pathFinder::kFlyWalker;
                     // Body, effects and hover take the same constant, so a new height moves them
                     // together; separate numbers could part the effects from the body.
                     t.spriteOffset = t.effectsOffset = Vec2(0, kProtoplasmEmitterFlyHeight);
                     t.hudHeight = 200;
                     t.hover = hover(2, kProtoplasmEmitterFlyHeight);
                 }),
                 [](ArmyType& t, bool) {
                     // The {} and 1 repeat the default offset and scale just to reach the last
                     // argument, which turns on additive drawing.
                     rays(t, {effect("protoplasmemmiter_fx_laser_000%02d.png", {0, 8}, {}, 1, true), nullptr,
                              effect("Aura_000%02d.png", {0, 9}, {}, 1, true)});
                 }});

    // The empty page list selects one atlas per level without a page number. Walk, stop and attack
    // are all frame 0 of the same pictures, so the body's picture changes with facing and level,
    // not with what the ship is doing.
    r.push_back({"battlecruiser", "battlecruiser", "zip/textures/units/battlecruiser", nullptr, {}, 4,
                 {{"battlecruiser_fx", vfx}}, {"battlecruiser_shadow", "zip/textures/units/battlecruiser"},
                 {0, 0}, {0, 0}, {0, 0},
                 "battlecruiser_%d_attack_#_000%%02d.png", "battlecruiser_%d_attack_#_000%%02d.png",
                 "battlecruiser_%d_attack_#_000%%02d.png", kBodyOffset, &kDirections,
                 false, 2, "battlecruiser_shadow_attack_#_000%02d.png", "battlecruiser_shadow_attack_#_000%02d.png",
                 "battlecruiser_shadow_attack_#_000%02d.png", std::nullopt, std::nullopt, 1,
                 {{"attack", "battlecruiser_attack"}, {"attack_loop", true},
                  {"start_attack", "battlecruiser_start_attack"}, {"death", "explosion_small"},
                  {"deploy", "battlecruiser_deploy"}},
                 {30, 10, std::nullopt, 1.5},
                 traits([](ArmyTraits& t) {
                     t.walker = pathFinder::kFlyWalker;
                     t.zLayerOffset = 10;
                     // The same constant is the class's flyHeight, so code that reads it there
                     // agrees with where the body is drawn.
                     t.spriteOffset = t.effectsOffset = Vec2(0, kBattlecruiserFlyHeight);
                     t.hover = hover(3, kBattlecruiserFlyHeight);
                 }),
                 [](ArmyType& t, bool) {
                     rays(t, {effect("battlecruiser_fx_laser_000%02d.png", {0, 8}, Vec2(0, -100)),
                              effect("battlecruiser_fx_hit_000%02d.png", {0, 29}, Vec2(0, -10), 1.3), nullptr});
                 }});

    // Level 1 has its own folder, as with the space marine. The attack is 9 frames at 28 fps,
    // about a third of a second a pass.
    r.push_back({"heavy_robot", "heavy_robot", "zip/textures/units/heavy_robot", "textures/units/heavy_robot",
                 {2, 2, 3, 3}, 4, {{"heavy_robot_fx_0", "textures/units/heavy_robot"}},
                 {"heavy_robot_shadow", "textures/units/heavy_robot"},
                 {0, 29, 28}, {0, 38, 28}, {40, 48, 28},
                 "Heavy robots_%d_move_#_000%%02d.png", "Heavy robots_%d_attack_#_000%%02d.png",
                 "Heavy robots_%d_attack_#_000%%02d.png", kBodyOffset, &kDirections,
                 false, 2, "Heavy robots_shadow_move_#_000%02d.png", "Heavy robots_shadow_attack_#_000%02d.png",
                 "Heavy robots_shadow_attack_#_000%02d.png", std::nullopt, std::nullopt, 1,
                 {{"attack", "heavyrobot_attack"}, {"attack_loop", true}, {"death", "explosion_small"},
                  {"deploy", "heavyrobot_deploy"}},
                 {20, 10, Vec2(-6, -10), 0.25},
                 traits(nullptr),
                 [](ArmyType& t, bool) {
                     rockets(t, effect("heavyrobot_fx_bullet_000%02d.png", {0, 9}, Vec2(0, -70), 1, true),
                             effect("heavyrobot_fx_hit_0_000%02d.png", {0, 39}, {}, 1, true), 20);
                 }});
    return r;
}

State& state() {
    auto& s = game().state<State>();
    // An empty map means the tables are not built yet; later calls skip straight to the return.
    if (s.types.empty()) {
        // the memory level of the module's loading decides the shadows for good
        const bool lowMemory = settings::isPerfLow();
        for (const TypeRow& row : rows()) {
            // Names must be unique, since a lookup by name returns a single set of tables.
            s.names.push_back(row.name);
            s.types.emplace(row.name, build(row, lowMemory));
        }
    }
    return s;
}

} // namespace

// An unknown name gives null. The troop classes pass their typeName here and hand the result
// straight to their base class, so that constant has to match a row's name exactly.
ArmyTypePtr typeTables(std::string_view typeName) {
    auto& types = state().types;
    auto it = types.find(typeName);
    return it == types.end() ? nullptr : it->second;
}

// Refers to the list kept in the game's state and not to a copy; the first call builds all tables,
// as typeTables does.
const std::vector<std::string>& typeNames() { return state().names; }

} // namespace army

} // namespace starbase
