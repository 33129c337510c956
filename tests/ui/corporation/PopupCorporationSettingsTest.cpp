// The corporation create and settings wizard over the own-base page, against the stand-in corporation
// server: the create mode's steps with the name check, the kept logo and recruitment, the create
// request and its answer; the slider; and the edit mode of a member and of the president.

#include <memory>
#include <string>
#include <vector>

#include "corporation_client/_corporations.h"
#include "corporation_client/corporations.h"
#include "sim/SimAssets.h"
#include "ui/corporation/CorpPanelFixture.h"
#include "ui/corporation/PopupCorporationLogo.h"
#include "ui/corporation/PopupCorporationSettings.h"
#include "ui/widgets/PopupEnterValue.h"
#include "ui/corporation/PopupKickFromCorporate.h"
#include "ui/corporation/PopupLeaveCorporate.h"
#include "ui/corporation/PopupJoinCorporation.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace {

using Wizard = PopupCorporationSettings;
using Logo = PopupCorporationLogo;
constexpr const char* kId = Wizard::id;
// The General elements exist only while that tab is the current one. After a switch to Edit logo
// the container is gone and lookups under this prefix return null.
const std::string kGeneral = "Body.ContainerSettings.";
const std::string kRecruit = "Body.ContainerRecruitment.";

// Drives the wizard by taps, the text entry popup and slider events, then checks the element tree,
// the wizard's own fields and the arguments of the requests that reached the simulated server.
// Tests that start at a later step get there through toEditLogo() and toRecruitment(), which walk
// the real steps before it.
class PopupCorporationSettingsTest : public CorpPanelTest {
protected:
    void SetUp() override {
        CorpPanelTest::SetUp();
        // Only these texts are given. Others, such as the tab captions, show "ERROR", and the
        // tests expect that word where it appears.
        for (auto [key, value] : {std::pair{"CORPORATION_SETTINGS_NAME_TITLE", "Name"},
                                  {"CORPORATION_SETTINGS_NAME_TEXT", "Your corporation's name"},
                                  {"CORPORATION_SETTINGS_WEBSITE_TEXT", "Your site"},
                                  {"NOTIFICATION_CORPORATION_NAME_ALREADY_EXISTS", "That name is taken"}})
            sim.localization.set(0, key, value);
        // A corporation already named "Dark Stars" makes the server's name check report that name
        // as taken, while "Blue Fleet", the default of toEditLogo(), stays free.
        sim::SimCorpServer::Corporation taken;
        taken.id = "c7";
        taken.name = "Dark Stars";
        taken.members.push_back(sim::SimCorpServer::member("p-7", "Vega", "president"));
        sim.qvAsync.server.corporations.push_back(taken);
    }

