#pragma once
// The player's settings: two slide switches for sound effects and music, the interface language by its
// flag, a support e-mail and, while content is missing, the full download. Switches and language act on
// the host at once; the profile is saved on closing, and only when one of the three differs from the
// opening.

#include "host/GameStateTypes.h"
#include "uikit/Popup.h"

namespace starbase {

class PopupSettings : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupSettings";
    static constexpr const char* RootName = "PopupSettingsRoot";
    static constexpr Vec2 Size{610, 520};
    static constexpr double DownloadRaise = 25;
    static constexpr Vec2 KnobSize{116, 72};
    static constexpr Vec2 TrackSize{216, 72}; // a travel of 100
    static constexpr double Speed = 1000; // pixels a second
    static constexpr double FlipShare = 0.33; // a drag released beyond it flips the switch

    struct LanguageRow {
        const char* flag;
        Language::Value value;
    };
    static constexpr LanguageRow mLanguageArray[] = {
        {"popup_elem_lng_english.png", Language::lEnglish},
        {"popup_elem_lng_russian.png", Language::lRussian},
    };

    // The shared records and the open screens take their words again, as after the player's language switch.
    static void reloadStrings();

    bool onCustomPropEvent(const std::string& path, int prop, int code, int value) override;
    void onUpdate(double dt) override;
    void onDestroy() override;

    // A switch: its two knobs, of which one shows; the host service it mutes.
    struct Switch {
        host::UIElementPtr on, off;
        bool music = false;
    };
    Switch mSound, mMusic{nullptr, nullptr, true};
    int mLanguageIndex = 0; // 1-based row of mLanguageArray
    bool mInitialSFXStatus = false;
    bool mInitialMusicStatus = false;
    int mInitialLanguage = Language::numLanguages;

    // One slide for the popup: a start replaces the slide that runs.
    enum class Arrival { none, onToOff, offToOn, onToHome, offToHome };
    struct Anim {
        Switch* sw = nullptr;
        host::UIElementPtr item;
        int direct = 0;
        double border = 0;
        bool isAnim = false;
        Arrival callback = Arrival::none;
    } mAnim;
    struct Drag {
        double lower = 0, upper = 0;
    } mDrag;

protected:
    void build(Vec2 rootSize) override;

private:
    host::UIElementPtr createSwitch(const std::string& name, const std::string& label, Switch& sw, double y);
    void relabel();
    bool soundOn();
    bool musicOn();

    // the slides of a switch
    void onSoundOn();
    void onSoundOff();
    void onMusicOn();
    void onMusicOff();
    void startOnToOff(Switch& sw);
    void startOffToOn(Switch& sw);
    void startHome(Switch& sw, const host::UIElementPtr& knob);
    void arrive();
    void stopOnToOff(Switch& sw);
    void stopOffToOn(Switch& sw);
    void stopHome(const host::UIElementPtr& knob);
    void setMuted(const Switch& sw, bool muted);
    static double travel(const host::UIElementPtr& knob);
    static double offsetOf(const host::UIElementPtr& knob);
    static void setOffset(const host::UIElementPtr& knob, double offset);

    // dragging a knob
    Switch* switchOf(const std::string& path, bool& isOn);
    void dragCallback(const std::string& path, int code, int value);

    void setNextLanguage();
    void onSupport();
    void onDownloadContentRequest();
};

} // namespace starbase
