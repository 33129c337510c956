/*
 * Runs the headquarters window: an opening shows either the tabs of a corporation or the offers to
 * create or join one. Selecting a tab discards the old content with its callbacks and disabled
 * controls, then lets a short-lived tab object build the new content and fill those same tables
 * through the host. Input comes in as element paths and is looked up in the window's own table
 * first, then in the tab's. A change of content has to empty the shared tables before building, or
 * callbacks of the old tab would remain.
 */
#include "ui/corporate_hq/PopupCorporateHQInformation.h"

#include <memory>
#include <string>

#include "core/Game.h"
#include "host/UIElement.h"
#include "ui/buildings/InformationPopupCreator.h"
#include "ui/corporate_hq/CorporateTabChat.h"
#include "ui/corporate_hq/CorporateTabList.h"
#include "ui/corporate_hq/CorporateTabSettings.h"
#include "ui/corporate_hq/CorporateTabUpgrade.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

// The seven tabs along the top of the body, left to right.
struct TabRow {
    const char* button;
    const char* caption;
    // Passed on to the tab through the host. The list class serves four of the tabs and has
    // nothing else to tell it which list to build.
    int kind; // the list's kind; 0 for the other modules
    std::unique_ptr<corporateTabs::CorporateTab> (*make)();
};
// Gives every tab class a creator of the same signature, so the table can hold plain function
// pointers and an object is made only when its tab is selected.
template <class T>
std::unique_ptr<corporateTabs::CorporateTab> made() {
    return std::make_unique<T>();
}
const TabRow kTabs[] = {
    {"BattlesTabButton", "BATTLES", CorporateTabList::BATTLE, made<CorporateTabList>},
    {"PerfomanceTabButton", "PERFORMANCE", CorporateTabList::PERFOMANCE, made<CorporateTabList>},
    {"ResourcesTabButton", "RESOURCES", CorporateTabList::RESOURCES, made<CorporateTabList>},
    {"UpgradeTabButton", "UPGRADE", 0, made<CorporateTabUpgrade>},
    {"ChatTabButton", "CHAT", 0, made<CorporateTabChat>},
    {"SettingsTabButton", "SETTINGS", 0, made<CorporateTabSettings>},
    {"ApplicantsTabButton", "APPLICANTS", CorporateTabList::APPLICANTS, made<CorporateTabList>},
};
constexpr Vec2 kTabSize{125, 56};
constexpr double kTabStep = 130;
constexpr double kTabTop = 15;

// Needs the full path to match: "Body.ChatTabButton" finds the chat row, while the bare button
// name finds nothing. Null means that no tab is selected or that the path is not a tab's.
const TabRow* tabOf(const std::string& path) {
    for (const auto& t : kTabs)
        if (path == std::string("Body.") + t.button) return &t;
    return nullptr;
}

using UITools::isLive;

host::UIElementPtr createTab(const std::string& name, const std::string& caption, Vec2 position) {
    auto tab = UITools::createButtonWithAddImage(name, "popup_elem_btn_300_blue.png", 3, kTabSize, {1, 0}, {1, 0}, position);
    Popup::addTabMark(tab, "popup_elem_btn_300_green.png", 1, true);
    tab->addChild(corporateTabs::label("Text", caption, "small", {1, 1}, {0, 0}, -3));
    return tab;
}

// A path that is not found is passed over, so the layout need not contain every part named by the
// callers.
void hide(const host::UIElementPtr& root, const char* path) {
    if (auto e = root->getChildByPath(path)) e->setVisible(false);
}

using UITools::setText;

} // namespace

void PopupCorporateHQInformation::build(Vec2) {
    // each opening turns the flags over: president, none, member, none ...
    auto& info = game().state<UIBuffer::State>().BufferCorpInfo;
    // isMaster turns over only on the openings that end with a corporation. Starting with both
    // flags false, four openings give president, none, member, none, and the fifth is a president
    // again.
    info.isHaveCorp = !info.isHaveCorp;
    if (info.isHaveCorp) info.isMaster = !info.isMaster;

    clearCurrentTab();
    // Only the reference is dropped, since a new root is created below. Left in place, it would
    // make the first updateContent try to remove content of the earlier opening.
    mContentElement.reset();
    mTables = {};
    currentTabCallback = nullptr;
    mDisabled.clear();
    // Cleared before the close button and the tabs are registered, as clearing later would remove
    // them too.
    ButtonCallback.clear();
    ItemCallback.clear();

    mRootElement = InformationPopupCreator::Create(RootName);
    setText(mRootElement, "Head.HeadText", "Corporate Headquarters");
    ButtonCallback["CloseButton"] = action(&PopupCorporateHQInformation::onCloseButton);
    if (info.isHaveCorp) buildTabs();
    else buildNoCorporation();
}

