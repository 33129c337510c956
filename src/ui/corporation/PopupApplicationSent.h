#pragma once
// Tells the player that the application to a corporation that admits by request went out; the
// corporation's name is the one its opener left in BufferCorpInfo.

#include "uikit/Popup.h"

namespace starbase {

class PopupApplicationSent : public Popup {
public:
    static constexpr const char* id = "scripts/ui/corporation/PopupApplicationSent";
    static constexpr const char* RootName = "PopupApplicationSentRoot"; // also the key of its assistant panel
    static constexpr Vec2 Size{610, 398};

    void onDestroy() override;

protected:
    void build(Vec2 rootSize) override;
    bool opensWithoutShift() override { return true; }
};

} // namespace starbase
