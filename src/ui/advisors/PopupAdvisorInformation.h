#pragma once
// One advisor described: its name, portrait and what it does, and while hired its level, its figures, how
// it was hired and the time left; while not hired the thirty-day offer and its hire. Opened from a card of
// the hire advisors popup, which holds the portraits' atlas; it follows every advisor's hire and finish.

#include <memory>
#include <string>

#include "host/Advisors.h"
#include "host/GameStateTypes.h"
#include "uikit/Popup.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupAdvisorInformation final : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupAdvisorInformation";
    static constexpr const char* RootName = "PopupAdvisorInfo";
    static constexpr double TimeStep = 0.5; // seconds between two looks at the time left

    // The figures' lines of a screen kind, joined by line feeds.
    static std::string GetAdvisorStats(int screenKind);

    void onUpdate(double dt) override;
    void onDestroy() override;
    // Any advisor's hire or finish: the whole popup follows.
    void onUpdateBodyElem(BaseAdvisor::Kind kind);

protected:
    void build(Vec2 rootSize) override;

private:
    struct Timer {
        double counter = 0;
        bool isNeed = false;
        std::string lastValue;
    };
    void createBodyElem(const host::UIElementPtr& body);
    void updateBodyElem();
    void updateTimer(double dt);
    void writeTimeLeft();
    void hireForCrystals();
    void listen(bool on);
    void show(const std::string& path, bool on);

    int mKind = 1;
    std::shared_ptr<host::AdvisorObject> mAdvisorObject;
    std::string mAdvisorImage;
    Timer TimerInfo;
};

} // namespace starbase