    // Runs only the show animation. A test that depends on loaded settings has to advance a few
    // more frames for the reply.
    void openWizard() {
        sim.pages.showPopupFromScript(kId, 15000);
        settlePopups();
    }
    // Returns null once the wizard has closed. The tests dereference the result without a check,
    // so call it only while the wizard is open.
    std::shared_ptr<Wizard> wizard() {
        for (const auto& p : sim.pages.popups())
            if (p.id == kId) return std::dynamic_pointer_cast<Wizard>(p.screen);
        return nullptr;
    }
    sim::SimElementPtr at(const std::string& path) { return popupElement(kId, path); }
    // An element that does not exist counts as disabled too. An expected true therefore does not
    // prove that the element is there, while an expected false proves that it is there and
    // enabled.
    bool disabled(const std::string& path) {
        auto e = at(path);
        return !e || e->disabled;
    }
    std::string shown(const std::string& path) {
        auto e = at(path);
        return e && e->textPart ? e->textPart->text : "<none>";
    }
    // The player presses a General field, types the text into the entry popup and sets it.
    void enter(const std::string& field, const std::string& text) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test runs
        // on and may report further failures that follow from the first.
        ASSERT_TRUE(sim.pages.tap(kGeneral + field));
        settlePopups();
        ASSERT_TRUE(sim.pages.isOpen(PopupEnterValue::id));
        // The text is put into the edit field directly, not typed key by key, and SetButton then
        // hands it over to the wizard.
        popupElement(PopupEnterValue::id, PopupEnterValue::TextEditPath)->textEditPart->setInputText(text);
        ASSERT_TRUE(sim.pages.tap("Body.SetButton"));
        settlePopups();
        ASSERT_FALSE(sim.pages.isOpen(PopupEnterValue::id));
    }
    // Name and motto given and the name checked free: the Edit logo tab.
    void toEditLogo(const std::string& name = "Blue Fleet") {
        // Next stays disabled until both name and motto are given, so both are entered before it
        // is tapped. The name must be one the server does not hold already, or the wizard stays on
        // the General tab.
        enter("CorpName", name);
        enter("CorpMotto", "Onwards");
        ASSERT_TRUE(sim.pages.tap(kGeneral + "NextButton"));
        // The tab changes only when the answer to the name check arrives, hence the frames before
        // the check.
        sim.frames(3, kFrame);
        ASSERT_EQ(wizard()->currentTab(), Wizard::EditLogoTab);
    }
    void toRecruitment() {
        toEditLogo();
        ASSERT_TRUE(sim.pages.tap("Body.ContainerEditLogo.RightCon.NextButton"));
        ASSERT_EQ(wizard()->currentTab(), Wizard::RecruitmentTab);
    }
    void slide(double percent, int event = SliderInputEvent::SLIDE) {
        // The percent is written before the event is raised, because the wizard reads the slider's
        // value while handling the event. In the other order it would take the previous position.
        at(Wizard::SliderPath)->sliderPart->percent = percent;
        ASSERT_TRUE(sim.pages.event(Wizard::SliderPath, UIProp::SLIDER, event));
    }
    std::vector<const sim::SimRequest*> sent(const std::string& path) {
        // The pointers lead into the simulation's request log, not into the returned vector, so an
        // entry may be used after the vector itself has gone. Fetch them again after any step that
        // may send another request.
        std::vector<const sim::SimRequest*> out;
        for (const auto& r : sim.qvAsync.requests)
            if (r.path.ends_with("/" + path)) out.push_back(&r);
        return out;
    }
    static std::string arg(const sim::SimRequest& r, const std::string& name) {
        for (const auto& a : r.args)
            if (a.name == name) return a.integer ? std::to_string(a.number) : a.text;
        return "<none>";
    }
    // The player as a member of "c1" in that role; the corporation's settings on the server.
    void member(const std::string& role) {
        // The six logo values run from 4 to 9 without repeating, so two fields swapped while
        // loading or saving would show. Like the profile's helper, this needs the player's
        // corporation to be the server's first.
        inCorporation({}, role);
        auto& c = sim.qvAsync.server.corporations.at(0);
        c.motto = "Ever on";
        c.messageOfTheDay = "Raid at nine";
        c.minTrophies = 145;
        c.status = "by_request";
        c.logoBg = 4;
        c.logoFg = 5;
        c.logoShape = 6;
        c.logoBgColor = "7";
        c.logoFgColor = "8";
        c.logoShapeColor = "9";
    }
    // Counts the General fields still covered by a wait banner: 4 before the settings have loaded
    // and 0 afterwards. The bool from each comparison adds 0 or 1.
    int banners() {
        int n = 0;
        for (const char* f : {"CorpName", "CorpMotto", "CorpMessage", "CorpSite"}) n += at(kGeneral + f + ".WaitPanel") != nullptr;
        return n;
    }
};

