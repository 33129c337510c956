#pragma once
// Asks the player to confirm cancelling an object's work. It knows nothing of objects: it runs the
// callbacks of BufferYesNoDialog, read when a button is pressed, so the last opener's callback runs.

#include "uikit/Popup.h"

namespace starbase {

class PopupCancelDialog : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupCancelDialog";
    static constexpr const char* RootName = "PopupCancelDialogRoot"; // also the key of its assistant panel
    static constexpr Vec2 Size = DialogSize;

protected:
    void build(Vec2 rootSize) override;
};

} // namespace starbase
