/*
 * Edits the player's corporation on three tabs or, in create mode, leads through the same tabs as
 * steps and creates one. SelectTab keeps one tab's content at a time, so the entries live outside
 * it: texts in Settings, status and trophies in Recruitment, the logo in PopupCorporationLogo's
 * static state. mCorporationParam is the copy of the record: requestCallback fills it, tabs are
 * rebuilt from it, and saveCallback merges one tab into it and sends it whole. In edit mode the
 * two later tabs wait for that answer and open for the president alone.
 */
#include "ui/corporation/PopupCorporationSettings.h"

#include <cmath>

#include "core/Game.h"
#include "corporation_client/corporations.h"
#include "host/Corporation.h"
#include "ui/corporation/PopupCorporationLogo.h"
#include "ui/widgets/PopupEnterValue.h"
#include "ui/corporation/PopupLeaveCorporate.h"
#include "ui/corporation/PopupJoinCorporation.h"
#include "uikit/IconsManager.h"
#include "uikit/Notification.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

using Self = PopupCorporationSettings;
using Logo = PopupCorporationLogo;

constexpr const char* kGrayButton = "popup_elem_btn_471_gray.png";
constexpr const char* kSettingsContent = "ContainerSettings";
constexpr const char* kRecruitmentContent = "ContainerRecruitment";
constexpr double kTabsHeight = 80;
constexpr Vec2 kContentSize{920, 480};
constexpr host::Color kRed = 0xFFFF0000;

// The General fields, in the order of Settings' texts.
enum FieldIndex : int { fName = 0, fMotto = 1, fMessage = 2, fSite = 3, fCount = 4 };
// The element name has three uses: child of the content, last part of the callback path in build,
// and key of the field's wait banner.
struct Field {
    const char* element;
    const char* title; // the caption and the entry's title
    const char* desc;  // the entry's description
    int maxChar;
    const char* hint;
    Vec2 size;
    Vec2 position; // the top-left corner in the content
};
// Indexed by FieldIndex, so the order here is tied to the switch in fieldText. Name and site share
// the top row: the name ends at 455 px and the site starts at 465. The motto takes 95 to 225 and
// the message 240 to 370 of the content's 480 px, which leaves the bottom to the buttons.
constexpr Field kFields[fCount] = {
    {"CorpName", "CORPORATION_SETTINGS_NAME_TITLE", "CORP_NAME_REQUEST", 12, "CORPORATION_SETTINGS_NAME_TEXT", {445, 80}, {10, 0}},
    {"CorpMotto", "CORPORATION_SETTINGS_MOTTO_TITLE", "CORP_DESC_REQUEST", 100, "CORPORATION_SETTINGS_MOTTO_TEXT",
     {900, 130}, {10, 95}},
    {"CorpMessage", "CORPORATION_SETTINGS_MESSAGE_OF_THE_DAY_TITLE", "CORP_MESSAGE_OF_DAY_REQUEST", 100,
     "CORPORATION_SETTINGS_MESSAGE_OF_THE_DAY_TEXT", {900, 130}, {10, 240}},
    {"CorpSite", "CORPORATION_SETTINGS_WEBSITE_TITLE", "CORP_WEBSITE_REQUEST", 20, "CORPORATION_SETTINGS_WEBSITE_TEXT",
     {445, 80}, {465, 0}},
};

struct StatusInfo {
    const char* caption;
    const char* description;
};
// The blank first entry lets a status from 1 to 3 serve as the index directly, the same number
// that names the radio button and is sent to the server.
constexpr StatusInfo kStatuses[] = {
    {"", ""},
    {"CORPORATION_RECRUITMENT_OPEN", "CORPORATION_RECRUITMENT_OPEN_DESCRIPTION"},
    {"CORPORATION_RECRUITMENT_BY_REQUEST", "CORPORATION_RECRUITMENT_BY_REQUEST_DESCRIPTION"},
    {"CORPORATION_RECRUITMENT_CLOSED", "CORPORATION_RECRUITMENT_CLOSED_DESCRIPTION"},
};

struct TabInfo {
    const char* path;
    const char* name;
    const char* caption;
};
// The order gives the buttons their places from left to right and, in create mode, their step
// numbers.
constexpr TabInfo kTabs[] = {
    {Self::SettingsTab, "SettingsTabButton", "CORPORATION_SETTINGS_TAB_GENERAL"},
    {Self::EditLogoTab, "EditLogoTabButton", "CORPORATION_SETTINGS_TAB_EDIT_LOGO"},
    {Self::RecruitmentTab, "RecruitmentTabButton", "CORPORATION_SETTINGS_TAB_RECRUITMENT"},
};