// The first opening creates the icons and loads the atlas, closing unloads the atlas but keeps the
// icons, and the second opening must create none again. One icon is made to fail, which must only
// be logged.
TEST_F(PopupCorporationSettingsTest, TheLogoPicturesAreIconsOfTheWizardThatOneMissingOneDoesNotStop) {
    openAndShow();
    sim.materials.failingMaterials.insert("corp_logo_fg_03.png");
    // The mark is taken after the main page is up, so the counts cover the wizard alone. It is
    // never moved, and every later count is a total from here on.
    const std::size_t mark = sim.journal.mark();
    openWizard();
    EXPECT_EQ(countSince(mark, "Material_create(\"corp_logo_"), 61u);
    EXPECT_TRUE(sim.journal.contains("Material_create(\"corp_logo_shape_01.png\", \"textures/ui/icons/corp_logo\")"));
    EXPECT_TRUE(sim.journal.containsLog("IconsManager.ERROR: Can't load icon 'corp_logo_fg_03.png'"));
    EXPECT_EQ(countSince(mark, "Material.loadAtlas(\"corpLogo_0\""), 1u);
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    settlePopups();
    EXPECT_FALSE(sim.pages.isOpen(kId));
    EXPECT_EQ(countSince(mark, "Material.unloadAtlas(\"corpLogo_0\""), 1u);
    EXPECT_EQ(countSince(mark, "Material_release(\"corp_logo_"), 0u); // kept for the next opening
    openWizard();
    // The total is still 61 after two openings, so the second one created no icon.
    EXPECT_EQ(countSince(mark, "Material_create(\"corp_logo_"), 61u);
}

// Name and motto are both required. Each step checks that Next opens only when the second of them
// is in, and that the later tabs stay locked even then, since only the name check leads on.
TEST_F(PopupCorporationSettingsTest, NextWaitsForANameAndAMottoAndTheLaterTabsStayLocked) {
    openAndShow();
    openWizard();
    EXPECT_EQ(shown("Body.SettingsTabButton.Text"), "1. ERROR");
    EXPECT_TRUE(disabled(kGeneral + "NextButton"));
    // The tab in use is disabled as well, so at the first step none of the three can be pressed.
    for (const char* tab : {Wizard::SettingsTab, Wizard::EditLogoTab, Wizard::RecruitmentTab}) EXPECT_TRUE(disabled(tab)) << tab;
    // An empty required field is marked by the star and a red caption, and its value shows the
    // hint text in grey. Once filled, the caption turns white.
    EXPECT_EQ(shown(kGeneral + "CorpName.CaptionText"), "Name*");
    EXPECT_EQ(at(kGeneral + "CorpName.CaptionText")->textPart->color, 0xFFFF0000);
    EXPECT_EQ(shown(kGeneral + "CorpName.ValueText"), "Your corporation's name");
    EXPECT_EQ(at(kGeneral + "CorpName.ValueText")->textPart->color, UITools::Color::Gray);

    enter("CorpName", "Blue Fleet");
    EXPECT_EQ(shown(kGeneral + "CorpName.ValueText"), "Blue Fleet");
    EXPECT_EQ(at(kGeneral + "CorpName.CaptionText")->textPart->color, UITools::Color::White);
    // The name alone is not enough: the motto is still empty.
    EXPECT_TRUE(disabled(kGeneral + "NextButton"));
    // an empty entry changes nothing
    enter("CorpName", "");
    EXPECT_EQ(shown(kGeneral + "CorpName.ValueText"), "Blue Fleet");
    enter("CorpMotto", "Onwards");
    EXPECT_FALSE(disabled(kGeneral + "NextButton"));
    for (const char* tab : {Wizard::EditLogoTab, Wizard::RecruitmentTab}) EXPECT_TRUE(disabled(tab)) << tab;
    // The entry popup takes its limits from this shared buffer, and the last entry leaves its
    // values behind. They are the motto's here because enter() was last called for it.
    auto& p = UIBuffer::load().BufferSetValuePopup;
    EXPECT_EQ(p.maxChar, 100); // the motto's
    EXPECT_EQ(p.keyboardType, KeyboardType::ktName);
}

