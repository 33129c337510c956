/*
 * Gives the shared salvo code the settings of a thrown grenade and chooses one or two per attack
 * by memory level.
 */
#include "units/army/grenadier.h"

#include <utility>

#include "core/settings.h"

namespace starbase {

namespace {

const RocketSalvoArmy::Salvo kSalvo{.grenade = true, .arc = -150, .aimSpread = {60, 50}};

} // namespace

Grenadier::Grenadier(host::ContainerPtr container) : RocketSalvoArmy(std::move(container), tables(), kSalvo) {}

int Grenadier::salvoSize() { return settings::isPerfHigh() ? 2 : 1; }

} // namespace starbase
