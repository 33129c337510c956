#pragma once
// Decorations: ornamental objects of a base that the player can sell through their record. They have
// no level and take no part in battle.

#include <optional>
#include <string>

#include "buildings/removable_object.h"

namespace starbase {

namespace decoration::base {

// A decoration's own footprint and picture offset, in place of its kind's configuration.
struct Row {
    int size = 2;
    Vec2 offset;
};

class Object : public RemovableObject {
public:
    Object(host::ContainerPtr container, std::string name, std::optional<Row> row, AtlasList atlases);
    void postConstruct() override;

    bool isDecoration() override { return true; }
    void setupWithAPI() override;
    bool update(double dt) override;
    // Through the record, when it can sell.
    bool doRemove() override;
    void gameAPIRemoveBuilding() override;

protected:
    std::string removeButton() const override { return "sell"; }

    std::optional<Row> cfg;
};

} // namespace decoration::base

} // namespace starbase
