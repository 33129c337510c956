/*
 * Keeps a set of pictures aligned with a building sprite and works out how many of them an amount
 * fills. Entries store a step number rather than a position, so follow() can place them again from
 * whichever level's row it is given. The fill functions look up that row and its pictures and
 * count the steps.
 */
#include "buildings/fill_sprites.h"

#include <algorithm>
#include <cmath>

#include "core/Game.h"
#include "core/anims.h"
#include "core/util.h"
#include "host/Sprites.h"

namespace starbase {

void FillSprites::clear() {
    for (auto& e : entries_) anims::destroySprite(e.sprite);
    entries_.clear();
}

void FillSprites::add(const std::string& picture, int layer, Vec2 centre, std::size_t step, bool additive) {
    host::SpritePtr sprite = game().host.sprites->tools_createSprite(picture, layer);
    // Entries therefore never hold a null sprite, which setVisible and follow rely on.
    if (!sprite) return;
    if (additive) sprite->setFlag(anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, true);
    sprite->setPosFromCenter(centre);
    entries_.push_back({std::move(sprite), step});
}

void FillSprites::setVisible(bool flag) {
    for (const auto& e : entries_) e.sprite->setVisible(flag);
}

void FillSprites::follow(const host::SpritePtr& building, const std::vector<FillStep>* row) {
    if (!building) return;
    const int layer = building->getLayer();
    const Vec2 centre = building->getCenter();
    for (const auto& e : entries_) {
        // In a row of 3 steps the valid numbers are 0 to 2; an entry with step 3 falls back to the
        // default place.
        const FillStep* step = row && e.step < row->size() ? &(*row)[e.step] : nullptr;
        e.sprite->setLayer(layer + (step ? step->layerOffset : 1));
        e.sprite->setPosFromCenter(centre + (step ? step->offset : Vec2()));
    }
}

namespace fill {

const std::vector<FillStep>* stepsAt(const BuildingConfig* config, int levelIndex) {
    return config ? base_building::atLevel(config->containers, levelIndex) : nullptr;
}

const std::string* pictureOf(const BuildingConfig& config, const FillStep& step) {
    if (step.name < 0 || static_cast<std::size_t>(step.name) >= config.containersNames.size()) return nullptr;
    return &config.containersNames[static_cast<std::size_t>(step.name)];
}

int stepsShown(std::size_t n, double amount, double capacity, bool halfUp) {
    // An empty capacity fills nothing rather than dividing by it.
    if (!(capacity > 0) || !(amount > 0)) return 0;
    const double steps = static_cast<double>(n);
    // multiplied first: a fill that is a whole number of steps comes out whole
    const double exact = steps * amount / capacity;
    // With 5 steps, 60 of 200 is exactly 1.5: 1 whole step, or 2 when rounded half up.
    const double shown = halfUp ? util::round(exact) : std::floor(exact);
    // An amount above the capacity is cut to n: 300 of 200 gives 7.5 and shows 5.
    return static_cast<int>(std::clamp(shown, 0.0, steps));
}

} // namespace fill

} // namespace starbase