// Tries the three outcomes of the name check in turn: taken, failed and free. Only a taken name is
// emptied, and only a free one changes the tab.
TEST_F(PopupCorporationSettingsTest, ATakenNameIsEmptiedAndAFreeOneOpensEditLogoWithARandomLogo) {
    openAndShow();
    openWizard();
    enter("CorpName", "Dark Stars");
    enter("CorpMotto", "Onwards");
    ASSERT_TRUE(sim.pages.tap(kGeneral + "NextButton"));
    sim.frames(3, kFrame);
    EXPECT_EQ(wizard()->currentTab(), Wizard::SettingsTab);
    // The stored name is emptied along with the field, so the field falls back to its red caption
    // and grey hint, and Next locks again although the motto is still there.
    EXPECT_EQ(wizard()->Settings.name, "");
    EXPECT_EQ(at(kGeneral + "CorpName.CaptionText")->textPart->color, 0xFFFF0000);
    EXPECT_EQ(shown(kGeneral + "CorpName.ValueText"), "Your corporation's name");
    EXPECT_EQ(at(kGeneral + "CorpName.ValueText")->textPart->color, UITools::Color::Gray);
    EXPECT_TRUE(disabled(kGeneral + "NextButton"));
    EXPECT_EQ(toast(), "That name is taken");
    ASSERT_EQ(sent("check_name").size(), 1u);
    EXPECT_EQ(arg(*sent("check_name")[0], "name"), "Dark Stars");

    // a check that fails shows nothing and leaves Next to press again
    enter("CorpName", "Blue Fleet");
    // The failure is set after a free name has been entered, so the wizard staying on General can
    // come only from the failed check and not from the name.
    sim.qvAsync.server.failing["check_name"] = host::QVProtocolResponse::sFailed;
    ASSERT_TRUE(sim.pages.tap(kGeneral + "NextButton"));
    sim.frames(3, kFrame);
    EXPECT_EQ(wizard()->currentTab(), Wizard::SettingsTab);
    EXPECT_FALSE(disabled(kGeneral + "NextButton"));
    sim.qvAsync.server.failing.clear();

    ASSERT_TRUE(sim.pages.tap(kGeneral + "NextButton"));
    sim.frames(3, kFrame);
    EXPECT_EQ(wizard()->currentTab(), Wizard::EditLogoTab);
    EXPECT_TRUE(at("Body.ContainerEditLogo.RightCon.NextButton"));
    // The containers are swapped, not hidden: that of the General tab is no longer in the tree.
    EXPECT_FALSE(at("Body.ContainerSettings"));
    EXPECT_TRUE(Logo::state().RandomAnim.isAnim);
    EXPECT_FALSE(disabled(Wizard::SettingsTab)); // the step before may be pressed
    EXPECT_TRUE(disabled(Wizard::RecruitmentTab));
    EXPECT_TRUE(at(Wizard::EditLogoTab)->getChild("SelectImage")->isVisible());
    // 40 frames of 0.1 give 4 seconds, enough for the random logo to finish. Such long frames keep
    // their number small.
    sim.frames(40, 0.1); // the wizard's frames run the random logo
    EXPECT_FALSE(Logo::state().RandomAnim.isAnim);
}

