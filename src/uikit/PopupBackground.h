#pragma once
// The page the host keeps under the popups: it darkens the page behind them with a dark picture and a
// faint grid, as strongly as the popup stack asks, and stops the base being drawn once nearly opaque.

#include "uikit/Screen.h"

namespace starbase {

class PopupBackground : public Screen {
public:
    static constexpr const char* id = "scripts/ui/PopupBackground";

    host::UIElementPtr onCreate(Vec2 rootSize, const PageParams& params) override;
    void onDestroy() override;

    // Strength 0 to 1 of the darkening, scaled by the strongest darkening.
    void setAlpha(double factor);
    void setFullOpacity(bool full);
    void setDisabledBaseVisible(bool hidden);

    double mMaxAlpha = 0.8;
    bool mIsBaseDisabled = false;
    static constexpr int mPopupLayer = 14000;
    static constexpr int mMinLayer = -2147483647;
    static constexpr int mMaxLayer = 2147483647;
    Vec2 mDefSize;
    bool mIsLoadHUDRes = false;

private:
    void buildLines(Vec2 size);
};

} // namespace starbase
