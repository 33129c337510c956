#pragma once
// The resource exchange of the financial advisor: titan into energy and energy into titan, an amount to
// receive chosen in steps of 5 on a slider or with arrows, its cost shown and the exchange asked of the
// host. The figures are read when the show ends and again after each exchange.

#include <string>

#include "uikit/Popup.h"

namespace starbase {

class PopupExchangeResources final : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupExchangeResources";
    static constexpr const char* RootName = "PopupExchangeResInfo";
    static constexpr const char* TitanPanel = "Body.TitanScaledBg";
    static constexpr const char* EnergyPanel = "Body.EnergyScaledBg";
    static constexpr int mBuyStep = 5;

    // One way of the exchange.
    struct Info {
        const char* path;
        int given;    // a resources::Type
        int received;
        double resource = 0;  // the stock of the resource given
        double rate = 0;      // units given per unit received
        double max = 0;       // the most that may be given now
        int maxExchange = 0;  // the most that may be received, a multiple of the step
        int curExchange = 0;  // the amount chosen to receive, a multiple of the step
    };

    // Both panels from the host: stocks, rate and limits, nothing chosen, the knobs at the start.
    void updateInfo();

protected:
    void build(Vec2 rootSize) override;
    void onShown() override { updateInfo(); }

private:
    void addAssistBand(const host::UIElementPtr& body, double rate);
    void addPanel(const host::UIElementPtr& body, const Info& info, const char* captionKey, Vec2 side);
    void addActions();
    void titanDown() { updateFromButton(mTitanInfo, -1); }
    void titanUp() { updateFromButton(mTitanInfo, 1); }
    void energyDown() { updateFromButton(mEnergyInfo, -1); }
    void energyUp() { updateFromButton(mEnergyInfo, 1); }
    void titanSlider(int code) { updateFromSlider(mTitanInfo, mEnergyInfo, code); }
    void energySlider(int code) { updateFromSlider(mEnergyInfo, mTitanInfo, code); }
    void exchangeTitanToEnergy() { exchange(mTitanInfo); }
    void exchangeEnergyToTitan() { exchange(mEnergyInfo); }
    void updateValues(const Info& info);
    void updateButtonState(const Info& info);
    void updateFromButton(Info& info, int direction);
    void updateFromSlider(Info& info, const Info& other, int code);
    void exchange(Info& info);
    void setText(const std::string& path, const std::string& text);
    void setDisabled(const std::string& path, bool disabled);

    Info mTitanInfo{TitanPanel, 0, 1};
    Info mEnergyInfo{EnergyPanel, 1, 0};
};

} // namespace starbase