// Chooses a logo, a status and a minimum, goes back to the first step, and walks forward again to
// see that the wizard restored each of them from its own copy.
TEST_F(PopupCorporationSettingsTest, TheKeptLogoStatusAndMinimumComeBackAcrossTheTabs) {
    openAndShow();
    openWizard();
    toEditLogo();
    // The random logo has to finish first, or its remaining changes could replace the picture and
    // colour chosen next.
    sim.frames(40, 0.1);
    ASSERT_TRUE(sim.pages.tap("Body.ContainerEditLogo.LeftCon.ScrollCon_2.ScrollerCon.Scroller._container.Item_15"));
    ASSERT_TRUE(sim.pages.tap("Body.ContainerEditLogo.LeftCon.ScrollCon_3.ColorButton"));
    // The colour that the button gives is not fixed in the test, so the editor's result is
    // recorded here and compared after the return.
    const auto kept = Logo::currentLogo();
    ASSERT_TRUE(sim.pages.tap("Body.ContainerEditLogo.RightCon.NextButton"));
    // Item_15 of the second list is foreground picture 15. Next copied it from the editor into the
    // wizard's parameters.
    EXPECT_EQ(wizard()->mCorporationParam->logo->fg, 15);
    ASSERT_TRUE(sim.pages.tap(kRecruit + "RadioButtonGroup.RadioButton_3"));
    slide(37);
    EXPECT_EQ(shown(kRecruit + "SliderCon.ValueBgImage.ValueText"), "185");

    ASSERT_TRUE(sim.pages.tap(Wizard::SettingsTab));
    // Going back locks the later steps again, although they have been visited, so the name is
    // checked once more on the way forward.
    EXPECT_TRUE(disabled(Wizard::EditLogoTab));
    EXPECT_TRUE(disabled(Wizard::RecruitmentTab));
    EXPECT_EQ(shown(kGeneral + "CorpName.ValueText"), "Blue Fleet");
    // the entry popup over it and back: still locked
    enter("CorpMessage", "Hello");
    // Closing the entry popup makes the wizard active again, which must not enable tabs that the
    // current step keeps locked.
    EXPECT_TRUE(disabled(Wizard::EditLogoTab));
    EXPECT_TRUE(disabled(Wizard::RecruitmentTab));

    Logo::random(); // what the editor holds meanwhile is not the wizard's logo
    ASSERT_TRUE(sim.pages.tap(kGeneral + "NextButton"));
    sim.frames(3, kFrame);
    ASSERT_EQ(wizard()->currentTab(), Wizard::EditLogoTab);
    const auto back = Logo::currentLogo();
    EXPECT_EQ(back.fg, kept.fg);
    EXPECT_EQ(back.bg_color, kept.bg_color);
    EXPECT_EQ(back.shape, kept.shape);
    EXPECT_EQ(at("Body.ContainerEditLogo.RightCon.FrameImage.LogoImage_2")->imagePart->picture, "corp_logo_fg_15.png");
    ASSERT_TRUE(sim.pages.tap("Body.ContainerEditLogo.RightCon.NextButton"));
    EXPECT_TRUE(at(kRecruit + "RadioButtonGroup.RadioButton_3")->buttonPart->checked);
    EXPECT_FALSE(at(kRecruit + "RadioButtonGroup.RadioButton_1")->buttonPart->checked);
    EXPECT_EQ(shown(kRecruit + "SliderCon.ValueBgImage.ValueText"), "185");
    EXPECT_EQ(at(Wizard::SliderPath)->sliderPart->percent, 37);
}

// The minimum is five times the percent, cut to a whole number: 37 gives 185, 37.5 gives 187 from
// 187.5, and 100 gives 500.
TEST_F(PopupCorporationSettingsTest, TheSliderGivesFiveTrophiesAPercentAndItsGlowFollowsTheKnob) {
    openAndShow();
    openWizard();
    toRecruitment();
    auto glow = at(std::string(Wizard::SliderPath) + ".SliderAddImage");
    // A touch alone already sets the value and shows the glow at the knob, before any sliding.
    slide(37, SliderInputEvent::TOUCH);
    EXPECT_EQ(wizard()->Recruitment.fame, 185);
    EXPECT_TRUE(glow->isVisible());
    EXPECT_EQ(glow->position, at(Wizard::SliderPath)->sliderPart->getSliderPosition());
    slide(37.5);
    EXPECT_EQ(wizard()->Recruitment.fame, 187);
    EXPECT_EQ(shown(kRecruit + "SliderCon.ValueBgImage.ValueText"), "187");
    // Releasing still takes the final value but hides the glow.
    slide(100, SliderInputEvent::UNTOUCH);
    EXPECT_EQ(shown(kRecruit + "SliderCon.ValueBgImage.ValueText"), "500");
    EXPECT_FALSE(glow->isVisible());
    // one radio checked at a time, also when the checked one is tapped again
    for (int radio : {2, 2, 1}) {
        ASSERT_TRUE(sim.pages.tap(kRecruit + "RadioButtonGroup.RadioButton_" + std::to_string(radio)));
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(at(kRecruit + "RadioButtonGroup.RadioButton_" + std::to_string(n))->buttonPart->checked, n == radio);
    }
}

