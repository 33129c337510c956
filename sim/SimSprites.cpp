/*
 * Plays the host's part for sprites and timed effects, with sprites as plain records and a clock
 * in seconds that moves the effects on them. SimEffects builds affectors and wraps sprites in game
 * sprites; on advance it asks the attached affectors for their values at the new time, writes
 * these to the sprite and finishes what has reached its end. Destroyed sprites stay in their list,
 * flagged, until a later make clears them out, and their picture strings are handed on to new
 * sprites. Ended game sprites leave their list only when no walk over it is under way.
 */
#include "sim/SimSprites.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>

#include "core/base_object.h"
#include "game/exports.h"
#include "host/World.h"
#include "sim/Journal.h"
#include "sim/SimAssets.h"
#include "sim/SimGrid.h"
#include "sim/SimHost.h"
#include "sim/SimPaths.h"
#include "sim/SimWorld.h"

using namespace starbase;

namespace sim {

// Marks the sprite destroyed before the effects hear of it; they then end the game sprites that
// merely borrowed it. A null sprite, or one destroyed already, is reported and goes no further, so
// the frame group's count of showing sprites is not lowered twice.
void SimSprites::tools_destroySprite(const host::SpritePtr& sprite) {
    auto s = std::dynamic_pointer_cast<SimSprite>(sprite);
    if (!s) {
        h_.journal.error("tools_destroySprite: no sprite");
        return;
    }
    if (s->destroyed) {
        h_.journal.error("tools_destroySprite: sprite " + s->picture + " destroyed twice");
        return;
    }
    destroyed(s);
    h_.journal.call("tools_destroySprite", {s->picture});
    h_.effects.onSpriteDestroyed(sprite);
}

// Size and material offset follow the picture, so they are looked up afresh on each change. A
// picture without an entry counts as 64 by 64 with no offset. What a caller set by hand, such as a
// text sprite's size, is overwritten.
void SimSprites::applyPicture(SimSprite& s, const std::string& picture) const {
    s.picture = picture;
    auto size = pictureSizes.find(picture);
    s.size = size == pictureSizes.end() ? Vec2(64, 64) : size->second;
    auto offset = materialOffsets.find(picture);
    s.materialOffset = offset == materialOffsets.end() ? Vec2() : offset->second;
}

// Builds the record that the various create calls share. It starts with a spare string where there
// is one, so that applyPicture can copy the new name into room already allocated. The memory comes
// from the host's records resource, which must therefore outlive the sprite.
std::shared_ptr<SimSprite> SimSprites::make(const std::string& picture, int layer) {
    auto s = std::allocate_shared<SimSprite>(std::pmr::polymorphic_allocator<SimSprite>(&h_.records));
    findSparePictures();
    if (!sparePictures_.empty()) {
        s->picture = std::move(sparePictures_.back());
        sparePictures_.pop_back();
    }
    s->layer = layer;
    s->host = &h_;
    applyPicture(*s, picture);
    // Clears out destroyed sprites once the list has doubled since the last time, which keeps the
    // cost per new sprite low. With 5000 kept then, the next clearing comes when the list holds
    // 10000.
    if (all_.size() >= 2 * keptAfterCompaction_) dropDestroyed();
    all_.push_back(s);
    return s;
}

namespace {
constexpr std::size_t kRecentlyDestroyed = 256;
}

// the ring's room at once: a frame that destroys a sprite makes none
SimSprites::SimSprites(SimHost& h) : h_(h) { recentlyDestroyed_.reserve(kRecentlyDestroyed); }

// The common end of a sprite, whether the logic destroys it or its game sprite does. It takes the
// sprite off its frame group's count and notes it in a ring, from which findSparePictures may
// later take the picture string.
void SimSprites::destroyed(const std::shared_ptr<SimSprite>& s) {
    s->destroyed = true;
    unshow(*s);
    if (s->picture.capacity() <= 15) return; // a short picture has no room of its own
    if (recentlyDestroyed_.size() < kRecentlyDestroyed) {
        recentlyDestroyed_.push_back(s);
        return;
    }
    // The ring is full here, so the oldest entry gives way, and the index runs from 0 to 255 and
    // round again. A sprite pushed out still has its place in the main list, where dropDestroyed
    // can take its picture.
    recentlyDestroyed_[recentNext_] = s;
    recentNext_ = (recentNext_ + 1) % kRecentlyDestroyed;
}

// Goes round the ring from where the last search stopped, and ends after one full turn or at the
// first spare found. With an empty ring the loop does not run, so the remainder by n is not taken
// with zero.
void SimSprites::findSparePictures() {
    const std::size_t n = recentlyDestroyed_.size();
    for (std::size_t i = 0; i < n && sparePictures_.empty(); ++i) {
        recentLook_ = (recentLook_ + 1) % n;
        auto& r = recentlyDestroyed_[recentLook_];
        // held by the list and the ring alone: nothing reads its picture again
        if (r && r.use_count() == 2) {
            // The string may be taken only while nobody else holds the sprite, since
            // SimSprite::live names the picture when it reports a late call. The slot is then
            // emptied, which is why the searches test for null first.
            sparePictures_.push_back(std::move(r->picture));
            r.reset();
        }
    }
}

// Removes destroyed sprites from the list and saves their picture strings. A sprite that somebody
// still holds lives on outside the list with its destroyed flag and its picture, so calls on it
// are still reported.
void SimSprites::dropDestroyed() {
    // the pictures that the ring would have served go to the spares first, as nobody holds them
    // (the ring is emptied: once the list lets its sprites go, the ring's count of holders tells no more)
    for (auto& r : recentlyDestroyed_)
        if (r && r.use_count() == 2) sparePictures_.push_back(std::move(r->picture));
    recentlyDestroyed_.clear();
    // With the ring empty again, new entries are appended from slot 0, so once it is full slot 0
    // is the oldest. Both indexes have to start over together with it.
    recentNext_ = recentLook_ = 0;
    // and so do those of the records the list alone holds, up to a bound: the next scene's sprites take
    // their room
    constexpr std::size_t kMaxSpares = 1 << 14;
    std::erase_if(all_, [this](const std::shared_ptr<SimSprite>& x) {
        if (!x->destroyed) return false;
        if (x.use_count() == 1 && x->picture.capacity() > 15 && sparePictures_.size() < kMaxSpares)
            sparePictures_.push_back(std::move(x->picture));
        return true;
    });
    // The lower bound keeps a small list from being cleared at nearly each new sprite: after an
    // empty result the threshold is twice kMinCompaction, not zero.
    keptAfterCompaction_ = std::max(all_.size(), kMinCompaction);
}

// The name has to match exactly. Destroyed sprites must be passed over here, as they stay in the
// list until the next clearing. The order is that of creation.
std::vector<std::shared_ptr<SimSprite>> SimSprites::live(const std::string& picture) const {
    std::vector<std::shared_ptr<SimSprite>> out;
    for (const auto& s : all_)
        if (!s->destroyed && s->picture == picture) out.push_back(s);
    return out;
}

std::vector<std::shared_ptr<SimSprite>> SimSprites::liveAll() const {
    std::vector<std::shared_ptr<SimSprite>> out;
    for (const auto& s : all_)
        if (!s->destroyed) out.push_back(s);
    return out;
}

host::SpritePtr SimSprites::tools_createSprite(const std::string& picture, int layer) {
    h_.journal.call("tools_createSprite", {picture, layer});
    return make(picture, layer);
}

host::SpritePtr SimSprites::tools_createTextSprite(const std::string& text, double a, int layer, Vec2 pos, double b,
                                                  const std::string& font, double c, double d, double e, double f,
                                                  bool flag) {
    h_.journal.call("tools_createTextSprite", {text, a, layer, pos, b, font, c, d, e, f, flag});
    auto s = make(text, layer);
    s->font = font;
    // The width is guessed as half the height c per byte of text: five ASCII letters at c = 20
    // give 50 by 20. This comes after make, whose applyPicture has just set a size by looking the
    // text up as a picture name. A letter that takes two bytes in UTF-8 counts twice.
    s->size = {c / 2 * static_cast<double>(text.size()), c};
    s->center = pos;
    return s;
}

// Gives -1 for a mask listed as missing, without using up an id. Otherwise a freed id is taken
// again before a new one: with 0 to 3 in use and 1 freed, the next two groups get 1 and then 4.
int SimSprites::createAnimFramesGroup(const std::string& mask, int firstFrame, int lastFrame, bool flag) {
    h_.journal.call("createAnimFramesGroup", {mask, firstFrame, lastFrame, flag});
    if (missingMasks.count(mask)) return -1;
    // the lowest free id: one freed below the highest, else the next above them all
    int id = groupIdsEnd_;
    if (!freeGroupIds_.empty()) {
        id = *freeGroupIds_.begin();
        freeGroupIds_.erase(freeGroupIds_.begin());
    } else {
        ++groupIdsEnd_;
    }
    // Ids are reused but serials are not, so the serial tells this group from an earlier one under
    // the same id. The count of showing sprites starts at 0.
    groups_[id] = {mask, ++lastGroupSerial_, 0};
    return id;
}

void SimSprites::removeFramesStorage(int groupId) {
    h_.journal.call("AnimSprite.removeFramesStorage", {groupId});
    // Taking the entry out answers two questions at once: whether the id was in use, and what the
    // group's serial and count were. An unknown id, or one freed twice, returns before it could
    // enter the set of free ids.
    auto group = groups_.extract(groupId);
    if (group.empty()) {
        h_.journal.error("removeFramesStorage: no frame group " + std::to_string(groupId));
        return;
    }
    freeGroupIds_.insert(groupId);
    // the free ids at the top go back to the end, so that the set holds only gaps
    while (!freeGroupIds_.empty() && *freeGroupIds_.rbegin() == groupIdsEnd_ - 1) {
        // With ids 0 to 5 made, the end at 6 and 3 and 4 free, freeing 5 brings the end down to 5,
        // 4 and then 3, and leaves the set empty.
        freeGroupIds_.erase(std::prev(freeGroupIds_.end()));
        --groupIdsEnd_;
    }
    // a real host would draw whatever takes the id next; only a group still counted as shown is looked for
    if (group.mapped().shown == 0) return;
    // The serial has to match as well as the id, because a sprite may still carry this id from an
    // earlier group. For each live sprite that shows the group, its picture is noted in
    // freedWhileShown.
    const std::uint64_t serial = group.mapped().serial;
    for (const auto& s : all_)
        if (!s->destroyed && s->frameGroup == groupId && s->shownGroup == groupId && s->shownSerial == serial)
            freedWhileShown.push_back(s->picture);
}

// Takes the sprite off the count of the group it shows. If that group was freed, and its id
// perhaps given to another, the serial differs and the newcomer's count is left alone. Setting -1
// makes a second call do nothing.
void SimSprites::unshow(SimSprite& s) {
    if (s.shownGroup < 0) return;
    if (auto it = groups_.find(s.shownGroup); it != groups_.end() && it->second.serial == s.shownSerial)
        --it->second.shown;
    s.shownGroup = -1;
}

// Leaves the old group before joining the new one, so a sprite counts for one group at most. With
// an unknown id the sprite counts for none.
void SimSprites::showsGroup(SimSprite& s, int groupId) {
    unshow(s);
    auto it = groups_.find(groupId);
    if (it == groups_.end()) return;
    s.shownGroup = groupId;
    s.shownSerial = it->second.serial;
    ++it->second.shown;
}

// The static string gives the reference something lasting to refer to when the id is unknown. For
// a known id the reference is into the group's entry, so copy the mask before that group can be
// removed.
const std::string& SimSprites::groupMask(int groupId) const {
    static const std::string none;
    auto it = groups_.find(groupId);
    return it == groups_.end() ? none : it->second.mask;
}

// An unknown group is reported, yet a sprite still comes back, so the logic goes on with an object
// it can use. It gets the default size unless its picture has an entry, and is not counted as
// showing a group.
host::AnimSpritePtr SimSprites::createAnimSprite(int groupId, int layer, Vec2 pos) {
    h_.journal.call("createAnimSprite", {groupId, layer, pos});
    if (!groups_.count(groupId)) h_.journal.error("createAnimSprite: no frame group " + std::to_string(groupId));
    auto s = make(groupMask(groupId), layer);
    s->frameGroup = groupId;
    showsGroup(*s, groupId);
    s->center = pos;
    return s;
}

// --- sprite records ------------------------------------------------------------------------------

bool SimSprite::live(const char* op) {
    if (!destroyed) return true;
    // A record without a host has no journal to write to, so the call is dropped in silence. With
    // a host, the error names the operation and the picture.
    if (host) host->journal.error(std::string(op) + " on destroyed sprite " + picture);
    return false;
}

// Like the other setters, this goes through live, so a destroyed sprite keeps its last state. The
// plain getters do not ask, so place and size can still be read after destruction.
void SimSprite::setPosFromCenter(Vec2 px) {
    if (live("setPosFromCenter")) center = px;
}
// The position is the top-left corner of the unscaled picture.
Vec2 SimSprite::getPosition() { return center - size / 2; }
Vec2 SimSprite::getCenter() { return center; }
Vec2 SimSprite::getSize() { return size; }
Vec2 SimSprite::getMaterialOffset() { return materialOffset; }
void SimSprite::setPicture(const std::string& p) {
    // The host is needed because the tables of sizes and offsets lie in its sprite service.
    // Without one the picture stays as it is.
    if (live("setPicture") && host) host->sprites.applyPicture(*this, p);
}
void SimSprite::setVisible(bool on) {
    if (live("setVisible")) visible = on;
}
// A destroyed sprite counts as hidden although its flag is left as it was.
bool SimSprite::isVisible() { return !destroyed && visible; }
void SimSprite::setAlpha(double a) {
    if (live("setAlpha")) alpha = a;
}
void SimSprite::setColorRGBA(double r, double g, double b, double a) {
    if (live("setColorRGBA")) colour = {r, g, b, a};
}
void SimSprite::setScale1(double s) {
    if (live("setScale1")) scale = s;
}
void SimSprite::setScaleX(double s) {
    if (live("setScaleX")) scaleX = s;
}
void SimSprite::setAngle(double degrees) {
    if (live("setAngle")) angle = degrees;
}
void SimSprite::setLayer(int l) {
    if (live("setLayer")) layer = l;
}
int SimSprite::getLayer() { return layer; }
void SimSprite::setFlag(int flag, bool on) {
    if (!live("setFlag")) return;
    // The argument is a bit mask and the other bits are kept: with flags at 5, switching 4 off
    // gives 1, and switching 2 on gives 7.
    flags = on ? (flags | flag) : (flags & ~flag);
}
void SimSprite::setFrameRate(double f) {
    if (live("setFrameRate")) fps = f;
}
void SimSprite::update(double dt) {
    if (live("update")) animTime += dt;
}
// The picture becomes the group's mask, as a sprite made from that group shows.
void SimSprite::changeFrames(int groupId, bool) {
    // Asking for the group already set changes nothing, so the group's count is not touched
    // either.
    if (!live("changeFrames") || !host || frameGroup == groupId) return;
    frameGroup = groupId;
    host->sprites.showsGroup(*this, groupId);
    picture = host->sprites.groupMask(groupId);
    if (picture.empty()) host->journal.error("changeFrames: no frame group " + std::to_string(groupId));
}

// Counts by a full walk, as the length of the list includes destroyed sprites that have not been
// cleared out yet.
std::size_t SimSprites::liveCount() const {
    std::size_t n = 0;
    for (const auto& s : all_)
        if (!s->destroyed) ++n;
    return n;
}

// --- affectors ------------------------------------------------------------------------------------

namespace {
constexpr std::size_t kAhead = 8; // game sprites fetched ahead of the effects clock's walk
constexpr double kInfinity = std::numeric_limits<double>::infinity();

double ramp(double t, double t0, double t1, double a, double b) {
    // An empty or reversed span gives the end value at once, which also avoids dividing by zero.
    // After t1 the end value holds; there is no check for times before t0, which evaluate turns
    // away. From 10 to 20 over 0 to 4, time 1 gives 12.5. An infinite t1 keeps the value at a.
    if (t1 <= t0 || t >= t1) return b;
    return a + (b - a) * (t - t0) / (t1 - t0);
}
Vec2 ramp(double t, double t0, double t1, Vec2 a, Vec2 b) {
    return {ramp(t, t0, t1, a.x, b.x), ramp(t, t0, t1, a.y, b.y)};
}
} // namespace

// The time this affector is done, counted from when it was attached. The instant kinds end as they
// start and a loop has no end. A sequence adds up its parts: one ending at 0.5 followed by one
// ending at 1 ends at 1.5.
double SimAffector::end() const {
    switch (kind) {
    case Kind::visible:
    case Kind::restartAnimation:
    case Kind::frame:
    case Kind::randomPosition: return t0;
    case Kind::loop: return kInfinity;
    case Kind::sequence: return inner.size() == 2 ? inner[0]->end() + inner[1]->end() : 0;
    default: return t1;
    }
}

// Loops repeat their inner affector every period from their start (the random extra is left out, so
// the sim stays deterministic); a sequence runs its second affector after the first has ended.
template <class T, class F>
std::optional<T> SimAffector::evaluate(double t, F&& own) const {
    if (kind == Kind::loop) {
        if (inner.empty() || t < t0) return std::nullopt;
        const double period = from;
        // The inner affector sees the time since the current round began. With a start of 1 and a
        // period of 2, time 5.5 becomes 4.5 and then 0.5. Without a positive period it runs
        // through once, which also keeps fmod from a zero divisor.
        const double local = period > 0 ? std::fmod(t - t0, period) : t - t0;
        return inner[0]->evaluate<T>(local, own);
    }
    if (kind == Kind::sequence) {
        if (inner.size() != 2) return std::nullopt;
        // The second part's clock starts at the end of the first. If it has no value yet, the
        // first keeps its final one: with a split at 0.5 and a second part that starts at 0.2,
        // time 0.6 is 0.1 for the second, so the first still answers. After a loop the second part
        // does not come, as the split is infinite.
        const double split = inner[0]->end();
        if (t >= split)
            if (auto v = inner[1]->evaluate<T>(t - split, own)) return v;
        return inner[0]->evaluate<T>(t, own);
    }
    // No value before the start, which lets an affector attached earlier stay in force. There is
    // no such test for t1, so a finished ramp goes on giving its end value unless the function
    // passed in decides otherwise.
    if (t < t0) return std::nullopt;
    return own(*this, t);
}

std::optional<bool> SimAffector::visibleAt(double t) const {
    return evaluate<bool>(t, [](const SimAffector& a, double) -> std::optional<bool> {
        // No value means that this affector has nothing to say on visibility, which is not the
        // same as hidden. The other questions below treat foreign kinds in the same way.
        if (a.kind != Kind::visible) return std::nullopt;
        return a.flag;
    });
}

std::optional<double> SimAffector::alphaAt(double t) const {
    return evaluate<double>(t, [](const SimAffector& a, double at) -> std::optional<double> {
        if (a.kind != Kind::alpha) return std::nullopt;
        return ramp(at, a.t0, a.t1, a.from, a.to);
    });
}

// Finds the start (fromEnd true) or the goal of an affector tied to things on the map, as they
// stand at the time of the call. A move holds game positions, the other kinds containers. No value
// comes back once the thing is gone, so the sprite is no longer driven by it.
std::optional<Vec2> SimAffector::endPoint(bool fromEnd) const {
    if (!host) return std::nullopt;
    const Vec2 offset = fromEnd ? fromOffset : toOffset;
    if (kind == Kind::move) {
        auto position = (fromEnd ? fromPosition : toPosition).lock();
        if (!position) return std::nullopt;
        return host->grid.cellToPos(position->getCenterPosition()) + offset;
    }
    auto c = std::dynamic_pointer_cast<SimContainer>((fromEnd ? fromObject : toObject).lock());
    if (!c || c->removed()) return std::nullopt;
    return host->effects.objectPoint(c) + offset;
}

// A flight rises on a parabola to its arc height halfway; a rocket's flight goes straight (its curve is
// the host's); what follows or moves between objects goes by where they stand at each moment.
std::optional<Vec2> SimAffector::positionAt(double t) const {
    return evaluate<Vec2>(t, [](const SimAffector& a, double at) -> std::optional<Vec2> {
        switch (a.kind) {
        case Kind::trajectory:
        case Kind::grenadeTrajectory: {
            // The share of the flight done, held at 1 after landing; beyond that the parabola
            // would go on below the goal. The factor 4s(1 - s) is 0 at both ends, 0.75 at a
            // quarter and 1 halfway, where the full arc height is added.
            const double s = a.t1 > a.t0 ? std::min(1.0, (at - a.t0) / (a.t1 - a.t0)) : 1.0;
            return ramp(at, a.t0, a.t1, a.fromV, a.toV) + Vec2(0, a.from * 4 * s * (1 - s));
        }
        case Kind::position:
        case Kind::rocketTrajectory: return ramp(at, a.t0, a.t1, a.fromV, a.toV);
        case Kind::followPosition: return a.endPoint(true);
        case Kind::move: {
            // Both ends are looked up again at each call, so the course follows them when they
            // move. If either is gone there is no position.
            auto start = a.endPoint(true);
            auto end = a.endPoint(false);
            if (!start || !end) return std::nullopt;
            return ramp(at, a.t0, a.t1, *start, *end);
        }
        default: return std::nullopt;
        }
    });
}

std::optional<int> SimAffector::layerOffsetAt(double t) const {
    return evaluate<int>(t, [](const SimAffector& a, double) -> std::optional<int> {
        if (a.kind != Kind::updateLayer) return std::nullopt;
        // The offset travels in the common number field, hence the cast. It is added to the layer
        // of the sprite's row in settle, when the game sprite finishes, and not on each frame.
        return static_cast<int>(a.from);
    });
}

// The float rocks up and down by its amplitude, once every k seconds.
std::optional<double> SimAffector::rockAt(double t) const {
    return evaluate<double>(t, [](const SimAffector& a, double at) -> std::optional<double> {
        // Unlike a ramp, the rocking stops having a value after its end, so the sprite goes back
        // to its resting height.
        if (a.kind != Kind::floating || at > a.t1) return std::nullopt;
        const double period = a.from > 0 ? a.from : 1;
        // With an amplitude of 6 and a period of 2 seconds this gives 0 at the start, 6 at half a
        // second, 0 at one second and -6 at one and a half.
        return a.fromV.y * std::sin(2 * std::numbers::pi * (at - a.t0) / period);
    });
}

std::optional<Vec2> SimAffector::scaleAt(double t) const {
    return evaluate<Vec2>(t, [](const SimAffector& a, double at) -> std::optional<Vec2> {
        if (a.kind != Kind::scale) return std::nullopt;
        return ramp(at, a.t0, a.t1, a.fromV, a.toV);
    });
}

namespace {
// Both a record that no longer exists and one that is still held but flagged destroyed count as
// gone.
bool spriteGone(const std::weak_ptr<host::Sprite>& held) {
    auto s = std::dynamic_pointer_cast<SimSprite>(held.lock());
    return !s || s->destroyed;
}
bool objectGone(const std::weak_ptr<host::GameObjectContainer>& held) {
    auto c = std::dynamic_pointer_cast<SimContainer>(held.lock());
    return !c || c->removed();
}
} // namespace

// Tells whether the affector depends on something that is no longer there. A null end of a stretch
// was given on purpose and is not gone; the hasSprite flags record that, since an expired weak
// reference looks the same as one that was never set. Loops and sequences ask their parts.
bool SimAffector::reachesGone() const {
    if (kind == Kind::followPosition) return objectGone(fromObject);
    if (kind == Kind::stretchSprites) return (hasSpriteA && spriteGone(spriteA)) || (hasSpriteB && spriteGone(spriteB));
    for (const auto& i : inner)
        if (i->reachesGone()) return true;
    return false;
}

// --- game sprites ----------------------------------------------------------------------------------

void SimGameSprite::addAffectorFromWrapper(const host::AffectorPtr& affector) {
    auto a = std::dynamic_pointer_cast<SimAffector>(affector);
    if (!host) return;
    if (!a) {
        host->journal.error("addAffectorFromWrapper: no affector");
        return;
    }
    if (!live()) {
        host->journal.error("addAffectorFromWrapper on an ended game sprite");
        return;
    }
    attach(a, host->effects.clock());
}

void SimGameSprite::attach(const SimAffectorPtr& affector, double addedAt) {
    affectors.push_back({affector, addedAt});
    // The new affector may move the end, so the remembered one no longer holds.
    endKnown_ = false;
}

// Remembers the end, as advance asks for it on each frame. It is worked out again after an attach
// or when waitsForAnimation has changed, but not when an attached affector's own times are
// altered, so those must stay fixed. Infinity stands for having no end.
std::optional<double> SimGameSprite::endTimeOnce() {
    if (!endKnown_ || endWaited_ != waitsForAnimation) {
        end_ = endTime().value_or(std::numeric_limits<double>::infinity());
        endKnown_ = true;
        endWaited_ = waitsForAnimation;
    }
    if (std::isinf(end_)) return std::nullopt;
    return end_;
}

// Keeps the result of the dynamic cast, which would otherwise be repeated on each frame, and
// renews it when the sprite pointer differs from the one it was made from.
SimSprite* SimGameSprite::simSprite() {
    if (sprite.get() != typedFrom_) {
        typedFrom_ = sprite.get();
        typed_ = dynamic_cast<SimSprite*>(sprite.get());
    }
    return typed_;
}

std::optional<double> SimGameSprite::endTime() const {
    // Without affectors there is nothing to run out, and one that waits for its animation is not
    // ended by them either. Both stay until finish or removal is called for.
    if (affectors.empty() || waitsForAnimation) return std::nullopt;
    double last = 0;
    // a projectile ends where it lands, whatever else was still under way
    bool flies = false;
    for (const auto& [a, addedAt] : affectors)
        if (a->isFlight()) {
            flies = true;
            last = std::max(last, addedAt + a->end());
        }
    // A flight that ends at 1.2 beside a fade that ends at 2 gives 1.2. With several flights the
    // last landing counts.
    if (flies) return last;
    for (const auto& [a, addedAt] : affectors) {
        const double e = a->end();
        // Without a flight, one affector that has no end, such as a loop, keeps the game sprite
        // going however short the others are.
        if (!std::isfinite(e)) return std::nullopt;
        last = std::max(last, addedAt + e);
    }
    return last;
}

namespace {
// The value of the affector that started last (the later one added on a tie).
template <class T, class F>
std::optional<T> latest(const std::pmr::vector<SimGameSprite::Attached>& list, double clock, F&& at) {
    std::optional<T> value;
    // The list is in order of attachment and a later value replaces an earlier one. An affector
    // that gives none at this moment is passed over, so the one before it stays in force. Each is
    // asked by its own time: attached at clock 3 and asked at 5, it sees 2.
    for (const auto& [a, addedAt] : list)
        if (auto v = at(*a, clock - addedAt)) value = v;
    return value;
}
// Looks into loops and sequences too, through any depth of nesting.
bool hasKind(const SimAffector& a, SimAffector::Kind kind) {
    if (a.kind == kind) return true;
    for (const auto& i : a.inner)
        if (hasKind(*i, kind)) return true;
    return false;
}
} // namespace

std::optional<bool> SimGameSprite::visibleAt(double clock) const {
    return latest<bool>(affectors, clock, [](const SimAffector& a, double t) { return a.visibleAt(t); });
}
std::optional<double> SimGameSprite::alphaAt(double clock) const {
    return latest<double>(affectors, clock, [](const SimAffector& a, double t) { return a.alphaAt(t); });
}
std::optional<Vec2> SimGameSprite::positionAt(double clock) const {
    return latest<Vec2>(affectors, clock, [](const SimAffector& a, double t) { return a.positionAt(t); });
}
std::optional<Vec2> SimGameSprite::scaleAt(double clock) const {
    return latest<Vec2>(affectors, clock, [](const SimAffector& a, double t) { return a.scaleAt(t); });
}
std::optional<int> SimGameSprite::layerOffsetAt(double clock) const {
    return latest<int>(affectors, clock, [](const SimAffector& a, double t) { return a.layerOffsetAt(t); });
}
// Gives only affectors attached directly. One inside a loop or sequence is found by has, but not
// by this or by first.
std::vector<SimAffectorPtr> SimGameSprite::of(SimAffector::Kind kind) const {
    std::vector<SimAffectorPtr> out;
    for (const auto& [a, addedAt] : affectors)
        if (a->kind == kind) out.push_back(a);
    return out;
}
bool SimGameSprite::has(SimAffector::Kind kind) const {
    for (const auto& [a, addedAt] : affectors)
        if (hasKind(*a, kind)) return true;
    return false;
}
// The pointer is borrowed from the game sprite's list, so it must not be kept beyond the life of
// that affector.
const SimAffector* SimGameSprite::first(SimAffector::Kind kind) const {
    for (const auto& [a, addedAt] : affectors)
        if (a->kind == kind) return a.get();
    return nullptr;
}

// --- particle templates ---------------------------------------------------------------------------

void SimGameSpriteTemplate::addMaterial(const host::MaterialPtr& material) {
    auto m = std::dynamic_pointer_cast<SimMaterial>(material);
    if (!m) {
        if (host) host->journal.error("GameSpriteTemplate.addMaterial: no material");
        return;
    }
    materials.push_back(m->picture);
}

void SimGameSpriteTemplate::addAffectorFromWrapper(const host::AffectorPtr& affector) {
    // Game sprites obtained later share these same affector objects. That works because the time
    // of attachment is kept with each game sprite and not in the affector.
    if (auto a = std::dynamic_pointer_cast<SimAffector>(affector)) affectorList.push_back(a);
}

// Hands out a new game sprite, or null once the pool's number has been reached. The count is not
// lowered here when a particle ends.
host::GameSpritePtr SimGameSpriteTemplate::obtain() {
    if (!host || obtained >= poolSize) return nullptr;
    ++obtained;
    // The pictures are taken in turn. The count has just been raised, hence the minus one: with
    // three materials the first particle gets number 0, the third number 2 and the fourth number 0
    // again.
    const std::string picture = materials.empty() ? "" : materials[static_cast<std::size_t>(obtained - 1) % materials.size()];
    auto gs = host->effects.make();
    gs->sprite = host->sprites.make(picture, layer);
    for (const auto& a : affectorList) gs->attach(a, host->effects.clock());
    return gs;
}

// --- the effects service -------------------------------------------------------------------------

std::uint64_t SimEffects::getGameSpriteAddress(const host::GameSpritePtr& gs) {
    auto s = std::dynamic_pointer_cast<SimGameSprite>(gs);
    // Zero stands for no game sprite.
    return s ? s->address : 0;
}

void SimEffects::gamesprite_setGameScriptObjectAsListener(const host::GameSpritePtr& gs, const host::ContainerPtr& c) {
    auto s = std::dynamic_pointer_cast<SimGameSprite>(gs);
    if (!s) {
        h_.journal.error("gamesprite_setGameScriptObjectAsListener: no game sprite");
        return;
    }
    // The listener is held weakly, as finish has to lock it first. If the container is gone by
    // then, no callback is made.
    s->listener = c;
    h_.journal.call("gamesprite_setGameScriptObjectAsListener", {JArg::raw(std::to_string(s->address))});
}

// The common way to wrap a sprite. The call is journalled before it can be refused, so refusals
// show up there too. An owned sprite is destroyed together with its game sprite; a borrowed one
// notes its borrower instead, so that destroying the sprite can end the game sprite.
SimGameSpritePtr SimEffects::create(const char* what, const host::SpritePtr& sprite, bool owned) {
    h_.journal.call(what);
    if (refuseGameSprites) return nullptr;
    if (!sprite) {
        h_.journal.error(std::string(what) + ": no sprite");
        return nullptr;
    }
    auto gs = make();
    gs->sprite = sprite;
    gs->owned = owned;
    if (!owned)
        if (auto s = std::dynamic_pointer_cast<SimSprite>(sprite)) s->borrowers.push_back(gs);
    return gs;
}

host::GameSpritePtr SimEffects::GameSprite_createFromAnimSprite(const host::AnimSpritePtr& sprite) {
    return create("GameSprite_createFromAnimSprite", sprite, true);
}

host::GameSpritePtr SimEffects::GameSprite_createFromAnimSpriteAndWaitFinish(const host::AnimSpritePtr& sprite) {
    auto gs = create("GameSprite_createFromAnimSpriteAndWaitFinish", sprite, true);
    if (gs) {
        gs->updatable = true;
        // While this is set endTime gives nothing, so advance moves the animation on but does not
        // finish the game sprite, whatever affectors it has.
        gs->waitsForAnimation = true;
    }
    return gs;
}

host::GameSpritePtr SimEffects::GameSprite_createFromSprite(const host::SpritePtr& sprite) {
    return create("GameSprite_createFromSprite", sprite, true);
}

host::GameSpritePtr SimEffects::GameSprite_createFromExternallyManagedSprite(const host::SpritePtr& sprite) {
    return create("GameSprite_createFromExternallyManagedSprite", sprite, false);
}

host::GameSpritePtr SimEffects::GameSprite_createFromExternallyManagedAnimSprite(const host::SpritePtr& sprite) {
    return create("GameSprite_createFromExternallyManagedAnimSprite", sprite, false);
}

host::GameSpritePtr SimEffects::GameSprite_createFromExternallyManagedUpdatableAnimSprite(
    const host::AnimSpritePtr& sprite, bool flag) {
    auto gs = create("GameSprite_createFromExternallyManagedUpdatableAnimSprite", sprite, false);
    if (gs) {
        gs->updatable = true;
        // A continuous one has its animation time run on while the sprite is hidden; otherwise the
        // time stands still until it shows again.
        gs->continuous = flag;
    }
    return gs;
}

void SimEffects::GameSprite_remove(const host::GameSpritePtr& gs) {
    auto s = std::dynamic_pointer_cast<SimGameSprite>(gs);
    if (!s) {
        h_.journal.error("GameSprite_remove: no game sprite");
        return;
    }
    h_.journal.call("GameSprite_remove");
    // removing one that ended already (from its own finish callback, say) is harmless
    if (!s->live()) return;
    // Ends the game sprite without settling it or calling its listener, unlike finish. The entry
    // stays in the list until advance or dropEnded clears it, so this can be called from a
    // callback during the walk.
    s->removed = true;
    if (s->owned && s->sprite)
        if (auto sprite = std::dynamic_pointer_cast<SimSprite>(s->sprite)) {
            h_.sprites.destroyed(sprite);
        }
}

// The common base of the create calls below. The plain fields mean different things by kind: from
// is an arc height for a trajectory, a period for a loop or a float, and a layer offset for
// updateLayer. Whoever adds a kind must match what the functions above read.
std::shared_ptr<SimAffector> SimEffects::affector(SimAffector::Kind kind, double t0, double t1, double from, double to,
                                                 Vec2 fromV, Vec2 toV) {
    auto a = std::allocate_shared<SimAffector>(std::pmr::polymorphic_allocator<SimAffector>(&h_.records));
    a->kind = kind;
    a->t0 = t0, a->t1 = t1, a->from = from, a->to = to, a->fromV = fromV, a->toV = toV;
    a->host = &h_;
    return a;
}

// Stores both where the objects stand now and the objects themselves with their offsets. The fixed
// points serve kinds that keep their course, such as the rocket; the references let endPoint
// follow an object as it moves.
std::shared_ptr<SimAffector> SimEffects::between(SimAffector::Kind kind, double t0, double t1, double x,
                                                const host::ContainerPtr& first, Vec2 firstOffset,
                                                const host::ContainerPtr& second, Vec2 secondOffset) {
    auto a = affector(kind, t0, t1, x, 0, objectPoint(first) + firstOffset, objectPoint(second) + secondOffset);
    a->fromObject = first;
    a->toObject = second;
    a->fromOffset = firstOffset;
    a->toOffset = secondOffset;
    return a;
}

using Kind = SimAffector::Kind;

host::AffectorPtr SimEffects::createSetVisibleAffector(double t, bool visible) {
    auto a = affector(Kind::visible, t, t);
    std::static_pointer_cast<SimAffector>(a)->flag = visible;
    return a;
}

host::AffectorPtr SimEffects::createAlphaAffector(double t0, double t1, double from, double to) {
    return affector(Kind::alpha, t0, t1, from, to);
}

host::AffectorPtr SimEffects::createPositionAffector(double t0, double t1, Vec2 fromPx, Vec2 toPx) {
    return affector(Kind::position, t0, t1, 0, 0, fromPx, toPx);
}

host::AffectorPtr SimEffects::createScaleAffector(double t0, double t1, Vec2 from, Vec2 to) {
    return affector(Kind::scale, t0, t1, 0, 0, from, to);
}

host::AffectorPtr SimEffects::createRotationAffector(double t0, double t1, double fromDeg, double toDeg) {
    return affector(Kind::rotation, t0, t1, fromDeg, toDeg);
}

host::AffectorPtr SimEffects::createRandomPositionOffsetAffector(double t, Vec2 lower, Vec2 upper) {
    // The two corners are stored, but positionAt has no value for this kind, so the sprite is not
    // shifted at random and runs stay repeatable.
    return affector(Kind::randomPosition, t, t, 0, 0, lower, upper);
}

host::AffectorPtr SimEffects::createRandomScaleAffector(double t0, double t1, Vec2 s1, Vec2 s2, Vec2 s3) {
    auto a = affector(Kind::randomScale, t0, t1);
    std::static_pointer_cast<SimAffector>(a)->values = {s1, s2, s3};
    return a;
}

host::AffectorPtr SimEffects::createRandomRotateAffector(double t0, double t1, double fromRad, double toRad) {
    return affector(Kind::randomRotate, t0, t1, fromRad, toRad);
}

host::AffectorPtr SimEffects::createLoopAnotherAffector(double start, double period, double randomExtra,
                                                        const host::AffectorPtr& inner) {
    auto in = std::dynamic_pointer_cast<SimAffector>(inner);
    if (!in) {
        h_.journal.error("createLoopAnotherAffector: no inner affector");
        return nullptr;
    }
    // The period goes to from, where evaluate reads it. The random extra goes to to, which
    // evaluate leaves alone. The span itself is just the start, as end treats a loop apart.
    auto a = affector(Kind::loop, start, start, period, randomExtra);
    std::static_pointer_cast<SimAffector>(a)->inner = {in};
    return a;
}

host::AffectorPtr SimEffects::createSequenceAffector(const host::AffectorPtr& first, const host::AffectorPtr& second) {
    auto a1 = std::dynamic_pointer_cast<SimAffector>(first);
    auto a2 = std::dynamic_pointer_cast<SimAffector>(second);
    if (!a1 || !a2) {
        h_.journal.error("createSequenceAffector: no affector");
        return nullptr;
    }
    // Starts at 0, with its length taken from the two parts. Their order matters, and evaluate
    // relies on there being exactly two.
    auto a = affector(Kind::sequence, 0, 0);
    std::static_pointer_cast<SimAffector>(a)->inner = {a1, a2};
    return a;
}

double SimEffects::floatInfinity() { return kInfinity; }

host::AffectorPtr SimEffects::createFloatAffector(double t0, double t1, double k, double heightPx, double amplitudePx) {
    // The float's second number goes to from as its period. The height and amplitude share one
    // vector, of which rockAt reads the amplitude in y.
    return affector(Kind::floating, t0, t1, k, 0, Vec2(heightPx, amplitudePx));
}

host::AffectorPtr SimEffects::createRestartAnimationAffector(double t) { return affector(Kind::restartAnimation, t, t); }

// Builds a flight whose two ends are fixed now: objects that move afterwards do not bend it,
// because positionAt reads just the stored points. A missing object is reported, and its end then
// lies at the offset alone.
host::AffectorPtr SimEffects::flight(SimAffector::Kind kind, const char* what, double t0, double t1,
                                    double arcHeightPx, const host::ContainerPtr& from, Vec2 fromOffsetPx,
                                    const host::ContainerPtr& to, Vec2 toOffsetPx) {
    if (!from || !to) h_.journal.error(std::string(what) + ": no map object");
    auto a = std::static_pointer_cast<SimAffector>(
        affector(kind, t0, t1, arcHeightPx, 0, objectPoint(from) + fromOffsetPx, objectPoint(to) + toOffsetPx));
    a->fromObject = from;
    a->toObject = to;
    return a;
}

host::AffectorPtr SimEffects::createMultiRocketTrajectoryAffector(double t0, double t1, double arcHeightPx,
                                                                 const host::ContainerPtr& from, Vec2 fromOffsetPx,
                                                                 const host::ContainerPtr& to, Vec2 toOffsetPx) {
    return flight(Kind::trajectory, "createMultiRocketTrajectoryAffector", t0, t1, arcHeightPx, from, fromOffsetPx, to,
                  toOffsetPx);
}

host::AffectorPtr SimEffects::createGrenadeTrajectoryAffector(double t0, double t1, double arcHeightPx,
                                                             const host::ContainerPtr& from, Vec2 fromOffsetPx,
                                                             const host::ContainerPtr& to, Vec2 toOffsetPx) {
    return flight(Kind::grenadeTrajectory, "createGrenadeTrajectoryAffector", t0, t1, arcHeightPx, from, fromOffsetPx,
                  to, toOffsetPx);
}

host::AffectorPtr SimEffects::createRotateOnTrajectoryAffector(double t0, double t1, double angleOffsetDeg,
                                                              Vec2 startPx) {
    // The angle offset goes to from, which apply adds to the heading of the flight.
    return affector(Kind::rotateOnTrajectory, t0, t1, angleOffsetDeg, 0, startPx);
}

host::AffectorPtr SimEffects::createUpdateLayerAffector(double t0, double t1, int layerOffset) {
    return affector(Kind::updateLayer, t0, t1, layerOffset);
}

host::AffectorPtr SimEffects::createSetFrameAffector(double t, int frame) {
    auto a = affector(Kind::frame, t, t);
    a->frame = frame;
    return a;
}

host::AffectorPtr SimEffects::createFollowPositionAffector(double t0, double t1, const host::ContainerPtr& followed,
                                                          Vec2 offsetPx) {
    if (!followed) h_.journal.error("createFollowPositionAffector: no map object");
    // There is just one object here, so the second end is left empty. The position comes from the
    // followed object at each moment, not from the point stored now; with no object there is no
    // position.
    return between(Kind::followPosition, t0, t1, 0, followed, offsetPx, nullptr, {});
}

host::AffectorPtr SimEffects::createAdvancedRocketTrajectoryAffector(double t0, double t1, double launchAngleDegrees,
                                                                    const host::ContainerPtr& own, Vec2 launchOffset,
                                                                    const host::ContainerPtr& target,
                                                                    Vec2 targetOffset) {
    if (!own || !target) h_.journal.error("createAdvancedRocketTrajectoryAffector: no map object");
    // The launch angle is kept, but positionAt does not use it: the rocket goes straight between
    // the points stored now.
    return between(Kind::rocketTrajectory, t0, t1, launchAngleDegrees, own, launchOffset, target, targetOffset);
}

host::AffectorPtr SimEffects::createEmitterAffector(double t0, double t1, const host::GameSpriteTemplatePtr& particles,
                                                   double value, double b, double c) {
    if (!particles) h_.journal.error("createEmitterAffector: no particle template");
    auto a = affector(Kind::emitter, t0, t1, value, b);
    a->extra = c;
    a->particles = particles;
    return a;
}

host::AffectorPtr SimEffects::createStretchSpriteBetweenPointsWithOverlapAffector(
    double t0, double t1, const host::ContainerPtr& first, Vec2 firstOffset, Vec2 firstOverlap,
    const host::ContainerPtr& second, Vec2 secondOffset, Vec2 secondOverlap) {
    if (!first || !second) h_.journal.error("createStretchSpriteBetweenPointsWithOverlapAffector: no map object");
    auto a = between(Kind::stretch, t0, t1, 0, first, firstOffset, second, secondOffset);
    a->fromOverlap = firstOverlap;
    a->toOverlap = secondOverlap;
    return a;
}

host::AffectorPtr SimEffects::createMoveFromObjectToObjectAffector(double t0, double t1, const host::GamePositionPtr& own,
                                                                  Vec2 ownOffset, const host::GamePositionPtr& target,
                                                                  Vec2 targetOffset) {
    if (!own || !target) h_.journal.error("createMoveFromObjectToObjectAffector: no game position");
    // These ends are game positions and not containers, so no points are worked out here; endPoint
    // finds them at each moment.
    auto a = affector(Kind::move, t0, t1);
    a->fromPosition = own;
    a->toPosition = target;
    a->fromOffset = ownOffset;
    a->toOffset = targetOffset;
    return a;
}

// Each end is a sprite with an offset from its centre or, when the sprite is null, a fixed point
// given by the vector alone. The flags keep the two cases apart after a sprite has expired.
host::AffectorPtr SimEffects::createStretchSpriteBetweenSpritesAffector(double t0, double t1,
                                                                       const host::SpritePtr& spriteA,
                                                                       Vec2 pointOrOffsetA,
                                                                       const host::SpritePtr& spriteB,
                                                                       Vec2 pointOrOffsetB) {
    auto a = std::static_pointer_cast<SimAffector>(
        affector(Kind::stretchSprites, t0, t1, 0, 0, pointOrOffsetA, pointOrOffsetB));
    a->spriteA = spriteA;
    a->spriteB = spriteB;
    a->hasSpriteA = spriteA != nullptr;
    a->hasSpriteB = spriteB != nullptr;
    return a;
}

// The point on the map where an object stands. A unit with a path is placed by the path's own
// position, others by the centre of their game position. For no container the result is the
// origin.
Vec2 SimEffects::objectPoint(const host::ContainerPtr& container) const {
    auto c = std::dynamic_pointer_cast<SimContainer>(container);
    if (!c) return {};
    if (const auto& logic = c->unitLogic(); logic && logic->path) return h_.grid.cellToPos(logic->path->pos);
    return h_.grid.cellToPos(c->getGamePosition()->getCenterPosition());
}

host::GameSpriteTemplatePtr SimEffects::GameSpriteTemplate_get(const std::string& name) { return templateNamed(name); }

host::GameSpriteTemplatePtr SimEffects::createGameSpriteTemplate(const std::string& name, int layer) {
    h_.journal.call("createGameSpriteTemplate", {name, layer});
    auto t = std::make_shared<SimGameSpriteTemplate>();
    t->name = name;
    t->layer = layer;
    // The pool size is copied now, so changing the service's setting later affects new templates
    // only. A template made under a name in use takes its place in the table, while holders of the
    // old one keep theirs.
    t->poolSize = templatePoolSize;
    t->host = &h_;
    templates_[name] = t;
    return t;
}

std::shared_ptr<SimGameSpriteTemplate> SimEffects::templateNamed(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second;
}

// The new game sprite joins the end of the list. If that happens during advance, the walk does not
// reach it before the next frame.
std::shared_ptr<SimGameSprite> SimEffects::make() {
    auto s = std::allocate_shared<SimGameSprite>(std::pmr::polymorphic_allocator<SimGameSprite>(&h_.records), h_.records);
    s->address = nextAddress_++;
    s->host = &h_;
    s->createdAt = clock_;
    all_.push_back(s);
    return s;
}

// Puts the sprite where its affectors leave it at the end. The position has to come first, because
// the layer is worked out from the sprite's y before the offset is added.
void SimEffects::settle(SimGameSprite& gs) {
    auto sprite = std::dynamic_pointer_cast<SimSprite>(gs.sprite);
    if (!sprite || sprite->destroyed) return;
    if (auto p = gs.positionAt(clock_)) sprite->center = *p;
    if (auto offset = gs.layerOffsetAt(clock_)) sprite->layer = h_.grid.toGameLayer(sprite->center.y) + *offset;
}

// Ends a game sprite in a fixed order. It is settled first, so the listener finds the sprite in
// its final place. It is marked finished before the callback, so removing it from there does
// nothing more. An owned sprite is destroyed last, so the callback can still use it.
void SimEffects::finish(const std::shared_ptr<SimGameSprite>& gs) {
    if (!gs || !gs->live()) return;
    settle(*gs);
    gs->finished = true;
    if (auto c = gs->listener.lock())
        if (auto obj = c->getScriptObj()) h_.guard("onGameSpriteFinish", [&] { obj->onGameSpriteFinish(gs); });
    if (gs->owned && gs->sprite)
        if (auto sprite = std::dynamic_pointer_cast<SimSprite>(gs->sprite)) {
            h_.sprites.destroyed(sprite);
        }
}

namespace {
// The angle from the x axis towards positive y: (1, 0) gives 0, (0, 1) gives 90 and (-1, 0) gives
// 180.
double degrees(Vec2 d) { return std::atan2(d.y, d.x) * 180 / std::numbers::pi; }
constexpr double kCourseStep = 1e-3; // seconds between the two points a course's heading is read from
} // namespace

// Writes the affectors' values for the present clock to the sprite. A question that none of them
// answers leaves that property as the logic set it.
void SimEffects::apply(SimGameSprite& gs) {
    SimSprite* sprite = gs.simSprite();
    if (!sprite || sprite->destroyed) return;
    const double now = clock_;
    if (auto v = gs.visibleAt(now)) sprite->visible = *v;
    if (auto a = gs.alphaAt(now)) sprite->alpha = *a;
    // the last rocking is taken back where nothing else has moved the sprite since, so that it never
    // adds up on a sprite that stands still
    if (sprite->center == gs.rockedAt) sprite->center.y -= gs.rocked;
    gs.rocked = 0;
    // A driven position replaces the centre, and the new rocking is then added on top. At y = 100
    // a rocking of 3 shows 103; next frame that is taken back to 100 before 5 is added, giving 105
    // and not 108.
    if (auto p = gs.positionAt(now)) sprite->center = *p;
    const auto acting = [now](const SimGameSprite::Attached& at) {
        const double t = now - at.addedAt;
        return t >= at.affector->t0 && t <= at.affector->t1;
    };
    for (const auto& [a, addedAt] : gs.affectors)
        if (auto rock = a->rockAt(now - addedAt)) gs.rocked = *rock;
    sprite->center.y += gs.rocked;
    gs.rockedAt = sprite->center;
    for (const auto& at : gs.affectors) {
        const SimAffector& a = *at.affector;
        // The kinds below act only between their start and end, both included, and only when
        // attached directly: the switch does not look into loops or sequences.
        if (!acting(at)) continue;
        switch (a.kind) {
        case Kind::rotateOnTrajectory:
            // the heading of the sprite's own flight
            for (const auto& f : gs.affectors) {
                if (!f.affector->isFlight()) continue;
                const double t = now - f.addedAt;
                // Two points a thousandth of a second apart give the direction. They are equal
                // once the flight has landed, and then the last angle stays. Only the first flight
                // in the list is asked.
                const auto p0 = f.affector->positionAt(t), p1 = f.affector->positionAt(t + kCourseStep);
                if (p0 && p1 && !(*p0 == *p1)) sprite->angle = degrees(*p1 - *p0) + a.from;
                break;
            }
            break;
        case Kind::stretchSprites: {
            const auto end = [](const std::weak_ptr<host::Sprite>& weak, Vec2 offset) {
                auto s = weak.lock();
                // A null or vanished sprite leaves the vector itself as the point.
                return s ? s->getCenter() + offset : offset;
            };
            const Vec2 d = end(a.spriteB, a.toV) - end(a.spriteA, a.fromV);
            // The stretch is the distance over the picture's own width: 192 pixels with a picture
            // 64 wide gives 3. A picture without width keeps its scale, and two ends in the same
            // place keep the angle.
            if (sprite->size.x != 0) sprite->scaleX = d.length() / sprite->size.x;
            if (d.length() > 0) sprite->angle = degrees(d);
            break;
        }
        default: break;
        }
    }
}

// Moves the clock first, so the whole frame is worked out for the new time. Each live game sprite
// is then applied, animated and, if its end has come, finished.
void SimEffects::advance(double dt) {
    clock_ += dt;
    // In place: an ending effect may start others, which wait for the next frame.
    struct Advancing {
        bool& flag;
        // True when advance is called again from within a walk, by a finish callback for example.
        // The inner call then removes nothing from the list, because the outer one still goes
        // through it by index. The destructor puts the old value back however the function is
        // left.
        const bool was = flag;
        ~Advancing() { flag = was; }
    } advancing{advancing_};
    advancing_ = true;
    bool ended = false;
    // Fixed before the walk: callbacks may append to the list, and those newcomers lie beyond n.
    const std::size_t n = all_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Bound by memory on a large base: the game sprites ahead are fetched meanwhile, and the
        // sprites of those half as far ahead, whose game sprites are in by then.
        if (i + kAhead < n) __builtin_prefetch(all_[i + kAhead].get());
        // At i = 10 the game sprite of entry 18 is fetched, and what entry 14 points to, whose own
        // record was asked for four steps earlier.
        if (i + kAhead / 2 < n) __builtin_prefetch(all_[i + kAhead / 2]->prefetchTarget());
        SimGameSprite* gs = all_[i].get();
        if (!gs->live()) {
            ended = true;
            continue;
        }
        // Comes before the animation step, which depends on the visibility that this call may just
        // have changed.
        apply(*gs);
        if (gs->updatable)
            if (SimSprite* sprite = gs->simSprite(); sprite && !sprite->destroyed && (gs->continuous || sprite->visible))
                sprite->animTime += dt;
        // a tiny tolerance, so that a ramp ends on the frame that reaches it despite rounding
        if (auto end = gs->endTimeOnce(); end && clock_ + 1e-9 >= *end) {
            // held: a finish callback may add game sprites, and the list may move
            const SimGameSpritePtr held = all_[i];
            finish(held);
            ended = true;
        }
    }
    // Removal waits until the walk is over, so that the indexes hold, and is left to the outermost
    // call.
    if (ended && !advancing.was) std::erase_if(all_, [](const SimGameSpritePtr& gs) { return !gs->live(); });
}

