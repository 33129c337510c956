#pragma once
// The starships screen of the selected starport: four ship cards, each locked, empty, a ship to raise a
// level, a ship at its top level or a ship in the works with its countdown. The host builds, raises and
// finishes; the screen decides each card's look, the order of the refusals and what it shows for them.

#include <string>
#include <vector>

#include "host/Host.h"
#include "uikit/Popup.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupStarships : public Popup {
public:
    static constexpr const char* id = ScreenIds::PopupStarships;
    static constexpr const char* RootName = "PopupStarships";
    static constexpr Vec2 Size{960, 640};
    static constexpr int Cards = 4;

    // "Body.Item_<n>" and its buttons' paths
    static std::string cardPath(int n);

    void onUpdate(double dt) override;
    void onDestroy() override;

    // The lowest starport level that allows at least n ships; 0 when none does.
    static int getNeedLevelForBuild(int n);

protected:
    void build(Vec2 rootSize) override;

private:
    host::ObjectAPIPtr record() const;
    int starportLevel() const;
    void updateItem(int n);
    void createItem(int n);
    void updateItemsButton();
    void updateItemTimer();
    void buildButtonCallback(int n);
    void upgradeButtonCallback(int i);
    void finishNowButtonCallback(int i);
    void afterWork(bool resources);
    void releaseWaitingCards();

    struct {
        bool isTimer = false;
        int starshipIndex = 0;
        double curTime = 0;
        double curTimeStamp = 0;
    } Timer;
    // replaced cards, detached at once and released at the end of the next frame (or at destruction)
    std::vector<host::UIElementPtr> itemsForDelete_;
};

} // namespace starbase
