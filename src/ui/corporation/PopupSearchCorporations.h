#pragma once
// The corporation directory: two tabs, All and By name, of up to fifty corporations a request, sorted by
// a column over the rows received (no request), searched by name, and a row's INFO opening the
// corporation's profile above it.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "corporation_client/records.h"
#include "host/UIElement.h"
#include "uikit/Popup.h"

namespace starbase {

class PopupSearchCorporations : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupSearchCorporations";
    static constexpr const char* RootName = "PopupSearchCorporationsRoot";
    static constexpr Vec2 Size{960, 640};
    static constexpr int Limit = 50;
    static constexpr double SearchRowHeight = 56;
    static constexpr const char* AllTab = "Body.AllCorporationsTabButton";
    static constexpr const char* SearchTab = "Body.SearchCorporationsTabButton";
    static constexpr const char* ListPath = "Body.ScrollerScaledBg";
    static constexpr const char* ScrollerPath = "Body.ScrollerScaledBg.Scroller";
    static constexpr const char* RowsPath = "Body.ScrollerScaledBg.Scroller._container";
    static constexpr const char* TextEditPath = "Body.SortContainer.SendCon.TextEdit";

    struct Column {
        const char* button;
        const char* label;
        const char* order; // the record field it sorts by
        bool arrows;
        int cnt = 0; // 0 unsorted, 1 descending, 2 ascending
    };
    struct InfoRow {
        std::string corporationId, name;
        int fame = 0, members = 0, level = 0, wins = 0;
        std::optional<corpStatus::Status> status;
    };

    std::array<Column, 7> Columns{{
        {"CorporationButton", "CORPORATION", "name", true},
        {"FameButton", "TROPHIES", "trophies", true},
        {"MembersButton", "MEMBERS", "members", true},
        {"LevelButton", "LEVEL", "level", true},
        {"WinsButton", "WINS", "wins", true},
        {"StreakButton", "STREAK", "wins", true},
        {"StatusButton", "STATUS", "status", false},
    }};
    std::string CurrentOrder = "name";
    std::string CurrentAcsending; // "ascending", or "" for descending
    CorporationListPtr AllCorporationData, SearchCorporationData;
    std::vector<InfoRow> InfoArray;
    std::vector<int> ItemIdArray; // the rows built, by number
    Vec2 mScrollerScaledBgInitedSize;


protected:
    void build(Vec2 rootSize) override;
    void onShown() override;
    void onShiftTopCallback() override;

private:
    void SelectTab(const std::string& path, bool request = true);
    void updateTopList();
    void sortBy(std::size_t column);
    void refreshData();
    void updateList();
    void clearScrollerContainer();
    host::UIElementPtr createItem(int n, const InfoRow& row, bool byName);
    std::string searchText();

    void onAllCorporationsListUpdated(ReplyStatus status, const CorporationListPtr& list);
    void onSearchCorporationsListUpdated(ReplyStatus status, const CorporationListPtr& list);
    void onInfoButtonClick(const std::string& corporationId);
    void onTextEdit(int code);
};

} // namespace starbase