// The first attempt fails and must leave the wizard open for another. The second succeeds, the
// wizard hides, and the joined popup follows.
TEST_F(PopupCorporationSettingsTest, CreateSendsTheSettingsAndTheJoinedPopupFollowsTheHide) {
    openAndShow();
    openWizard();
    toRecruitment();
    ASSERT_TRUE(sim.pages.tap(kRecruit + "RadioButtonGroup.RadioButton_3"));
    // 20 percent is a minimum of 100 trophies, the value expected in the request.
    slide(20);
    // The logo is random, so it is read from the editor here to have something to compare the
    // request with.
    const auto logo = Logo::currentLogo();
    sim.qvAsync.server.failing["create"] = host::QVProtocolResponse::sFailed;
    ASSERT_TRUE(sim.pages.tap(kRecruit + "CreateButton"));
    sim.frames(3, kFrame);
    EXPECT_TRUE(sim.pages.isOpen(kId)); // a failure shows nothing
    sim.qvAsync.server.failing.clear();
    ASSERT_TRUE(sim.pages.tap(kRecruit + "CreateButton"));
    // The failed attempt was sent as well and is entry 0. Entry 1 is the one that succeeds.
    ASSERT_EQ(sent("create").size(), 2u);
    const auto& r = *sent("create")[1];
    EXPECT_EQ(arg(r, "name"), "Blue Fleet");
    EXPECT_EQ(arg(r, "motto"), "Onwards");
    // The third radio button stands for "locked". The president's test shows the other two: the
    // first for "open" and the second for "by_request".
    EXPECT_EQ(arg(r, "status"), "locked");
    EXPECT_EQ(arg(r, "min_trophies"), "100");
    EXPECT_EQ(arg(r, "logo_bg"), std::to_string(*logo.bg));
    EXPECT_EQ(arg(r, "logo_fg"), std::to_string(*logo.fg));
    EXPECT_EQ(arg(r, "logo_shape"), std::to_string(*logo.shape));
    EXPECT_EQ(arg(r, "logo_bg_color"), std::to_string(*logo.bg_color));
    EXPECT_EQ(arg(r, "logo_shape_color"), std::to_string(*logo.shape_color));
    sim.frames(12, kFrame);
    EXPECT_FALSE(sim.pages.isOpen(kId));
    EXPECT_TRUE(sim.pages.isOpen(PopupJoinCorporation::id));
    EXPECT_TRUE(corporations::getOurCorporationId());
}

// The presses are not merged, so two requests go out. Both answers are held until the wizard has
// closed, and the creation must still take effect then.
TEST_F(PopupCorporationSettingsTest, TwoPressesSendTwoAndACreationAfterTheCloseStillShowsTheJoinedPopup) {
    openAndShow();
    openWizard();
    toRecruitment();
    sim.qvAsync.server.held.insert("create");
    ASSERT_TRUE(sim.pages.tap(kRecruit + "CreateButton"));
    ASSERT_TRUE(sim.pages.tap(kRecruit + "CreateButton"));
    EXPECT_EQ(sent("create").size(), 2u);
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    settlePopups();
    ASSERT_FALSE(sim.pages.isOpen(kId));
    sim.qvAsync.server.held.clear();
    sim.frames(3, kFrame);
    // The player belongs to the new corporation as soon as the answer is in, even while the joined
    // popup has yet to show.
    EXPECT_TRUE(corporations::getOurCorporationId());
    // nothing to hide: the step waits for the next popup animation
    sim.pages.showPopupFromScript(PopupKickFromCorporate::id, 15000);
    // The kick popup is only a means here: its show animation is what lets the waiting step run
    // and open the joined popup.
    settlePopups();
    EXPECT_TRUE(sim.pages.isOpen(PopupJoinCorporation::id));
}

