#pragma once
// The news that the own base was attacked: the trophies the newest defence lost, the way to the battle
// logs and the way to the shields of the shop.

#include "uikit/Popup.h"

namespace starbase {

class PopupNews : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupNews";
    static constexpr const char* RootName = "PopupNewsRoot";
    static constexpr Vec2 Size{767, 470};
    static constexpr const char* EventsButtonPath = "Body.AssistScaledBg.EventsButton";
    static constexpr const char* ShieldButtonPath = "Body.ShieldScaledBg.ShieldButton";

protected:
    void build(Vec2 rootSize) override;

private:
    void onEvents();
    void onShield();
};

} // namespace starbase