// Returns a reference, so this one switch serves both the drawing and the storing of an entry. An
// index other than the first three means the site; callers keep it below fCount.
std::string& fieldText(Self::SettingsValues& s, int field) {
    switch (field) {
    case fName: return s.name;
    case fMotto: return s.motto;
    case fMessage: return s.message;
    default: return s.site;
    }
}

// Relative to the tab's content. For the callbacks, which are keyed from the root, build puts
// "Body.ContainerRecruitment." in front.
std::string radioPath(int id) { return "RadioButtonGroup.RadioButton_" + std::to_string(id); }

// A text of the content in place of the one it had, as styles are set when a text is made.
void putText(const host::UIElementPtr& parent, const std::string& name, const std::string& text, host::Color color,
             Vec2 box, Vec2 position) {
    // The callers pass the result of a lookup, which may be null. The old text is removed first,
    // as otherwise two children would share one name.
    if (!parent) return;
    if (auto old = parent->getChild(name)) game().host.ui->remove(old);
    UITools::TextStyle style{.color = color, .constrainSize = box, .label = "small"};
    parent->addChild(UITools::createText(name, text, style, 3, {0, 0}, {0, 0}, position, false));
}

using UITools::openPopup;

// A read-only field is a button too and differs in its background alone. The press is turned down
// later, by openEntry.
host::UIElementPtr createFieldButton(const Field& f, bool editable) {
    auto button = UITools::createEmptyButton(f.element, 2, f.size, {0, 0}, {0, 0}, f.position);
    button->addChild(UITools::createScaledBg("Bg", editable ? "popup_txt_bkg_02_blue_%s.png" : "popup_txt_bkg_03_blue_%s.png",
                                             1, f.size, {1, 1}, {1, 1}, {0, 0}));
    return button;
}

} // namespace

// --- the opening --------------------------------------------------------------------------------------

void PopupCorporationSettings::build(Vec2) {
    // Without a corporation the player counts as its master, which opens the fields in create
    // mode. With one, the president alone does, and that decides on the later tabs, on Save and on
    // the editable texts.
    mIsHasCorporation = corporations::getOurCorporationId();
    mIsCorporationMaster = true;
    if (mIsHasCorporation) {
        const auto info = game().host.corporation->getCorporationInfo();
        const auto position = corporations::corpPositionFromString(info ? info->getPlayerPosition() : "");
        mIsCorporationMaster = position == corpPosition::president;
    }
    // Kept in a member because onDestroy must unload exactly when the atlases were loaded here.
    // Members other than the president do not get to the logo tab and need no pictures.
    mIsNeedLogo = isCreateMode() || mIsCorporationMaster;

    // The loops load 61 icons: 20 shapes, 21 foregrounds and 20 backgrounds, numbered from 1 as
    // pictureName expects.
    if (mIsNeedLogo) {
        UITools::loadLogoAtlases();
        // kept for later openings: they are never released
        for (int layer = Logo::tSHAPE; layer <= Logo::tNUM; ++layer)
            for (int n = 1; n <= Logo::Info[static_cast<std::size_t>(layer)].count; ++n)
                IconsManager::load(RootName, Logo::pictureName(layer, n), IconsManager::IconType::CORP_LOGO);
    }

    auto content = buildFrame(RootName, Size, UITools::getString("CARPORATION_SETTINGS_HEADER"));

    // The three buttons stand at -300, 0 and 300 px from the middle, and create mode puts "1. ",
    // "2. " and "3. " before their captions.
    for (std::size_t i = 0; i < std::size(kTabs); ++i) {
        const auto& tab = kTabs[i];
        const std::string prefix = isCreateMode() ? std::to_string(i + 1) + ". " : "";
        auto button = createTextButton(tab.name, "popup_elem_btn_471_blue.png", prefix + UITools::getString(tab.caption),
                                       {1, 0}, {1, 0}, {(static_cast<double>(i) - 1) * 300, 8});
        button->button().setStatePicture(ButtonState::DISABLED, kGrayButton, {0, 0}, {1, 1}, UITools::Color::WhiteRGB);
        addTabMark(button, "popup_elem_btn_471_select_green.png", 3);
        // A tap goes through ManualSelectTab, which also locks steps again in create mode. The
        // opening and the Next buttons call SelectTab directly.
        addTab(content, button, tab.path, action(&Self::ManualSelectTab));
    }

    // The callbacks from here on are bound once for all three tabs, although a single content
    // exists at a time. Each rebuild uses the same element names, so the paths stay good and
    // nothing is bound again.
    const std::string general = std::string("Body.") + kSettingsContent + ".";
    for (int f = 0; f < fCount; ++f)
        ButtonCallback[general + kFields[f].element] = [entry = action(&Self::openEntry), f] { entry(f); };
    // One handler serves the three buttons; nextCallback tells the step by the current tab, not by
    // the button.
    for (const char* path : {"Body.ContainerSettings.NextButton", "Body.ContainerEditLogo.RightCon.NextButton",
                             "Body.ContainerRecruitment.CreateButton"})
        ButtonCallback[path] = action(&Self::nextCallback);
    // The number tells saveCallback which tab's entries to take over. The three buttons sit at
    // different depths, as the logo's body has its own right column.
    const std::pair<const char*, int> saves[] = {{"Body.ContainerSettings.SaveButton", 1},
                                                 {"Body.ContainerEditLogo.RightCon.SaveButton", 2},
                                                 {"Body.ContainerRecruitment.SaveButton", 3}};
    for (auto [path, tab] : saves) ButtonCallback[path] = [save = action(&Self::saveCallback), tab = tab] { save(tab); };
    for (const char* path : {"Body.ContainerSettings.QuitButton", "Body.ContainerRecruitment.QuitButton"})
        ButtonCallback[path] = action(&Self::quitCallback);
    for (int n = 1; n <= 3; ++n)
        ButtonCallback[std::string("Body.") + kRecruitmentContent + "." + radioPath(n)] =
            [radio = action(&Self::radioButtonCallback), n] { radio(n); };
    SliderCallback[SliderPath] = action(&Self::updateFromSlider);

    // Comes last, as it builds the first content inside the frame made above. No tab is current
    // yet, so leaveTab is not called.
    SelectTab(SettingsTab);
}

