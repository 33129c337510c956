#pragma once
// The fill display of mines and storages: pictures over the building sprite that show how full the
// building is. The building owns them; each remembers the step of its level's row whose place it keeps.

#include <cstddef>
#include <string>
#include <vector>

#include "buildings/base_building.h"

namespace starbase {

class FillSprites {
public:
    struct Entry {
        host::SpritePtr sprite;
        std::size_t step; // the place it keeps: the step of that number in the level's row, from 0
    };

    FillSprites() = default;
    FillSprites(const FillSprites&) = delete;
    FillSprites& operator=(const FillSprites&) = delete;

    // Destroys every sprite.
    void clear();
    // A picture at a layer, centred on a point, keeping the place of a step; nothing when the host
    // makes no sprite.
    void add(const std::string& picture, int layer, Vec2 centre, std::size_t step, bool additive = false);
    void setVisible(bool flag);
    // Places every sprite again by its step of the row over the building sprite; one without such a
    // step lies one layer above the building sprite, on its centre.
    void follow(const host::SpritePtr& building, const std::vector<FillStep>* row);
    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }

private:
    std::vector<Entry> entries_;
};

namespace fill {

// The steps of a level index; none when the type has no table or the table no row for the level.
const std::vector<FillStep>* stepsAt(const BuildingConfig* config, int levelIndex);
// The picture of a step; none for a name outside the table.
const std::string* pictureOf(const BuildingConfig& config, const FillStep& step);
// How many of n steps an amount fills of a capacity, at most n: whole steps (storages) or rounded half
// up (mines). Nothing is filled of no capacity.
int stepsShown(std::size_t n, double amount, double capacity, bool halfUp);

} // namespace fill

} // namespace starbase
