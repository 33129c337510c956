#pragma once
// The layout builder of the building information popups, also used by the troop research popups and
// the corporate headquarters window: one call builds the whole tree, and a few operations fill its bars,
// boxes, statistics and troop tabs. It reads no game state and keeps nothing between calls; the element
// names and dotted paths are the contract with its callers, who find their elements by them.

#include <string>
#include <vector>

#include "host/UIElement.h"
#include "host/Vec2.h"
#include "uikit/UIBuffer.h"

namespace starbase {

namespace InformationPopupCreator {

// Paths below the root that the callers fill.
inline constexpr const char* HeadText = "Head.HeadText";
inline constexpr const char* AssistText = "Body.AssistScaledBg.AssistText";
inline constexpr const char* PictureArea = "Body.ImageScaledBg";
inline constexpr const char* Picture = "Body.ImageScaledBg.Image";
inline constexpr const char* PictureText = "Body.ImageScaledBg.Text";
inline constexpr const char* DefencePicture = "Body.DefImageScaledBg.DefImage";
inline constexpr const char* StatsList = "Body.ImageScaledBg.StatsContainer";
inline constexpr const char* ParamArea = "Body.ParamScaledBg";
inline constexpr const char* Row1 = "Body.ParamScaledBg.Container1";
inline constexpr const char* Row2 = "Body.ParamScaledBg.Container2";
inline constexpr const char* Row3 = "Body.ParamScaledBg.Container3";
inline constexpr const char* UpgradeText = "Body.ParamScaledBg.UpgradeText";
inline constexpr const char* TimeBox = "Body.ParamScaledBg.TimeBg";
inline constexpr const char* TimeAlign = "Body.ParamScaledBg.TimeBg.AlignContainer";
inline constexpr const char* CostBox = "Body.ParamScaledBg.ResourceBg";
inline constexpr const char* CostAlign = "Body.ParamScaledBg.ResourceBg.AlignContainer";
inline constexpr const char* TitanIcon = "Body.ParamScaledBg.ResourceBg.AlignContainer.IconTitan";
inline constexpr const char* EnergyIcon = "Body.ParamScaledBg.ResourceBg.AlignContainer.IconEnergy";
inline constexpr const char* UpgradeButton = "Body.ParamScaledBg.UpgradeButton";
inline constexpr const char* WarningText = "Body.ParamScaledBg.WarningContainer.WarningText";
// Below a parameter row.
inline constexpr const char* RowCaption = "Text";
inline constexpr const char* RowIcon = "IconImage";
inline constexpr const char* RowValue = "BarBgImage.Text";

inline constexpr Vec2 RootSize{960, 640};

// The whole tree under a root of that name, detached and not shown; the name is also the key of its
// assistant figure. Small bars give rows 2 and 3 the short bars; the warning puts the red line in place of
// the time box, the cost box and the upgrade button; the defence layout adds the square picture frame and
// the statistics list in place of the picture and drops row 3.
host::UIElementPtr Create(const std::string& rootName, bool smallBars = false, bool warning = false,
                          bool defenceLayout = false);

// Paths are relative to the element given. The shadow is the next level's share, the bar the current
// one's, both in percent; the split mark shows where the bar ends while they differ. A missing part is
// skipped.
void setBarProgress(const host::UIElementPtr& element, const std::string& rowPath, double shadowPercent,
                    double barPercent);
// A parameter row "name" laid out as the builder's, its middle that far below the top of the parameter
// area, with a single bar: no shadow and no split mark. The caller adds it to the area.
host::UIElementPtr createSingleBarRow(const std::string& name, double middle);
// The bar and its shadow in one colour.
void setBarColor(const host::UIElementPtr& element, const std::string& rowPath, host::Color colour);
// The text of the container's "Text"; nothing moves.
void updateAligmentContainer(const host::UIElementPtr& element, const std::string& containerPath,
                             const std::string& text);

// Statistics lists "StatsContainer" of that size: the defence list (range, damage type, damage area) and
// the troop list (every row of BufferTroopsStatsName).
host::UIElementPtr createDefenceStats(Vec2 size);
host::UIElementPtr createTroopsStats(Vec2 size);
// A row named by the entry's tag: its caption and its value "#0".
host::UIElementPtr createDefenceStat(double width, const UIBuffer::TroopsStatsRow& entry);
host::UIElementPtr createTroopsStat(double width, const UIBuffer::TroopsStatsRow& entry);
// The values of a defence list: damage type 0 single, 1 massive; target type 0 ground, 1 air, 2 both.
void updateDefenceStats(const host::UIElementPtr& list, double range, int damageType, int targetType);

// One unit's tab of the troop research popups.
struct TroopTabRecord {
    int id = 0; // its place in the caller's list
    std::string name{};
    int maxLevel = 0;          // star slots
    int curLevel = 0;          // filled stars
    int buildingCurLevel = 0;  // the research building's level
    int buildingNeedLevel = 0; // the level that unlocks the unit
    std::string texName{};     // the unit picture, loaded by the caller
};
// "TabContainer" of that size with "Tab_1" .. "Tab_n", 200 px apart and centred as a group.
host::UIElementPtr createTroopsTabButtons(Vec2 size, const std::vector<TroopTabRecord>& records);
// "Tab_" + position for one record.
host::UIElementPtr createTroopsTabButton(int position, const TroopTabRecord& record);

} // namespace InformationPopupCreator

} // namespace starbase
