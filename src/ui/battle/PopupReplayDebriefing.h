#pragma once
// The result of a replayed battle, shown at once over the replay page: who defended and who attacked,
// the destroyed share and its stars, what was lootable and the defender's trophy change beside what was
// looted and the attacker's, and the troops the attacker deployed. It leads home or plays the same
// replay again. Every value is read from the host while it is built.

#include "host/Host.h"
#include "uikit/Popup.h"

namespace starbase {

class PopupReplayDebriefing : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupReplayDebriefing";
    static constexpr const char* RootName = "PopupReplayDebriefing"; // owns the troop icons too
    static constexpr double Height = 580;
    static constexpr Vec2 StarsSize{143, 48};

protected:
    void build(Vec2 rootSize) override;

private:
    void buildStars(const host::UIElementPtr& progress);
    void buildColumns();
    void buildTroops();
    void onContinue();
    void onPlayAgain();
};

} // namespace starbase
