/*
 * Builds the settings popup and runs its two slide switches through a single animation record,
 * mAnim. A knob's callback or a released drag arms mAnim, onUpdate moves the knob frame by frame,
 * and arrive() passes control to a stop method that swaps the visible knob and mutes or unmutes
 * the host. build() has to come first: it creates the knobs the other methods dereference and
 * records the opening state that onDestroy compares against. Language changes take another path:
 * the host accepts the language, then the popup's own texts and the shared strings are read again.
 */
#include "ui/pages/HomePage.h"
#include "ui/player/PopupSettings.h"

#include <algorithm>
#include <string>

#include "core/Game.h"
#include "core/script_resource_loader.h"
#include "host/Device.h"
#include "host/Pages.h"
#include "host/Player.h"
#include "host/Social.h"
#include "host/Sound.h"
#include "host/UIElement.h"
#include "ui/objects/ObjectBaseUI.h"
#include "ui/download/PopupStartDownload.h"
#include "ui/corporation/PanelCorporation.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/Notification.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"
#include "uikit/WaitPanel.h"

namespace starbase {

namespace {

// These paths repeat the element names given in build() and createSwitch(). Callbacks, the drag
// lookup and the flag swap all find their elements by them, so a renamed element must be renamed
// here too.
constexpr const char* kSoundPath = "Body.Bkg.SoundSwitcher";
constexpr const char* kMusicPath = "Body.Bkg.MusicSwitcher";
constexpr const char* kFlagPath = "Body.Bkg.ButtonLng.LngImage";
constexpr Vec2 kSupportSize{236, 74};
constexpr Vec2 kDownloadSize{411, 74};
constexpr Vec2 kFlagSize{116, 72};
constexpr double kRowRight = 40;

// Every text the popup shows with its key and its upper-casing, for the build and the relabel.
struct Label {
    const char* path;
    const char* key;
    bool upper;
};
// A text added to build() needs a row here as well, or it keeps the old language after a switch.
// The download row matches an element only while content is missing; relabel() passes over paths
// it cannot find.
constexpr Label kLabels[] = {
    {"Head.HeadText", "SETTINGS_HEADER", false},
    {"Body.Bkg.SoundSwitcher.LabeText", "SETTINGS_SOUNDS", false},
    {"Body.Bkg.MusicSwitcher.LabeText", "SETTINGS_MUSIC", false},
    {"Body.Bkg.SoundSwitcher.On.Text", "ON", false},
    {"Body.Bkg.SoundSwitcher.Off.Text", "OFF", false},
    {"Body.Bkg.MusicSwitcher.On.Text", "ON", false},
    {"Body.Bkg.MusicSwitcher.Off.Text", "OFF", false},
    {"Body.Bkg.ButtonLng.LabeText", "SETTINGS_LANGUAGE", false},
    {"Body.Bkg.ButtonSupport.Text", "SETTINGS_SUPPORT", true},
    {"DownloadButton.Text", "DOWNLOAD_FULL_CONTENT_BUTTON", true},
};

// The sign of a knob's offset hangs on this name, so createSwitch() must go on naming the knobs
// "On" and "Off".
bool isOff(const host::UIElementPtr& knob) { return knob->getName() == "Off"; }

// The answer to the size asked for the full download: it captures no screen, so it arms the question
// whenever it comes, the popup open or not.
void onDownloadContent(double bytes) {
    // The callback and the size go into the shared buffer before the question popup is shown, so
    // that both are in place when it opens.
    auto& buffer = UIBuffer::load();
    buffer.BufferYesNoDialog.yesCallback = [] {
        script_resource_loader::queueAllResourcesForDownload();
        home::open();
    };
    buffer.PopupSettings.mFullDownloadSize = bytes;
    game().host.pages->showPopupFromScript(PopupStartDownload::id, ScreenLayer::Popup, true);
}

} // namespace

void PopupSettings::build(Vec2) {
    // Asked once and kept, so that the raised frame and the download button below always agree
    // within one build.
    const bool complete = script_resource_loader::areAllResourcesDownloaded();
    auto body = buildFrame(RootName, Size, UITools::getString("SETTINGS_HEADER"),
                           {.offset = complete ? Vec2{0, 0} : Vec2{0, -DownloadRaise}});
    const Vec2 panelSize = body->getSize() - Vec2{40, 40};
    auto panel = UITools::createScaledBg("Bkg", "popup_txt_bkg_03_blue_%s.png", 1, panelSize, {1, 1}, {1, 1}, {0, 0});
    body->addChild(panel);
    panel->addChild(createSwitch("SoundSwitcher", "SETTINGS_SOUNDS", mSound, 30));
    panel->addChild(createSwitch("MusicSwitcher", "SETTINGS_MUSIC", mMusic, 130));

    // The flag is centred under the switch tracks: the x offset is -40 - (216 - 116) / 2 = -90.
    // Its centre then lies 90 + 58 = 148 from the right edge, the same as a track's 40 + 108.
    auto flag = UITools::createButtonWithAddImage("ButtonLng", "popup_elem_switcher_on.png", 2, kFlagSize, {2, 0}, {2, 0},
                                                  {-kRowRight - (TrackSize.x - kFlagSize.x) / 2, 230});
    UITools::TextStyle label{.constrainSize = Vec2{250, 50}, .label = "middle"};
    flag->addChild(UITools::createText("LabeText", UITools::getString("SETTINGS_LANGUAGE"), label, 2, {2, 1}, {0, 1},
                                       {-40, 0}));
    const int language = game().host.player->getLanguage();
    // A language without a row in the table falls back to row 1, so the lookup of the flag below
    // always has a valid index.
    mLanguageIndex = 1;
    for (int i = 0; i < static_cast<int>(std::size(mLanguageArray)); ++i)
        if (mLanguageArray[i].value == language) mLanguageIndex = i + 1;
    flag->addChild(UITools::createImage("LngImage", mLanguageArray[mLanguageIndex - 1].flag, 3, {1, 1}, {1, 1}, {0, 0}));
    panel->addChild(flag);

    auto support = createCaptionButton("ButtonSupport", "popup_elem_btn_471_green.png", "SETTINGS_SUPPORT", {1, 2}, {1, 2},
                                       {0, -20});
    support->setSize(kSupportSize);
    panel->addChild(support);

    // The button hangs on the root and not on the body, which is why its callback key has no
    // "Body." prefix.
    if (!complete) {
        auto download = createCaptionButton("DownloadButton", "popup_elem_btn_821_blue.png", "DOWNLOAD_FULL_CONTENT_BUTTON",
                                            {1, 0}, {1, 2}, {0, 0});
        download->setSize(kDownloadSize);
        mRootElement->addChild(download);
        ButtonCallback["DownloadButton"] = action(&PopupSettings::onDownloadContentRequest);
    }

    // The key names the knob that is pressed, not the state wanted: pressing the visible On knob
    // switches the sound off.
    ButtonCallback[std::string(kSoundPath) + ".On"] = action(&PopupSettings::onSoundOn);
    ButtonCallback[std::string(kSoundPath) + ".Off"] = action(&PopupSettings::onSoundOff);
    ButtonCallback[std::string(kMusicPath) + ".On"] = action(&PopupSettings::onMusicOn);
    ButtonCallback[std::string(kMusicPath) + ".Off"] = action(&PopupSettings::onMusicOff);
    ButtonCallback["Body.Bkg.ButtonLng"] = action(&PopupSettings::setNextLanguage);
    ButtonCallback["Body.Bkg.ButtonSupport"] = action(&PopupSettings::onSupport);

    // the switches show what the host does, and the host does what they show
    if (soundOn()) stopOffToOn(mSound);
    else stopOnToOff(mSound);
    // The stop methods double as the initial setup: they put the knob at rest, leave one of the
    // two showing and repeat the state to the host. They need the knobs from createSwitch(), so
    // they cannot move above it.
    if (musicOn()) stopOffToOn(mMusic);
    else stopOnToOff(mMusic);
    // Read back after the switches have been applied, so that anything build() itself changed in
    // the host does not count as a change by the player on closing.
    mInitialSFXStatus = soundOn();
    mInitialMusicStatus = musicOn();
    mInitialLanguage = language;
}

// Builds the track with its label and both knobs, and stores the knobs in sw for the slides and
// drags. Both are made here, one at each end; which of them shows is decided later by the stop
// methods.
host::UIElementPtr PopupSettings::createSwitch(const std::string& name, const std::string& label, Switch& sw, double y) {
    auto track = UITools::createImage(name, "popup_elem_switcher_bkg.png", 2, {2, 0}, {2, 0}, {-kRowRight, y});
    track->setSize(TrackSize);
    UITools::TextStyle style{.constrainSize = Vec2{250, 50}, .label = "middle"};
    track->addChild(UITools::createText("LabeText", UITools::getString(label), style, 2, {2, 1}, {0, 1}, {-40, 0}));
    const auto knob = [](const char* knobName, const char* picture, const char* caption, Vec2 end) {
        auto k = UITools::createButtonWithAddImage(knobName, picture, 3, KnobSize, end, end, {0, 0});
        k->button().setDragEnabled(true);
        UITools::TextStyle text{.constrainSize = KnobSize - Vec2{10, 10}, .label = "middle"};
        k->addChild(UITools::createText("Text", UITools::getString(caption), text, 2, {1, 1}, {1, 1}, {0, 0}));
        return k;
    };
    // On rests at the left end and Off at the right. A slide carries the visible knob to the
    // opposite end, where the other one takes its place.
    sw.on = knob("On", "popup_elem_switcher_on.png", "ON", {0, 1});
    sw.off = knob("Off", "popup_elem_switcher_off.png", "OFF", {2, 1});
    track->addChild(sw.on);
    track->addChild(sw.off);
    return track;
}

bool PopupSettings::soundOn() { return !game().host.sound->isMute(); }
// Music is judged by its volume, so a volume of 0 shows as off however it came about.
bool PopupSettings::musicOn() { return game().host.music->getVolume() > 0; }

// --- the slides ---------------------------------------------------------------------------------

double PopupSettings::travel(const host::UIElementPtr& knob) {
    // The way a knob can go is the track's width less its own: 216 - 116 = 100. Without a parent
    // it is 0, which callers must not divide by.
    auto track = knob->getParent();
    return track ? track->getSize().x - knob->getSize().x : 0;
}

// A knob's offset counts from its resting end towards the other: the Off knob rests at the right.
double PopupSettings::offsetOf(const host::UIElementPtr& knob) {
    // The On knob at x = 40 and the Off knob at x = -40 both give 40. Slides and drags can
    // therefore treat the two alike, with 0 as rest and travel() as the far end.
    const double x = knob->getPosition().x;
    return isOff(knob) ? -x : x;
}

// The inverse of offsetOf(); the two must keep the same sign rule.
void PopupSettings::setOffset(const host::UIElementPtr& knob, double offset) {
    knob->setPosition({isOff(knob) ? -offset : offset, 0}, true);
}

void PopupSettings::onSoundOn() { startOnToOff(mSound); }
void PopupSettings::onSoundOff() { startOffToOn(mSound); }
void PopupSettings::onMusicOn() { startOnToOff(mMusic); }
void PopupSettings::onMusicOff() { startOffToOn(mMusic); }

// Only the end of the way is set, not the start: the slide goes on from wherever the knob is. A
// knob released at 40 has 60 left to go, about 0.06 seconds at 1000 pixels a second.
void PopupSettings::startOnToOff(Switch& sw) { mAnim = {&sw, sw.on, +1, travel(sw.on), true, Arrival::onToOff}; }
void PopupSettings::startOffToOn(Switch& sw) { mAnim = {&sw, sw.off, +1, travel(sw.off), true, Arrival::offToOn}; }
// Runs backwards to offset 0 after a drag that was too short. The arrival only puts the knob to
// rest, so the host's mute state is left alone.
void PopupSettings::startHome(Switch& sw, const host::UIElementPtr& knob) {
    mAnim = {&sw, knob, -1, 0, true, knob == sw.on ? Arrival::onToHome : Arrival::offToHome};
}

// Ends the running slide and picks the stop method by the arrival set at its start. The knob is
// copied as a handle first, so it stays valid whatever happens to mAnim.
void PopupSettings::arrive() {
    Switch* sw = mAnim.sw;
    const auto knob = mAnim.item;
    const Arrival what = mAnim.callback;
    mAnim.isAnim = false;
    if (!sw || !knob) return;
    switch (what) {
    case Arrival::onToOff: stopOnToOff(*sw); break;
    case Arrival::offToOn: stopOffToOn(*sw); break;
    case Arrival::onToHome:
    case Arrival::offToHome: stopHome(knob); break;
    case Arrival::none: break;
    }
}

// The On knob goes back to its own end while hidden, so the next time it shows it starts from
// rest. This also removes any overshoot of the last frame. stopOffToOn() mirrors these steps.
void PopupSettings::stopOnToOff(Switch& sw) {
    mAnim.isAnim = false;
    sw.on->setVisible(false);
    setOffset(sw.on, 0);
    sw.off->setVisible(true);
    UITools::untouchButtonWithAddImage(sw.off, "");
    setMuted(sw, true);
}

void PopupSettings::stopOffToOn(Switch& sw) {
    mAnim.isAnim = false;
    sw.off->setVisible(false);
    setOffset(sw.off, 0);
    sw.on->setVisible(true);
    UITools::untouchButtonWithAddImage(sw.on, "");
    setMuted(sw, false);
}

// The last step may have carried the knob past its resting end, to a negative offset; this sets it
// to exactly 0.
void PopupSettings::stopHome(const host::UIElementPtr& knob) {
    mAnim.isAnim = false;
    setOffset(knob, 0);
}

// The music flag alone decides which host service is addressed, so it has to survive whenever a
// Switch is reset.
void PopupSettings::setMuted(const Switch& sw, bool muted) {
    auto& h = game().host;
    if (sw.music) {
        if (muted) h.music->mute();
        else h.music->unmute();
    } else {
        if (muted) h.sound->mute();
        else h.sound->unmute();
    }
}

void PopupSettings::onUpdate(double dt) {
    if (!mIsValid || !mAnim.isAnim || !mAnim.item) return;
    // The step grows with the frame time: 16 ms moves the knob 16 pixels. From rest it reaches 96
    // after six such frames and 112 after the seventh, which passes the border of 100 and arrives.
    const double offset = offsetOf(mAnim.item) + mAnim.direct * Speed * dt;
    setOffset(mAnim.item, offset);
    // The comparison follows the direction, since a slide home counts down to 0. The overshoot
    // needs no clamp here because each stop method resets the offset.
    if ((mAnim.direct > 0 && offset >= mAnim.border) || (mAnim.direct < 0 && offset <= mAnim.border)) arrive();
}

// --- dragging -----------------------------------------------------------------------------------

PopupSettings::Switch* PopupSettings::switchOf(const std::string& path, bool& isOn) {
    // Only the two knobs themselves match, by their full path. For another path the result is null
    // and isOn stays as the caller set it.
    for (auto [prefix, sw] : {std::pair{kSoundPath, &mSound}, {kMusicPath, &mMusic}}) {
        const std::string p = prefix;
        if (path == p + ".On") {
            isOn = true;
            return sw;
        }
        if (path == p + ".Off") {
            isOn = false;
            return sw;
        }
    }
    return nullptr;
}

bool PopupSettings::onCustomPropEvent(const std::string& path, int prop, int code, int value) {
    // Touch and untouch go on to the base class; the other button codes end here and do not reach
    // Popup.
    if (prop == UIProp::BUTTON && code != InputEvent::TOUCH && code != InputEvent::UNTOUCH) {
        dragCallback(path, code, value);
        return true;
    }
    return Popup::onCustomPropEvent(path, prop, code, value);
}

void PopupSettings::dragCallback(const std::string& path, int code, int value) {
    if (!mIsValid) return;
    bool isOn = false;
    Switch* sw = switchOf(path, isOn);
    if (!sw) return;
    const auto knob = isOn ? sw->on : sw->off;
    switch (code) {
    // The limits are fixed once for the whole drag: from the knob's resting end to the far end, 0
    // to 100 with the present sizes.
    case InputEvent::START_DRAG: mDrag = {0, travel(knob)}; break;
    case InputEvent::DRAG: {
        if (value == 0) break;
        // the distance is the upper half; the Off knob counts from the right end, against the sign
        const double move = UITools::getDragOffset(value).x * (isOn ? 1 : -1);
        // Each event adds its distance to the current offset, and the clamp keeps the knob on the
        // track. An Off knob at rest dragged 30 to the left gives +30; dragged to the right it
        // stays at 0.
        setOffset(knob, std::clamp(offsetOf(knob) + move, mDrag.lower, mDrag.upper));
        break;
    }
    case InputEvent::FINISH_DRAG: {
        const double whole = travel(knob);
        // The test for a positive travel guards the division. With a travel of 100, a release at
        // 34 flips the switch and one at 33 sends the knob home.
        const bool flips = whole > 0 && offsetOf(knob) / whole > FlipShare;
        if (!flips) startHome(*sw, knob);
        else if (isOn) startOnToOff(*sw);
        else startOffToOn(*sw);
        break;
    }
    default: break;
    }
}

// --- language, support, download -----------------------------------------------------------------

void PopupSettings::setNextLanguage() {
    const int rows = static_cast<int>(std::size(mLanguageArray));
    // The index counts from 1, so the remainder is taken before adding: with two rows, 1 becomes 2
    // and 2 becomes 1.
    mLanguageIndex = mLanguageIndex % rows + 1;
    const auto& row = mLanguageArray[mLanguageIndex - 1];
    if (auto flag = mRootElement->getChildByPath(kFlagPath)) flag->image().setMaterial(row.flag, false);
    // A row whose value is not a real language only raises a notification; such a value never
    // reaches the host.
    if (row.value >= Language::numLanguages) {
        Notification::add(0);
        return;
    }
    // Texts are read again only once the host has accepted the language.
    if (!game().host.player->setLanguage(row.value)) return;
    relabel();
    reloadStrings();
}

// Static and free of the popup's own elements, so it can run without an open settings popup. The
// popup's texts are left to relabel().
void PopupSettings::reloadStrings() {
    UIBuffer::Buffer_ReloadStrings();
    ObjectBaseUI::ReloadStrings();
    WaitPanel::reloadString();
    PanelCorporation::updateMarkText();
    GUICallbackCenter::onCountersChanged({.shield = true, .strings = true});
}

void PopupSettings::relabel() {
    for (const auto& label : kLabels)
        if (auto e = mRootElement->getChildByPath(label.path)) e->text().change(UITools::getString(label.key, label.upper));
}

void PopupSettings::onSupport() { game().host.social->sendSupportEmail(); }

// The size comes back through a free function instead of a method, so the request holds no pointer
// to this popup.
void PopupSettings::onDownloadContentRequest() { script_resource_loader::getAllResourcesSize(&onDownloadContent); }

void PopupSettings::onDestroy() {
    Popup::onDestroy();
    // Drops the handles to the knobs. The music switch gets its flag back, as a plain {} would
    // turn it into a second sound switch.
    mSound = {};
    mMusic = {nullptr, nullptr, true};
    // mAnim holds a knob handle too, so it is cleared along with the switches.
    mAnim = {};
    // The states are compared, not the number of presses: switching the sound off and on again
    // leaves nothing to save.
    const bool changed = soundOn() != mInitialSFXStatus || musicOn() != mInitialMusicStatus ||
                         game().host.player->getLanguage() != mInitialLanguage;
    if (changed) game().host.device->game_saveProfile();
}

} // namespace starbase
