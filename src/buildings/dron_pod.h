#pragma once
// The drone pod: the home of one builder drone, made on the pod's first establishment. Its two glows
// show, the additive one pulsing, while the drone is parked.

#include <memory>
#include <string>
#include <vector>

#include "buildings/base_building.h"

namespace starbase {

class DronPod : public BaseBuilding {
public:
    using BaseBuilding::BaseBuilding;
    void onEstablished() override;
    int getZ() override;
    void updateSpritePosition() override;
    void createSprites(int levelIndex) override;
    void destroyAllSprites() override;
    void setVisible(bool flag) override;
    // The drone parks (true) or takes off (false).
    void setActiveGlow(bool flag);
    void onStateChanged(int state) override;
    // The drone goes first.
    void removeSelf() override;
    std::vector<std::string> getHudButtonsInIdleState() override { return {"info"}; }
    // The pod has no ground plate.
    void createPlateIfEmpty() override {}

private:
    void removeDron();
    void startPulse();
    void stopPulse();
    void destroyGlows();

    host::ContainerPtr dron; // the drone's container: none before the first establishment and once removed
    host::SpritePtr glow1;
    host::SpritePtr glow2;
    host::GameSpritePtr glowGameSprite;
};

BuildingConfig DronPodCfg();

} // namespace starbase
