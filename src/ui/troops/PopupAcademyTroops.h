/*
 * Adds only an id and a Row to the shared research popup; the constructor hands that Row to the
 * base.
 */
#pragma once
// The academy's troop research popup.

#include "ui/troops/PopupResearchTroops.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupAcademyTroops final : public PopupResearchTroops {
public:
    static constexpr const char* id = ScreenIds::PopupAcademyTroops;
    static const Member Row;

    PopupAcademyTroops() : PopupResearchTroops(Row) {}
};

} // namespace starbase
