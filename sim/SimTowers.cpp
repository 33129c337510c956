/*
 * Simulates the towers' logic: it keeps the settings a tower gives it, makes its sprites, and in
 * battle picks targets, times shots and deals damage. A tower configures its logic through the
 * setters, and step then drives each frame: it advances a running lightning chain, finds the
 * nearest target, and calls attack once the cycle time has passed. Effects go back to the tower
 * object as callbacks, while damage goes straight to the target. Once the logic is detached,
 * settings and art calls are journalled as errors and ignored. The table at the end holds figures
 * by building type and level; the battle code does not read it but works with what the setters
 * stored.
 */
#include "sim/SimTowers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "core/base_object.h"
#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimGrid.h"
#include "sim/SimHost.h"
#include "sim/SimPaths.h"
#include "sim/SimSprites.h"
#include "sim/SimState.h"
#include "sim/SimWorld.h"

using namespace starbase;

namespace sim {

namespace {

// Serves as the time since the last shot before there was one, so a new tower need not wait a
// cycle, and as the starting distance that the first candidate beats.
constexpr double kNever = std::numeric_limits<double>::infinity();
// With this target type the unit's own type is not compared at all.
constexpr int kTargetsBoth = 2;

// One pass of a name format: each integer directive ("%d", "%02d") takes the next value, "%%" stands
// for "%"; anything else is kept as it is, so no format can make the host read what it was not given.
std::string fill(const std::string& format, std::initializer_list<int> values) {
    // For example, "gun_%02d_%d" with the values 3 and 0 becomes "gun_03_0". With the value 3
    // alone it becomes "gun_03_%d", which a second pass can complete; createSprites relies on
    // that.
    std::string out;
    auto next = values.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool zero = j < format.size() && format[j] == '0';
        if (zero) ++j;
        std::size_t width = 0;
        while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])))
            width = width * 10 + static_cast<std::size_t>(format[j++] - '0');
        // A directive of another kind, a cut-off one, or one with no value left loses nothing:
        // only its percent sign is copied here, and the loop goes on with the character after it.
        if (j >= format.size() || format[j] != 'd' || next == values.end()) {
            out += format[i];
            continue;
        }
        std::string number = std::to_string(*next++);
        // The width is a minimum: under "%02d" 3 becomes "03", while 123 stays whole.
        if (number.size() < width) number.insert(0, width - number.size(), zero ? '0' : ' ');
        out += number;
        // i now stands on the "d", and the loop's own increment moves past it.
        i = j;
    }
    return out;
}

std::string line(std::string_view name, std::initializer_list<JArg> args) { return Journal::callLine(name, args); }

double distance(Vec2 a, Vec2 b) { return (a - b).length(); }

} // namespace

// The position is held weakly, so the logic does not keep it alive; the methods that need it lock
// it and cope with its absence.
SimTowerLogic::SimTowerLogic(SimHost& h, Kind kind_, std::string ownerType, host::GamePositionPtr position)
    : kind(kind_), h_(h), ownerType_(std::move(ownerType)), position_(position), sinceShot_(kNever) {}

// The settings and art methods ask this before they touch anything, so a late call on a removed
// tower leaves its state and its settings list as they were.
bool SimTowerLogic::live(const char* op) {
    if (!detached) return true;
    h_.journal.error(std::string("TowerLogic.") + op + " on the logic of a removed " + ownerType_);
    return false;
}

// The list gets each setting whether or not the journal records, and without the prefix that the
// journal entry carries.
void SimTowerLogic::record(const std::string& setting) {
    settings.push_back(setting);
    if (h_.journal.recording()) h_.journal.call("TowerLogic." + setting);
}

// --- settings ------------------------------------------------------------------------------------------

void SimTowerLogic::configureAttackSound(const std::string& sound, bool flag) {
    if (!live("configureAttackSound")) return;
    attackSound = sound;
    attackSoundFlag = flag;
    record(line("configureAttackSound", {sound, flag}));
}

