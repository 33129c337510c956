/*
 * Supplies the idle buttons and the art table of a building with a footprint of 6, whose four
 * levels share one atlas, so an upgrade leaves its picture as it was.
 */
#include "buildings/command_center.h"

#include "buildings/civil_config.h"

namespace starbase {

std::vector<std::string> CommandCenter::getHudButtonsInIdleState() {
    // This list replaces the base class's buttons and doesn't extend them, so a button added there
    // won't show up here.
    return {"info", "upgrade", "hire_advisors", "hire_troops"};
}

BuildingConfig CommandCenterCfg() {
    using civil_config::civil;
    // every level shows the same picture from the same atlas
    return civil_config::make(6, {222, -55}, "command_center.png", "command_center_select",
                              {
                                  {1, {civil("command_center_0")}},
                                  {2, {civil("command_center_0")}},
                                  {3, {civil("command_center_0")}},
                                  {4, {civil("command_center_0")}},
                              });
}

} // namespace starbase
