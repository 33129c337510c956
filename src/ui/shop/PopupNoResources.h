#pragma once
// The one popup every screen opens when the player lacks titan, energy, antimatter or crystals: it
// names the resource, the action and the shortfall from BufferNoResources, and its Buy runs the opener's
// callback. It computes nothing itself.

#include <map>
#include <string>

#include "uikit/Popup.h"

namespace starbase {

class PopupNoResources : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupNoResources";
    static constexpr const char* RootName = "PopupNoResourcesRoot";
    static constexpr Vec2 Size{610, 388};

    // The word of a kind in one of the popup's word lists: empty where the list has none, with a log
    // line unless the kind is the simple need, which has no word by design.
    static std::string word(const std::map<int, std::string>& words, int kind, const char* list);

protected:
    void build(Vec2 rootSize) override;

private:
    void onBuy();
};

} // namespace starbase
