/*
 * Runs a side panel that slides out by its handle, as free functions over one State held by the
 * game object. show builds the content and starts a slide; onUpdate moves it on until showEnd or
 * hideEnd swaps the handle's action, and hideEnd also removes the content. Clicks, scrolling and
 * text edits are routed by element path through tables in that state. SelectTab and
 * destroyCurrentTab run the create and destroy pairs of kTabs, and each tab's end raises
 * tabGeneration. Corporation events are listened to from create until destroy.
 */
#include "ui/corporation/PanelCorporation.h"

#include <string>

#include "corporation_client/corporations.h"
#include "host/Corporation.h"
#include "host/GameState.h"
#include "host/GameTables.h"
#include "host/Pages.h"
#include "host/UIElement.h"
#include "ui/corporation/PopupCorporationSettings.h"
#include "ui/corporation/PopupSearchCorporations.h"
#include "ui/corporation/PanelCorporationTabs.h"
#include "ui/corporation/PopupJoinCorporation.h"
#include "uikit/Notification.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"
#include "uikit/WaitPanel.h"

namespace starbase {

namespace PanelCorporation {

namespace {

// A slide's time adds up from frames; a time all but over is over.
constexpr double kEndSlack = 1e-9;
constexpr Vec2 kMarkSize{MarkWidth, 146};
constexpr double kMarkAboveMiddle = 80;
constexpr Vec2 kTabSize{106, 74};
constexpr Vec2 kDividerSize{340, 50};
constexpr Vec2 kActionFrameSize{ContentWidth - 20, 230};
constexpr Vec2 kActionButtonSize{300, 74};
constexpr Vec2 kInfoButtonSize{70, 70};

// Each listener is registered under a key of its own, so it can be replaced or removed later
// without keeping the function object.
const CallbackKey kKickKey{"PanelCorporation.onKickCallback"};
const CallbackKey kNewInviteKey{"PanelCorporation.onNewInviteCallback"};
const CallbackKey kAcceptInviteKey{"PanelCorporation.onAcceptInviteCallback"};
const CallbackKey kRejectInviteKey{"PanelCorporation.onRejectInviteCallback"};
const CallbackKey kNewPresidentKey{"PanelCorporation.onYouNewPresidentCallback"};

// The tabs by their buttons' paths; a tab is one row.
struct TabKind {
    // Both the button's path below the content element and the value kept in currentTabName.
    const char* name;
    void (*create)();
    void (*destroy)();
};
// The click table and the tab lookup both run over these rows, so a tab that is not listed here
// can be neither tapped open nor ended.
constexpr TabKind kTabs[] = {
    {TabName::Chat, Chat::create, Chat::destroy},
    {TabName::War, War::create, War::destroy},
    {TabName::Bonus, Bonus::create, Bonus::destroy},
    {TabName::Rating, Rating::create, Rating::destroy},
};

// Gives null for an unknown name and for the empty one, which is how destroyCurrentTab recognises
// that no tab is open.
const TabKind* tabOf(const std::string& name) {
    for (const auto& t : kTabs)
        if (name == t.name) return &t;
    return nullptr;
}

using UITools::isLive;

// Takes the handle by reference and resets it even if the element is already gone, so the state
// keeps no stale handle.
void removeElement(host::UIElementPtr& e) {
    if (isLive(e)) game().host.ui->remove(e);
    e.reset();
}

// Clicks and events arrive with paths from the panel's root, so table keys are built through this.
std::string full(const std::string& below) { return std::string(Path::Root) + "." + below; }

using UITools::openPopup;

// May be null; the functions that read trophies and level show 0 then.
host::CorporationInfoPtr corporationInfo() { return game().host.corporation->getCorporationInfo(); }

host::UIElementPtr text(const std::string& name, const std::string& value, UITools::TextStyle style, Vec2 anchor,
                        Vec2 align, Vec2 position, int layer = 2) {
    return UITools::createText(name, value, style, layer, anchor, align, position);
}

// A button with a touch highlight and its caption in "ButtonText".
host::UIElementPtr captionButton(const std::string& name, const std::string& picture, const std::string& key,
                                 Vec2 anchor, Vec2 align, Vec2 position) {
    auto button = UITools::createButtonWithAddImage(name, picture, 2, kActionButtonSize, anchor, align, position);
    button->addChild(text("ButtonText", UITools::getString(key, true), {.constrainSize = kActionButtonSize - Vec2{20, 10}, .label = "middle"},
                          {1, 1}, {1, 1}, {0, 0}));
    return button;
}

// Replaces the handle's single table entry, so the same button opens or closes depending on where
// the last slide ended.
void setMarkAction(void (*action)()) { state().ButtonsCallback[full("MarkButton")] = action; }

// The handle is disabled from the start of a slide to its end, which keeps a tap in between from
// starting the opposite slide halfway.
void setMarkDisabled(bool disabled) {
    if (isLive(state().mMarkElement)) UITools::setDisabled(state().mMarkElement, disabled, true);
}

void startSlide(bool opening) {
    auto& a = state().Anim;
    a.isUse = true;
    a.isShow = opening;
    a.timeFlag = 0;
    // An opening runs from MarkWidth to MarkWidth + ContentWidth, a closing from Width to Width -
    // ContentWidth. The two meet only while Width equals MarkWidth + ContentWidth; change one of
    // them alone and the panel jumps when a slide begins.
    a.startX = opening ? MarkWidth : Width;
    a.shiftX = opening ? ContentWidth : -ContentWidth;
}

void placeRoot(double x) {
    if (isLive(state().mRootElement)) state().mRootElement->setPosition({x, 0}, true);
}

// The sixteen fixed paths; the handle's is replaced at each slide's end.
ButtonTable fixedButtons() {
    ButtonTable t;
    t[full("MarkButton")] = show;
    t[full("ContentContainer")] = Hint::hide;
    t[full("ContentContainer.ActionScaledBg.JoinButton")] = onJoinCallback;
    t[full("ContentContainer.ActionScaledBg.CreateButton")] = onCreateCallback;
    t[full("ContentContainer.CommonInfoCon.SettingsButton")] = onSettingsCallback;
    t[full("ContentContainer.CommonInfoCon.FindButton")] = onFindCallback;
    // The name is copied into the lambda as a pointer to a constant, so it stays good after the
    // loop.
    for (const auto& tab : kTabs) t[full(std::string("ContentContainer.") + tab.name)] = [name = tab.name] { Tab::SelectTab(name); };
    t[full("ContentContainer.Container.SendButton")] = Chat::enterTextEdit;
    t[full("ContentContainer.Container.RequestButton")] = Chat::sentTroopsRequest;
    // These go to the rating tab's own SelectTab, not to Tab::SelectTab: they are tabs within a
    // tab.
    for (const char* sub : {"TabsCon.TrophieTabButton", "TabsCon.TroopTabButton", "TabsCon.WarpointTabButton"})
        t[full(std::string("ContentContainer.Container.") + sub)] = [sub] { Rating::SelectTab(sub); };
    t[full("ContentContainer.Container.DeclareScaledBg.DeclareButton")] = War::onDeclareWar;
    return t;
}

// Unregisters the key first, so creating the panel again leaves one listener for each event
// instead of two.
template <class Collection, class Fn>
void listen(Collection& collection, const CallbackKey& key, Fn fn) {
    collection.unRegister(key);
    collection.registerCallback(key, fn);
}

// Must name every key that create registers. A key left out would keep its callback running after
// the panel is gone.
void stopListening() {
    corporations::kickCallback().unRegister(kKickKey);
    corporations::newInviteCallback().unRegister(kNewInviteKey);
    corporations::acceptInviteCallback().unRegister(kAcceptInviteKey);
    corporations::rejectInviteCallback().unRegister(kRejectInviteKey);
    corporations::youNewPresidentCallback().unRegister(kNewPresidentKey);
}

// A fresh state for a new panel; the generations go on, so that no answer meant for the old one lands.
void resetState() {
    auto& s = state();
    // Saved before the assignment below wipes the whole record, tables and element handles
    // included.
    const std::uint64_t generation = s.generation, tabGeneration = s.tabGeneration;
    s = State{};
    s.generation = generation;
    s.tabGeneration = tabGeneration;
}

} // namespace

State& state() { return game().state<State>(); }

// --- create and destroy ---------------------------------------------------------------------------------

void create(const host::UIElementPtr& parent) {
    // Comes first, since all that follows writes into the fresh state. Called later it would wipe
    // the new handles and tables.
    resetState();
    auto& s = state();
    s.BonusInfo = Bonus::makeInfo();
    const double height = game().state<UITools::State>().RootParam.size.y;
    s.mRootElement = UITools::createEmptyElement(RootName, 1000, {Width, height}, {2, 1}, {0, 1}, {0, 0});
    if (parent) parent->addChild(s.mRootElement);

    s.mMarkElement = UITools::createButtonWithAddImage("MarkButton", "corp_panel_mark_btn.png", 1, kMarkSize, {2, 1},
                                                       {2, 1}, {0, -kMarkAboveMiddle});
    auto caption = text("Text", UITools::getString("CORPORATION", true), {.label = "small", .sizeCorrect = -5}, {1, 1}, {1, 1}, {0, 0});
    // Turned to read along the handle, which is 146 high.
    caption->setAngle(-90);
    s.mMarkElement->addChild(caption);
    updateMarkText();
    s.mMarkElement->addChild(UITools::createImage("ArrowLeftImage", "corp_panel_mark_arrow_left.png", 3, {1, 0}, {1, 0}, {0, 8}));
    s.mMarkElement->addChild(UITools::createImage("ArrowRightImage", "corp_panel_mark_arrow_right.png", 3, {1, 2}, {1, 2}, {0, -8}));
    s.mMarkElement->setVisible(false);
    s.mRootElement->addChild(s.mMarkElement);
    updateMarkElement(true);
    // The closed position, with only the handle's width in view. It is also where an opening slide
    // starts.
    placeRoot(MarkWidth);

    // The tables are filled before the content exists. They hold paths, not elements, so the same
    // entries serve each content that show builds later.
    s.ButtonsCallback = fixedButtons();
    // The key is the full path that the event brings, while the two values are relative to the
    // tab's container, where onCustomPropEvent looks them up.
    s.SlideLink[full("ContentContainer.Container.ListScaledBg.Scroller")] = {"ListScaledBg.Scroller", "ListScaledBg.SliderContainer.Slider"};
    s.TextEditCallback[full("ContentContainer.Container.TextEditCon.TextEdit")] = Chat::editTextCallback;

    listen(corporations::kickCallback(), kKickKey, onKickCallback);
    listen(corporations::newInviteCallback(), kNewInviteKey, onNewInviteCallback);
    listen(corporations::acceptInviteCallback(), kAcceptInviteKey, onAcceptInviteCallback);
    listen(corporations::rejectInviteCallback(), kRejectInviteKey, onRejectInviteCallback);
    listen(corporations::youNewPresidentCallback(), kNewPresidentKey, onYouNewPresidentCallback);
}

// The order matters: the open tab is found through currentTabName, which resetState clears.
void destroy() {
    // The open tab ends as a closing would end it: its listeners and late answers reach nothing removed.
    Tab::destroyCurrentTab();
    stopListening();
    resetState();
    // Raised after the reset, which carries both numbers over. A request that remembered the old
    // number no longer matches.
    ++state().generation;
    ++state().tabGeneration;
}

void updateMarkText() {}
void updateMarkElement(bool) {}

// --- frames and input --------------------------------------------------------------------------------------

void onUpdate(double dt) {
    Anim::update(dt);
    // Looked up after the slide has moved, because a slide that ends in this frame removes the
    // tab's elements and may take the banner along.
    if (const auto& banner = state().ratingWaitPanel; isLive(banner)) WaitPanel::update(banner, dt);
}

void onButtonClicked(const std::string& path) {
    const auto& s = state();
    // A copy: the action may replace its own entry, or empty the row table.
    std::function<void()> run;
    // Fixed buttons are tried before the rows of the current list. A path in neither table is
    // ignored.
    if (auto it = s.ButtonsCallback.find(path); it != s.ButtonsCallback.end()) run = it->second;
    else if (auto row = s.ListButtonsCallback.find(path); row != s.ListButtonsCallback.end()) run = row->second;
    if (run) run();
}

void onCustomPropEvent(const std::string& path, int prop, int event) {
    const auto& s = state();
    if (prop == UIProp::SCROLLER && event == SliderInputEvent::SLIDE) {
        auto link = s.SlideLink.find(path);
        if (link == s.SlideLink.end()) return;
        // Copies both paths out of the table before Hint::hide and the slider calls run.
        const auto [scroller, slider] = link->second;
        Hint::hide();
        const auto container = state().mTabContentElement;
        // The scroller's position is carried over to the slider; nothing here moves the list in
        // return.
        UITools::setSliderPercent(container, slider, UITools::getScrollPercent(container, scroller));
    } else if (prop == UIProp::TEXT_EDIT) {
        auto it = s.TextEditCallback.find(path);
        if (it == s.TextEditCallback.end() || !it->second) return;
        // Copied for the same reason as a button's action: the call may change the table it came
        // from.
        auto run = it->second;
        run(event);
    }
}

// --- the slide ----------------------------------------------------------------------------------------

void show() {
    game().host.pages->BasePage_changeAnalyticsTrackerName("CorpHUD");
    // Closing leaves the last tab's name in place. Without clearing it, SelectTab would take the
    // chat tab for already open after a reopening and build nothing.
    state().Tab.currentTabName.clear();
    setMarkDisabled(true);
    // Built before the slide starts, so the content comes into view together with the panel.
    createContentElement();
    startSlide(true);
}

void showEnd() {
    state().Anim.isUse = false;
    setMarkDisabled(false);
    updateMarkElement(false);
    // From here on a tap on the handle closes the panel.
    setMarkAction(hide);
}

void hide() {
    game().host.pages->BasePage_changeAnalyticsTrackerName("HUD");
    setMarkDisabled(true);
    Hint::hide();
    // The content stays in place while the panel slides out; hideEnd removes it.
    startSlide(false);
}

void hideEnd() {
    state().Anim.isUse = false;
    setMarkDisabled(false);
    updateMarkElement(true);
    setMarkAction(show);
    // Removed only now that the panel is out of view. The next show builds it anew and so picks up
    // a changed corporation.
    deleteContentElement();
}

void forceHide() {
    hide();
    // One large step ends the slide within this call, so hideEnd has run on return. That holds as
    // long as timeMax is not above 0.3; with a longer slide the panel would stop short and finish
    // over later frames.
    Anim::update(0.3);
}

namespace Anim {
void update(double dt) {
    auto& a = state().Anim;
    if (!a.isUse) return;
    a.timeFlag += dt;
    const double t = a.timeFlag / AnimRecord::timeMax;
    if (t < 1 - kEndSlack) {
        // Linear in time: halfway through an opening the root stands at MarkWidth + ContentWidth /
        // 2.
        placeRoot(a.startX + a.shiftX * t);
        return;
    }
    // The end position is computed without t, so a long last frame cannot carry the panel past it.
    placeRoot(a.startX + a.shiftX);
    if (a.isShow) showEnd();
    else hideEnd();
}
} // namespace Anim

// --- content --------------------------------------------------------------------------------------------

void createContentElement() {
    auto& s = state();
    if (!isLive(s.mRootElement)) return;
    const double height = s.mRootElement->getSize().y;
    // A button rather than a plain element, so that a tap on empty ground has a path of its own,
    // which the table maps to Hint::hide.
    s.mContentElement = UITools::createEmptyButton("ContentContainer", 5, {ContentWidth, height}, {0, 1}, {0, 1}, {0, 0});
    auto back = UITools::createImage("BgImage", "corp_panel_bg.png", -2, {0, 0}, {0, 0}, {0, 0});
    back->setSize({ContentWidth, height});
    s.mContentElement->addChild(back);
    auto border = UITools::createImage("BorderImage", "corp_panel_border.png", -1, {2, 1}, {2, 1}, {0, 0});
    // Only the height is stretched; the border keeps the width of its picture.
    border->setSize({border->getSize().x, height});
    s.mContentElement->addChild(border);
    s.mRootElement->addChild(s.mContentElement);
    const auto content = s.mContentElement;

    // Without a corporation the content is a single frame, and the return below skips the tabs, so
    // currentTabName stays empty.
    if (!corporations::getOurCorporationId()) {
        auto frame = UITools::createScaledBg("ActionScaledBg", "corp_panel_frame_%s.png", 1, kActionFrameSize, {1, 2}, {1, 2}, {0, -10});
        UITools::TextStyle style{.constrainSize = kActionFrameSize - Vec2{30, 20}, .label = "small"};
        // Joining and creating are offered only if a headquarters building exists; otherwise the
        // frame just says that one is needed.
        if (game().host.doruVizu->getBuildingAtIndex(Building::btCorporateHQ, 0)) {
            frame->addChild(text("Text", UITools::getString("NO_CORPORATION_DESCRIPTION"), style, {1, 0}, {1, 0}, {0, 15}));
            // Measured from the frame's bottom, the lower button covers 15 to 89. This one starts
            // at 25 + 74 = 99, which leaves a gap of 10.
            frame->addChild(captionButton("JoinButton", "corp_panel_btn_blue.png", "BUTTON_JOIN_CORPORATION", {1, 2}, {1, 2},
                                          {0, -25 - kActionButtonSize.y}));
            frame->addChild(captionButton("CreateButton", "corp_panel_btn_green.png", "BUTTON_CREATE_CORPORATION", {1, 2},
                                          {1, 2}, {0, -15}));
        } else {
            frame->addChild(text("Text", UITools::getString("NEED_HQ_FOR_CORP"), style, {1, 1}, {1, 1}, {0, 0}));
        }
        content->addChild(frame);
        // The frame's top is 10 + 230 = 240 above the bottom, so at 250 the picture stands 10
        // above it.
        content->addChild(UITools::createImage("NoCorpImage", "corp_panel_no_corp.png", 1, {1, 2}, {1, 2},
                                               {0, -20 - kActionFrameSize.y}));
        return;
    }
    createCommonInfo(content);
    createTabContainer(content);
    const Vec2 size = content->getSize();
    // Set before SelectTab, which sizes the tab's container from it. The height is what the info
    // strip above and the tab row below leave over.
    s.TabContentInfo.pos = {2, CommonInfoHeight};
    s.TabContentInfo.size = {size.x - 19, size.y - CommonInfoHeight - TabsHeight};
    Tab::SelectTab(TabName::Chat);
}

void deleteContentElement() {
    auto& s = state();
    // The tab ends while its elements are still there; then the container goes, and the content
    // around it last.
    Tab::destroyCurrentTab();
    removeElement(s.mTabContentElement);
    removeElement(s.mContentElement);
}

void createCommonInfo(const host::UIElementPtr& content) {
    auto info = UITools::createEmptyElement("CommonInfoCon", 1, {content->getSize().x, CommonInfoHeight}, {1, 0}, {1, 0}, {0, 0});
    info->addChild(UITools::createButtonWithAddImage("SettingsButton", "corp_panel_btn_settings.png", 2, kInfoButtonSize,
                                                     {0, 1}, {0, 1}, {5, 0}));
    info->addChild(UITools::createButtonWithAddImage("FindButton", "corp_panel_btn_find.png", 2, kInfoButtonSize, {2, 1},
                                                     {2, 1}, {-5, 0}));
    const UITools::TextStyle small{.label = "small"};

    auto trophies = UITools::createEmptyElement("TrophiesCon", 1, {100, 40}, {0, 1}, {0, 1}, {85, -18});
    trophies->addChild(UITools::createImage("Icon", "icon_trophies.png", 1, {0, 1}, {0, 1}, {0, 0}));
    trophies->addChild(text("Text", "0", small, {0, 1}, {0, 1}, {40, 0}));
    info->addChild(trophies);

    auto level = UITools::createEmptyElement("LevelCon", 1, {200, 40}, {0, 1}, {0, 1}, {85, 20});
    auto bar = UITools::createBar("Bar", "corp_panel_level_bar.png", "", "", BarDirection::LEFT, 0, 1, {160, 22}, {0, 1},
                                  {0, 1}, {36, 0});
    bar->addChild(text("Text", "", small, {1, 1}, {1, 1}, {0, 0}));
    level->addChild(bar);
    auto badge = UITools::createImage("Icon", "corp_panel_level_icon.png", 2, {0, 1}, {0, 1}, {0, 0});
    badge->addChild(text("Text", "0", small, {1, 1}, {1, 1}, {0, 0}));
    level->addChild(badge);
    info->addChild(level);
    content->addChild(info);

    // The three updates find their texts by path from the content, so they come after the strip
    // has been added to it.
    updateTrophiesInfo();
    updateLevelInfo();
    updateLevelProgress();
}

namespace {
// Does nothing when the panel is closed or the path is not there, for example when there is no
// corporation and the strip was not built.
void setContentText(const char* path, const std::string& value) {
    auto content = state().mContentElement;
    if (auto e = isLive(content) ? content->getChildByPath(path) : nullptr) e->text().change(value);
}
} // namespace

// The host's mirror of the own corporation, read as the content is built.
void updateTrophiesInfo() {
    auto info = corporationInfo();
    setContentText("CommonInfoCon.TrophiesCon.Text", std::to_string(info ? info->getTrophies() : 0));
}

void updateLevelInfo() {
    auto info = corporationInfo();
    setContentText("CommonInfoCon.LevelCon.Icon.Text", std::to_string(info ? info->getLevel() : 0));
}

// The corporation data carries no progress within a level: the bar stands at half.
void updateLevelProgress() {
    constexpr int kProgress = 50;
    auto content = state().mContentElement;
    UITools::setBarProgress(content, "CommonInfoCon.LevelCon.Bar", kProgress);
    setContentText("CommonInfoCon.LevelCon.Bar.Text", std::to_string(kProgress) + "%");
}

void onSettingsCallback() { openPopup(PopupCorporationSettings::id); }
void onFindCallback() { openPopup(PopupSearchCorporations::id); }

void onJoinCallback() {
    // The panel is fully closed before the popup opens. Its content is built for a player without
    // a corporation, and the next show decides again which kind to build.
    forceHide();
    openPopup(PopupSearchCorporations::id);
}

void onCreateCallback() {
    // Closed first as for joining. The popup is the same one that the settings button opens.
    forceHide();
    openPopup(PopupCorporationSettings::id);
}

void createTabContainer(const host::UIElementPtr& content) {
    auto tabs = UITools::createEmptyElement("TabsCon", 1, {content->getSize().x, TabsHeight}, {1, 2}, {1, 2}, {0, 0});
    // These names must agree with the TabName paths, through which the click table and markTab
    // find the buttons.
    tabs->addChild(createTab("ChatTabButton", "corp_panel_icon_chat.png", {0, 2}, {0, 2}, {10, 0}));
    tabs->addChild(createTab("BonusTabButton", "corp_panel_icon_bonus.png", {1, 2}, {1, 2}, {0, 0}));
    tabs->addChild(createTab("RatingTabButton", "corp_panel_icon_rating.png", {2, 2}, {2, 2}, {-10, 0}));
    content->addChild(tabs);
}

host::UIElementPtr createTab(const std::string& name, const std::optional<std::string>& icon, Vec2 anchor, Vec2 align,
                             Vec2 position) {
    auto tab = UITools::createButtonWithAddImage(name, "corp_panel_tab_btn.png", 1, kTabSize, anchor, align, position);
    auto selected = UITools::createImage("SelectImage", "corp_panel_tab_btn_select.png", 3, {1, 1}, {1, 1}, {0, 0});
    // Hidden until markTab selects the tab. It lies on layer 3, below the icon on 5, so the icon
    // stays visible over it.
    selected->setVisible(false);
    tab->addChild(selected);
    if (icon) {
        auto image = UITools::createImage("Icon", *icon, 5, {1, 1}, {1, 1}, {0, 0});
        image->image().setBlendAdditive(true);
        tab->addChild(image);
    }
    return tab;
}

// The number becomes part of the row's name and path, so it must differ from those of the other
// rows in the list.
host::UIElementPtr createDividerItem(int number, const std::string& label) {
    const std::string name = "Item_" + std::to_string(number);
    auto row = UITools::createEmptyButton(name, 1, kDividerSize, {0, 0}, {0, 0}, {0, 0});
    row->addChild(UITools::createImage("DividerImage", "corp_panel_divider.png", 1, {1, 1}, {1, 1}, {0, 0}));
    row->addChild(text("Text", label, {.color = UITools::Color::Gray, .label = "small"}, {1, 1}, {1, 1}, {0, 0}));
    // A tap on a divider only closes an open hint. The entry goes into the row table, which
    // SelectTab empties when the tab changes.
    state().ListButtonsCallback[std::string(Path::List) + "." + name] = Hint::hide;
    return row;
}

// --- tabs -------------------------------------------------------------------------------------------------

namespace Tab {

namespace {
// The selected tab's button is disabled as well as marked. A missing button is passed over, so a
// tab can be open without one.
void markTab(const std::string& name, bool selected) {
    auto content = state().mContentElement;
    auto button = isLive(content) ? content->getChildByPath(name) : nullptr;
    if (!button) return;
    UITools::setDisabled(button, selected, true);
    if (auto image = button->getChild("SelectImage")) image->setVisible(selected);
}
} // namespace

void SelectTab(const std::string& name) {
    auto& s = state();
    // Choosing the open tab again keeps its elements and its state.
    if (name == s.Tab.currentTabName) return;
    if (!s.Tab.currentTabName.empty()) {
        markTab(s.Tab.currentTabName, false);
        // Runs while currentTabName still holds the old tab, as that is how the tab to end is
        // found.
        destroyCurrentTab();
    }
    s.Tab.currentTabName = name;
    markTab(name, true);
    // The row callbacks belong to the old tab's list. Left in place, they could answer for rows of
    // the new tab with the same names.
    s.ListButtonsCallback.clear();
    Hint::hide();
    // Dropped so that the new tab cannot show a hint made by the old one.
    s.Hint.contentCreator = nullptr;
    removeElement(s.mTabContentElement);
    // Without a live content element the name is recorded but no tab is created.
    if (!isLive(s.mContentElement)) return;
    // The container is made and attached before create is called, so the new tab finds it in
    // place.
    s.mTabContentElement = UITools::createEmptyElement("Container", 5, s.TabContentInfo.size, {1, 0}, {1, 0}, s.TabContentInfo.pos);
    s.mContentElement->addChild(s.mTabContentElement);
    if (const TabKind* tab = tabOf(name)) tab->create();
}

void destroyCurrentTab() {
    const TabKind* tab = tabOf(state().Tab.currentTabName);
    if (!tab) return;
    tab->destroy();
    // Raised after the tab has ended, so an answer that carries the old number can be told from
    // one for the next tab. With no known tab open the number stays.
    ++state().tabGeneration;
}

} // namespace Tab

// --- the corporation events ----------------------------------------------------------------------------

void onKickCallback() {
    Notification::add(Notification::Enum::nYouWasKickFromCorp);
    updateMarkText();
    // The content still shows the corporation just left, so it is removed at once rather than
    // after a visible slide.
    forceHide();
}

void onNewInviteCallback() { Invites::newInvitesRequest(true); }

void onAcceptInviteCallback(const std::string&) {
    updateMarkText();
    // The host is told of the new membership before the popup opens.
    game().host.corporation->onJoinCorporation();
    // this once the older popups step aside, as popups do
    game().state<UIBuffer::State>().BufferIsOpenWithoutShift.PopupJoinCorporation = false;
    openPopup(PopupJoinCorporation::id);
}

void onRejectInviteCallback(const std::string& corporationName) {
    // The "&corpname" mark in the message text is replaced with the name of the corporation.
    Notification::add(Notification::Enum::nYourInviteRejected, UITools::Replacements{{"&corpname", corporationName}});
}

void onYouNewPresidentCallback() { Notification::add(Notification::Enum::nYouAreNewPresident); }

} // namespace PanelCorporation

} // namespace starbase
