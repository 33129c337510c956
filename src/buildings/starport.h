#pragma once
// The starport: a ship hovers over it with a sliding shadow; besides its own upgrade it builds and
// upgrades starships and trains troops, which its buttons, work time and cancel cover.

#include <string>
#include <vector>

#include "buildings/base_building.h"

namespace starbase {

class StarPort : public BaseBuilding {
public:
    using BaseBuilding::BaseBuilding;
    void postConstruct() override;
    void createSprites(int levelIndex) override;
    void destroySprites(int levelIndex) override;
    void updateSpritePosition() override;
    bool update(double dt) override;
    void onStateChanged(int state) override;
    std::vector<std::string> getHudButtons() override;
    double getWorkTimeLeft() override;
    double getWorkTimeTotal() override;
    // The building's own cancel first, then a starship's, then the troop production.
    bool doCancel() override;
    // The bobbing step: the ship swings 5 px up and down, its shadow slides the other way.
    void flyShip(double dt);

private:
    void placeShip();
    void showShipForState();
    // The work that runs, first match: the upgrade, a starship, the production.
    enum class Work { none, upgrade, ship, production };
    Work runningWork();

    host::SpritePtr ship;
    host::SpritePtr shipShadow;
    double flyValue = 0;
    Vec2 flyOff;
};

BuildingConfig StarportCfg();

} // namespace starbase