void PopupCorporateHQInformation::buildTabs() {
    auto body = mRootElement->getChild("Body");
    // These boxes belong to the information layout and take up the area where the tab content
    // goes; buildNoCorporation uses them instead.
    for (const char* box : {"AssistScaledBg", "ImageScaledBg", "ParamScaledBg"}) hide(body, box);
    const auto select = action(&PopupCorporateHQInformation::SelectTab);
    // Positions are measured from the top centre, so seven tabs 130 apart run from -390 to 390
    // with the fourth in the middle. The start has to change with the number of tabs.
    double x = -3 * kTabStep;
    for (const auto& t : kTabs) {
        addTab(body, createTab(t.button, t.caption, {x, kTabTop}), std::string("Body.") + t.button, select);
        x += kTabStep;
    }
    // Must be set before SelectTab, which builds the first tab's content to this size.
    mContentSize = body->getSize() - ContentLess;
    mChatLoaded = true; // the four tab modules come with the corporation
    SelectTab("Body.BattlesTabButton");
}

// Fills the information layout's three boxes with new texts and buttons. No tab is selected here,
// so updateContent would find no row and build nothing.
void PopupCorporateHQInformation::buildNoCorporation() {
    using corporateTabs::label;
    auto body = mRootElement->getChild("Body");
    setText(body, "AssistScaledBg.AssistText",
            "Joining a corporation lets you cooperatively attack other corporations with your teammates, and brings you more "
            "resources depending on your level of activity.");

    // The box that normally holds a picture becomes the offer to create a corporation. New parts
    // are added to it as children, placed from its top and bottom edges.
    auto create = body->getChild("ImageScaledBg");
    hide(create, "Image");
    setText(create, "Text", "Create corporation");
    const Vec2 createSize = create->getSize();
    create->addChild(label("DescText", "Building a corporation makes you its president and gives you a right to control the corporation.",
                           "small", {1, 0}, {0, 60}, 0, UITools::Color::White, {createSize.x - 40, 90}));
    auto cost = UITools::createImage("CostImage", "popup_elem_text_bg_509_blue.png", 1, {1, 2}, {1, 2}, {0, -110});
    cost->setSize({createSize.x - 60, 44});
    cost->addChild(label("CaptionText", "Cost:", "small", {0, 1}, {15, 0}));
    cost->addChild(corporateTabs::figure("CostCon", "999", {1, 1}, {0, 0}));
    create->addChild(cost);
    create->addChild(createTextButton("CreateButton", "popup_elem_btn_551_yellow.png", "CREATE CORPORATION", {1, 2}, {1, 2}, {0, -20}));

    auto join = body->getChild("ParamScaledBg");
    for (const char* part : {"Container1", "Container2", "Container3", "TimeBg", "ResourceBg", "UpgradeButton", "UpgradeText"}) hide(join, part);
    setText(join, "CaptionText", "Join corporation");
    join->addChild(label("DescText",
                         "You can join a corporation that is currently open for new members or apply to the corporation that requires "
                         "approval of the new members.",
                         "small", {1, 0}, {0, 60}, 0, UITools::Color::White, {join->getSize().x - 40, 120}));
    join->addChild(createTextButton("ListButton", "popup_elem_btn_654_blue.png", "CORPORATION LIST", {1, 2}, {1, 2}, {0, -110}));
    join->addChild(createTextButton("JoinButton", "popup_elem_btn_654_blue.png", "JOIN RANDOM CORPORATION", {1, 2}, {1, 2}, {0, -20}));
    // Registered in the window's own table because there is no tab content here. The paths name
    // the box and the button inside it.
    for (const char* path : {"Body.ImageScaledBg.CreateButton", "Body.ParamScaledBg.ListButton", "Body.ParamScaledBg.JoinButton"})
        ButtonCallback[path] = [] {};
}

// swapTab goes first because updateContent asks for the current tab; when it returns false the
// present content stays.
void PopupCorporateHQInformation::SelectTab(const std::string& path) {
    if (!swapTab(path)) return;
    updateContent();
}

