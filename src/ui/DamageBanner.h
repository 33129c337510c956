#pragma once
// The banner of the destroyed share and its stars, over the bottom right of the attack and replay pages:
// "ProgressBgImage" with "DamageText" and the three stars, each with its glow and its empty place, in
// "AlignCon". One build and one update serve both pages; only the attack page plays the stars' sound.

#include <optional>

#include "host/Host.h"

namespace starbase {

namespace damage_banner {

host::UIElementPtr build();
// The percent as the host gives it, and the stars earned in place of the empty ones; a negative percent
// hides every star. The stars last shown are kept in lastStars; with the sound, a change plays "stars".
void update(const host::UIElementPtr& banner, double percent, int& lastStars, bool withSound);

} // namespace damage_banner

} // namespace starbase
