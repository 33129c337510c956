#pragma once
// What the upgrade popups with a layout of their own share (the headquarters' and the corporate
// headquarters'): the levels, read once when they open, the heading and picture of the next level, the
// hit points row, the time and the price, and the upgrade through the one upgrade rule. A member says
// which figures fill its other rows and what its lower box holds.

#include <string>

#include "host/GameTables.h"
#include "host/Host.h"
#include "ui/buildings/BuildingInformationPopup.h"
#include "uikit/Popup.h"

namespace starbase {

class BuildingUpgradePopup : public Popup {
protected:
    BuildingUpgradePopup(Building::Type type, const char* rootName, const char* nameKey)
        : type_(type), rootName_(rootName), nameKey_(nameKey) {}

    // The rows' look and figures are the information frame's.
    using RowLook = BuildingInformationPopup::RowLook;
    using Figures = BuildingInformationPopup::Figures;

    void build(Vec2 rootSize) final;

    // --- the steps a member fills in, in their order ---------------------------------------------
    // The highest, current and next level.
    virtual void settleLevels();
    virtual void showRows() = 0;
    // The time row with the upgrade's time.
    virtual void showTime(double seconds);
    virtual void showLowerBox() = 0;

    // --- what the steps share ----------------------------------------------------------------------
    // The row's look and its bars at the shares of the information frame's comparison rule.
    void showRow(const std::string& rowPath, const RowLook& look, const Figures& figures, const std::string& text);
    // "1,500 [+300]"; with a blank after the plus, "1,500 [+ 300]".
    static std::string withGain(const Figures& figures, bool blank);
    Figures healthFigures() const;
    void setText(const std::string& path, const std::string& text);
    void setVisible(const std::string& path, bool visible);
    Building::Type type() const { return type_; }

    int mMaxLevel = 1;  // T
    int mLevel = 1;     // L
    int mNextLevel = 1; // N

private:
    void showHead();
    void showCost();
    void onUpgradeButton();

    Building::Type type_;
    const char* rootName_; // also the owner of its pictures
    const char* nameKey_;
};

} // namespace starbase
