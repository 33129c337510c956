#pragma once
// The notice that the player is signed in with the social network, whatever the sign-in state; OK and
// close only close it.

#include "uikit/Popup.h"

namespace starbase {

class PopupFacebookAlreadyLogin : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupFacebookAlreadyLogin";
    static constexpr const char* RootName = "PopupFacebookAlreadyLoginRoot"; // also its assistant's key
    static constexpr Vec2 Size{610, 388};

protected:
    void build(Vec2 rootSize) override;
};

} // namespace starbase