host::UIElementPtr PopupCorporationSettings::body() { return mRootElement ? mRootElement->getChild("Body") : nullptr; }

void PopupCorporationSettings::setTabDisabled(const std::string& path, bool disabled) {
    UITools::setDisabledAt(mRootElement, path, disabled);
}

// The popup stack gives a popup its input back at the end of each of its animations: the locks again.
void PopupCorporationSettings::updateAfterShow() {
    // Both later tabs start locked. In create mode the Next button leads to them; in edit mode the
    // answer to requestInfo opens them for the president.
    setTabDisabled(EditLogoTab, true);
    setTabDisabled(RecruitmentTab, true);
    if (isCreateMode()) updateNextButtonEnabled();
    else requestInfo();
}

// Runs after another popup has lain over this one, for example the text entry. The redraw comes
// before the Next button's state, and both work from the Settings values the entry has changed.
void PopupCorporationSettings::updateAfterTop() {
    if (currentTab() == SettingsTab) {
        if (mTabShiftCallback) mTabShiftCallback();
        if (isCreateMode()) updateNextButtonEnabled();
    }
    // In create mode all three tab buttons are locked. Texts are entered on the first step, which
    // has no earlier step to go back to.
    if (isCreateMode()) {
        for (const auto& tab : kTabs) setTabDisabled(tab.path, true);
    } else if (!mIsCorporationMaster) {
        setTabDisabled(EditLogoTab, true);
        setTabDisabled(RecruitmentTab, true);
    }
}

// --- tabs ----------------------------------------------------------------------------------------------

void PopupCorporationSettings::SelectTab(const std::string& path) {
    // Read before swapTab moves on to the new tab, since leaveTab needs the old one.
    const std::string left = currentTab();
    // When the swap is refused, the content and its callbacks stay as they are.
    if (!swapTab(path)) return;
    // What the old tab wants to keep is stored before the new content is built, which may read it:
    // createEditLogo takes the logo from mCorporationParam.
    if (!left.empty()) leaveTab(left);
    if (mContainerElement && mContainerElement->isValid()) game().host.ui->remove(mContainerElement);
    mContainerElement.reset();
    // Both belong to the tab being left. The logo's update function, for one, would go on
    // animating pictures that have been removed; the tab built below sets its own where it needs
    // one.
    mTabShiftCallback = nullptr;
    mTabUpdateFunction = nullptr;
    if (path == SettingsTab) createSettings();
    else if (path == EditLogoTab) createEditLogo();
    else createRecruitment();
}

