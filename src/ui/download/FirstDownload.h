#pragma once
// The page of the first content download: nothing but the loading overlay with a fixed tip. No screen
// opens it; the host can, and drives the overlay's figures itself.

#include "ui/pages/BasePage.h"

namespace starbase {

class FirstDownload : public Page<FirstDownload> {
public:
    static constexpr const char* id = "scripts/ui/FirstDownload";

    // The overlay goes with the page's root: neither the fade nor the page takes it away.
    FirstDownload() : Page({.root = "FDRoot", .base = false, .bounce = false, .fadeEndsOverlay = false, .input = false}) {}

protected:
    void create(Vec2 rootSize, const PageParams& params) override;
};

} // namespace starbase
