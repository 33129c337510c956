#pragma once
// Tells the player that an attack cannot start: no starport with troops is chosen. It only informs:
// OK and the close button close it and nothing else.

#include "uikit/Popup.h"

namespace starbase {

class PopupEmptyStarport : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupEmptyStarport";
    static constexpr const char* RootName = "PopupEmptyStarportRoot"; // also the key of its assistant panel
    static constexpr Vec2 Size{610, 398};

    void onDestroy() override;

protected:
    void build(Vec2 rootSize) override;
};

} // namespace starbase
