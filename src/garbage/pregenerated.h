#pragma once
// Placed debris: six kinds of old equipment that come with a base, each drawn with one picture.

#include <string>

#include "garbage/base.h"

namespace starbase {

namespace garbage::pregenerated {

struct Row : base::Row {
    std::string sprite;
    bool zGround = false; // drawn just above the ground interface layer, not at its depth
};

// The row of a kind; none for a name that is no placed debris.
const Row* Objects(const std::string& typeName);
// One atlas for every kind.
AtlasList Atlases();

class Object : public base::Object {
public:
    Object(host::ContainerPtr container, const std::string& typeName);
    void postConstruct() override;
    int getZ() override;

private:
    const Row* cfg;
};

ObjectClass classRow(const std::string& typeName);

} // namespace garbage::pregenerated

} // namespace starbase
