#pragma once
// The editor's question before it clears the map: Yes starts the close and clears at once, without
// waiting for the slide; No and the close button only close.

#include "uikit/Popup.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupEditorConfirmClear : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupEditorConfirmClear";
    static constexpr const char* RootName = "PopupEditorConfirmClearRoot"; // also its assistant's key
    static constexpr const char* Text = "Confirm clear all objects! This is cannot be done back!";

protected:
    void build(Vec2 rootSize) override;

private:
    void onYes();
};

} // namespace starbase
