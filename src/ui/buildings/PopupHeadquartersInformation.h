#pragma once
// The headquarters' information popup, always in information mode: its hit points and its capacity for
// titan and for energy, and the way to the resource exchange, open only while the financial advisor
// works. Its upgrade is the upgrade popup's.

#include "ui/buildings/BuildingInformationPopup.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupHeadquartersInformation final : public BuildingInformationPopup {
public:
    static constexpr const char* id = ScreenIds::PopupHeadquartersInformation;
    static const Member Row;

    PopupHeadquartersInformation() : BuildingInformationPopup(Row) {}

protected:
    void settleLevels() override;
    Layout layout() const override { return {.smallBars = true}; }
    void showFurtherRows() override;
    void addButtons() override;

private:
    void addExchangeButton();
    void onExchangeButton();
    void onDisExchangeButton();
};

} // namespace starbase