// Going back in the wizard closes the steps left behind: from Recruitment to General both later
// tabs are locked again, and the player has to pass them by Next. In edit mode the tabs stay free,
// so it returns early. The locks follow the switch of tabs.
void PopupCorporationSettings::ManualSelectTab(const std::string& path) {
    const std::string left = currentTab();
    SelectTab(path);
    if (!isCreateMode() || left == path) return;
    // only the steps before the current one stay open
    if (left == EditLogoTab) setTabDisabled(EditLogoTab, true);
    if (left == RecruitmentTab) {
        setTabDisabled(RecruitmentTab, true);
        setTabDisabled(EditLogoTab, true);
    }
}

// The logo alone needs this, as the texts and the recruitment values are written to their own
// members while they are edited. In create mode this is how a logo survives a step forward or
// back.
void PopupCorporationSettings::leaveTab(const std::string& path) {
    if (path == EditLogoTab) keepLogo();
}

// --- General ---------------------------------------------------------------------------------------------

void PopupCorporationSettings::createSettings() {
    // In edit mode the tab starts from the values last loaded or saved, so texts entered but not
    // saved are dropped when the tab is left. In create mode Settings is the one store and is left
    // alone. The loaded flag also vouches that mCorporationParam holds a value.
    if (!isCreateMode() && mIsSettingsLoaded) {
        Settings.name = mCorporationParam->name;
        Settings.motto = mCorporationParam->motto;
        Settings.message = mCorporationParam->message;
        Settings.site = mCorporationParam->website;
    }
    auto content = UITools::createEmptyElement(kSettingsContent, 1, kContentSize, {1, 0}, {1, 0}, {0, kTabsHeight});
    for (int f = 0; f < fCount; ++f) {
        // The name can be chosen at creation and not changed later; the other three fields are
        // open to the president and in create mode. openEntry uses the same rule, so change both
        // together.
        const bool editable = f == fName ? isCreateMode() : mIsCorporationMaster;
        content->addChild(createFieldButton(kFields[f], editable));
    }
    if (isCreateMode()) {
        auto next = createCaptionButton("NextButton", "popup_elem_btn_471_green.png", "CORPORATION_SETTINGS_BUTTON_NEXT",
                                        {1, 2}, {1, 2}, {0, -10});
        next->button().setStatePicture(ButtonState::DISABLED, kGrayButton, {0, 0}, {1, 1}, UITools::Color::WhiteRGB);
        content->addChild(next);
    } else {
        addEditButtons(content);
    }
    body()->addChild(content);
    mContainerElement = content;
    mTabShiftCallback = [redraw = action(&Self::shiftCallback)] { redraw(); };
    // Forced, because the new content has no texts yet and shiftCallback does nothing without the
    // flag.
    Settings.isNeedUpdate = true;
    shiftCallback();
}

// Save for the president beside Quit; Quit alone, centred, for the other members.
void PopupCorporationSettings::addEditButtons(const host::UIElementPtr& content) {
    auto quit = createCaptionButton("QuitButton", "popup_elem_btn_471_red.png", "CORPORATION_SETTINGS_BUTTON_QUIT", {1, 2},
                                    {1, 2}, {mIsCorporationMaster ? 140.0 : 0.0, -10});
    if (mIsCorporationMaster)
        content->addChild(createCaptionButton("SaveButton", "popup_elem_btn_471_green.png", "CORPORATION_SETTINGS_BUTTON_SAVE",
                                              {1, 2}, {1, 2}, {-140, -10}));
    content->addChild(quit);
}

void PopupCorporationSettings::shiftCallback() {
    // The flag saves rebuilding eight texts on each return to the top when nothing was entered.
    if (!Settings.isNeedUpdate || !mContainerElement) return;
    Settings.isNeedUpdate = false;
    for (int f = 0; f < fCount; ++f) {
        const Field& field = kFields[f];
        auto button = mContainerElement->getChild(field.element);
        const std::string& value = fieldText(Settings, f);
        // Name and motto are required. Their captions turn red while empty in both modes, the
        // asterisk is added in create mode alone. A new wizard thus shows a red, starred motto
        // caption over a grey hint, and once a text is entered both texts are white.
        const bool required = f == fName || f == fMotto;
        const bool empty = value.empty();
        std::string caption = UITools::getString(field.title);
        if (required && isCreateMode()) caption += "*";
        // An empty site shows no hint to a member who could not fill it in; the other fields show
        // theirs to everyone.
        const bool hinted = f != fSite || mIsCorporationMaster;
        const std::string shown = !empty ? value : hinted ? UITools::getString(field.hint) : "";
        // The inner width is the field's less 30 px: 415 for the name, 870 for the motto. The
        // value starts at 36 px and gets the height less 44, so 36 px for the name and 86 for the
        // motto.
        const Vec2 box{field.size.x - 30, 24};
        putText(button, "CaptionText", caption, required && empty ? kRed : UITools::Color::White, box, {15, 8});
        putText(button, "ValueText", shown, empty ? UITools::Color::Gray : UITools::Color::White,
                {field.size.x - 30, field.size.y - 44}, {15, 36});
    }
}

