#pragma once
// The corporate headquarters' information popup: its level and description, its picture between two
// empty frames, the defend-base switch and the way to its upgrade popup. The switch only moves its
// knobs: it stores and sends nothing, and every opening shows ON.

#include <functional>
#include <map>
#include <string>

#include "host/UIElement.h"
#include "uikit/Popup.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupCorpHQInformation final : public Popup {
public:
    static constexpr const char* id = ScreenIds::PopupCorpHQInformation;
    static constexpr const char* RootName = "PopupCorpHQInfoRoot";
    static constexpr const char* OnPath = "Body.DownPanel.SwitcherBg.On";
    static constexpr const char* OffPath = "Body.DownPanel.SwitcherBg.Off";
    static constexpr double Speed = 1000;    // pixels a second
    static constexpr double FlipShare = 0.33; // a knob let go beyond it slides out

    void onUpdate(double dt) override;
    bool onCustomPropEvent(const std::string& path, int prop, int code, int value) override;

    // A slide out flips the switch at its end; a slide home puts the knob back.
    void startOnToOff();
    void startOffToOn();
    void startOnToHome();
    void startOffToHome();
    void stopOnToOff();
    void stopOffToOn();
    void stopOnToHome();
    void stopOffToHome();

protected:
    void build(Vec2 rootSize) override;

private:
    enum class Knob { On, Off };
    // The knob being dragged stays between these offsets from its home.
    struct DragState {
        double border[2] = {0, 0};
    };
    // The one slide of the switch.
    struct AnimState {
        bool isAnim = false;
        Knob item = Knob::On;
        int direct = 0;    // 1 away from the knob's home, -1 towards it
        double border = 0; // the offset at which the slide ends
        void (PopupCorpHQInformation::*callback)() = nullptr;
    };

    void addDownPanel(const host::UIElementPtr& body);
    host::UIElementPtr knob(Knob k) const { return k == Knob::On ? mButtonOn : mButtonOff; }
    // Offsets run from a knob's home end towards the other end of the track.
    double offset(Knob k) const;
    void setOffset(Knob k, double d, double y);
    double span(Knob k) const;
    void startSlide(Knob k, int direct, double border, void (PopupCorpHQInformation::*callback)());
    void showAtRest(Knob k);
    void hideAtHome(Knob k);
    void dragOn(int code, int value) { drag(Knob::On, code, value); }
    void dragOff(int code, int value) { drag(Knob::Off, code, value); }
    void drag(Knob k, int code, int value);
    void onUpgradeButton();

    host::UIElementPtr mButtonOn;
    host::UIElementPtr mButtonOff;
    std::map<std::string, std::function<void(int, int)>> DragCallback; // knob path to its drag
    DragState mDrag;
    AnimState mAnim;
};

} // namespace starbase
