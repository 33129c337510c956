/*
 * Runs the starport together with a ship that hovers over it and casts a shadow. The ship and its
 * shadow are extra sprites beside the building's own: they are created and destroyed with it,
 * follow its position and layer, and are hidden during construction and upgrades. The other half
 * answers for the work in progress, which can be the building's upgrade, a ship upgrade or unit
 * production. Both time getters ask runningWork(), so time left and total time refer to the same
 * job.
 */
#include "buildings/starport.h"

#include <cmath>

#include "buildings/civil_config.h"
#include "core/Game.h"
#include "core/anims.h"
#include "host/MapGrid.h"
#include "host/ObjectRecord.h"
#include "host/Production.h"
#include "host/RecordUpgrade.h"
#include "host/Sprites.h"

namespace starbase {

namespace {

constexpr const char* kShip = "star_port_ship.png";
constexpr const char* kShipShadow = "star_port_ship_shadow.png";
constexpr int kShipLayer = 1000;
constexpr double kShadowAlpha = 0.6;
constexpr double kFlySpeed = 3;  // radians per second
constexpr double kFlyHeight = 5; // pixels either way

host::Host& hostServices() { return game().host; }

} // namespace

BuildingConfig StarportCfg() {
    using civil_config::civil;
    using civil_config::zip;
    const AtlasEntry levels[] = {civil("star_port_1"),   civil("star_port_2"),   civil("star_port_3-5"),
                                 civil("star_port_3-5"), civil("star_port_3-5"), zip("star_port_6-8"),
                                 zip("star_port_6-8"),   zip("star_port_6-8"),   zip("star_port_9-10"),
                                 zip("star_port_9-10")};
    LevelList<AtlasList> atlases;
    int level = 0;
    // The array runs from level 1 upwards, so the counter is raised before use. Every level also
    // needs the ship's atlas, as the ship is drawn at all of them.
    for (const auto& entry : levels) atlases[++level] = {entry, civil("star_port_ship")};
    return civil_config::make(8, {300, -65}, "star_port_%02d.png", "starport_select", std::move(atlases));
}

void StarPort::postConstruct() {
    BaseBuilding::postConstruct();
    setPosition(Vec2(0, 0));
    flyOff = Vec2();
    flyValue = 0;
}

void StarPort::createSprites(int levelIndex) {
    BaseBuilding::createSprites(levelIndex);
    // Sprites of an earlier call go first; otherwise they would be left behind when the pointers
    // are overwritten.
    anims::destroySprite(ship);
    anims::destroySprite(shipShadow);
    auto& sprites = *hostServices().sprites;
    ship = sprites.tools_createSprite(kShip, kShipLayer);
    shipShadow = sprites.tools_createSprite(kShipShadow, kShipLayer);
    if (shipShadow) shipShadow->setAlpha(kShadowAlpha);
    // New sprites know nothing of the current state, so visibility and place are set at once. This
    // matters when they are created in the middle of an upgrade.
    showShipForState();
    placeShip();
}

void StarPort::destroySprites(int levelIndex) {
    BaseBuilding::destroySprites(levelIndex);
    anims::destroySprite(ship);
    anims::destroySprite(shipShadow);
}

void StarPort::updateSpritePosition() {
    BaseBuilding::updateSpritePosition();
    // Read after the base call, so the layer is the current one. The shadow goes one layer above
    // the building and the ship two, which keeps the ship over its shadow.
    const int layer = mSprite ? mSprite->getLayer() : getZ();
    if (ship) ship->setLayer(layer + 2);
    if (shipShadow) shipShadow->setLayer(layer + 1);
    // Placed with the starport, so it stands right where no frame update bobs it (attacks, replays).
    placeShip();
}

bool StarPort::update(double dt) {
    flyShip(dt);
    return BaseBuilding::update(dt);
}

void StarPort::flyShip(double dt) {
    // The angle grows by 3 radians per second, so one full bob takes about 2.1 seconds and moves
    // the ship 5 pixels up and down from its place.
    flyValue += kFlySpeed * dt;
    flyOff.y = kFlyHeight * std::sin(flyValue);
    placeShip();
}

void StarPort::placeShip() {
    const Vec2 anchor = hostServices().grid->cellToPos(getPosition()) + mOff;
    if (ship) ship->setPosFromCenter(anchor + flyOff);
    // The shadow moves sideways against the bob. With the ship at its highest, y is -5 and the
    // shadow stands at 11.5; at its lowest, y is 5 and the shadow stands at -1.5.
    if (shipShadow) shipShadow->setPosFromCenter(anchor + Vec2(5 - 1.3 * flyOff.y, 0));
}

void StarPort::onStateChanged(int) { showShipForState(); }

// The ship is away while the starport is built or upgraded.
void StarPort::showShipForState() {
    // Reads mState and not the argument of onStateChanged(), so createSprites() can use it too.
    const bool away = mState == BuildStates::bsBuilding || mState == BuildStates::bsUpgrading;
    for (const auto& s : {ship, shipShadow})
        if (s) s->setVisible(!away);
}

// The order is a ranking: when several jobs run at once, the building's upgrade hides a ship
// upgrade, and that hides production.
StarPort::Work StarPort::runningWork() {
    if (!_api) return Work::none;
    if (_api->upgrade().isUpgrading()) return Work::upgrade;
    if (game().host.production->isAnyShipUpgrading(*_api)) return Work::ship;
    if (game().host.production->hasProduction(*_api)) return Work::production;
    return Work::none;
}

std::vector<std::string> StarPort::getHudButtons() {
    if (!_api) return {};
    if (mState == BuildStates::bsUpgrading || mState == BuildStates::bsBuilding || game().host.production->isAnyShipUpgrading(*_api))
        return {"cancel", "finish_now"};
    // While units are produced, neither the building nor the ships can be upgraded from here, but
    // more troops can still be hired.
    if (game().host.production->hasProduction(*_api)) return {"info", "hire_troops"};
    return {"info", "upgrade", "starships", "hire_troops"};
}

double StarPort::getWorkTimeLeft() {
    switch (runningWork()) {
    case Work::upgrade: return _api->upgrade().getUpgradeRemainedTime();
    case Work::ship: return game().host.production->getAnyShipUpgradeRemainedTime(*_api);
    case Work::production: return game().host.production->getProductionRemainedTime(*_api);
    case Work::none: break;
    }
    return 0;
}

double StarPort::getWorkTimeTotal() {
    switch (runningWork()) {
    case Work::upgrade: return _api->upgrade().getUpgradeTime();
    // The host wants the index of the ship being upgraded. It is asked for only in this case,
    // where runningWork() has just found such an upgrade.
    case Work::ship: return game().host.production->getShipUpgradeTime(*_api, game().host.production->getUpgradingShipIndex(*_api));
    case Work::production: return game().host.production->getProductionTotalTime(*_api);
    case Work::none: break;
    }
    return 0;
}

bool StarPort::doCancel() {
    // While the building's own upgrade runs or waits, that is what is cancelled: a refusal cancels
    // nothing else.
    if (!_api || _api->upgrade().isUpgrading() || _api->upgrade().hasQueuedUpgrade()) return BaseBuilding::doCancel();
    auto& production = *game().host.production;
    // One call cancels one job. With a ship upgrade and production both running, the ship upgrade
    // goes first and production needs a second call.
    if (production.isAnyShipUpgrading(*_api)) return production.cancelShipUpgrade(*_api, production.getUpgradingShipIndex(*_api));
    if (production.hasProduction(*_api)) return production.cancelUnitProduction(*_api);
    return false;
}

} // namespace starbase