// Overwrites the entries with the loaded values. If another tab is open, the flag alone is set and
// the texts are drawn when General is built again.
void PopupCorporationSettings::updateInfo() {
    Settings.name = mCorporationParam->name;
    Settings.motto = mCorporationParam->motto;
    Settings.message = mCorporationParam->message;
    Settings.site = mCorporationParam->website;
    Settings.isNeedUpdate = true;
    if (currentTab() == SettingsTab) shiftCallback();
}

// Next is locked until both required texts are there. Other modes and tabs have no such button, so
// the call is harmless from there.
void PopupCorporationSettings::updateNextButtonEnabled() {
    if (!isCreateMode() || currentTab() != SettingsTab || !mContainerElement) return;
    if (auto next = mContainerElement->getChild("NextButton"))
        UITools::setDisabled(next, Settings.name.empty() || Settings.motto.empty());
}

// Read-only fields still react to a tap, so the refusal is made here. The entry popup takes its
// input from the shared buffer, which must be filled before it opens.
void PopupCorporationSettings::openEntry(int field) {
    if (field < 0 || field >= fCount) return;
    const bool editable = field == fName ? isCreateMode() : mIsCorporationMaster;
    if (!editable) return;
    const Field& f = kFields[field];
    auto& p = UIBuffer::load().BufferSetValuePopup;
    p.title = f.title;
    p.desc = f.desc;
    p.keyboardType = KeyboardType::ktName;
    p.text = fieldText(Settings, field);
    p.maxChar = f.maxChar;
    // The field's index is copied into the callback, so that the one handler knows which text has
    // come back.
    p.callback = [entered = action(&Self::onEntered), field](const std::string& text) { entered(field, text); };
    openPopup(PopupEnterValue::id);
}

// Redrawn when the wizard is back on top; a field that holds a text cannot be emptied.
void PopupCorporationSettings::onEntered(int field, const std::string& text) {
    if (text.empty()) return;
    fieldText(Settings, field) = text;
    // Nothing is drawn here: updateAfterTop draws the texts and sets the Next button afterwards.
    Settings.isNeedUpdate = true;
}

// A free name leads on to the logo. A name in use is cleared, which turns its caption red, locks
// Next and so demands a new one. An answer that is not completed leaves the wizard where it is.
void PopupCorporationSettings::onNameChecked(ReplyStatus status, const NameCheckResultPtr& result) {
    if (status != host::QVProtocolResponse::sCompleted || !result) return;
    if (!result->exists) {
        SelectTab(EditLogoTab);
        return;
    }
    Settings.name.clear();
    Settings.isNeedUpdate = true;
    shiftCallback();
    updateNextButtonEnabled();
    Notification::add(Notification::Enum::nCorporationNameAlreadyExists);
}

// --- Edit logo --------------------------------------------------------------------------------------------

void PopupCorporationSettings::createEditLogo() {
    // The body is attached before a logo is chosen, as restoring and the random choice both work
    // on the body built last. createBodyContent itself chooses nothing.
    auto content = Logo::createBodyContent(isCreateMode());
    content->setPosition({0, kTabsHeight / 2});
    body()->addChild(content);
    mContainerElement = content;
    // A kept logo goes before a random one, so returning to this step does not roll again. An
    // existing corporation without a logo is left with nothing chosen here.
    if (mCorporationParam && mCorporationParam->logo) {
        const auto& logo = *mCorporationParam->logo;
        EditLogo.isHave = true;
        // Each layer is stored as picture and colour, with 0 for a missing value.
        EditLogo.shape = {logo.shape.value_or(0), static_cast<int>(logo.shape_color.value_or(0))};
        EditLogo.fg = {logo.fg.value_or(0), static_cast<int>(logo.fg_color.value_or(0))};
        EditLogo.bkg = {logo.bg.value_or(0), static_cast<int>(logo.bg_color.value_or(0))};
        Logo::restoreLogo(logo);
    } else if (isCreateMode()) {
        Logo::random(); // a new corporation starts with a random logo
    }
    // Binds the pictures, colours and Random below this popup's "Body". Next and Save are not
    // among them; build has bound those.
    Logo::bindEditor(*this);
    // Run from onUpdate with each frame, so that Random's run through the pictures moves on;
    // SelectTab drops it when the tab is left.
    mTabUpdateFunction = [](double dt) { Logo::updateAnim(dt); };
}

