#pragma once
// The shop's entry: a tile per category, each with the number of building kinds not yet seen there,
// each opening the category's item list over it.

#include "uikit/Popup.h"

namespace starbase {

class PopupShop : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupShop";
    static constexpr const char* RootName = "PopupShop";
    static constexpr const char* IconOwner = "PopupShop"; // its pictures stay loaded
    static constexpr Vec2 Size{960, 640};
    static constexpr Vec2 TileSize{304, 256};

    // After a list cleared a category's marks: the building tiles' banners and the own-base badge
    // follow; nothing while the page is closed.
    void updateAllNewBanners();
    void updateNewBanner(int category);

    void onUpdate(double dt) override;
    bool onButtonClicked(const std::string& path) override;

protected:
    void build(Vec2 rootSize) override;
    void onShown() override;

private:
    host::UIElementPtr createTypeButton(int category, Vec2 offset);
    void openShopList(int category);
    void onCloseCallback();
};

} // namespace starbase