// The values are only stored. Sprites that already exist keep their look until createSprites runs
// again.
void SimTowerLogic::configureAnimation(const std::string& towerFormat_, const std::string& shadowFormat_, Vec2 offset_,
                                       double fps_, int frames_, double shadowAlpha_) {
    if (!live("configureAnimation")) return;
    towerFormat = towerFormat_;
    shadowFormat = shadowFormat_;
    offset = offset_;
    fps = fps_;
    frames = frames_;
    shadowAlpha = shadowAlpha_;
    record(line("configureAnimation", {towerFormat, shadowFormat, offset, fps, frames, shadowAlpha}));
}

void SimTowerLogic::setSpriteNames(const std::string& towerFormat_, const std::string& shadowFormat_) {
    if (!live("setSpriteNames")) return;
    towerFormat = towerFormat_;
    shadowFormat = shadowFormat_;
    record(line("setSpriteNames", {towerFormat, shadowFormat}));
}

// This also changes how many values createSprites puts into the tower's format, so the format and
// this switch have to agree.
void SimTowerLogic::setCanRotate(bool on) {
    if (!live("setCanRotate")) return;
    canRotate = on;
    record(line("setCanRotate", {on}));
}
// The cycle time spaces the shots and also scales their damage, since attack multiplies it by the
// DPS.
void SimTowerLogic::setAttackCycleTime(double s) {
    if (!live("setAttackCycleTime")) return;
    cycleTime = s;
    record(line("setAttackCycleTime", {s}));
}
void SimTowerLogic::setAttackRange(double cells) {
    if (!live("setAttackRange")) return;
    range = cells;
    record(line("setAttackRange", {cells}));
}
// Units nearer than this are not aimed at. The limit applies to the tower's own target, not to the
// further links of a chain.
void SimTowerLogic::setDeadZone(double cells) {
    if (!live("setDeadZone")) return;
    deadZone = cells;
    record(line("setDeadZone", {cells}));
}
void SimTowerLogic::setSplashRange(double cells) {
    if (!live("setSplashRange")) return;
    splash = cells;
    record(line("setSplashRange", {cells}));
}
void SimTowerLogic::setDPS(double v) {
    if (!live("setDPS")) return;
    dps = v;
    record(line("setDPS", {v}));
}
// Compared with the type of a unit's logic, except for the value that stands for both. Splash
// damage does not look at it.
void SimTowerLogic::setTargetType(int t) {
    if (!live("setTargetType")) return;
    targetType = t;
    record(line("setTargetType", {t}));
}
void SimTowerLogic::setBulletSpeed(double v) {
    if (!live("setBulletSpeed")) return;
    bulletSpeed = v;
    record(line("setBulletSpeed", {v}));
}
void SimTowerLogic::setShootingAnimationTotalTime(double s) {
    if (!live("setShootingAnimationTotalTime")) return;
    shootingTime = s;
    record(line("setShootingAnimationTotalTime", {s}));
}
void SimTowerLogic::setShootDelay(double s) {
    if (!live("setShootDelay")) return;
    shootDelay = s;
    record(line("setShootDelay", {s}));
}
// Only the multi-rocket tower uses this, as a fixed flight time in place of one worked out from
// the distance.
void SimTowerLogic::setTimeToTarget(double s) {
    if (!live("setTimeToTarget")) return;
    timeToTarget = s;
    record(line("setTimeToTarget", {s}));
}
void SimTowerLogic::setAppearDelay(double s) {
    if (!live("setAppearDelay")) return;
    appearDelay = s;
    record(line("setAppearDelay", {s}));
}
// The reach from one struck unit to the next in a tesla chain, measured from the previous unit and
// not from the tower.
void SimTowerLogic::setAdditionalAttackRange(double reach) {
    if (!live("setAdditionalAttackRange")) return;
    additionalRange = reach;
    record(line("setAdditionalAttackRange", {reach}));
}
// Both times count from the attack: with 0.5 and 0.2 the strikes fall at 0.5, 0.7 and 0.9 seconds.
void SimTowerLogic::setLightningsDelays(double first, double between) {
    if (!live("setLightningsDelays")) return;
    firstLightningDelay = first;
    linkDelay = between;
    record(line("setLightningsDelays", {first, between}));
}
void SimTowerLogic::setGameAPIUID(host::Uid id) {
    if (!live("setGameAPIUID")) return;
    uid = id;
    record(line("setGameAPIUID", {id}));
}

// --- the tower's art ------------------------------------------------------------------------------------

