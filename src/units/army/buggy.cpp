/*
 * Gives the rocket salvo base class the buggy's fixed settings and a random rocket count for each
 * salvo.
 */
#include "units/army/buggy.h"

#include <random>
#include <utility>

#include "core/Game.h"

namespace starbase {

namespace buggy {

namespace {

const RocketSalvoArmy::Salvo kSalvo{.layerOffset = -1, .recoil = 40, .arc = -100, .arcPerDraw = -1,
                                     .aimSpread = {60, 60}, .fadeIn = 0.3, .angleOffset = 90,
                                     .layerFromHalfway = true, .area = true};

} // namespace

// tables() is static, so it can be called here before the base class is constructed.
Unit::Unit(host::ContainerPtr container) : RocketSalvoArmy(std::move(container), tables(), kSalvo) {}

// two, and one or two more
int Unit::salvoSize() { return 2 + std::uniform_int_distribution<int>(1, 2)(game().random()); }

} // namespace buggy

} // namespace starbase