void PopupCorporationSettings::keepLogo() {
    // assigned, not emplaced: clang judges the nested aggregate not default-constructible here
    if (!mCorporationParam) mCorporationParam = CorporationParam{};
    // In create mode this may be the first use of mCorporationParam, with everything but the logo
    // blank. mIsSettingsLoaded stays false then, which keeps the other tabs from taking those
    // blanks for loaded values.
    mCorporationParam->logo = Logo::currentLogo();
}

// --- Recruitment ---------------------------------------------------------------------------------------

void PopupCorporationSettings::createRecruitment() {
    // As on General, edit mode starts from the values last loaded or saved, while create mode
    // keeps what was chosen before.
    if (!isCreateMode() && mIsSettingsLoaded) {
        Recruitment.checkedId = mCorporationParam->status;
        Recruitment.fame = mCorporationParam->fame;
    }
    auto content = UITools::createEmptyElement(kRecruitmentContent, 1, kContentSize, {1, 0}, {1, 0}, {0, kTabsHeight});
    UITools::TextStyle title{.constrainSize = Vec2{420, 30}, .label = "middle"};
    UITools::TextStyle small{.constrainSize = Vec2{360, 50}, .label = "small"};

    auto group = UITools::createScaledBg("RadioButtonGroup", "popup_txt_bkg_03_blue_%s.png", 1, {440, 390}, {0, 0}, {0, 0},
                                         {10, 0});
    group->addChild(UITools::createText("TitleText", UITools::getString("CORPORATION_RECRUITMENT_STATUS"), title, 2, {1, 0},
                                        {1, 0}, {0, 8}));
    // The three choices start at 50, 160 and 270 px. Their numbers are the status values and the
    // ends of the paths bound in build.
    for (int n = 1; n <= 3; ++n) {
        auto radio = UITools::createChecker("RadioButton_" + std::to_string(n), "popup_elem_radio_btn_off.png",
                                            "popup_elem_radio_btn_on.png", 2, {50, 50}, {0, 0}, {0, 0},
                                            {15, 50 + (n - 1) * 110.0});
        radio->addChild(UITools::createText("CaptionText", UITools::getString(kStatuses[n].caption), title, 1, {0, 0},
                                            {2, 0}, {10, 0}, false));
        radio->addChild(UITools::createText("DescriptionText", UITools::getString(kStatuses[n].description), small, 1,
                                            {0, 0}, {2, 0}, {10, 34}, false));
        group->addChild(radio);
    }
    content->addChild(group);

    auto sliderCon = UITools::createScaledBg("SliderCon", "popup_txt_bkg_03_blue_%s.png", 1, {440, 390}, {2, 0}, {2, 0},
                                             {-10, 0});
    sliderCon->addChild(UITools::createText("TitleText", UITools::getString("CORPORATION_RECRUITMENT_TROPHIES"), title, 2,
                                            {1, 0}, {1, 0}, {0, 8}));
    auto sliderBg = UITools::createImage("SliderBgImage", "popup_elem_slider_bg_big.png", 2, {1, 0}, {1, 0}, {0, 80});
    sliderBg->setSize({380, 40});
    auto slider = UITools::createSlider("Slider", SliderType::HORZ, "popup_elem_slider_knob.png", "popup_elem_slider_bar.png",
                                        "", "", 1, {380, 40}, {1, 1}, {1, 1}, {0, 0}, true, 2);
    // A highlight for the knob, hidden until the slider is touched; updateFromSlider moves it
    // along.
    auto glow = UITools::createImage("SliderAddImage", "popup_elem_slider_knob_add.png", 2, {1, 1}, {0, 0}, {0, 20});
    glow->setVisible(false);
    slider->addChild(glow);
    sliderBg->addChild(slider);
    sliderCon->addChild(sliderBg);
    auto valueBg = UITools::createScaledBg("ValueBgImage", "popup_txt_bkg_02_blue_%s.png", 2, {200, 56}, {1, 0}, {1, 0},
                                           {0, 150});
    valueBg->addChild(UITools::createImage("TrophyIcon", "icon_trophies.png", 1, {0, 1}, {0, 1}, {10, 0}));
    // Left empty here, as showFame writes the number below.
    valueBg->addChild(UITools::createText("ValueText", "", title, 1, {1, 1}, {1, 1}, {20, 0}));
    sliderCon->addChild(valueBg);
    UITools::TextStyle description{.constrainSize = Vec2{400, 120}, .label = "small"};
    sliderCon->addChild(UITools::createText("DescriptionText", UITools::getString("CORPORATION_RECRUITMENT_TROPHIES_DESCRIPTION"),
                                            description, 2, {1, 0}, {1, 0}, {0, 230}));
    content->addChild(sliderCon);

    if (isCreateMode())
        content->addChild(createCaptionButton("CreateButton", "popup_elem_btn_471_green.png",
                                              "CORPORATION_SETTINGS_BUTTON_CREATE", {1, 2}, {1, 2}, {0, -10}));
    else
        addEditButtons(content);
    body()->addChild(content);
    // Must be set before the calls below: radioButtonCallback and showFame look for their elements
    // in it.
    mContainerElement = content;

    // Reuses the tap's handler to check the stored choice. A value outside 1 to 3 leaves the three
    // unchecked.
    radioButtonCallback(Recruitment.checkedId);
    showFame();
    // in that order in floating point: a loaded 145 stands at 28 %
    const double percent = std::floor(static_cast<double>(Recruitment.fame) / MaxFame * 100);
    // With a maximum of 500, 145 / 500 * 100 comes out just below 29 in floating point, and floor
    // makes it 28. The slider's place is thus coarser than the number, which showFame has printed
    // from the value itself.
    UITools::setSliderPercent(mRootElement, SliderPath, percent);
}

