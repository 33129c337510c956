#pragma once
// The four advisors a player can hire for crystals, a card each: hired with the time left, or the
// thirty-day offer at its price; each leads to the advisor's information popup. The cards follow the
// host's hire and finish events, except while that information popup is on top.

#include <array>
#include <string>

#include "host/Advisors.h"
#include "host/GameStateTypes.h"
#include "uikit/Popup.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupHireAdvisors final : public Popup {
public:
    static constexpr const char* id = ScreenIds::PopupHireAdvisors;
    static constexpr const char* RootName = "PopupHireAdvisors";
    static constexpr double TimeStep = 0.5; // seconds between two looks at the times left

    // A card, by screen kind (host kind + 1).
    struct Item {
        std::shared_ptr<host::AdvisorObject> advisor; // fetched at the opening
        std::string caption, desc, image;
        bool isUpdateTime = false;
        std::string timeLastValue;
    };

    void onUpdate(double dt) override;
    void onDestroy() override;
    // The host's hire or finish of an advisor of that kind.
    void onUpdateItem(BaseAdvisor::Kind kind);

protected:
    void build(Vec2 rootSize) override;
    void onShiftTopCallback() override;

private:
    Item& item(int screenKind) { return InfoArray[static_cast<std::size_t>(screenKind - 1)]; }
    std::string cardPath(int screenKind) const { return "Body.Item_" + std::to_string(screenKind); }
    void createItem(const host::UIElementPtr& body, int screenKind);
    void createHireInfoElem(const host::UIElementPtr& strip, int screenKind);
    void updateItem(int screenKind);
    void updateTimers(double dt);
    void updateTimer(int screenKind);
    void hireButtonCallback(int screenKind);
    void infoButtonCallback(int screenKind);
    void listen(bool on);
    // the cards' buttons
    void hire1() { hireButtonCallback(1); }
    void hire2() { hireButtonCallback(2); }
    void hire3() { hireButtonCallback(3); }
    void hire4() { hireButtonCallback(4); }
    void info1() { infoButtonCallback(1); }
    void info2() { infoButtonCallback(2); }
    void info3() { infoButtonCallback(3); }
    void info4() { infoButtonCallback(4); }

    std::array<Item, 4> InfoArray;
    int mNeedUpdateAdvisorIndex = -1;
    double TimeCounter = 0;
};

} // namespace starbase
