/*
 * Maps a screen kind to its text keys, portrait and host advisor, and runs the crystal hire that
 * the popups share. Nothing is cached: the advisor, its price and the player's balance are read
 * from the host at each call. A hire ends as a purchase with a counter refresh, a shortage popup,
 * or no action at all.
 */
#include "ui/advisors/AdvisorScreens.h"

#include "core/Game.h"
#include "host/Player.h"
#include "ui/objects/ObjectBaseFunction.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace AdvisorScreens {

namespace {

// The order is the kind order: row() subtracts one from the kind, so kind 3 reads index 2, the
// tactical row.
constexpr Row kRows[] = {
    {"MILITARY_ADVISOR", "MILITARY_ADVISOR_DESCRIPTION", "advisor_military.png"},
    {"FINANCE_ADVISOR", "FINANCE_ADVISOR_DESCRIPTION", "advisor_finance.png"},
    {"TACTICAL_ADVISOR", "TACTICAL_ADVISOR_DESCRIPTION", "advisor_tactical.png"},
    {"BUILDING_ADVISOR", "BUILDING_ADVISOR_DESCRIPTION", "advisor_building.png"},
};

} // namespace

const Row& row(int screenKind) { return kRows[screenKind >= 1 && screenKind <= 4 ? screenKind - 1 : 0]; }

std::shared_ptr<host::AdvisorObject> advisorOf(int screenKind) {
    auto& advisors = *game().host.advisors;
    switch (screenKind) {
    case UIBuffer::BufferAdvisorsTypeRecord::Military: return advisors.getMilitaryAdvisor();
    case UIBuffer::BufferAdvisorsTypeRecord::Finance: return advisors.getFinancialAdvisor();
    case UIBuffer::BufferAdvisorsTypeRecord::Tactical: return advisors.getTacticalAdvisor();
    default: return advisors.getBuilderAdvisor();
    }
}

host::UIElementPtr text(const std::string& name, const std::string& value, const char* label, Vec2 constrain,
                        Vec2 anchor, Vec2 align, Vec2 position, std::optional<host::Color> colour) {
    return UITools::createLabelText(name, value, label, constrain, 2, anchor, align, position, true, colour);
}

void hireForCrystals(host::AdvisorObject* advisor) {
    if (!advisor) return;
    if (advisor->canBuyAdvisorForCrystals()) {
        advisor->buyAdvisorTimeForCrystals();
        GUICallbackCenter::onCountersChanged({.crystals = GUICallbackCenter::Counter::instant});
        return;
    }
    // Reached only after the host refused, to tell a shortage from another refusal. With a price
    // of 500 and 320 crystals the popup asks for the missing 180; with exactly 500 nothing opens.
    const int price = advisor->getAdvisorCrystalsCost();
    const int crystals = game().host.player->getCrystals();
    if (crystals < price)
        ObjectBaseFunction::showNoResources(UIBuffer::BufferNoResourcesConst::resTypeCrystal, price - crystals,
                                            UIBuffer::BufferNoResourcesConst::actTypeHireAdvisors);
}

} // namespace AdvisorScreens

} // namespace starbase
