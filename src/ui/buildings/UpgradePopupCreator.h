#pragma once
// The layout builder of the upgrade popups with a layout of their own (the headquarters' and the
// corporate headquarters'): a picture, three bar rows comparing the level with the next, the time and
// the price, and a lower box with a caption, a row of tiles and the upgrade button. It reads no game
// state and keeps nothing between calls; the paths below are the contract with its callers.

#include <string>
#include <vector>

#include "host/UIElement.h"
#include "host/Vec2.h"

namespace starbase {

namespace UpgradePopupCreator {

// Paths below the root that the callers fill.
inline constexpr const char* HeadText = "Head.HeadText";
inline constexpr const char* Picture = "Body.ImageScaledBg.Image";
inline constexpr const char* PictureCaption = "Body.ImageScaledBg.CaptionText";
inline constexpr const char* ParamCaption = "Body.ParamScaledBg.CaptionText";
inline constexpr const char* Row1 = "Body.ParamScaledBg.Container1";
inline constexpr const char* Row2 = "Body.ParamScaledBg.Container2";
inline constexpr const char* Row3 = "Body.ParamScaledBg.Container3";
inline constexpr const char* TimeRow = "Body.ParamScaledBg.ContainerTime";
inline constexpr const char* TimeCaption = "Body.ParamScaledBg.ContainerTime.Text";
inline constexpr const char* TimeValue = "Body.ParamScaledBg.ContainerTime.ValueBgImage.Text";
inline constexpr const char* CostCaption = "Body.ParamScaledBg.ContainerCost.Text";
inline constexpr const char* CostValue = "Body.ParamScaledBg.ContainerCost.ValueBgImage.Text";
inline constexpr const char* TitanIcon = "Body.ParamScaledBg.ContainerCost.IconTitan";
inline constexpr const char* EnergyIcon = "Body.ParamScaledBg.ContainerCost.IconEnergy";
inline constexpr const char* LowerCaption = "Body.UpgradeScaledBg.CaptionText";
inline constexpr const char* ListBox = "Body.UpgradeScaledBg.ScrollCon";
inline constexpr const char* Scroller = "Body.UpgradeScaledBg.ScrollCon.Scroller";
inline constexpr const char* Slider = "Body.UpgradeScaledBg.ScrollCon.SliderContainer.Slider";
inline constexpr const char* UpgradeButton = "Body.UpgradeScaledBg.UpgradeButton";
// Below a bar row.
inline constexpr const char* RowCaption = "Text";
inline constexpr const char* RowIcon = "IconImage";
inline constexpr const char* RowValue = "BarBgImage.Text";

inline constexpr Vec2 RootSize{960, 640};
inline constexpr Vec2 TileSize{96, 95};

// A tile of the lower list: a building kind the next level unlocks.
struct UnlockTile {
    std::string name; // carried along, not shown
    std::string icon; // loaded by the caller
    int cnt = 0;
};

// The whole tree under a root of that name, detached and not shown.
host::UIElementPtr Create(const std::string& rootName);
// The row's shadow (the next level) and bar (the current one) in whole percent; the split mark shows at
// the end of the bar while they differ and the bar has any fill.
void setBarProgress(const host::UIElementPtr& root, const std::string& rowPath, double shadowPercent,
                    double barPercent);
// The bar and its shadow in one colour.
void setBarColor(const host::UIElementPtr& root, const std::string& rowPath, host::Color colour);
// The tiles in one row under the list box's scroller; a row narrower than the scroller stands centred
// without the slider.
void fillScroll(const host::UIElementPtr& root, const std::string& listBoxPath, const std::vector<UnlockTile>& tiles);

} // namespace UpgradePopupCreator

} // namespace starbase