// Ends the game sprites that borrowed a sprite the logic has destroyed, without calling their
// listeners. Borrowers that ended earlier or now hold another sprite are passed over. The picture
// is noted once for each game sprite cut short.
void SimEffects::onSpriteDestroyed(const host::SpritePtr& sprite) {
    auto s = std::dynamic_pointer_cast<SimSprite>(sprite);
    if (!s) return;
    for (const auto& w : s->borrowers)
        if (auto gs = w.lock(); gs && gs->live() && !gs->owned && gs->sprite == sprite) {
            gs->removed = true;
            destroyedUnderEffect.push_back(s->picture);
        }
    s->borrowers.clear();
}

void SimEffects::dropEnded() {
    // During a walk this does nothing, as removing entries would shift those still to come.
    if (!advancing_) std::erase_if(all_, [](const SimGameSpritePtr& gs) { return !gs->live(); });
}

// Lists live game sprites that depend on something gone. One such affector is enough, and the
// break keeps a game sprite from being listed twice.
std::vector<SimGameSpritePtr> SimEffects::reachingGone() const {
    std::vector<SimGameSpritePtr> out;
    for (const auto& gs : all_) {
        if (!gs->live()) continue;
        for (const auto& [a, addedAt] : gs->affectors)
            if (a->reachesGone()) {
                out.push_back(gs);
                break;
            }
    }
    return out;
}

// A null sprite means no filter and gives the whole set of live game sprites.
std::vector<SimGameSpritePtr> SimEffects::live(const host::SpritePtr& sprite) const {
    std::vector<SimGameSpritePtr> out;
    for (const auto& gs : all_)
        if (gs->live() && (!sprite || gs->sprite == sprite)) out.push_back(gs);
    return out;
}

} // namespace sim
