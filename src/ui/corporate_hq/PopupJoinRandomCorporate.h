#pragma once
// The older join-random popup: what joining a random corporation means, and a button for it that does
// nothing further yet.

#include "uikit/Popup.h"

namespace starbase {

class PopupJoinRandomCorporate : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupJoinRandomCorporate";
    static constexpr const char* RootName = "PopupJoinRandomCorpRoot";
    static constexpr Vec2 Size{610, 420};
    static constexpr Vec2 TextBoxSize{560, 200};

protected:
    void build(Vec2 rootSize) override;
};

} // namespace starbase
