/*
 * Keeps one content element at a time and swaps it when a tab is chosen. SelectTab asks swapTab
 * whether there is a change, then updateContent removes the old element with its callbacks and
 * lets the matching tab object build a new one. The tab objects receive this popup and reach back
 * through its action getters, while per-frame work passes through onTabUpdate.
 */
#include "ui/player/PopupRating.h"

#include "core/Game.h"
#include "host/UIElement.h"
#include "ui/widgets/ListSlider.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {
constexpr Vec2 kTabSize{236, 74};
} // namespace

void PopupRating::build(Vec2) {
    auto body = buildFrame(RootName, Size, UITools::getString("RATING_HEADER"));
    body->addChild(createTab("AchievementsTabButton", "RATING_TAB_ACHIEVEMENTS", {20, 15}));
    // All three paths get an action, though only one button is created above; each lambda holds
    // its own copy of the path.
    for (const char* path : {PlayersTab, CorporationsTab, AchievementsTab}) {
        const std::string tab = path;
        ButtonCallback[tab] = [select = action(&PopupRating::SelectTab), tab] { select(tab); };
    }
    // Must be set before the first SelectTab, which already builds content of this size.
    mContentSize = body->getSize() - Vec2{40, 100};
    SelectTab(AchievementsTab);
}

host::UIElementPtr PopupRating::createTab(const std::string& name, const std::string& caption, Vec2 position) {
    auto tab = UITools::createButtonWithAddImage(name, "popup_elem_btn_471_blue.png", 2, kTabSize, {0, 0}, {0, 0}, position);
    addTabMark(tab, "popup_elem_btn_471_green.png", 1, true);
    UITools::TextStyle style{.constrainSize = kTabSize - Vec2{20, 10}, .label = "middle"};
    tab->addChild(UITools::createText("CaptionText", UITools::getString(caption, true), style, 2, {1, 1}, {1, 1}, {0, 0}));
    return tab;
}

void PopupRating::SelectTab(const std::string& path) {
    if (!swapTab(path)) return;
    updateContent();
}

void PopupRating::updateContent() {
    // The old element leaves the interface before the pointer to it is dropped.
    if (mContentElement && mContentElement->isValid()) game().host.ui->remove(mContentElement);
    mContentElement.reset();
    // These three belong to the old content and are emptied before createElem receives the popup,
    // so that nothing it sets is lost. ButtonCallback stays, since it holds the tabs.
    ItemCallback.clear();
    SlideLink.clear();
    onTabUpdate = nullptr;
    if (currentTab() == PlayersTab) mContentElement = mPlayers.createElem(*this, mContentSize);
    else if (currentTab() == AchievementsTab) mContentElement = mAchievements.createElem(*this, mContentSize);
    // The corporations tab creates no element, so the area is left empty.
    if (mContentElement) mRootElement->getChild("Body")->addChild(mContentElement);
}

// The stack gives each element back its state after a show: the selected tab and the list's slider
// go off again.
void PopupRating::disableKept() {
    if (!mRootElement) return;
    disableCurrentTab();
    // The links are cleared at each switch, so only sliders of the present content are reached.
    for (const auto& [scroller, slider] : SlideLink) ListSlider::disable(mRootElement, slider);
}

void PopupRating::onUpdate(double dt) {
    // A tab that needs no per-frame work leaves the function empty.
    if (mIsValid && onTabUpdate) onTabUpdate(dt);
}

void PopupRating::onCliamReward(int row, int index) { mAchievements.onCliamReward(row, index); }
void PopupRating::onMeButton() { mPlayers.moveTo(mPlayers.MyRowIndex, false); }
void PopupRating::onPlayersUpdate(double dt) { mPlayers.update(dt); }

void PopupRating::onDestroy() {
    // Stops the per-frame calls first; the element references held here and inside both tab
    // objects are released after the base class has finished.
    onTabUpdate = nullptr;
    Popup::onDestroy();
    mContentElement.reset();
    mAchievements.RootElement.reset();
    mPlayers.ScrollerElem.reset();
}

} // namespace starbase
