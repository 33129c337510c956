#pragma once
// Asks whether an upgrade that cannot start now should wait in the base's building queue. It knows
// nothing of buildings: Yes runs the opener's callback of BufferYesNoDialog, read at the press, and stays
// open (an accepted queue closes every popup itself); No runs its callback and closes.

#include "uikit/Popup.h"

namespace starbase {

class PopupAddBuildingQueue : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupAddBuildingQueue";
    static constexpr const char* RootName = "PopupAddBuildQueueRoot";
    static constexpr const char* AssistKey = "PopupKickFromCorpRoot"; // the key its assistant figure is made under
    static constexpr Vec2 Size{610, 388};

protected:
    void build(Vec2 rootSize) override;

private:
    void onYes();
};

} // namespace starbase
