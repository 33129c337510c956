#pragma once
// Plain and animated sprites of the map.

#include <string>

#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

namespace host {

class Sprite {
public:
    virtual ~Sprite() = default;
    virtual void setPosFromCenter(Vec2 px) = 0;
    virtual Vec2 getPosition() = 0; // the top-left corner, map pixels
    virtual Vec2 getCenter() = 0;
    virtual Vec2 getSize() = 0; // the picture's unscaled size
    virtual Vec2 getMaterialOffset() = 0; // the offset of the hit box from the position
    virtual void setPicture(const std::string& picture) = 0; // takes the picture's size
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() = 0;
    virtual void setAlpha(double alpha) = 0;
    virtual void setColorRGBA(double r, double g, double b, double a) = 0; // a tint
    virtual void setScale1(double scale) = 0;
    virtual void setScaleX(double scale) = 0;
    virtual void setAngle(double degrees) = 0;
    virtual void setLayer(int layer) = 0;
    virtual int getLayer() = 0;
    virtual void setFlag(int flag, bool on) = 0; // anims::flags
};

class AnimSprite : public Sprite {
public:
    virtual void setFrameRate(double fps) = 0;
    virtual void update(double dt) = 0; // advances the frames
    // Shows another frame group (the flag is always true), and the group it shows.
    virtual void changeFrames(int groupId, bool flag) = 0;
    virtual int getFrameStorageId() = 0;
};

class Sprites {
public:
    virtual ~Sprites() = default;
    virtual void tools_destroySprite(const SpritePtr& sprite) = 0;
    virtual SpritePtr tools_createSprite(const std::string& picture, int layer) = 0; // none when it cannot be had
    // A text on the map in a font. The numbers around the layer and the font, and the flag, are the
    // host's; the logic passes them as it was given them.
    virtual SpritePtr tools_createTextSprite(const std::string& text, double a, int layer, Vec2 pos, double b,
                                             const std::string& font, double c, double d, double e, double f,
                                             bool flag) = 0;

    // Frame groups: a non-negative identifier, negative when the frames cannot be had. The fourth
    // argument is always false.
    virtual int createAnimFramesGroup(const std::string& mask, int firstFrame, int lastFrame, bool flag) = 0;
    virtual void removeFramesStorage(int groupId) = 0; // AnimSprite.removeFramesStorage; the id may come back
    virtual AnimSpritePtr createAnimSprite(int groupId, int layer, Vec2 pos) = 0;
};

} // namespace host

} // namespace starbase
