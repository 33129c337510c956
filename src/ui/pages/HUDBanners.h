#pragma once
// The banners along the top of the own-base, guest and attack pages, built alike on all: a banner button
// with its touch highlight at a corner in a row, its icon, its bar with the number on it, and its plus;
// and the banner of another base's owner.

#include <string>

#include "host/Host.h"
#include "host/UIElement.h"
#include "host/Vec2.h"

namespace starbase {

namespace hud_banners {

inline constexpr Vec2 kWideBanner{244, 70};
inline constexpr Vec2 kNarrowBanner{177, 70};
inline constexpr double kRowTop[] = {15, 72, 129, 186};

host::UIElementPtr text(const std::string& name, const std::string& value, const char* label, Vec2 align, Vec2 position);
// A banner button at the right or left top corner in a row (0 is the top one).
host::UIElementPtr banner(const std::string& name, const std::string& picture, Vec2 size, bool right, int row);
// The banner's bar with its text "0" on it.
void addBar(const host::UIElementPtr& banner, const std::string& picture, BarDirection::Direction direction, double width);
void addIcon(const host::UIElementPtr& banner, const std::string& picture, bool atRight);
void addPlus(const host::UIElementPtr& banner, bool atRight);
// Takes no touches itself; its plus button stays active.
void disable(const host::UIElementPtr& banner);
// A stock banner of the right side: icon, capacity text, bar; with its plus on the own page.
host::UIElementPtr capacityBanner(const std::string& name, const std::string& icon, const std::string& bar, int row,
                                  long long max, bool withPlus);
// The same with the capacity text as given.
host::UIElementPtr stockBanner(const std::string& name, const std::string& icon, const std::string& bar, int row,
                               const std::string& capacity, bool withPlus);
// The capacity text of a stock banner.
std::string maxText(long long max);
// A banner's "Bar" and its "ProgressText": the whole percent that cur makes of max (an empty bar and "0%"
// without a max), the text that percent with "%" or cur grouped; the crystals' bar always stays empty.
void drawBar(const host::UIElementPtr& root, const std::string& name, long long cur, long long max, bool isProcent);

// The owner of the base shown, top left, taking no touches: its caption, name and level, and the league
// badge beside it (an empty picture for none). The name and level elements are named by the page.
struct OwnerBanner {
    std::string caption, name, level, league;
    const char* nameElement;
    const char* levelElement;
};
host::UIElementPtr ownerBanner(const OwnerBanner& owner);

} // namespace hud_banners

} // namespace starbase
