/*
 * Shows the rating popup, whose body holds the content of one selected tab at a time. SelectTab
 * moves the selection mark and calls updateContent, which drops the old content and asks mPlayers
 * or mAchievements for a new element. Ticks and button presses are passed on to those two objects.
 */
#include "ui/PopupRating.h"

#include "core/Game.h"
#include "host/UIElement.h"
#include "ui/ListSlider.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {
constexpr Vec2 kTabSize{236, 74};
} // namespace

void PopupRating::build(Vec2) {
    mRootElement = UITools::createPopupRoot(RootName, 0, Size);
    addHead(UITools::getString("RATING_HEADER"));
    addCloseButton();
    auto body = addBody({Size.x, Size.y - HeadHeight});
    body->addChild(createTab("AchievementsTabButton", "RATING_TAB_ACHIEVEMENTS", {20, 15}));
    for (const char* path : {PlayersTab, CorporationsTab, AchievementsTab}) {
        // A string of its own for each turn, captured by value, since the callback outlives the
        // loop.
        const std::string tab = path;
        ButtonCallback[tab] = [select = action(&PopupRating::SelectTab), tab] { select(tab); };
    }
    // Must be set before SelectTab, which builds the first content at this size. The body is
    // reduced by 40 in width and 100 in height.
    mContentSize = body->getSize() - Vec2{40, 100};
    SelectTab(AchievementsTab);
}

host::UIElementPtr PopupRating::createTab(const std::string& name, const std::string& caption, Vec2 position) {
    auto tab = UITools::createButtonWithAddImage(name, "popup_elem_btn_471_blue.png", 2, kTabSize, {0, 0}, {0, 0}, position);
    auto select = UITools::createImage("SelectImage", "popup_elem_btn_471_green.png", 1, {1, 1}, {1, 1}, {0, 0});
    select->setSize(kTabSize);
    // The mark is hidden at first; SelectTab shows it on the chosen tab only.
    select->setVisible(false);
    tab->addChild(select);
    UITools::TextStyle style{.constrainSize = kTabSize - Vec2{20, 10}, .label = "middle"};
    tab->addChild(UITools::createText("CaptionText", UITools::getString(caption, true), style, 2, {1, 1}, {1, 1}, {0, 0}));
    return tab;
}

void PopupRating::SelectTab(const std::string& path) {
    // Choosing the current tab again does nothing, so its content is not rebuilt.
    if (path == Tab.currentTabName) return;
    if (!Tab.currentTabName.empty()) {
        if (auto old = mRootElement->getChildByPath(Tab.currentTabName)) {
            UITools::setDisabled(old, false);
            if (auto mark = old->getChild("SelectImage")) mark->setVisible(false);
        }
    }
    Tab.currentTabName = path;
    if (auto tab = mRootElement->getChildByPath(path)) {
        UITools::setDisabled(tab, true); // a selected tab cannot be pressed
        if (auto mark = tab->getChild("SelectImage")) mark->setVisible(true);
    }
    updateContent();
}

void PopupRating::updateContent() {
    // The host may have removed the element already, so only a valid one is removed.
    if (mContentElement && mContentElement->isValid()) game().host.ui->remove(mContentElement);
    mContentElement.reset();
    // These belong to the old content. They are cleared before createElem receives the popup, so
    // that nothing the new content registers is lost.
    ItemCallback.clear();
    SlideLink.clear();
    onTabUpdate = nullptr;
    if (Tab.currentTabName == PlayersTab) mContentElement = mPlayers.createElem(*this, mContentSize);
    else if (Tab.currentTabName == AchievementsTab) mContentElement = mAchievements.createElem(*this, mContentSize);
    // A tab without a content class, such as CorporationsTab, leaves the body without content.
    if (mContentElement) mRootElement->getChild("Body")->addChild(mContentElement);
}

// The stack gives each element back its state after a show: the selected tab and the list's slider
// go off again.
void PopupRating::disableKept() {
    // The root may not be there, before build for instance.
    if (!mRootElement) return;
    if (auto tab = mRootElement->getChildByPath(Tab.currentTabName)) UITools::setDisabled(tab, true);
    for (const auto& [scroller, slider] : SlideLink) ListSlider::disable(mRootElement, slider);
}

void PopupRating::onUpdate(double dt) {
    if (mIsValid && onTabUpdate) onTabUpdate(dt);
}

void PopupRating::onCliamReward(int row, int index) { mAchievements.onCliamReward(row, index); }
void PopupRating::onMeButton() { mPlayers.moveTo(mPlayers.MyRowIndex, false); }
void PopupRating::onPlayersUpdate(double dt) { mPlayers.update(dt); }

void PopupRating::onDestroy() {
    // The tick goes first, so no update can reach content that is being torn down; the element
    // handles are released last.
    onTabUpdate = nullptr;
    Popup::onDestroy();
    mContentElement.reset();
    mAchievements.RootElement.reset();
    mPlayers.ScrollerElem.reset();
}

} // namespace starbase