int SimTowerLogic::artLevel() const {
    if (!uid) return 1;
    auto r = h_.gameState.record(*uid);
    // A building under construction can have level 0. It is drawn with the art of level 1, as is a
    // tower without a uid or a record.
    return r ? std::max(1, r->getLevel()) : 1;
}

void SimTowerLogic::createSprites() {
    if (!live("createSprites")) return;
    h_.journal.call("TowerLogic.createSprites", {ownerType_});
    // Existing sprites are given up first, so that the sprite list and the effects learn of their
    // end before the pointers are replaced.
    if (tower || shadow) destroySprites();
    const int level = artLevel();
    // a turning tower's format takes its facing as well; the sim's towers face direction 0
    const std::string first = canRotate ? fill(towerFormat, {level, 0}) : fill(towerFormat, {level});
    // The second pass fills what the first left open: for a turning tower of level 2, "t_%d_%d_%d"
    // becomes "t_2_0_%d" and then "t_2_0_0". A fixed tower's "t_%d_%d" becomes "t_2_%d" and then
    // "t_2_0".
    tower = h_.sprites.make(fill(first, {0}));
    shadow = h_.sprites.make(fill(shadowFormat, {level}));
    shadow->alpha = shadowAlpha;
    // a plasma tower stays out of sight until it has appeared
    const bool shown = visible && (kind != Kind::plasma || appeared);
    tower->visible = shadow->visible = shown;
    updateSpritePosition();
}

void SimTowerLogic::destroySprites() {
    if (!live("destroySprites")) return;
    h_.journal.call("TowerLogic.destroySprites", {ownerType_});
    for (auto* s : {&tower, &shadow}) {
        // A sprite destroyed elsewhere is not reported a second time. Its pointer is reset all the
        // same, because other methods take a null pointer to mean no sprite.
        if (*s && !(*s)->destroyed) {
            h_.sprites.destroyed(*s);
            h_.effects.onSpriteDestroyed(*s);
        }
        s->reset();
    }
}

void SimTowerLogic::updateSpritePosition() {
    if (!live("updateSpritePosition")) return;
    auto position = position_.lock();
    // Testing the tower alone is enough, as both sprites are created and reset together.
    if (!position || !tower) return;
    // The offset is added after the conversion, so it is in pixels and not in cells.
    const Vec2 centre = h_.grid.cellToPos(position->getPosition()) + offset;
    tower->center = shadow->center = centre;
    tower->layer = position->getZ();
    // One layer lower keeps the shadow under its own tower.
    shadow->layer = tower->layer - 1;
}

bool SimTowerLogic::isPointInside(Vec2 px) {
    if (!live("isPointInside")) return false;
    if (!tower || tower->destroyed) return false;
    // Half the scaled size is the reach from the centre: a sprite of 80 by 60 at scale 1 covers 40
    // pixels to each side and 30 up and down, edges included. Visibility plays no part.
    const Vec2 half = tower->size * (tower->scale / 2);
    return std::abs(px.x - tower->center.x) <= half.x && std::abs(px.y - tower->center.y) <= half.y;
}

void SimTowerLogic::setVisible(bool on) {
    if (!live("setVisible")) return;
    // The wish is kept even while a plasma tower is still hidden, so that setAppeared can apply it
    // later.
    visible = on;
    const bool shown = on && (kind != Kind::plasma || appeared);
    for (auto* s : {&tower, &shadow})
        if (*s) (*s)->visible = shown;
}

// step does nothing from here on, which also stops a chain under way. The sprites stay until
// destroySprites.
void SimTowerLogic::setDestroyed() {
    if (!live("setDestroyed")) return;
    destroyed = true;
    h_.journal.call("TowerLogic.setDestroyed", {ownerType_});
}

// step returns before it counts time, so a pause does not shorten the wait for the next shot.
void SimTowerLogic::pause() {
    if (!live("pause")) return;
    paused = true;
    h_.journal.call("TowerLogic.pause", {ownerType_});
}

void SimTowerLogic::setAppeared() {
    if (!live("setAppeared")) return;
    appeared = true;
    record(line("setAppeared", {}));
    // The wish is applied again because the hidden state no longer overrides it. No appearing
    // animation is started on this path, unlike in appear.
    setVisible(visible);
}

