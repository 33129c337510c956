#pragma once
// The older join popup: three placeholder corporations under three tabs (no entry fee, affordable entry
// fee, all), sortable column headers, and APPLY marking a corporation as applied to while the popup is
// open. It sends nothing; its texts are English as they stand.

#include <array>
#include <string>
#include <vector>

#include "uikit/Popup.h"

namespace starbase {

class PopupJoinCorporate : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupJoinCorporate";
    static constexpr const char* RootName = "PopupJoinCorporateRoot";
    static constexpr Vec2 Size{960, 640};
    static constexpr const char* NoEntryTab = "Body.NoEntryTabButton";
    static constexpr const char* AffordableTab = "Body.AffordableEntryTabButton";
    static constexpr const char* AllTab = "Body.AllTabButton";
    static constexpr const char* ScrollerPath = "Body.ScrollerScaledBg.Scroller";
    static constexpr const char* RowsPath = "Body.ScrollerScaledBg.Scroller._container";
    static constexpr const char* SliderPath = "Body.ScrollerScaledBg.SliderContainer.Slider";
    static constexpr const char* SortPath = "Body.SortContainer.";

    struct Corporation {
        int key = 0;
        std::string name;
        int curMem = 0, maxMem = 0, fee = 0, upkeep = 0, trophies = 0;
        int status = 0; // 0 open, 1 approval required
        bool isSendRequest = false;
    };
    struct SortColumn {
        const char* button;
        const char* label;
        int state = 0; // 0 none, 1 arrow down, 2 arrow up
    };

    std::array<Corporation, 3> InfoArray{{
        {1, "Corp 1", 4, 10, 0, 10, 5, 0},
        {2, "Corp 2", 4, 10, 10, 10, 10, 1},
        {3, "Corp 3", 4, 10, 20, 10, 15, 0},
    }};
    std::array<SortColumn, 5> Sort{{
        {"CorporationButton", "Corporation"},
        {"MembersButton", "Members"},
        {"FeeButton", "Fee"},
        {"UpkeepButton", "Upkeep"},
        {"TrophiesButton", "Trophies"},
    }};
    std::vector<int> ItemIdArray; // the keys of the rows on screen, in build order

    bool onCustomPropEvent(const std::string& path, int prop, int code, int value) override;

protected:
    void build(Vec2 rootSize) override;
    void onShown() override { disableCurrentTab(); }
    void onShiftTopCallback() override { disableCurrentTab(); }

private:
    void createSortHeader(const host::UIElementPtr& body);
    void advanceSort(std::size_t column);
    void onSort(std::size_t column);
    void SelectTab(const std::string& path);
    void updateList();
    host::UIElementPtr createItem(const Corporation& corp);
    void onApply(int key);
};

} // namespace starbase
