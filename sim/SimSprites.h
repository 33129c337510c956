#pragma once
// Sprites and game sprites of the simulated host, as records of their properties.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/Effects.h"
#include "host/Sprites.h"

namespace sim {

class SimHost;

// One record serves plain and animated sprites; a plain one has no frame group.
class SimSprite : public host::AnimSprite {
public:
    std::string picture;
    int layer = 0;
    bool destroyed = false;

    void setPosFromCenter(Vec2 px) override;
    Vec2 getSize() override;
    void setVisible(bool on) override;
    bool isVisible() override;
    void setAlpha(double a) override;
    void setScale1(double s) override;
    void setScaleX(double s) override;
    void setAngle(double degrees) override;
    void setLayer(int l) override;
    void setFlag(int flag, bool on) override;
    void setFrameRate(double f) override;
    void update(double dt) override;

    Vec2 center;
    Vec2 size{64, 64};
    bool visible = true;
    double alpha = 1;
    double scale = 1;
    double scaleX = 1;
    double angle = 0;
    int flags = 0;
    int frameGroup = -1;
    double fps = 0;
    double animTime = 0; // seconds the frames were advanced
    SimHost* host = nullptr;

private:
    bool live(const char* op);
};

class SimSprites : public host::Sprites {
public:
    explicit SimSprites(SimHost& h) : h_(h) {}
    void tools_destroySprite(const host::SpritePtr& sprite) override;
    host::SpritePtr tools_createSprite(const std::string& picture, int layer) override;
    int createAnimFramesGroup(const std::string& mask, int firstFrame, int lastFrame, bool flag) override;
    void removeFramesStorage(int groupId) override;
    host::AnimSpritePtr createAnimSprite(int groupId, int layer, Vec2 pos) override;

    // --- drivers and the host's view ----------------------------------------------------------
    std::shared_ptr<SimSprite> make(const std::string& picture, int layer = 0);
    std::size_t liveCount() const;
    // Live sprites showing a picture (or, for animated ones, made from a frame group's mask).
    std::vector<std::shared_ptr<SimSprite>> live(const std::string& picture) const;
    // Frame groups: the lowest free id is handed out; masks in this set have no frames.
    std::set<std::string> missingMasks;
    std::size_t liveGroups() const { return groups_.size(); }
    std::string groupMask(int groupId) const;
    std::map<std::string, Vec2> pictureSizes; // sprite sizes by picture, else 64 x 64

private:
    SimHost& h_;
    std::vector<std::weak_ptr<SimSprite>> all_;
    std::map<int, std::string> groups_; // id -> mask
};

class SimGameSprite : public host::GameSprite {
public:
    std::uint64_t address = 0;
    host::SpritePtr sprite; // owned
    std::weak_ptr<host::GameObjectContainer> listener;
    bool finished = false;
};

class SimEffects : public host::Effects {
public:
    explicit SimEffects(SimHost& h) : h_(h) {}
    std::uint64_t getGameSpriteAddress(const host::GameSpritePtr& gs) override;
    void gamesprite_setGameScriptObjectAsListener(const host::GameSpritePtr& gs, const host::ContainerPtr& c) override;
    host::GameSpritePtr GameSprite_createFromAnimSprite(const host::AnimSpritePtr& sprite) override;
    bool refuseGameSprites = false; // the creators answer none

    // --- drivers ---------------------------------------------------------------------------------
    std::shared_ptr<SimGameSprite> make();
    // The game sprite ends: its listener's logic object hears of it once.
    void finish(const std::shared_ptr<SimGameSprite>& gs);

private:
    SimHost& h_;
    std::uint64_t nextAddress_ = 0x1000;
};

} // namespace sim
