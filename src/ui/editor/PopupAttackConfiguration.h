#pragma once
// The developer's troop groups: the host's numbered groups on the left, the ten unit types of the one
// selected on the right with a count and a level each, and the developer attack with that group. Every
// write, and the attack, needs the developer right; without it the groups can still be looked at. Its
// texts are literals of its own.

#include <optional>
#include <string>
#include <vector>

#include "uikit/Notification.h"
#include "uikit/Popup.h"

namespace starbase {

class PopupAttackConfiguration : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupAttackConfiguration";
    static constexpr const char* RootName = "PopupAttackConfiguration";
    static constexpr Vec2 Size{960, 640};
    static constexpr const char* ListScrollerPath = "Body.ConfigListScaledBg.ScrollerScaledBg.Scroller";
    static constexpr const char* ListSliderPath = "Body.ConfigListScaledBg.ScrollerScaledBg.SliderContainer.Slider";
    static constexpr const char* InfoScrollerPath = "Body.ConfigurationInfo.ScrollerScaledBg.Scroller";
    static constexpr const char* InfoSliderPath = "Body.ConfigurationInfo.ScrollerScaledBg.SliderContainer.Slider";
    static constexpr const char* AddPath = "Body.ConfigListScaledBg.AddButton";
    static constexpr const char* RemovePath = "Body.ConfigListScaledBg.RemoveButton";
    static constexpr const char* AttackPath = "Body.AttackButton";
    static constexpr const char* Refused = Notification::NoPermission;
    static constexpr int MaxChars = 100;

    // The unit rows, in their order: the key names the row ("Item_" and the key).
    struct UnitRow {
        int key;
        const char* name;
        int type; // a units::UnitType
    };
    static const UnitRow Units[10];

    // The path of a group's button, of a unit row, and of a row's two edits.
    static std::string groupPath(int group);
    static std::string rowPath(int key);
    static std::string countEditPath(int key);
    static std::string levelEditPath(int key);

    std::optional<int> mCurrentGroup;
    std::vector<int> ItemIdArray;           // the groups listed, in list order
    std::vector<int> ItemConfigInfoIdArray; // the unit rows shown

protected:
    void build(Vec2 rootSize) override;
    void onShown() override;
    void onShiftTopCallback() override { disableKept(); }

private:
    void buildListBox(const host::UIElementPtr& body);
    void buildInfoBox(const host::UIElementPtr& body);
    // ADD and REMOVE without the right, ATTACK without a group, and the two sliders, which only show.
    void disableKept();
    bool allowed() const; // the right, with the toast when it is missing

    void updateConfigList();
    void clearConfigList();
    void selectGroup(int group);
    void updateScrollerConfigInfoContainer(int group);
    void clearScrollerConfigInfoContainer();
    host::UIElementPtr createUnitRow(const UnitRow& unit, int group, double width);
    void onEdited(std::string path, int row, bool level, int code);

    void onAdd();
    void onRemove();
    void onAttack();

    // The listed groups' buttons and the shown rows, beside their numbers: clearing and selecting go
    // through them without a search of the list.
    std::vector<host::UIElementPtr> groupItems_;
    std::vector<host::UIElementPtr> rowItems_;
};

} // namespace starbase
