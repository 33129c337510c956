/*
 * Builds the academy's configuration by handing its size, sprite offset, name pattern, sound and
 * atlas lists to civil_config::make. Levels 1 and 5, 3 and 7, and 4 and 6 name the same atlas.
 * Lookup is by exact level, so an eleventh level would need its own entry here.
 */
#include "buildings/academy.h"

#include "buildings/civil_config.h"

namespace starbase {

BuildingConfig AcademyCfg() {
    using civil_config::civil;
    using civil_config::zip;
    // one atlas holds the pictures of two levels
    return civil_config::make(6, {230, -60}, "academy_%d.png", "academy_select",
                              {
                                  {1, {civil("academy_1_5")}},
                                  {2, {civil("academy_2")}},
                                  {3, {civil("academy_3_7")}},
                                  {4, {civil("academy_4_6")}},
                                  {5, {civil("academy_1_5")}},
                                  {6, {civil("academy_4_6")}},
                                  {7, {civil("academy_3_7")}},
                                  {8, {zip("academy_8")}},
                                  {9, {zip("academy_9")}},
                                  {10, {zip("academy_10")}},
                              });
}

} // namespace starbase
