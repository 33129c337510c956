#pragma once
// The troop research popup of the selected research building: a tab per unit the building researches,
// the unit's static figures, its next level's bars with the research's time, price and button, or the
// building level that the unit or its next level waits for. The three research buildings differ only in
// their row of constants (`Member`); the host takes the price and runs the research.

#include <string>
#include <vector>

#include "host/Host.h"
#include "uikit/Popup.h"

namespace starbase {

class PopupResearchTroops : public Popup {
public:
    struct Member {
        const char* id;
        const char* rootName; // the root's name, also the owner of the unit icons, which stay loaded
        const char* nameKey;  // the building's name, "&trainingbuilding"
        std::vector<int> units; // units::UnitType, in tab order
        bool statsAtResearchedLevel; // else the static figures are level 1's
        bool marksAtOnce;            // the start puts the research plate up itself, before the host's report
    };

    // "Body.TabContainer.Tab_<position>.UnitEnableButton"
    static std::string tabPath(int position);
    // The large warning where the bars stand, and the small one where the time, price and button stand.
    static constexpr const char* LockWarning = "Body.ParamScaledBg.WarningText";
    static constexpr const char* LevelWarningBox = "Body.ParamScaledBg.UpgardeWarningContainer";
    static constexpr const char* LevelWarning = "Body.ParamScaledBg.UpgardeWarningContainer.WarningText";

    const Member& member() const { return member_; }

protected:
    explicit PopupResearchTroops(const Member& member) : member_(member) {}
    void build(Vec2 rootSize) override;

private:
    host::ObjectAPIPtr record() const;
    int buildingLevel() const; // the selected building's, as it stands
    int unitLevel(int ut) const;
    void addTabs();
    void addParamRows();
    void addWarnings();
    void SelectTab(const std::string& path, int index);
    void updateInfo();
    void updateStats();
    void updateUpgrade();
    void upgradeUnit();
    void setText(const std::string& path, const std::string& text);
    void setVisible(const std::string& path, bool visible);

    const Member& member_;
    struct {
        int currentUnitIndex = 0; // 1-based place in the member's units, 0 for none
    } Tab;
};

} // namespace starbase
