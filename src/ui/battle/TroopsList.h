#pragma once
// The list of troops along the bottom of the battle and replay result popups: a horizontal scroller
// "Scroller" of pages, each a row of troop items (the troop's icon and count) centred a tenth of the
// screen apart above a label. The popups say which pages it has and what they do with them.

#include <string>
#include <vector>

#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

namespace TroopsList {

struct Record {
    int unitType = 0; // a units::UnitType
    int level = 1;
    int count = 0;
};

inline constexpr double Height = 140;
inline constexpr double ItemScale = 0.35;

// The troops the attacker deployed: one record per host group with units spawned, in group order, in
// place of what the list held.
void spentTroops(std::vector<Record>& out);
// The icon of a troop: "icon_" + its type name + "_" + its level (1 at least) + ".png".
std::string iconName(const Record& record);
// "Scroller", as wide as the popup and Height high, at the popup's bottom centre.
host::UIElementPtr createScroller(double popupWidth);
// The item "Unit_<index>" at that offset from the page's centre, with "Image" and "CountText".
host::UIElementPtr createUnitItem(int index, double x, const Record& record);
// A page of that size: the records' items in a row centred on it, and "LabelText" under them.
host::UIElementPtr createPage(const std::string& name, Vec2 size, const std::vector<Record>& records,
                              const std::string& labelKey);
// The pages side by side, without spacing, from the list's start.
void arrange(const host::UIElementPtr& root);

} // namespace TroopsList

} // namespace starbase
