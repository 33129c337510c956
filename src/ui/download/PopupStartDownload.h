#pragma once
// The yes/no question whether to download all content, with its size: the settings popup fills the
// size and the Yes callback of BufferYesNoDialog, then opens it.

#include "uikit/Popup.h"

namespace starbase {

class PopupStartDownload : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupStartDownload";
    static constexpr const char* RootName = "PopupStartDownload"; // also the key of its assistant panel
    static constexpr Vec2 Size{610, 388};

protected:
    void build(Vec2 rootSize) override;
};

} // namespace starbase
