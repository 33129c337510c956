#pragma once
// Greets the player as a member of a corporation: after a join, a founding, or an application that was
// accepted. The corporation's name is the host's, read when the popup is built, and stands as it is
// for "&corporation" in the heading, the text and the button.

#include "uikit/Popup.h"

namespace starbase {

class PopupJoinCorporation : public Popup {
public:
    static constexpr const char* id = "scripts/ui/corporation/PopupJoinCorporation";
    static constexpr const char* RootName = "PopupJoinCorporationRoot";
    static constexpr Vec2 Size{960, 640};

    void onDestroy() override;

protected:
    void build(Vec2 rootSize) override;
    // As BufferIsOpenWithoutShift asks, once: the flag is true again for the next opening.
    bool opensWithoutShift() override;
};

} // namespace starbase
