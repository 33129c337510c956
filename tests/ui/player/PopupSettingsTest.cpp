// The settings popup over the own-base page: the switches set from the host and back, their slides and
// drags, the language by its flag with what is read again, the support mail, the full download, and the
// profile saved on closing only after a change.

#include <string>

#include "core/script_resource_loader.h"
#include "sim/Journal.h"
#include "sim/SimDevice.h"
#include "sim/SimResources.h"
#include "sim/SimSound.h"
#include "ui/pages/HUDFixture.h"
#include "ui/player/PopupSettings.h"
#include "uikit/UIBuffer.h"

using namespace starbase;

namespace {

// Plays the settings popup by tapping and dragging its elements, then checks the simulated sound,
// music, language, device and content services behind it. SetUp shows the page once; a test sets
// the services first, because the switches take their state from them on opening, then calls
// openSettings and acts. A switch changes its service only when its knob's slide has ended, so
// slide runs between a tap and the check of it. Where only one action's calls matter, they are
// counted from a journal mark taken before it.
constexpr const char* kSoundOn = "Body.Bkg.SoundSwitcher.On";
constexpr const char* kSoundOff = "Body.Bkg.SoundSwitcher.Off";
constexpr const char* kMusicOn = "Body.Bkg.MusicSwitcher.On";

class PopupSettingsTest : public HUDTest {
protected:
    void SetUp() override {
        HUDTest::SetUp();
        sim.localization.set(0, "SETTINGS_HEADER", "Settings");
        sim.localization.set(1, "SETTINGS_HEADER", "Nastroiki");
        openAndShow();
        sim.frames(20, kFrame);
    }
    void openSettings() {
        sim.pages.showPopupFromScript(PopupSettings::id, 15000);
        sim.frames(10, kFrame);
    }
    void closeSettings() {
        ASSERT_TRUE(sim.pages.tap("CloseButton"));
        sim.frames(10, kFrame);
        ASSERT_FALSE(open());
    }
    bool open() const { return sim.pages.isOpen(PopupSettings::id); }
    sim::SimElementPtr at(const std::string& path) const {
        for (const auto& p : sim.pages.popups())
            if (p.id == PopupSettings::id) return sim::asSim(p.root->getChildByPath(path));
        return nullptr;
    }
    // The popup's root is reached as the parent of its Head, and is null when the popup is closed.
    sim::SimElementPtr root() const { return at("Head") ? sim::asSim(at("Head")->getParent()) : nullptr; }
    // Distance travelled from rest. The Off knob moves towards negative x, so its sign is turned:
    // at x = -34 it reads 34, like the On knob at 34.
    double offset(const std::string& knob) const {
        const double x = at(knob)->position.x;
        return knob.ends_with("Off") ? -x : x;
    }
    // Runs the slide on to its end.
    void slide() { sim.frames(10, kFrame); }
};

TEST_F(PopupSettingsTest, OpeningSetsBothServicesToWhatTheSwitchesShow) {
    sim.sound.muted = true;
    sim.music.muted = false;
    const auto mark = sim.journal.mark();
    openSettings();
    EXPECT_EQ(countSince(mark, "SoundManagerHelper.mute()"), 1u);
    EXPECT_EQ(countSince(mark, "MusicManager.unmute()"), 1u);
    EXPECT_EQ(countSince(mark, "SoundManagerHelper.unmute"), 0u);
    EXPECT_FALSE(at(kSoundOn)->visible);
    EXPECT_TRUE(at(kSoundOff)->visible);
    EXPECT_TRUE(at(kMusicOn)->visible);
}

TEST_F(PopupSettingsTest, TheProfileIsSavedOnClosingOnlyAfterAChange) {
    struct Case {
        const char* what;
        std::vector<const char*> taps;
        int saves;
    };
    // Flipping the sound off and on again ends at the value it had on opening and saves nothing,
    // so the final state counts, not the taps.
    const Case cases[] = {
        {"unchanged", {}, 0},
        {"sound flipped twice", {kSoundOn, kSoundOff}, 0},
        {"music off", {kMusicOn}, 1},
        {"the language", {"Body.Bkg.ButtonLng"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The services outlive the popup, so each case sets them back before opening it.
        sim.localization.language = 0;
        sim.sound.muted = sim.music.muted = false;
        sim.device.profileSaves = 0;
        openSettings();
        for (const char* path : c.taps) {
            ASSERT_TRUE(sim.pages.tap(path));
            slide();
        }
        closeSettings();
        EXPECT_EQ(sim.device.profileSaves, c.saves);
    }
    // saved through the page's writer: the music switched off reads 0
    ASSERT_TRUE(sim.state.storedProfile);
    // Unlike profileSaves, the journal is not reset between cases: one save for the music and one
    // for the language.
    EXPECT_EQ(sim.journal.count("onSaveProfile"), 2u);
}

TEST_F(PopupSettingsTest, DraggingAKnob) {
    struct Case {
        const char* knob;
        int dx;
        bool flips;
    };
    const Case cases[] = {
        {kSoundOn, 33, false},  // 0.33 of the travel slides back
        {kSoundOn, 34, true},   // just above flips
        {kSoundOn, 0, false},   // no move
        {kSoundOn, 500, true},  // stops at the far end, and flips
        {kSoundOn, -50, false}, // stops at rest
        {kSoundOff, -34, true}, // the Off knob moves against the sign
        {kSoundOff, 34, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.knob) + " by " + std::to_string(c.dx));
        const bool startOn = std::string(c.knob) == kSoundOn;
        // Only the knob of the current state is visible, so the switch must open in the state
        // whose knob is dragged.
        sim.sound.muted = !startOn;
        openSettings();
        ASSERT_TRUE(sim.pages.event(c.knob, UIProp::BUTTON, InputEvent::START_DRAG));
        const auto packed = sim::SimPages::packDrag(c.dx, 0);
        ASSERT_TRUE(packed);
        ASSERT_TRUE(sim.pages.event(c.knob, UIProp::BUTTON, InputEvent::DRAG, *packed));
        // Travel is held between 0 and 100: 500 on the On knob gives 100, -50 gives 0, and -34 on
        // the Off knob gives 34.
        EXPECT_EQ(offset(c.knob), std::clamp(c.dx * (startOn ? 1 : -1), 0, 100));
        ASSERT_TRUE(sim.pages.event(c.knob, UIProp::BUTTON, InputEvent::FINISH_DRAG));
        slide();
        // The sound ends muted when it began on and flipped, or began off and did not: the On knob
        // dragged by 34 gives true == true, so muted.
        EXPECT_EQ(sim.sound.muted, startOn == c.flips);
        // Flipped or not, both knobs end at rest; visibility alone then tells the state.
        EXPECT_EQ(offset(kSoundOn), 0);
        EXPECT_EQ(offset(kSoundOff), 0);
        EXPECT_EQ(at(kSoundOn)->visible, !sim.sound.muted);
        closeSettings();
    }
}

TEST_F(PopupSettingsTest, TheOtherSwitchsSlideAbandonsTheFirst) {
    openSettings();
    ASSERT_TRUE(sim.pages.tap(kSoundOn));
    sim.frame(0.02); // 20 px of the way
    ASSERT_TRUE(sim.pages.tap(kMusicOn));
    // One slide runs at a time: the music's replaces the sound's before it reaches its end, so the
    // sound stays on and its knob is left 20 px out.
    slide();
    EXPECT_TRUE(sim.music.muted);
    EXPECT_FALSE(sim.sound.muted);
    EXPECT_TRUE(at(kSoundOn)->visible);
    EXPECT_EQ(offset(kSoundOn), 20);
}

TEST_F(PopupSettingsTest, TheFlagCyclesAndASwitchedLanguageIsReadAgainInOrder) {
    openSettings();
    const auto flag = [&] { return at("Body.Bkg.ButtonLng.LngImage")->imagePart->picture; };
    EXPECT_EQ(flag(), "popup_elem_lng_english.png");

    // refused: the flag moves on, no text is read again
    sim.localization.refusing = true;
    ASSERT_TRUE(sim.pages.tap("Body.Bkg.ButtonLng"));
    EXPECT_EQ(flag(), "popup_elem_lng_russian.png");
    EXPECT_EQ(at("Head.HeadText")->textPart->text, "Settings");
    sim.localization.refusing = false;

    const auto mark = sim.journal.mark();
    // After the refusal the flag is ahead of the language, so the first tap goes round to English
    // and only the second switches to Russian.
    ASSERT_TRUE(sim.pages.tap("Body.Bkg.ButtonLng"));
    EXPECT_EQ(flag(), "popup_elem_lng_english.png");
    ASSERT_TRUE(sim.pages.tap("Body.Bkg.ButtonLng"));
    EXPECT_EQ(flag(), "popup_elem_lng_russian.png");
    EXPECT_EQ(sim.localization.language, 1);
    EXPECT_EQ(at("Head.HeadText")->textPart->text, "Nastroiki");
    const auto lines = sim.journal.since(mark);
    const char* order[] = {"localization_getString(\"SETTINGS_HEADER\")", "localization_getString(\"NOT_ENOUGH_RESOURCE_ACTION_1\")",
                           "localization_getString(\"INFO_REQUESTING\")", "localization_getString(\"SHIELD\")",
                           "localization_getString(\"SHIELD_NONE\")"};
    // Other journal lines may come between: next moves on only at the line expected, and reaches 5
    // only if all five came in this order.
    std::size_t next = 0;
    for (const auto& l : lines)
        if (next < std::size(order) && l == order[next]) ++next;
    EXPECT_EQ(next, std::size(order));
}

TEST_F(PopupSettingsTest, SupportWritesAMail) {
    openSettings();
    ASSERT_TRUE(sim.pages.tap("Body.Bkg.ButtonSupport"));
    EXPECT_TRUE(sim.journal.contains("sendSupportEmail()"));
}

TEST_F(PopupSettingsTest, ASizeAnswerAfterTheCloseStillAsksAndYesDownloadsEverything) {
    openSettings();
    ASSERT_TRUE(at("DownloadButton"));
    // Noted while the download button is there, to compare at the end with the popup without it.
    const double raised = root()->position.y;
    ASSERT_TRUE(sim.pages.tap("DownloadButton"));
    // The popup goes before the size is answered, so the answer has to work without it.
    closeSettings();
    sim.content.answerSize(61'700'000);
    sim.frames(10, kFrame);
    EXPECT_EQ(UIBuffer::load().PopupSettings.mFullDownloadSize, 61'700'000);
    ASSERT_TRUE(sim.pages.isOpen("scripts/ui/PopupStartDownload"));
    const auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap("YesButton"));
    sim.frames(10, kFrame);
    EXPECT_GT(countSince(mark, "perf_manager_wantZip"), 0u);
    EXPECT_EQ(countSince(mark, "gotoPageFromScript(\"scripts/ui/HUD\", 10000"), 1u);

    // with every package on the device: no download button, the popup 25 px lower
    sim.content.completeDownload();
    ASSERT_TRUE(script_resource_loader::areAllResourcesDownloaded());
    sim.frames(10, kFrame);
    openSettings();
    EXPECT_FALSE(at("DownloadButton"));
    EXPECT_EQ(root()->position.y, raised + PopupSettings::DownloadRaise);
}

} // namespace
