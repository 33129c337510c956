#pragma once
// Asks the player to confirm a resource pack bought with crystals. It names neither pack nor price: Yes
// runs the opener's purchase of BufferYesNoDialog, No its other callback, and both then close it.

#include "uikit/Popup.h"

namespace starbase {

class PopupBuyResDialog : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupBuyResDialog";
    static constexpr const char* RootName = "PopupBuyResRoot";
    static constexpr Vec2 Size{610, 388};

protected:
    void build(Vec2 rootSize) override;
};

} // namespace starbase
