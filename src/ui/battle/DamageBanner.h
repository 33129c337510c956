#pragma once
// The banner of the destroyed share and its stars on the attack and replay pages: "ProgressBgImage" with
// "DamageText" and the three stars, each with its glow and its empty place, in "AlignCon". One build and
// one update serve both pages; each page places the banner in its own corner (the attack page at the
// bottom right above its buttons, the replay page at the top right), and only the attack page plays the
// stars' sound.

#include <optional>

#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

namespace damage_banner {

// The banner with that point of it at the same point of the page (per axis 0 start, 1 centre, 2 end),
// moved by the offset.
host::UIElementPtr build(Vec2 corner, Vec2 offset);
// The percent as the host gives it, and the stars earned in place of the empty ones; a negative percent
// hides every star. The stars last shown are kept in lastStars; with the sound, a change plays "stars".
void update(const host::UIElementPtr& banner, double percent, int& lastStars, bool withSound);

} // namespace damage_banner

} // namespace starbase
