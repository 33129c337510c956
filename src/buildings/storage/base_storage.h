#pragma once
// The base's storages of titan, energy and antimatter (the headquarters among them). The host keeps
// each one's stock; a storage shows how full it is, and all of them redraw when a mine delivers.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "buildings/base_building.h"
#include "buildings/fill_sprites.h"

namespace starbase {

class BaseStorage : public BaseBuilding {
public:
    using BaseBuilding::BaseBuilding;

    // Every live storage, the headquarters and previews among them; in no fixed order.
    static std::vector<std::shared_ptr<BaseStorage>> storages();

    // Enters the registry.
    void postConstruct() override;
    // Leaves the registry.
    void destroy() override;
    void removeContainers();
    // The resource the record stores: energy before titan before antimatter; titan when it stores none.
    int checkResourceType();
    bool canStoreResource(int type);
    double getResource(int type);
    void addResource(int type, double amount);
    double getFreeSpace(int type);
    double getCapacity();
    void takeResources(double);
    void onLevelChanged(int level) override;
    void destroyAllSprites() override;
    void setLevel(int level) override;
    // Redraws the shown stock.
    virtual void onRefreshResources();
    // The fill keeps its place over the building sprite wherever that goes.
    void updateSpritePosition() override;
    void setVisible(bool flag) override;
    // The building's set-up, then the resource type.
    void setupWithAPI() override;
    void setVisualWithUpgradeLevel() override;
    bool isStorage() override { return true; }
    // None until the record has been set up.
    std::optional<int> getResourceType() const { return resourceType; }

protected:
    struct Fill {
        const std::vector<FillStep>* row = nullptr; // the level's steps; none without a table or type
        int shown = 0;                              // how many of them are completely full
    };
    // The first steps of a refresh: nothing for a proxy or a building not yet built; otherwise the old
    // fill goes and the answer says what the table shows of the stock.
    std::optional<Fill> beginRefresh();
    // The share of this storage's own capacity that its stock fills, in whole steps of n.
    int fullSteps(std::size_t n);
    // Draws a step on the depth layer, keeping the place of the step numbered `place` in the row.
    void addStep(const FillStep& step, std::size_t place);
    std::shared_ptr<BaseStorage> selfStorage() { return std::static_pointer_cast<BaseStorage>(shared_from_this()); }

    std::optional<int> resourceType;
    FillSprites containers;
};

namespace base_storage {
struct State {
    std::map<std::uint64_t, std::weak_ptr<BaseStorage>> storages; // by serial number
};
} // namespace base_storage

} // namespace starbase