void PopupCorporationSettings::radioButtonCallback(int status) {
    // Other numbers are ignored, so a tap cannot store a status that kStatuses has no entry for.
    if (status < 1 || status > 3) return;
    Recruitment.checkedId = status;
    // the host switches a checker at the tap; exactly the chosen one stays checked
    for (int other = 1; other <= 3; ++other)
        if (auto radio = mContainerElement ? mContainerElement->getChildByPath(radioPath(other)) : nullptr)
            radio->button().setChecked(other == status);
}

// Does nothing while another tab is shown.
void PopupCorporationSettings::showFame() {
    if (auto value = mContainerElement ? mContainerElement->getChildByPath("SliderCon.ValueBgImage.ValueText") : nullptr)
        value->text().change(UITools::getNumber(Recruitment.fame));
}

void PopupCorporationSettings::updateFromSlider(int event) {
    const double percent = UITools::getSliderPercent(mRootElement, SliderPath);
    // the whole trophies of a fractional percent: 37.5 % is 187
    const int fame = static_cast<int>(MaxFame * percent / 100);
    // The slider reports more often than the whole number changes, so the text is rewritten on a
    // real change alone.
    if (fame != Recruitment.fame) {
        Recruitment.fame = fame;
        showFame();
    }
    // The glow is moved before it is shown, so at a touch it appears at the knob and not where it
    // was last left. Events other than touch and release just move it.
    if (auto glow = mRootElement->getChildByPath(std::string(SliderPath) + ".SliderAddImage")) {
        glow->setPosition(UITools::getSliderPosition(mRootElement, SliderPath));
        if (event == SliderInputEvent::TOUCH) glow->setVisible(true);
        if (event == SliderInputEvent::UNTOUCH) glow->setVisible(false);
    }
}

// --- the buttons -------------------------------------------------------------------------------------------

void PopupCorporationSettings::nextCallback() {
    // The first step waits for the server's word on the name, and onNameChecked goes on from
    // there. The second moves on at once, and leaving it stores the logo.
    if (currentTab() == SettingsTab) {
        corporations::checkCorporationNameAvailability(Settings.name, action(&Self::onNameChecked));
    } else if (currentTab() == EditLogoTab) {
        SelectTab(RecruitmentTab);
    } else if (isCreateMode()) {
        // every press sends; the answer acts also once the wizard has gone
        std::weak_ptr<Screen> self = weak_from_this();
        // The logo is read from the editor's static state, which is still there although its tab
        // has been removed. The weak pointer lets the answer find the wizard without keeping it
        // alive.
        corporations::createCorporation(Settings.name, Settings.motto, Settings.message, Settings.site, Logo::currentLogo(),
                                        Recruitment.checkedId, Recruitment.fame,
                                        [self](ReplyStatus status, const CorporationRecordPtr&) { onCreateAnswer(self, status); });
    }
}

