#pragma once
// The page of the first content download: nothing but the loading overlay with a fixed tip. No screen
// opens it; the host can, and drives the overlay's figures itself.

#include "uikit/Screen.h"

namespace starbase {

class FirstDownload : public Screen {
public:
    static constexpr const char* id = "scripts/ui/FirstDownload";

    host::UIElementPtr onCreate(Vec2 rootSize, const PageParams& params) override;
    // The page has no buttons of its own.
    bool onButtonClicked(const std::string&) override { return false; }
    bool onCustomPropEvent(const std::string&, int, int, int) override { return false; }
    void onChangeRootSize() override;
};

} // namespace starbase