// A plain member gets the General tab as a read-only view. The logo atlas and icons are not
// loaded, as the logo tab cannot be reached.
TEST_F(PopupCorporationSettingsTest, AMemberSeesGeneralAloneReadOnlyWithQuitAndNoLogo) {
    member("manager");
    openAndShow();
    const std::size_t mark = sim.journal.mark();
    openWizard();
    sim.frames(3, kFrame);
    EXPECT_EQ(countSince(mark, "Material.loadAtlas(\"corpLogo_0\""), 0u);
    EXPECT_EQ(countSince(mark, "Material_create(\"corp_logo_"), 0u);
    EXPECT_EQ(shown("Body.SettingsTabButton.Text"), "ERROR"); // no step numbers
    EXPECT_EQ(shown(kGeneral + "CorpName.ValueText"), "Blue Star");
    EXPECT_EQ(shown(kGeneral + "CorpSite.ValueText"), ""); // no hint for a member
    EXPECT_EQ(at(kGeneral + "CorpMotto.Bg")->scaledBgPart->pattern, "popup_txt_bkg_03_blue_%s.png");
    EXPECT_TRUE(disabled(Wizard::EditLogoTab));
    EXPECT_TRUE(disabled(Wizard::RecruitmentTab));
    EXPECT_FALSE(at(kGeneral + "SaveButton"));
    // With no Save button beside it, Quit sits in the middle at x = 0.
    EXPECT_EQ(at(kGeneral + "QuitButton")->position.x, 0);
    // The tap itself goes through, so it is the popup's absence afterwards that shows the field is
    // read-only.
    ASSERT_TRUE(sim.pages.tap(kGeneral + "CorpMotto"));
    settlePopups();
    EXPECT_FALSE(sim.pages.isOpen(PopupEnterValue::id));

    ASSERT_TRUE(sim.pages.tap(kGeneral + "QuitButton"));
    settlePopups();
    EXPECT_TRUE(sim.pages.isOpen(PopupLeaveCorporate::id));
    ASSERT_TRUE(sim.pages.tap("NoButton"));
    settlePopups();
    // Declining to leave brings the wizard back to the front, and its tabs must still be locked
    // after that return.
    EXPECT_TRUE(disabled(Wizard::EditLogoTab));
    EXPECT_TRUE(disabled(Wizard::RecruitmentTab));
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    settlePopups();
    // Nothing was loaded for this member, so closing must not unload the atlas either.
    EXPECT_EQ(countSince(mark, "Material.unloadAtlas(\"corpLogo_0\""), 0u);
}