// Replaces the tab's content, after a tab change and also when a tab asks to be rebuilt. With no
// selected tab or no body it stops after the clean-up and leaves the window without content.
void PopupCorporateHQInformation::updateContent() {
    if (mContentElement) {
        // The element may already have gone from the screen by another way, so it is removed only
        // if it is still live.
        if (isLive(mContentElement)) game().host.ui->remove(mContentElement);
        mContentElement.reset();
        // Called whichever tab was open, since the window does not keep track of which one built
        // the content.
        CorporateTabChat::removeListener();
    }
    mTables = {};
    currentTabCallback = nullptr;
    mDisabled.clear();
    const TabRow* tab = tabOf(currentTab());
    auto body = mRootElement ? mRootElement->getChild("Body") : nullptr;
    if (!tab || !body) return;
    const auto rebuild = action(&PopupCorporateHQInformation::updateContent);
    const auto add = action(&PopupCorporateHQInformation::addItem);
    // Weak, so that a callback held by another popup does not keep this window alive.
    std::weak_ptr<Screen> self = weak_from_this();
    // The tables, the hook and the disabled list are the window's own, so what a tab registers
    // takes effect directly. The host itself ends with this function; callbacks that run later
    // must hold copies of what they need from it.
    corporateTabs::TabHost host{
        .size = mContentSize,
        .kind = tab->kind,
        .tables = mTables,
        .currentTabCallback = currentTabCallback,
        .updateContent = rebuild,
        .whileOpen = [self](corporateTabs::TextAction fn) -> corporateTabs::TextAction {
            // The result is passed on only while the window still exists and is valid. If it
            // closes while a number is being entered, the number is dropped.
            return [self, fn = std::move(fn)](const std::string& text) {
                auto s = self.lock();
                if (s && s->mIsValid && fn) fn(text);
            };
        },
        .addItem = [add](const std::string& path, std::function<void()> fn) { add(path, std::move(fn)); },
        .disabled = mDisabled,
    };
    // The tab object is destroyed at the end of this statement. Its callbacks therefore must not
    // use the object, which is why the tabs keep their data in game state and use static
    // functions.
    mContentElement = tab->make()->createElem(host);
    if (mContentElement) body->addChild(mContentElement);
}

// A second callback for the same path replaces the first.
void PopupCorporateHQInformation::addItem(const std::string& path, std::function<void()> fn) { mTables.ItemCallback[path] = std::move(fn); }

// The popup stack gives the controls back the state they had before it took them: the disabled ones
// are disabled again.
void PopupCorporateHQInformation::reapplyDisabled() {
    // The selected tab's own button counts as disabled as well, though it is not in the list.
    disableCurrentTab();
    for (const auto& e : mDisabled)
        if (isLive(e)) UITools::setDisabled(e, true, true);
}

void PopupCorporateHQInformation::onShown() { reapplyDisabled(); }

// Runs when the window is on top again. The controls are put right first, then the tab's hook
// shows a number entered in the meantime.
void PopupCorporateHQInformation::onShiftTopCallback() {
    reapplyDisabled();
    // Called through a copy, so the hook may replace or clear currentTabCallback while it runs.
    if (auto hook = currentTabCallback) hook();
}

// The window's own callbacks take precedence over the tab's for an equal path, and an unknown path
// is accepted without doing anything.
bool PopupCorporateHQInformation::onButtonClicked(const std::string& path) {
    std::function<void()> run;
    // The callback is copied out of the table before it runs. The booster's enable button rebuilds
    // the content, which empties the table that holds its callback; calling it in place would
    // destroy it while running.
    if (auto it = ButtonCallback.find(path); it != ButtonCallback.end()) run = it->second;
    else if (auto item = mTables.ItemCallback.find(path); item != mTables.ItemCallback.end()) run = item->second;
    if (run) run();
    return true;
}

// Touches change only how a button looks; its action comes through onButtonClicked. A scroller
// moves a slider only if the tab linked the two in ItemSlideLink.
bool PopupCorporateHQInformation::onCustomPropEvent(const std::string& path, int prop, int code, int) {
    if (prop == UIProp::BUTTON) {
        if (code == InputEvent::TOUCH) UITools::touchButtonWithAddImage(mRootElement, path);
        if (code == InputEvent::UNTOUCH) UITools::untouchButtonWithAddImage(mRootElement, path);
    } else if (prop == UIProp::SCROLLER && code == SliderInputEvent::SLIDE) {
        if (auto link = mTables.ItemSlideLink.find(path); link != mTables.ItemSlideLink.end())
            UITools::setSliderPercent(mRootElement, link->second, UITools::getScrollPercent(mRootElement, path));
    } else if (prop == UIProp::TEXT_EDIT) {
        // Start, return and finish each have a table of their own; any other edit event gives null
        // and is ignored.
        const ButtonTable* table = code == EditEvents::EVENT_UID_START_EDIT      ? &mTables.ItemTextEditStartCallback
                                   : code == EditEvents::EVENT_UID_RETURN_PRESSED ? &mTables.ItemTextEditEnterCallback
                                   : code == EditEvents::EVENT_UID_FINISH_EDIT    ? &mTables.ItemTextEditFinishCallback
                                                                                  : nullptr;
        if (table)
            if (auto it = table->find(path); it != table->end()) {
                // Copied for the same reason as in onButtonClicked: the callback may change the
                // table it was found in.
                auto run = it->second;
                if (run) run();
            }
    }
    return true;
}

void PopupCorporateHQInformation::onDestroy() {
    Popup::onDestroy();
    // Set once tabs have been built, so a window that only ever showed the offers skips the call.
    if (mChatLoaded) CorporateTabChat::removeListener();
    mContentElement.reset();
    // Releases the callbacks together with everything they captured.
    mTables = {};
    currentTabCallback = nullptr;
    mDisabled.clear();
}

} // namespace starbase