void SimTowerLogic::startAppearTowerSprite() {
    if (!live("startAppearTowerSprite")) return;
    h_.journal.call("TowerLogic.startAppearTowerSprite", {ownerType_});
    // Shows the sprites without asking for appeared and without setting it, so the tower can be
    // seen during its appearing.
    for (auto* s : {&tower, &shadow})
        if (*s) (*s)->visible = visible;
}

bool SimTowerLogic::hasAppeared() {
    if (!live("hasAppeared")) return false;
    return appeared;
}

// --- callbacks into the tower ------------------------------------------------------------------------

std::shared_ptr<BaseObject> SimTowerLogic::towerObject() const {
    // The logic has no pointer to its tower, so it searches the world for the object that holds
    // this logic. A removed tower is not found, and the callbacks below then do nothing.
    for (const auto& c : h_.world.all())
        if (c->towerLogic().get() == this && !c->removed()) return c->getScriptObj();
    return nullptr;
}

void SimTowerLogic::hit(const std::shared_ptr<BaseObject>& target) {
    if (auto t = towerObject()) h_.guard("startHitAnimation", [&] { t->startHitAnimation(target); });
}

void SimTowerLogic::spawn(double flightTime, const std::shared_ptr<BaseObject>& target, double angle) {
    if (auto t = towerObject()) h_.guard("spawnBulletEffects", [&] { t->spawnBulletEffects(flightTime, target, angle); });
}

void SimTowerLogic::attackStarted() {
    if (auto t = towerObject()) h_.guard("startedAttack", [&] { t->startedAttack(tower); });
}

void SimTowerLogic::firstLightning(const std::shared_ptr<BaseObject>& target) {
    if (auto t = towerObject()) h_.guard("startFirstLightningFx", [&] { t->startFirstLightningFx(target); });
}

void SimTowerLogic::chainLink(const std::shared_ptr<BaseObject>& previous, const std::shared_ptr<BaseObject>& next) {
    if (auto t = towerObject())
        h_.guard("startSmallChildLightningFx", [&] { t->startSmallChildLightningFx(previous, next); });
}

void SimTowerLogic::appear() {
    // Set before the callback, so that the tower's code finds hasAppeared true and can make the
    // sprites visible. This method itself leaves their visibility alone.
    appeared = true;
    if (auto t = towerObject()) h_.guard("startAppearAnimation", [&] { t->startAppearAnimation(tower, shadow); });
}

void SimTowerLogic::shootFx() {
    if (auto t = towerObject()) h_.guard("startShootFx", [&] { t->startShootFx(0); });
}

// --- the battle ------------------------------------------------------------------------------------------

Vec2 SimTowerLogic::centreCell() const {
    auto position = position_.lock();
    return position ? position->getCenterPosition() : Vec2();
}

// Works in two ways. Without around it looks for the tower's own target, between the dead zone and
// the range. With around it looks for the next chain link, within reach of that point. At equal
// distances the unit met first wins.
std::shared_ptr<BaseObject> SimTowerLogic::nearestTarget(const std::shared_ptr<BaseObject>& except,
                                                         std::optional<Vec2> around, double reach) const {
    const Vec2 from = around.value_or(centreCell());
    std::shared_ptr<BaseObject> best;
    double bestDistance = kNever;
    for (const auto& c : h_.world.all()) {
        const auto& logic = c->unitLogic();
        // Leaves out whatever is not a living enemy unit: removed objects, those without unit
        // logic, and units whose state is no longer alive.
        if (c->removed() || !logic || !logic->isEnemy || logic->state != host::UnitUpdateLogic::stateAlive) continue;
        if (targetType != kTargetsBoth && logic->type != targetType) continue;
        const std::shared_ptr<BaseObject>& unit = c->getScriptObj();
        if (!unit || !unit->isAlive() || unit == except) continue;
        if (around) {
            // a link of a chain: near the previous target, and not struck yet in this attack
            bool struck = false;
            // The previous target is in the chain as well. Without this test it would be found
            // again at distance 0 and the chain would never move on.
            for (std::size_t i = 0; i < chainSize_; ++i) struck = struck || chain_[i].lock() == unit;
            const double d = distance(unit->getCenterPosition(), from);
            if (struck || d > reach || d >= bestDistance) continue;
            best = unit;
            bestDistance = d;
            continue;
        }
        const double d = distance(unit->getCenterPosition(), from);
        // Both limits are inclusive: with a dead zone of 3 and a range of 10, units at 3 and at 10
        // cells qualify, one at 2.9 does not.
        if (d < deadZone || d > range || d >= bestDistance) continue;
        best = unit;
        bestDistance = d;
    }
    return best;
}

