#pragma once
// What the two advisor popups share: the advisor of a screen kind (host kind + 1) with its name,
// description and portrait, their texts, and the hire for crystals.

#include <memory>
#include <optional>
#include <string>

#include "host/Advisors.h"
#include "host/UIElement.h"

namespace starbase {

namespace AdvisorScreens {

struct Row {
    const char* name;
    const char* desc;
    const char* image;
};
inline constexpr const char* OfferDays = "30"; // every hire offered runs thirty days

// By screen kind 1 to 4.
const Row& row(int screenKind);
// The host's advisor of that kind, asked each time: hired or not, it is always there.
std::shared_ptr<host::AdvisorObject> advisorOf(int screenKind);

// A text of that label ("small", "middle", "big") kept within constrain.
host::UIElementPtr text(const std::string& name, const std::string& value, const char* label, Vec2 constrain,
                        Vec2 anchor, Vec2 align, Vec2 position, std::optional<host::Color> colour = std::nullopt);

// The hire: for crystals where the host allows it (the HUD's crystals follow at once, the screens on the
// host's hire event); short of crystals, the shortage popup; refused with enough, nothing.
void hireForCrystals(host::AdvisorObject* advisor);

} // namespace AdvisorScreens

} // namespace starbase
