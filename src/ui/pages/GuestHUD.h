#pragma once
// The guest-base page: another player's base, shown with its stock, crystals, owner and trophies as
// the host reports them at the build and never again. Its one action is the way home. It installs no
// map-object hooks, so the base's objects answer nothing here.

#include <string>

#include "host/GameStateTypes.h"
#include "ui/pages/BasePage.h"

namespace starbase {

class GuestHUD : public Page<GuestHUD> {
public:
    static constexpr const char* id = "scripts/ui/GuestHUD";

    GuestHUD() : Page({.root = "GuestHUDRoot"}) {}

    struct Counter {
        long long cur = 0;
        bool isProcent = false;
        long long max = 0;
    };

    // Rewrites a counter's text; its bar keeps the fill of the build.
    void setBarProgress(const std::string& name, const Counter& counter);
    // Loot banners over the resource buildings while the tactical advisor is hired; no flow reaches it.
    void updateInfo();

    Counter mTitan{0, false, 5000};
    Counter mEnergy{0, false, 2500};

protected:
    void create(Vec2 rootSize, const PageParams& params) override;
    // The visited player's base, whatever kind the page was opened with.
    void requestBase(const PageParams& params) override { requestBaseAs(InitPageType::tGuestDoruVizu, params); }
    void build() override;

private:
    void buildStockBanners();
    void buildOwnerBanners();
    void buildHomeButton();
    void toggle(const std::string& name, Counter& counter);
    void onTitanButton() { toggle("TitanButton", mTitan); }
    void onEnergyButton() { toggle("EnergyButton", mEnergy); }
    void onHomeButton();
};

} // namespace starbase
