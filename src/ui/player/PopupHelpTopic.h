#pragma once
// One help article, whichever topic of the help opened it; a slider only when it is taller than its list.

#include "uikit/Popup.h"

namespace starbase {

class PopupHelpTopic : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupHelpTopic";
    static constexpr const char* RootName = "PopupHelpTopicRoot";
    static constexpr Vec2 Size{960, 640};
    static constexpr const char* ScrollerPath = "Body.Bkg.Scroller";
    static constexpr const char* SliderPath = "Body.SliderContainer.Slider";

    bool mIsUseSlider = false;
    static const char* const TempText;

protected:
    void build(Vec2 rootSize) override;
    void onShown() override;
    void onShiftTopCallback() override { onShown(); }
};

} // namespace starbase