void SimTowerLogic::damage(const std::shared_ptr<BaseObject>& target, double amount) {
    if (target) h_.guard("receiveDamage", [&] { target->receiveDamage(amount); });
}

// The order matters: the chain runs first, so that one ending in this frame no longer blocks the
// next shot, and it goes on even when no unit is in range any more.
void SimTowerLogic::step(double dt, const std::shared_ptr<BaseObject>& towerObj) {
    if (destroyed || paused || !h_.state.inBattle || !towerObj) return;
    sinceShot_ += dt;
    if (chainSize_ > 0) runChain(dt);
    const std::shared_ptr<BaseObject> target = nearestTarget();
    if (kind == Kind::plasma && !appeared) {
        // a hidden plasma tower shows itself once a unit has stayed in range for its delay
        inRangeFor_ = target ? inRangeFor_ + dt : 0;
        // The small margin absorbs rounding: ten frames of 0.1 add up to slightly less than 1 and
        // would miss a delay of 1 by a frame. The wait starts over whenever the range is empty,
        // and the first shot comes in a later step.
        if (target && inRangeFor_ + 1e-9 >= appearDelay) appear();
        return;
    }
    // A new attack would overwrite the links still to be struck, so it waits for the chain to end.
    // Time keeps adding up without a target, so a rested tower fires as soon as a unit comes into
    // range.
    if (!target || sinceShot_ + 1e-9 < cycleTime || chainSize_ > 0) return;
    // Time beyond the cycle is dropped, not carried over: a shot at 1.05 seconds with a cycle of 1
    // starts the next wait at 0.
    sinceShot_ = 0;
    ++shots;
    lastTarget = target;
    attack(target);
}

void SimTowerLogic::attack(const std::shared_ptr<BaseObject>& target) {
    // A shot carries the damage of a whole cycle: a DPS of 20 at a cycle of 1.5 seconds makes 30.
    const double amount = dps * cycleTime;
    const Vec2 along = target->getCenterPosition() - centreCell();
    // A big cell is two cells wide, hence the factor: a speed of 30 is 3 big cells or 6 cells a
    // second, so a target 12 cells away is reached in 2 seconds.
    const double cellsPerSecond = bulletSpeed / 10 * 2; // the host's speed unit: tenths of a big cell
    // A speed of 0 would divide by zero, so the flight then takes 1 second.
    const double flight = cellsPerSecond > 0 ? along.length() / cellsPerSecond : 1;
    switch (kind) {
    case Kind::gatling: hit(target); break;
    case Kind::rocketLauncher: spawn(flight, target, std::atan2(along.y, along.x)); break;
    case Kind::antiAir: spawn(flight, target); break;
    case Kind::multiRocket:
        spawn(timeToTarget, target);
        // the splash hits the units around the one aimed at
        for (const auto& c : h_.world.all()) {
            const auto& logic = c->unitLogic();
            const std::shared_ptr<BaseObject>& unit = c->getScriptObj();
            // The unit aimed at is left out because it gets its damage after the switch and would
            // otherwise be hit twice.
            if (c->removed() || !logic || !logic->isEnemy || !unit || unit == target || !unit->isAlive()) continue;
            // Units within the splash take the full amount, however far from its centre they are.
            if (distance(unit->getCenterPosition(), target->getCenterPosition()) <= splash) damage(unit, amount);
        }
        break;
    case Kind::plasma:
        shootFx();
        spawn(flight, target);
        break;
    case Kind::tesla:
        attackStarted();
        // the chain: each link to the nearest unit within reach of the one before, struck once each
        chain_[0] = target;
        // A size above 0 marks the chain as running, and step holds back further attacks until
        // runChain sets it to 0.
        chainSize_ = 1;
        while (chainSize_ < kChainLength) {
            auto next = nearestTarget(nullptr, chain_[chainSize_ - 1].lock()->getCenterPosition(), additionalRange);
            // With no unit left in reach the chain stays shorter than kChainLength.
            if (!next) break;
            chain_[chainSize_++] = next;
        }
        // Counts the links dealt with, while the clock counts from this attack. As step runs the
        // chain before it attacks, the first strike falls in the next step at the earliest, even
        // with no delay.
        chainDone_ = 0;
        chainClock_ = 0;
        // the strikes come with their delays, and so does their damage
        return;
    }
    // The damage is dealt at once; the flight time only goes to the tower's effects.
    damage(target, amount);
}

