/*
 * Carries what all kinds of debris share between the host's record and the picture on the map. The
 * record decides: it says whether a removal is running, accepts or refuses a new one, and holds
 * the crystals to show at the end. The object mirrors this in its build state, set on binding and
 * on an accepted removal. Once the removal is finished, the crystal count goes to
 * showCrystalsReward, which sends an icon and a text up side by side on the same path.
 */
#include "garbage/base.h"

#include "buildings/base_building_parts.h"
#include "core/GameLogicHooks.h"
#include "host/Effects.h"
#include "host/GameState.h"
#include "host/MapGrid.h"
#include "host/ObjectRecord.h"
#include "host/RecordRemoval.h"
#include "uikit/UITools.h"

namespace starbase {

using namespace base_building::parts;

namespace garbage::base {

namespace {

constexpr const char* kCrystalIcon = "hud_icon_crystals.png";

// The reward rises in three steps and fades in the last.
struct RiseStep {
    // The start and end of the step, counted from the start of the effect; by is the move relative
    // to where the step before ended.
    double t0, t1;
    Vec2 by;
};
// Each step must begin when the one before ends, or the sprite would wait or jump. Together they
// lift it by 50 + 10 + 40 = 100 in 0.7 seconds: fast, slow, then fast again.
constexpr RiseStep kRise[] = {{0, 0.2, {0, -50}}, {0.2, 0.5, {0, -10}}, {0.5, 0.7, {0, -40}}};
// The fade covers the last step of kRise, 0.5 to 0.7. The two are not linked in code, so change
// them together.
constexpr double kFadeFrom = 0.5;
constexpr double kFadeTo = 0.7;
constexpr Vec2 kRewardStart{-30, -100}; // from the centre cell's position

// The text sprite's numbers and flag, as the host takes them.
constexpr double kTextA = 300, kTextB = 0, kTextSize = 50, kTextD = -1, kTextE = 1, kTextF = 0;

// Moves the sprite of an effect along the rise from its start, fading it out at the end.
void rise(const host::GameSpritePtr& gs, Vec2 start) {
    // The steps are chained through a running position: from y = 0 the sprite goes to -50, then
    // -60, then -100.
    auto& fx = *hostServices().effects;
    Vec2 at = start;
    for (const auto& step : kRise) {
        gs->addAffectorFromWrapper(fx.createPositionAffector(step.t0, step.t1, at, at + step.by));
        at = at + step.by;
    }
    gs->addAffectorFromWrapper(fx.createAlphaAffector(kFadeFrom, kFadeTo, 1, 0));
}

} // namespace

// Copies the footprint, the picture offset and the sounds only. Experience, price and time stay
// behind in the row.
BuildingConfig configOf(const Row& row) {
    BuildingConfig c;
    c.size = row.size;
    c.offset = row.offset;
    c.sfxs = row.sfxs;
    return c;
}

Object::Object(host::ContainerPtr container, std::string typeName, AtlasList kindAtlases)
    : RemovableObject(std::move(container), std::move(typeName), std::move(kindAtlases)) {}

// Only the state is set for a removal already under way; startRemove is not called a second time.
void Object::setupWithAPI() {
    placeAtRecord();
    if (_api && _api->removal().isRemoving()) setState(BuildStates::bsRemoving);
}

// The host is asked first and the state changes only once it agrees, so a refusal or a missing
// record leaves the object as it was.
bool Object::doRemove() {
    if (!_api || !_api->removal().startRemove()) return false;
    setState(BuildStates::bsRemoving);
    return true;
}

void Object::onRemoveFinished() {
    RemovableObject::onRemoveFinished();
    // The record is checked after the base class has done its part, and a removal that gave no
    // crystals shows nothing.
    if (!_api) return;
    if (const int crystals = _api->removal().getNumCrystals(); crystals > 0) showCrystalsReward(crystals);
}

// Hands the record, in its garbage form, to the host's current base; an object without a record
// has nothing to hand over.
void Object::gameAPIRemoveBuilding() {
    if (!_api) return;
    hostServices().doruVizu->getDoruVizu()->dev_garbageRemove(_api->asGarbage());
}

void Object::showCrystalsReward(int crystals) {
    auto& h = hostServices();
    const int layer = GameLogic::ZLayers().up;
    const Vec2 p0 = h.grid->cellToPos(getCenterPosition()) + kRewardStart;
    host::SpritePtr icon = createSprite(kCrystalIcon, layer);
    if (!icon) return;
    icon->setPosFromCenter(p0);
    host::GameSpritePtr iconEffect = h.effects->GameSprite_createFromSprite(icon);
    // The effect is what ends the sprite. When none could be made the icon would stay on the map,
    // so it is destroyed by hand; the text below is treated the same way.
    if (!iconEffect) {
        h.sprites->tools_destroySprite(icon);
        return;
    }
    rise(iconEffect, p0);

    host::SpritePtr text = h.sprites->tools_createTextSprite("+" + std::to_string(crystals), kTextA, layer, Vec2(), kTextB,
                                                             UITools::DefaultFont, kTextSize, kTextD, kTextE, kTextF, true);
    if (!text) return;
    // Sets the text against the icon's right edge: with an icon 40 wide and a text 60 wide the
    // centres are 20 + 30 = 50 apart. Both then rise by the same steps and keep that distance.
    const Vec2 start = p0 + Vec2(icon->getSize().x / 2 + text->getSize().x / 2, 0);
    text->setPosFromCenter(start);
    if (host::GameSpritePtr textEffect = h.effects->GameSprite_createFromSprite(text)) rise(textEffect, start);
    else h.sprites->tools_destroySprite(text);
}

} // namespace garbage::base

} // namespace starbase