// Takes the wizard as an argument because it may be gone by now; the next popup opens in either
// case. An answer that is not completed leaves the wizard open with its entries.
void PopupCorporationSettings::onCreateAnswer(const std::weak_ptr<Screen>& wizard, ReplyStatus status) {
    if (status != host::QVProtocolResponse::sCompleted) return;
    // Cleared before the new step is added, which would otherwise be lost with the rest.
    PopupAnimManager::Queue::clearAllSteps();
    if (auto open = std::static_pointer_cast<Self>(wizard.lock()); open && open->mRootElement) open->close();
    PopupAnimManager::Queue::addStep([] { openPopup(PopupJoinCorporation::id); });
}

void PopupCorporationSettings::saveCallback(int tab) {
    // an early Save would send empty settings over the corporation's own
    if (isCreateMode() || !mIsSettingsLoaded) return;
    // A reference to the member, so the values taken over below also become the starting point
    // when a tab is rebuilt.
    auto& p = *mCorporationParam;
    // Just the entries of the pressed tab are taken over. Save on Recruitment with 187 trophies
    // sends that number along with the stored name, texts and logo; a text changed on General but
    // not saved there is not sent.
    if (tab == 1) {
        p.name = Settings.name;
        p.motto = Settings.motto;
        p.message = Settings.message;
        p.website = Settings.site;
    } else if (tab == 2) {
        p.logo = Logo::currentLogo();
    } else if (tab == 3) {
        p.status = Recruitment.checkedId;
        p.fame = Recruitment.fame;
    }
    // The request carries the whole set of settings, not the change alone, which is why a loaded
    // copy is needed first.
    corporations::editOurCorporation(p.name, p.motto, p.message, p.website, p.logo, p.status, p.fame, {});
}

void PopupCorporationSettings::quitCallback() { openPopup(PopupLeaveCorporate::id); }

// --- loading the settings ---------------------------------------------------------------------------------

void PopupCorporationSettings::requestInfo() {
    const auto own = corporations::getOurCorporationId();
    // The answer is what unlocks the tabs and Save, both here and on a repeat from
    // requestCallback.
    if (own) corporations::getCorporationInfo(own, action(&Self::requestCallback));
    if (currentTab() != SettingsTab || !mContainerElement) return;
    for (int f = 0; f < fCount; ++f) {
        // On a repeated request the banners are still up, and a second one must not be laid over
        // them.
        if (waiting(kFields[f].element)) continue;
        if (auto field = mContainerElement->getChild(kFields[f].element))
            beginWait(kFields[f].element, field, kFields[f].size);
    }
}

void PopupCorporationSettings::requestCallback(ReplyStatus status, const CorporationRecordPtr& record) {
    // A failure asks again and leaves the banners in place. The other statuses short of completed
    // stop below, with the tabs still locked.
    if (status == host::QVProtocolResponse::sFailed) {
        requestInfo();
        return;
    }
    if (status != host::QVProtocolResponse::sCompleted || !record) return;
    removeWaitPanels();
    // Missing fields become empty texts, an open status and 0 trophies, while a missing logo stays
    // missing so that createEditLogo can tell.
    CorporationParam p;
    p.name = record->name.value_or("");
    p.motto = record->motto.value_or("");
    p.message = record->messageOfTheDay.value_or("");
    p.website = record->website.value_or("");
    p.logo = record->logo;
    p.status = record->status.value_or(corpStatus::open);
    p.fame = record->minTrophies.value_or(0);
    // Stored before updateInfo, which copies the texts from it, and before the flag that lets the
    // tabs and Save read it.
    mCorporationParam = p;
    mIsSettingsLoaded = true;
    updateInfo();
    // Other members keep the two tabs locked; they can read General and quit.
    if (mIsCorporationMaster) {
        setTabDisabled(EditLogoTab, false);
        setTabDisabled(RecruitmentTab, false);
    }
}

void PopupCorporationSettings::removeWaitPanels() {
    // Goes through the same element names requestInfo used as keys.
    for (const auto& field : kFields) endWait(field.element);
}

// --- frames, events, the end -----------------------------------------------------------------------------

void PopupCorporationSettings::onUpdate(double dt) {
    // The current tab's function runs before the base class's frame; on tabs without one, the base
    // alone runs.
    if (!mIsValid) return;
    if (mTabUpdateFunction) mTabUpdateFunction(dt);
    Popup::onUpdate(dt);
}


void PopupCorporationSettings::onDestroy() {
    Popup::onDestroy();
    // Balanced with build: for a member who got no logo tab there was no load to undo.
    if (mIsNeedLogo) UITools::unloadLogoAtlases();
}

} // namespace starbase
