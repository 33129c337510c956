#pragma once
// Debris: objects of the base that block their cells until the player has the host remove them. The
// removal is started, paid and timed by the record; when it is done a reward of crystals may rise.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "buildings/removable_object.h"
#include "core/ObjectManager.h"

namespace starbase {

namespace garbage::base {

// What every kind's row gives the debris base.
struct Row {
    int size = 4;
    Vec2 offset; // of the picture from the anchor cell's position
    SoundTable sfxs;
    // read by no operation: the record prices and times a removal
    int experience = 0;
    int priceToRemove = 0;
    int timeToClear = 0;
};

// The building model's configuration of a kind: footprint, picture offset and sounds.
BuildingConfig configOf(const Row& row);

class Object : public RemovableObject {
public:
    Object(host::ContainerPtr container, std::string typeName, AtlasList kindAtlases);

    bool isGarbage() override { return true; }
    // A removal running when the record is bound goes on.
    void setupWithAPI() override;
    bool doRemove() override;
    void onRemoveFinished() override;
    void gameAPIRemoveBuilding() override;
    // The crystals the removal gave rise over the object and fade.
    void showCrystalsReward(int crystals);

protected:
    std::string removeButton() const override { return "remove"; }
};

// The factory row of a kind: objects made with their type name; the class-level answers
// (configuration, size, atlas list) by type name.
template <class T>
ObjectClass classRow(const std::string& kind, std::function<const Row*(const std::string&)> rowOf,
                     std::function<AtlasList(const std::string&)> atlasesOf) {
    ObjectClass row;
    row.create = [](const host::ContainerPtr& c, const std::string& typeName) -> BaseObjectPtr {
        return std::make_shared<T>(c, typeName);
    };
    row.getSrcConfigs = [kind, rowOf]() -> std::shared_ptr<const BuildingConfig> {
        const Row* r = rowOf(kind);
        if (!r) return nullptr;
        return base_building::classConfig(kind, [r] { return configOf(*r); });
    };
    row.getSrcSize = [rowOf](const std::string& typeName) {
        const Row* r = rowOf(typeName);
        return r ? r->size : 1;
    };
    row.getAtlases = [atlasesOf](const std::string& typeName) -> std::optional<AtlasList> { return atlasesOf(typeName); };
    return row;
}

} // namespace garbage::base

} // namespace starbase
