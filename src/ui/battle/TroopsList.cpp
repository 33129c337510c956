/*
 * Turns the host's unit groups into records and the records into a scroller page of icons with
 * counts. A caller collects the records, puts the scroller on its root, adds a page to it and
 * calls arrange last, since arrange finds the scroller by name.
 */
#include "ui/battle/TroopsList.h"

#include <algorithm>

#include "core/Game.h"
#include "host/Battle.h"
#include "host/UIElement.h"
#include "host/UnitTable.h"
#include "uikit/UITools.h"

namespace starbase {

namespace TroopsList {

void spentTroops(std::vector<Record>& out) {
    // Whatever the caller's vector held is dropped, so it can be reused between calls.
    out.clear();
    auto& battle = *game().host.battle;
    for (int g = 0, n = battle.getNumUnits(); g < n; ++g) {
        const int spawned = battle.getUnitNumSpawned(g);
        if (spawned > 0) out.push_back({battle.getUnitType(g), battle.getUnitLevel(g), spawned});
    }
}

std::string iconName(const Record& record) {
    // Levels below 1 use the level 1 picture, so a record of level 0 still names an icon ending in
    // "_1.png".
    return "icon_" + game().host.units->getUnitName(record.unitType) + "_" + std::to_string(std::max(1, record.level)) +
           ".png";
}

host::UIElementPtr createScroller(double popupWidth) {
    return UITools::createScroll("Scroller", ScrollType::HORZ, 100, 3, {popupWidth, Height}, {1, 2}, {1, 2}, {0, 0});
}

host::UIElementPtr createUnitItem(int index, double x, const Record& record) {
    auto item = UITools::createImage("Unit_" + std::to_string(index), "hud_object_btn_gray.png", 1, {1, 1}, {1, 1},
                                     {x, -10});
    auto icon = UITools::createImage("Image", iconName(record), 1, {1, 1}, {1, 1}, {0, 0});
    icon->setScale(ItemScale);
    item->addChild(icon);
    UITools::TextStyle style{.label = "small"};
    item->addChild(UITools::createText("CountText", std::to_string(record.count), style, 2, {2, 2}, {2, 2}, {-6, -4}));
    return item;
}

host::UIElementPtr createPage(const std::string& name, Vec2 size, const std::vector<Record>& records,
                              const std::string& labelKey) {
    auto page = UITools::createEmptyElement(name, 1, size, {0, 0}, {0, 0}, {0, 0});
    const double step = game().state<UITools::State>().RootParam.size.x / 10;
    const auto n = static_cast<double>(records.size());
    int i = 1;
    for (const auto& record : records) {
        // Centres the row: with 3 records and a step of 96 the items sit at -96, 0 and 96, and a
        // single one at 0. The step is fixed, so many records run past the sides.
        page->addChild(createUnitItem(i, step * (i - 1) - step * (n - 1) / 2, record));
        ++i;
    }
    UITools::TextStyle style{.label = "small"};
    page->addChild(UITools::createText("LabelText", UITools::getString(labelKey), style, 2, {1, 2}, {1, 2}, {0, -4}));
    return page;
}

void arrange(const host::UIElementPtr& root) { UITools::flushScroll(root, "Scroller", true, 0); }

} // namespace TroopsList

} // namespace starbase
