/*
 * Flies a drone between its pod and buildings: it takes off, follows a path, welds, moves along
 * the building's edges and returns to park. A request or an idle visit sets the target and calls
 * startMovingToTarget; onDestinationReached then parks at the pod or starts workNow, whose timer
 * leads to goToNextPepairPos and on to another edge or endJob. targetRequested tells a requested
 * job from an idle visit, and parked tells whether a take-off glide is due. Timers carry the
 * drone's serial and are dropped together, so a step sets new ones after the call that clears the
 * old.
 */
#include "units/dron.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "buildings/base_building.h"
#include "buildings/dron_pod.h"
#include "core/Game.h"
#include "core/GameLogicHooks.h"
#include "core/log.h"
#include "core/objects.h"
#include "core/settings.h"
#include "core/timed.h"
#include "core/util.h"
#include "host/Battle.h"
#include "host/Effects.h"
#include "host/GameState.h"
#include "host/GameTables.h"
#include "host/MapGrid.h"
#include "host/Sprites.h"
#include "host/World.h"
#include "units/base_army.h"

namespace starbase {

namespace {

constexpr double kSpeed = 5;   // cells per second, given to the path as it is
constexpr double kHp = 100;
constexpr int kPictureLayer = 3000;
constexpr double kShadowAlpha = 0.5;
constexpr Vec2 kStartCell{20, 30};
constexpr Vec2 kTakeOffStep{1, 2}; // from the pod's corner cell
constexpr double kGlide = 0.5;      // seconds of the take-off and parking glides
constexpr double kWeldCycle = 1.9;
constexpr double kHoverK = 2;
constexpr double kHoverAmplitude = 10;
constexpr double kSwayLength = 15;
constexpr double kSparkReach = 20;
constexpr int kSparkLayerBehind = 10;
constexpr int kSparkLayerInFront = 10;
// The sway's angle in degrees for directions 1 to 8.
constexpr double kSwayAngles[] = {-30, 0, 30, 90, -30, 0, 30, 90};
// The parking turn: three steps towards direction 1, then direction 1.
constexpr double kTurnSteps[] = {0.06, 0.10, 0.14};
constexpr double kTurnDone = 0.18;
// A weld cycle's moves: from one share of the sway vector to another (a hold where they are equal).
struct SwayMove {
    // Seconds from the start of the cycle.
    double t0, t1;
    // Factors of the sway vector: 0 is the centre, 1 one side and -1 the opposite side.
    double from, to;
};
constexpr SwayMove kSwayMoves[] = {{0, 0.5, 0, 0},   {0.5, 0.6, 0, 1},   {0.6, 1.1, 1, 1}, {1.1, 1.3, 1, -1},
                                   {1.3, 1.8, -1, -1}, {1.8, 1.9, -1, 0}, {1.9, 2.0, 0, 0}};
// The spark uses the same factors as the body, so it keeps its distance to the drone. The holds at
// the sides need no rows here.
constexpr SwayMove kSparkMoves[] = {{0, 0.5, 0, 0}, {0.5, 0.6, 0, 1}, {1.1, 1.3, 1, -1}, {1.8, 1.9, -1, 0}};
constexpr std::pair<double, bool> kSparkShown[] = {{0, true},  {0.5, false}, {0.6, true},
                                                   {1.1, false}, {1.3, true}, {1.8, false}};
constexpr double kIdleFirstBase = 3; // plus 1 to 5 s after construction in own mode

host::Host& hostServices() { return game().host; }

int random1To(int n) { return std::uniform_int_distribution<int>(1, n)(game().random()); }

double degToRad(double degrees) { return degrees * std::numbers::pi / 180; }

// A mask of the n-th direction, n in the plain order 1 to 8.
std::vector<std::string> plainDirectionMasks(const std::string& before, const std::string& after) {
    std::vector<std::string> masks;
    for (int n = 1; n <= 8; ++n) masks.push_back(before + std::to_string(n) + after);
    return masks;
}

// One frame at 30 fps for each of the eight directions.
std::shared_ptr<UnitAnimCfg> facings(const std::string& before, const std::string& after) {
    auto cfg = std::make_shared<UnitAnimCfg>();
    cfg->numFrames = 1;
    cfg->fps = 30;
    cfg->offset = {4, -16};
    cfg->frameStorageMasks = plainDirectionMasks(before, after);
    return cfg;
}

std::shared_ptr<dron::Art> makeArt() {
    auto art = std::make_shared<dron::Art>();
    art->Walk = facings("dron_%d_move_", "_%%d.png");
    if (settings::isPerfLow()) art->WalkShadow = base_army::roundShadow(0.5);
    else art->WalkShadow = facings("dron_%d_move_shadow_", "_%%01d.png");
    auto welding = std::make_shared<anims::AnimationCfg>();
    welding->frameStorageMask = "dron_welding_%02d.png";
    welding->startFrame = 1;
    welding->numFrames = 20;
    welding->fps = 30;
    welding->offset = {0, -20};
    art->WeldingCfg = welding;
    return art;
}

std::shared_ptr<dron::Art> getArt() {
    auto& s = game().state<dron::State>();
    // The first drone makes the art and later ones share it, so the performance setting read in
    // makeArt holds for them too.
    if (!s.art) s.art = makeArt();
    return s.art;
}

} // namespace

// --- construction and destruction ---------------------------------------------------------------------

// The list alone keeps a drone's entry number; a drone leaves it by taking the last one's place.
struct DronListAccess {
    static void add(Dron& d) {
        auto& list = game().world<units::State>().drons;
        // Taken before the push, so it is the index the new entry gets.
        d.dronSlot_ = list.size();
        list.push_back(std::static_pointer_cast<Dron>(d.shared_from_this()));
    }
    static void remove(Dron& d) {
        auto* s = game().findWorld<units::State>();
        const std::size_t slot = d.dronSlot_;
        // Cleared, so a second removal finds no valid slot and returns below.
        d.dronSlot_ = ~std::size_t{0};
        // The world state may be gone by now, and the entry must still be this drone, or another
        // one's would be removed.
        if (!s || slot >= s->drons.size() || s->drons[slot].lock().get() != &d) return;
        auto& list = s->drons;
        // With four entries and slot 1 leaving, entry 3 moves to 1, the list shrinks to three and
        // the moved drone gets its new slot number. The list's order is not kept.
        list[slot] = std::move(list.back());
        list.pop_back();
        if (slot < list.size())
            if (auto moved = list[slot].lock()) moved->dronSlot_ = slot;
    }
};

void Dron::postConstruct() {
    BaseUnit::postConstruct();
    // This needs shared_from_this, which does not work in a constructor, before a shared_ptr owns
    // the drone.
    DronListAccess::add(*this);
    auto& h = hostServices();
    art_ = getArt();
    // These three calls must be matched by the three removals in destroy, since the art is shared
    // between drones.
    art_->WeldingCfg->addAllDepends();
    art_->Walk->get(1).addAllDepends();
    art_->WalkShadow->get(1).addAllDepends();

    hp = kHp;
    speed = kSpeed;
    attackRange = 0;
    walkerType = pathFinder::kCivilianWalker;
    if (_container) {
        path = h.pathFinder->createPath(getPosition(), speed, attackRange, getPathfinderType(), _container);
        // the other modes gave it none in the base construction
        if (settings::isBattleMode()) _container->createBasicUpdateLogic();
        // The update logic takes the path, so it is made after it.
        unitUpdateLogic = _container->createDronUpdateLogic(path);
        if (unitUpdateLogic) {
            unitUpdateLogic->setIsEnemy(false);
            unitUpdateLogic->setType(units::ttAir);
        }
    }
    sitAtHome = false;
    houseNotEstablished = true;

    anims::AnimationCfg& walk = art_->Walk->get(1);
    curAnimCfg = &walk;
    body = walk.createAnimSpriteById(1, kPictureLayer, Vec2());
    shadow = art_->WalkShadow->get(1).createAnimSpriteById(1, GameLogic::ZLayers().shadow, Vec2());
    if (shadow) shadow->setColorRGBA(0, 0, 0, kShadowAlpha);
    if (unitUpdateLogic) {
        if (body) unitUpdateLogic->addAnimSprite(body, Vec2(), 0, false);
        if (shadow) unitUpdateLogic->addAnimSprite(shadow, Vec2(), -1, true);
    }
    startHover();

    onRotationIndexChangedWithDir(1);
    setPosition(kStartCell);
    setPargedState(true);
    if (h.doruVizu->getMode() == DoruVizu::modeOwn) after(kIdleFirstBase + random1To(5), [](Dron& d) { d.mayBeCheckNextBuild(); });
    targetRequested = false;
}

void Dron::destroy() {
    if (unitUpdateLogic) unitUpdateLogic->setState(host::DronUpdateLogic::stateDead);
    // The timers go early, so no pending step finds a half-dismantled drone.
    dropTimers();
    // The game sprites wrap body and shadow, so they are removed before those sprites are
    // destroyed below.
    removeGameSprite(floatGameSprite);
    removeGameSprite(weldingGameSprite);
    removeGameSprite(shadowGameSprite);
    DronListAccess::remove(*this);
    auto& sprites = *hostServices().sprites;
    for (auto* sprite : {&shadow, &body})
        if (*sprite) {
            sprites.tools_destroySprite(*sprite);
            sprite->reset();
        }
    // the frames go only once no sprite of this drone shows them
    if (art_) {
        art_->Walk->get(1).removeAllDepends();
        art_->WalkShadow->get(1).removeAllDepends();
        art_->WeldingCfg->removeAllDepends();
        art_.reset();
    }
    curAnimCfg = nullptr;
    unitUpdateLogic.reset();
    BaseUnit::destroy();
}

std::vector<std::shared_ptr<Dron>> Dron::drons() {
    std::vector<std::shared_ptr<Dron>> out;
    // The list holds weak pointers and the result strong ones, so the drones stay alive while the
    // caller walks them, and changes to the list do not disturb that loop.
    for (const auto& w : game().world<units::State>().drons)
        if (auto d = w.lock()) out.push_back(std::move(d));
    return out;
}

// --- the pod and the jobs -------------------------------------------------------------------------------

void Dron::setHomeDronPod(const std::shared_ptr<DronPod>& newPod) {
    homeDronPod = newPod;
    // Having the pod as target marks the drone as free for work, see isAvailableToWork.
    setTarget(newPod);
    targetRequested = false;
    onRotationIndexChangedWithDir(1);
    if (newPod) setPosition(newPod->getCenterPosition());
}

bool Dron::targetIsPod() const {
    auto home = pod();
    // The check on home matters: without a pod, a drone with no target would otherwise count as
    // aimed at its pod.
    return home && getTarget() == home;
}

// Busy means a requested job at something other than the pod. A drone on an idle visit has a
// target but no request, so it can be called off for work.
bool Dron::isAvailableToWork() { return !getTarget() || targetIsPod() || !targetRequested; }

bool Dron::requestToWork(const std::shared_ptr<BaseBuilding>& building) {
    if (!building || !isAvailableToWork()) return false;
    setTarget(building);
    // Set before the flight starts, because startMovingToTarget can end the job at once and clear
    // the flag. Set afterwards, it would stay on without a job.
    targetRequested = true;
    startMovingToTarget();
    return true;
}

void Dron::cancelRequestToWork(const std::shared_ptr<BaseBuilding>& building) {
    // A drone that has meanwhile taken another target is left alone.
    if (building && getTarget() == building) goToHome();
}

void Dron::goToHome() {
    auto home = pod();
    // A drone already parked or on its way to the pod keeps its flight and timers.
    if (!home || targetIsPod()) return;
    setTarget(home);
    targetRequested = false;
    startMovingToTarget();
    // In battle the drone stays parked after this flight; otherwise onDestinationReached plans an
    // idle visit.
    sitAtHome = hostServices().battle->inBattle();
}

void Dron::endJob() {
    targetRequested = false;
    auto home = pod();
    // Done even without a pod, which clears the target and leaves the drone free.
    setTarget(home);
    if (home) startMovingToTarget();
}

void Dron::buildEstablished(const std::shared_ptr<BaseBuilding>& building) {
    if (!building) return;
    // the pod's notices first: a parked drone stays where it is when its pod moves
    if (auto home = pod(); home && building == home) {
        if (houseNotEstablished) {
            houseNotEstablished = false;
            setPosition(home->getCenterPosition());
        } else {
            goToHome();
        }
        return;
    }
    // The path was made for the building's earlier state, so the flight towards it is started
    // afresh.
    if (getTarget() == building) startMovingToTarget();
}

// --- flights ---------------------------------------------------------------------------------------------

void Dron::startMovingToTarget() {
    dropTimers();
    // This also starts a fresh hover, so the glide below is added to a new game sprite that
    // carries no old affectors.
    removeWorkFx();
    auto& h = hostServices();
    auto home = pod();
    // A parked drone needs two passes. The first clears parked, glides off the pod for 0.5 s and
    // sets a timer that calls this method again; the second finds parked false and asks for the
    // path. If parked stayed set, the timer would start another glide.
    if (floatGameSprite && parked && home) {
        setPargedState(false);
        // From a pod at cell (10, 10) the drone takes off to (11, 12).
        const Vec2 takeOff = home->getPosition() + kTakeOffStep;
        setPosition(takeOff);
        auto& effects = *h.effects;
        const Vec2 from = h.grid->cellToPos(home->getCenterPosition());
        const Vec2 to = h.grid->cellToPos(takeOff);
        // The body glides flyHeight above the ground points; the shadow moves between the same
        // points without the lift.
        const Vec2 lift(0, -flyHeight);
        floatGameSprite->addAffectorFromWrapper(effects.createPositionAffector(0, kGlide, from + lift, to + lift));
        if (shadow) {
            removeGameSprite(shadowGameSprite);
            shadowGameSprite = effects.GameSprite_createFromExternallyManagedSprite(shadow);
            if (shadowGameSprite) shadowGameSprite->addAffectorFromWrapper(effects.createPositionAffector(0, kGlide, from, to));
        }
        after(kGlide, [](Dron& d) { d.startMovingToTarget(); });
        return;
    }
    auto current = getTarget();
    // a target that has left the map ends the job
    if (!current || !current->getContainer()) {
        // For the pod itself endJob is not called: it would aim at the pod again and come back
        // here without end.
        if (current && !targetIsPod()) endJob();
        return;
    }
    if (!path || !path->gotoTarget(current->getContainer()))
        print("Dron:startMovingToTarget: self.path:gotoTarget(" + current->getType() + ") - failed");
}

void AdvisorDron::startMovingToTarget() {
    // Without a target the base method would still drop the timers and could lift a parked drone
    // off its pod; here nothing happens.
    if (getTarget()) Dron::startMovingToTarget();
}

bool Dron::startMovingToPos(Vec2 cell) {
    // The timers go even if the path then refuses the cell. The false result lets
    // goToNextPepairPos try another edge.
    dropTimers();
    if (!path || !path->gotoPos(cell)) return false;
    setPargedState(false);
    return true;
}

void Dron::onDestinationReached(bool) {
    auto current = getTarget();
    if (!current || !current->getContainer()) {
        // the building went while the drone flew to it
        endJob();
        return;
    }
    if (targetIsPod()) {
        // Parking drops the drone's timers, so the idle timer has to be set after it.
        parkingNow();
        if (!sitAtHome) after(random1To(5), [](Dron& d) { d.mayBeCheckNextBuild(); });
        return;
    }
    if (path) {
        path->setAngle(util::getAngle(current->getCenterPosition(), getPosition()));
        onRotationIndexChangedWithDir(getRotationIndex(path->getAngleDegrees()));
    }
    workNow();
}

// --- welding ---------------------------------------------------------------------------------------------

void Dron::workNow() {
    auto& h = hostServices();
    auto& effects = *h.effects;
    // Hover and sway would both move the body, so the hover's game sprite goes first. The body
    // itself stays and is wrapped again.
    removeGameSprite(floatGameSprite);
    if (!body) return;
    floatGameSprite = effects.GameSprite_createFromExternallyManagedAnimSprite(body);
    if (!floatGameSprite) return;
    auto current = getTarget();
    if (!current) return;

    const Vec2 c = body->getCenter();
    // For dir 2 the angle is 0 and a is (15, 0): the body goes 15 px to one side of its centre c,
    // then 15 px to the other. The clamp keeps the table index within 0 to 7.
    const Vec2 a = Vec2(kSwayLength, 0).rotate(degToRad(kSwayAngles[std::clamp(dir, 1, 8) - 1]));
    const Vec2 towards = h.grid->cellToPos(current->getCenterPosition()) - h.grid->cellToPos(getPosition());
    // 20 px from the drone towards the building's centre; added to the positions below, it puts
    // the spark on the building's side.
    const Vec2 w = Vec2(kSparkReach, 0).rotate(std::atan2(towards.y, towards.x));

    // hold, sway to one side, across to the other and back, each side held half a second
    for (const auto& m : kSwayMoves)
        floatGameSprite->addAffectorFromWrapper(effects.createPositionAffector(m.t0, m.t1, c + a * m.from, c + a * m.to));
    removeGameSprite(shadowGameSprite);
    if (shadow) {
        // The shadow sways by the same vector about its own centre, so it keeps its offset from
        // the body.
        const Vec2 s = shadow->getCenter();
        shadowGameSprite = effects.GameSprite_createFromExternallyManagedSprite(shadow);
        if (shadowGameSprite)
            for (const auto& m : kSwayMoves)
                shadowGameSprite->addAffectorFromWrapper(
                    effects.createPositionAffector(m.t0, m.t1, s + a * m.from, s + a * m.to));
    }

    // the spark behind the drone, in front of it while it faces up the map
    const int sparkLayer = dir >= 1 && dir <= 3 ? body->getLayer() + kSparkLayerInFront : getZ() - kSparkLayerBehind;
    removeGameSprite(weldingGameSprite);
    host::AnimSpritePtr spark = art_ ? art_->WeldingCfg->createAnimSprite(sparkLayer, c + w) : nullptr;
    // A missing spark does not stop the work: the sway and the cycle's timer run without it.
    if (spark) {
        spark->setFlag(anims::flags::SPRITE_FLAG_ANIM_LOOP, true);
        spark->setFlag(anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, true);
        weldingGameSprite = effects.GameSprite_createFromAnimSprite(spark);
        if (!weldingGameSprite) {
            h.sprites->tools_destroySprite(spark);
        } else {
            // shown while the drone holds a side, hidden while it sways, and moved along with it
            for (const auto& [t, on] : kSparkShown)
                weldingGameSprite->addAffectorFromWrapper(effects.createSetVisibleAffector(t, on));
            for (const auto& m : kSparkMoves)
                weldingGameSprite->addAffectorFromWrapper(
                    effects.createPositionAffector(m.t0, m.t1, c + a * m.from + w, c + a * m.to + w));
        }
    }
    after(kWeldCycle, [](Dron& d) {
        d.removeWorkFx();
        d.goToNextPepairPos();
    });
}

void Dron::goToNextPepairPos() {
    auto building = std::dynamic_pointer_cast<BaseBuilding>(getTarget());
    // An idle visit to a building with no work time left ends here after one weld cycle. A
    // building under work keeps the drone moving from edge to edge until its time runs out.
    if (building && building->getContainer() && building->getWorkTimeLeft() > 0) {
        // For size 4 at (10, 20) the cells are (12, 20), (12, 23), (10, 22) and (13, 22); the -1
        // keeps the bottom and right ones inside the building.
        const double side = building->getSize();
        const Vec2 p = building->getPosition();
        // the middles of the top, bottom, left and right edges
        std::vector<Vec2> edges = {{p.x + side / 2, p.y},
                                   {p.x + side / 2, p.y + side - 1},
                                   {p.x, p.y + side / 2},
                                   {p.x + side - 1, p.y + side / 2}};
        // each at most once: a building none of whose edges can be reached ends the job
        while (auto cell = util::popRandomElement(edges))
            if (startMovingToPos(*cell)) return;
    }
    endJob();
}

void Dron::removeWorkFx() {
    // Timers set before this call are lost, so callers set theirs afterwards.
    dropTimers();
    removeGameSprite(weldingGameSprite);
    removeGameSprite(floatGameSprite);
    // Comes after the removal, since startHover overwrites floatGameSprite without removing the
    // old one.
    startHover();
    removeGameSprite(shadowGameSprite);
}

// --- parking and idle visits --------------------------------------------------------------------------------

void Dron::parkingNow() {
    auto home = pod();
    if (!home) return;
    auto& h = hostServices();
    const Vec2 centre = home->getCenterPosition();
    setPosition(centre);
    setPargedState(true);
    // This drops the timers and renews floatGameSprite, so the glide and the turn are set up after
    // it.
    removeWorkFx();
    if (!floatGameSprite || !body) return;
    const Vec2 lift(0, -flyHeight);
    floatGameSprite->addAffectorFromWrapper(
        h.effects->createPositionAffector(0, kGlide, body->getCenter() - lift, h.grid->cellToPos(centre) + lift));
    // it turns to face down the map by halves
    for (double t : kTurnSteps)
        after(t, [](Dron& d) {
            // Half the way to direction 1, rounded: 8 becomes 5, then 3, then 2. From 2 the
            // formula gives 2 again.
            d.onRotationIndexChangedWithDir(static_cast<int>(std::floor(d.dir + (1 - d.dir) / 2.0 + 0.5)));
        });
    // Needed as a step of its own, because the halving does not get from 2 to 1.
    after(kTurnDone, [](Dron& d) { d.onRotationIndexChangedWithDir(1); });
}

void Dron::mayBeCheckNextBuild() {
    setTarget(nullptr);
    targetRequested = false;
    auto home = pod();
    BaseObjectPtr choice;
    for (const auto& entry : objects::entries()) {
        auto object = entry.object.lock();
        if (!object || object == home || !object->isBuilding() || object->isProxy()) continue;
        choice = object;
        // A candidate ends the search with a chance of 4 in 10; if the walk runs out, the last one
        // seen is kept. With three buildings the chances are 0.4, 0.24 and 0.36.
        if (random1To(10) > 6) break;
    }
    // The target was cleared above, so a drone with nothing to visit is still free for a request.
    if (!choice) return;
    setTarget(choice);
    startMovingToTarget();
}

void Dron::setPargedState(bool on) {
    parked = on;
    // The pod's glow follows the flag, so change parked through this method to keep the two in
    // step.
    if (auto home = pod()) home->setActiveGlow(on);
}

// --- facing ---------------------------------------------------------------------------------------------------

int Dron::getRotationIndex(double angleDegrees) {
    // Direction 1 covers 66.5 up to 111.5 degrees, and each further one the next 45. An angle of
    // 90 gives 23.5 and direction 1; 0 wraps from -66.5 to 293.5 and gives 7.
    const double w = util::clampCycled(angleDegrees - 67.5 + 1, 360);
    return static_cast<int>(std::floor(w / 360 * 8)) + 1;
}

void Dron::onRotationIndexChanged(double angleDegrees) {
    if (curAnimCfg) onRotationIndexChangedWithDir(getRotationIndex(angleDegrees));
}

void Dron::onRotationIndexChangedWithDir(int direction) {
    // Kept even if no frame is found, because workNow and the parking turn read dir.
    dir = direction;
    if (!curAnimCfg) return;
    const std::optional<int> storage = curAnimCfg->getFrameStorageId(direction);
    if (!storage) {
        print(util::format("self.curAnimCfg:getFrameStorageId(index) is nil: dron %d, type %s, index %d",
                           {static_cast<long long>(getSerial()), getType(), direction}));
        return;
    }
    if (body) body->changeFrames(*storage, true);
    if (shadow && art_)
        if (auto id = art_->WalkShadow->get(1).getFrameStorageId(direction)) shadow->changeFrames(*id, true);
}

// --- helpers --------------------------------------------------------------------------------------------------

void Dron::after(double delay, void (*step)(Dron&)) {
    // Weak, so a pending timer does not keep a removed drone alive. The step is a plain function
    // pointer that captures nothing and gets the drone as its argument.
    std::weak_ptr<Dron> weak = std::static_pointer_cast<Dron>(shared_from_this());
    timed::createTimedEvent(
        delay,
        [weak, step](timed::Timed&) {
            if (auto me = weak.lock()) step(*me);
        },
        getSerial());
}

// Take-off, weld, turn and idle timers share the serial, so a single one cannot be dropped by
// itself.
void Dron::dropTimers() { timed::removeAllTimedEventsWithObject(getSerial()); }

void Dron::removeGameSprite(host::GameSpritePtr& gs) {
    if (!gs) return;
    hostServices().effects->GameSprite_remove(gs);
    // The parameter is a reference, so the member itself becomes null and a second call does
    // nothing.
    gs.reset();
}

void Dron::startHover() {
    if (!body) return;
    auto& effects = *hostServices().effects;
    // The float affector has no end, so the hover lasts until this game sprite is removed.
    floatGameSprite = effects.GameSprite_createFromExternallyManagedAnimSprite(body);
    if (floatGameSprite)
        floatGameSprite->addAffectorFromWrapper(
            effects.createFloatAffector(0, effects.floatInfinity(), kHoverK, -flyHeight, kHoverAmplitude));
}

} // namespace starbase
