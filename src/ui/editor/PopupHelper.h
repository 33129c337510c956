#pragma once
// The developer launcher: a list of the developer and test screens, each row opening its screen over
// the launcher, which stays beneath (the editor row switches the page). Its texts are literals of its own.

#include "uikit/Popup.h"

namespace starbase {

class PopupHelper : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupHelper";
    static constexpr const char* RootName = "PopupHelperRoot";
    static constexpr Vec2 Size{940, 640};
    static constexpr const char* ScrollerPath = "Body.ScrollerScaledBg.Scroller";
    static constexpr const char* SliderPath = "Body.ScrollerScaledBg.SliderContainer.Slider";
    static constexpr double ScrollerHeight = 547;
    static constexpr double RowHeight = 80;

    // A row: its number, its text, the screen it opens and whether that screen is a page.
    struct Row {
        int id;
        const char* text;
        const char* screen;
        bool page;
    };
    static const Row Rows[7];
    static std::string buttonPath(int row);

protected:
    void build(Vec2 rootSize) override;
    void onShown() override;
    void onShiftTopCallback() override { onShown(); }

private:
    void updateFrends(double width);
    host::UIElementPtr createFriendItem(const Row& row, double width);
};

} // namespace starbase
