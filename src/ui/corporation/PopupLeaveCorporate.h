#pragma once
// Asks whether the player shall leave the own corporation and, on YES, asks the server. The popup stays
// as it is while the request runs; a completed leave closes every popup and the side panel, even when
// this popup has been closed before the answer came.

#include "corporation_client/records.h"
#include "uikit/Popup.h"

namespace starbase {

class PopupLeaveCorporate : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupLeaveCorporate";
    static constexpr const char* RootName = "PopupLeaveCorpRoot"; // also the key of its assistant panel

    // The answer to the leave: it needs no popup, so it is no action of one.
    static void onLeaveCorporationCallback(ReplyStatus status);

protected:
    void build(Vec2 rootSize) override;

private:
    void onYesCorporate();
};

} // namespace starbase
