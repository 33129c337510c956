#pragma once
// The applications to the player's corporation that the poll found, one row each with the applicant's
// level, name, trophies and war points, and a visit, an accept and a reject button. It closes only
// once every row has had its answer. Each row keeps the application it was built from, so a poll that
// refills the list meanwhile changes what no row acts on.

#include <cstddef>
#include <string>
#include <vector>

#include "uikit/Popup.h"

namespace starbase {

class PopupNewApplications : public Popup {
public:
    static constexpr const char* id = "scripts/ui/corporation/PopupNewApplications";
    static constexpr const char* RootName = "PopupNewApplicationsRoot";
    static constexpr Vec2 Size{960, 640};
    static constexpr const char* ScrollerPath = "Body.ScrollerScaledBg.Scroller";
    static constexpr const char* SliderPath = "Body.ScrollerScaledBg.SliderContainer.Slider";
    // Below it, "Item_" + the row's number.
    static constexpr const char* RowsPath = "Body.ScrollerScaledBg.Scroller._container";
    static constexpr double RowSpacing = 5;

    struct Row {
        int number = 0; // from 1, the entry's place in the poll's list
        std::string applicationId;
        std::string playerId;
        host::UIElementPtr element; // none once answered
    };
    const std::vector<Row>& rows() const { return mRows; }

protected:
    void build(Vec2 rootSize) override;
    void onShown() override;

private:
    void buildRows();
    host::UIElementPtr createRow(const Row& row, const std::string& name, int level, int trophies, int warpoints);
    void onClose();
    void onVisit(int number);
    void onAccept(int number);
    void onReject(int number);
    void removeRow(int number);
    bool anyRowLeft() const { return mRowsLeft > 0; }
    void setCloseEnabled(bool enabled);

    std::vector<Row> mRows;      // by number - 1
    std::vector<int> ItemIdArray; // the numbers built
    std::size_t mRowsLeft = 0;    // not answered yet
};

} // namespace starbase