void SimTowerLogic::runChain(double dt) {
    chainClock_ += dt;
    // A loop, because a long frame may cover several strikes: with delays of 0.1 and 0.05, a first
    // dt of 0.2 makes the strikes at 0.1, 0.15 and 0.2.
    while (chainDone_ < chainSize_ &&
           chainClock_ + 1e-9 >= firstLightningDelay + static_cast<double>(chainDone_) * linkDelay) {
        auto struck = chain_[chainDone_].lock();
        // A unit that died or vanished while waiting gets neither effect nor damage. Its link
        // still counts as done, so the later ones keep their times.
        if (struck && struck->isAlive()) {
            // The first lightning is shown from the tower, the later ones from the link before,
            // which is passed as null if that object no longer exists.
            if (chainDone_ == 0) firstLightning(struck);
            else chainLink(chain_[chainDone_ - 1].lock(), struck);
            // Worked out at the strike, so a DPS changed since the attack began already applies.
            damage(struck, dps * cycleTime);
        }
        ++chainDone_;
    }
    if (chainDone_ < chainSize_) return;
    // The old links are cleared along with the size, which opens the way for the next attack.
    for (auto& w : chain_) w.reset();
    chainSize_ = 0;
}

// --- the table -------------------------------------------------------------------------------------------

SimTowerTable::SimTowerTable(SimHost& h) : h_(h) {
    // Each row's figures are copied, so changes made through figures stay in this table. The
    // position in rows_ is the building type.
    for (const auto& row : SimTables::get().buildings) rows_.push_back(row.tower);
}

// The reference can be written to, and the getInfo methods below then answer with the changed
// figures.
SimTowerFigures& SimTowerTable::figures(int bt, int level) { return at("BaseTower.figures", bt, level); }

SimTowerFigures& SimTowerTable::at(const char* what, int bt, int level) {
    if (bt >= 0 && bt < static_cast<int>(rows_.size())) {
        auto& levels = rows_[static_cast<std::size_t>(bt)];
        // Levels start at 1 and the list at 0, so level 3 reads entry 2. A type without tower
        // figures has an empty list and no level passes.
        if (level >= 1 && level <= static_cast<int>(levels.size())) return levels[static_cast<std::size_t>(level - 1)];
    }
    h_.journal.error(std::string(what) + ": no row for tower type " + std::to_string(bt) + " at level " +
                     std::to_string(level));
    // Reset on each miss, so that nothing written through an earlier reference to the spare entry
    // shows up as a figure.
    blank_ = {};
    return blank_;
}

// This and the getters below pass their own names to at, so that an error in the journal tells
// which question had no row.
double SimTowerTable::getInfo_DPS(int bt, int level) { return at("BaseTower.getInfo_DPS", bt, level).dps; }
double SimTowerTable::getInfo_splashSize(int bt, int level) {
    return at("BaseTower.getInfo_splashSize", bt, level).splash;
}
double SimTowerTable::getInfo_maxDist(int bt, int level) { return at("BaseTower.getInfo_maxDist", bt, level).maxDist; }
double SimTowerTable::getInfo_minDist(int bt, int level) { return at("BaseTower.getInfo_minDist", bt, level).minDist; }
double SimTowerTable::getInfo_shotSpeed(int bt, int level) {
    return at("BaseTower.getInfo_shotSpeed", bt, level).shotSpeed;
}
int SimTowerTable::getInfo_targetType(int bt, int level) {
    return at("BaseTower.getInfo_targetType", bt, level).targetType;
}
int SimTowerTable::getInfo_damageType(int bt, int level) {
    return at("BaseTower.getInfo_damageType", bt, level).damageType;
}

} // namespace sim