// Follows one president's session: a load that fails and repeats, a Save that is ignored until the
// load succeeds, an unsaved edit that is dropped, and a Save from another tab that sends every
// setting.
TEST_F(PopupCorporationSettingsTest, ThePresidentsLoadRetriesAFailureAndSaveSendsTheWholeSettings) {
    member("president");
    openAndShow();
    sim.qvAsync.server.failing["get"] = host::QVProtocolResponse::sFailed;
    sim.pages.showPopupFromScript(kId, 15000);
    sim.frames(6, kFrame);
    EXPECT_EQ(sent("get").size(), 1u); // at the show's end
    settlePopups();
    // Each failed answer brings a new request at once, so the count depends on how many frames
    // settling takes. The check asks only for a minimum.
    EXPECT_GE(sent("get").size(), 3u); // and again at each failure
    EXPECT_EQ(banners(), 4);
    // an early Save would send empty settings over the corporation's own: it waits for the load
    ASSERT_TRUE(sim.pages.tap(kGeneral + "SaveButton"));
    EXPECT_TRUE(sent("update").empty());
    EXPECT_EQ(banners(), 4);
    EXPECT_TRUE(disabled(Wizard::EditLogoTab));
    // Nothing is pressed to load again: the repeated request succeeds by itself once the server
    // stops failing.
    sim.qvAsync.server.failing.clear();
    sim.frames(3, kFrame);
    EXPECT_EQ(banners(), 0);
    EXPECT_EQ(shown(kGeneral + "CorpMotto.ValueText"), "Ever on");
    EXPECT_EQ(shown(kGeneral + "CorpSite.ValueText"), "Your site");
    EXPECT_FALSE(disabled(Wizard::EditLogoTab));
    EXPECT_FALSE(disabled(Wizard::RecruitmentTab));

    // an edit not saved goes with the tab
    enter("CorpMotto", "Changed");
    // Leaving General without saving drops the motto "Changed". The request below, with "Ever on",
    // and the last check of the test both depend on that.
    ASSERT_TRUE(sim.pages.tap(Wizard::RecruitmentTab));
    EXPECT_TRUE(at(kRecruit + "RadioButtonGroup.RadioButton_2")->buttonPart->checked);
    // 145 / 5 would be 29, but the expected percent is 28: in doubles 0.29 * 100 falls just below
    // 29, and cutting it to a whole number gives 28.
    EXPECT_EQ(at(Wizard::SliderPath)->sliderPart->percent, 28); // a loaded 145
    ASSERT_TRUE(sim.pages.tap(kRecruit + "RadioButtonGroup.RadioButton_1"));
    slide(60);
    ASSERT_TRUE(sim.pages.tap(kRecruit + "SaveButton"));
    ASSERT_EQ(sent("update").size(), 1u);
    // Only status and minimum were changed on this tab, 60 percent being 300 trophies, yet the
    // name, motto, message and logo must go along with their loaded values, or saving here would
    // blank them on the server.
    const auto& r = *sent("update")[0];
    EXPECT_EQ(arg(r, "name"), "Blue Star");
    EXPECT_EQ(arg(r, "motto"), "Ever on");
    EXPECT_EQ(arg(r, "message_of_the_day"), "Raid at nine");
    EXPECT_EQ(arg(r, "status"), "open");
    EXPECT_EQ(arg(r, "min_trophies"), "300");
    EXPECT_EQ(arg(r, "logo_bg"), "4");
    EXPECT_EQ(arg(r, "logo_shape_color"), "9");
    EXPECT_EQ(arg(r, "corporation_id"), "c1");
    EXPECT_TRUE(sim.pages.isOpen(kId));

    ASSERT_TRUE(sim.pages.tap(Wizard::EditLogoTab));
    // The editor is filled from the loaded settings, where the colours are text: "8" on the server
    // becomes 8 here.
    EXPECT_EQ(Logo::currentLogo().shape, 6);
    EXPECT_EQ(Logo::currentLogo().fg_color, 8);
    ASSERT_TRUE(sim.pages.tap(Wizard::SettingsTab));
    EXPECT_EQ(shown(kGeneral + "CorpMotto.ValueText"), "Ever on");
}

// Checks the top of the slider's range and a load that outlives its wizard.
TEST_F(PopupCorporationSettingsTest, ALoadAtFullTrophiesAndALateReplyChangesNothing) {
    member("president");
    sim.qvAsync.server.corporations.at(0).minTrophies = 500;
    openAndShow();
    openWizard();
    sim.frames(3, kFrame);
    ASSERT_TRUE(sim.pages.tap(Wizard::RecruitmentTab));
    // 500 trophies are the full 100 percent, the upper end of the scale.
    EXPECT_EQ(at(Wizard::SliderPath)->sliderPart->percent, 100);
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    settlePopups();

    // Held before the second opening, so that the settings request is still unanswered when the
    // wizard closes.
    sim.qvAsync.server.held.insert("get");
    openWizard();
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    settlePopups();
    sim.qvAsync.server.held.clear();
    sim.frames(3, kFrame); // answered to a wizard that has gone
    EXPECT_FALSE(sim.pages.isOpen(kId));
}

} // namespace
