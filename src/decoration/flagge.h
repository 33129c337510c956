#pragma once
// The flag ("flag_rus"): a base picture with a glow and a floating cloth.

#include <string>
#include <vector>

#include "core/ObjectManager.h"
#include "decoration/base.h"

namespace starbase {

class Flagge : public decoration::base::Object {
public:
    static constexpr const char* typeName = "flag_rus";
    // Whatever type name is asked for: the resource loader asks the class without one.
    static AtlasList Atlases();

    explicit Flagge(host::ContainerPtr container);
    void postConstruct() override;
    void createSprites(int levelIndex) override;
    // The glow and the cloth follow the base picture; their layers stay.
    void setPosition(Vec2 cell) override;
    void removeSprites();
    void destroySprites(int levelIndex) override;
    void destroy() override;
    void onStateChanged(int) override {}
    std::vector<std::string> getHudButtonsInIdleState() override;

private:
    Vec2 spritesCentre();

    struct {
        host::SpritePtr lightning; // the glow
        host::SpritePtr flagge;    // the cloth
    } sprites;
    host::GameSpritePtr floatGameSprite;
};

BuildingConfig FlaggeCfg();
ObjectClass flaggeRow();

} // namespace starbase
