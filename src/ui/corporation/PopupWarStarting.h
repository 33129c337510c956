#pragma once
// The confirmation of a war's start: YES starts nothing yet and leaves the popup open; NO closes it.

#include "uikit/Popup.h"

namespace starbase {

class PopupWarStarting : public Popup {
public:
    static constexpr const char* id = "scripts/ui/corporation/PopupWarStarting";
    static constexpr const char* RootName = "PopupWarStartingRoot";

protected:
    void build(Vec2 rootSize) override;
};

} // namespace starbase
