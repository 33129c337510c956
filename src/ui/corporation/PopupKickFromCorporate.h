#pragma once
// Asks whether a member shall be kicked. It sends nothing itself: the opener names the member in
// BufferYesNoDialog's textParam and gives the kick as its yesCallback, both written just before it
// opens this popup.

#include "uikit/Popup.h"

namespace starbase {

class PopupKickFromCorporate : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupKickFromCorporate";
    static constexpr const char* RootName = "PopupKickFromCorpRoot"; // also the key of its assistant panel

protected:
    void build(Vec2 rootSize) override;
};

} // namespace starbase
