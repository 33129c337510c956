#pragma once
// The resource producers of a base: titan mine, energy generator, antimatter generator. The host
// produces; a mine shows how full its record is, says when it is worth collecting, and on the own base
// takes what it holds into the storages.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "buildings/base_building.h"
#include "buildings/fill_sprites.h"
#include "buildings/mine/BaseMineHooks.h"

namespace starbase {

class BaseMine : public BaseBuilding {
public:
    // Seconds that must be exceeded between two timed refreshes.
    static constexpr double timeToRefresh = 1;
    // The share of its capacity at which a mine is ready: the full hook fires, selecting it collects.
    static constexpr double mProcentForTakeResources = 0.1;
    static BaseMineHooks& hooks();

    using BaseBuilding::BaseBuilding;

    void removeContainers();
    bool update(double dt) override;
    int getResType();
    // The icon and the amount rising over the mine.
    void takeResourcesFX(double amount);
    // Moves what the mine holds into the base, as far as the storages have room; own base only.
    virtual void takeResources();
    // Selecting a ready mine collects it.
    void setSelected(bool selected = false) override;
    void onLevelChanged(int level) override;
    void destroyAllSprites() override;
    double amountCollectedResources();
    double getCapacity();
    // Redraws the fill and reports the mine ready once each time it gets there.
    virtual void onRefreshResources();
    // The fill keeps its place over the building sprite wherever that goes.
    void updateSpritePosition() override;
    void setVisible(bool flag) override;
    void setLevel(int level) override;
    std::vector<std::string> getHudButtonsInIdleState() override;
    bool isMine() override { return true; }

protected:
    struct Fill {
        const std::vector<FillStep>* row = nullptr; // the level's steps; none when it has none
        int shown = 0;                              // how many of them the amount fills
        bool ready = false;
    };
    // The first steps of a refresh: nothing for a proxy, a building not yet built or a type without a
    // fill table; otherwise the old fill goes and the answer says what to show.
    std::optional<Fill> beginRefresh();
    // Draws a step of the level's row over the building sprite.
    void addStep(const std::vector<FillStep>& row, std::size_t step);
    void reportReady(bool ready);
    std::shared_ptr<BaseMine> selfMine() { return std::static_pointer_cast<BaseMine>(shared_from_this()); }

    FillSprites containers;
    double refreshTimer = 0;
    bool isSendFullCallback = false; // the ready state was reported and not cleared since
};

} // namespace starbase
