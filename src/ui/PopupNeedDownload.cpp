/*
 * Offers two downloads, the needed content or all of it, and starts the chosen one through the
 * shared DownloadManager state. onShow locks both buttons, and onUpdate unlocks them through
 * updateButtons once mIsNeedRefresh is set and a positive size is known. Until then a row of
 * blocks pulses in place of the size. The manager's isNeedReload decides how the popup ends: with
 * it, closing simply closes and a download goes on through startDownloadCallback; without it,
 * closing leads to the HUD page and a download closes the popup.
 */
#include "ui/PopupNeedDownload.h"

#include <algorithm>
#include <optional>

#include "core/Game.h"
#include "host/GameState.h"
#include "host/Materials.h"
#include "host/Pages.h"
#include "host/UIElement.h"
#include "ui/HUD.h"
#include "uikit/AssistPanel.h"
#include "uikit/Loading.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/UITools.h"

namespace {

constexpr const char* kAtlases[] = {"popup_0", "needDownload_0", "helper_0"};
// The order matters: updateButtons pairs these names by index with the needed size and the full
// size.
constexpr const char* kButtons[] = {"NeedContentButton", "AllContentButton"};
constexpr const char* kBlockPicture = "popup_download_bloc.png";
// The five blocks stand 17 apart around the middle, and each starts 0.2 fainter than the one
// before it.
constexpr double kBlockX[] = {-34, -17, 0, 17, 34};
constexpr double kBlockAlpha[] = {1, 0.8, 0.6, 0.4, 0.2};
constexpr double kDimmedIcon = 0.6;
constexpr double kMinAlpha = 0.2;
// The head starts at the left edge and leaves 65 of the popup's width free on the right.
constexpr Vec2 kHeadSize{PopupNeedDownload::Size.x - 65, 86};
constexpr Vec2 kAssistBoxSize{729, 218};
constexpr Vec2 kButtonSize{377, 145};

DownloadManager::State& manager() { return DownloadManager::state(); }

// The abandoned page's after-loading step must not run.
void clearLoadingStep() { Loading::state().mFinishCallback = nullptr; }

UITools::TextStyle label(const char* name) {
    UITools::TextStyle s;
    s.label = name;
    return s;
}

// The corner serves as both anchor and align, so {0, 2} with dx 8 puts a button 8 in from the left
// and 8 up from the bottom, and {2, 2} with -8 mirrors it.
host::UIElementPtr downloadButton(const char* name, Vec2 corner, double dx, const char* icon, const char* captionKey) {
    auto b = UITools::createButton(name, "popup_download_btn_753_blue.png", 2, kButtonSize, corner, corner, {dx, -8});
    b->button().setStatePicture(ButtonState::DISABLED, "popup_download_btn_753_gray.png", {0, 0}, {1, 1},
                                UITools::Color::WhiteRGB);
    b->addChild(UITools::createImage("Icon", icon, 1, {0, 1}, {0, 1}, {20, 0}));
    auto big = label("small");
    b->addChild(UITools::createText("BigText", UITools::getString(captionKey, true), big, 2, {1, 1}, {1, 1}, {30, -20}));
    auto middle = label("middle");
    auto size = UITools::createText("SmallText", "", middle, 2, {1, 1}, {1, 1}, {30, 20});
    // The size text and the waiting blocks share one spot, so only one of them may be visible;
    // updateButtons swaps them.
    size->setVisible(false);
    b->addChild(size);
    auto wait = UITools::createEmptyElement("WaitCon", 2, {90, 20}, {1, 1}, {1, 1}, {30, 20});
    for (int i = 0; i < 5; ++i) {
        auto block = UITools::createImage("Bloc_" + std::to_string(i + 1), kBlockPicture, 1, {1, 1}, {1, 1}, {kBlockX[i], 0});
        block->setAlpha(kBlockAlpha[i]);
        // The tag holds the direction of the fade, 1 for brighter and -1 for fainter; updateAnim
        // reads it and writes it back.
        block->setTag(1);
        wait->addChild(block);
    }
    b->addChild(wait);
    return b;
}

} // namespace

void PopupNeedDownload::build(Vec2) {
    for (const char* atlas : kAtlases) game().host.material->loadAtlas(atlas, UITools::UiAtlasFolder);
    mRootElement = UITools::createPopupRoot(RootName, 0, Size);

    auto head = UITools::createScaledBg("Head", "popup_head_blue_%s.png", 1, kHeadSize, {0, 0}, {0, 0}, {0, 0});
    UITools::TextStyle title{.color = UITools::getColor(19, 38, 81), .constrainSize = Vec2{400, 80}, .label = "big"};
    head->addChild(UITools::createText("HeadText", UITools::getString("START_DOWNLOAD_HEADER"), title, 1, {1, 1},
                                       {1, 1}, {0, 0}));
    mRootElement->addChild(head);
    addCloseButton();
    // Set after addCloseButton so that this popup's own onClose answers the button.
    ButtonCallback["CloseButton"] = action(&PopupNeedDownload::onClose);

    auto body = addBody({Size.x, Size.y - HeadHeight});
    auto assist = UITools::createScaledBg("AssistScaledBg", "popup_txt_bkg_03_blue_%s.png", 1, kAssistBoxSize, {1, 0},
                                          {1, 0}, {0, 20});
    auto panel = AssistPanel::createPanel(RootName, {0, 1}, {0, 1}, {10, 0});
    assist->addChild(panel);
    const double textLeft = 20 + panel->getSize().x;
    UITools::TextStyle text{.constrainSize = Vec2{kAssistBoxSize.x - textLeft - 20, kAssistBoxSize.y - 20}, .label = "small"};
    assist->addChild(UITools::createText("AssistText", UITools::getString("START_DOWNLOAD_DESCRIPTION"), text, 2, {0, 1},
                                         {0, 1}, {textLeft, 0}, false));
    body->addChild(assist);
    body->addChild(downloadButton(kButtons[0], {0, 2}, 8, "popup_download_icon_needed.png", "START_DOWNLOAD_PART_BUTTON"));
    body->addChild(downloadButton(kButtons[1], {2, 2}, -8, "popup_download_icon_all.png", "START_DOWNLOAD_ALL_BUTTON"));
    // Keys are paths from the root, and these buttons are children of the body, hence the prefix.
    ButtonCallback["Body.NeedContentButton"] = action(&PopupNeedDownload::onNeededContent);
    ButtonCallback["Body.AllContentButton"] = action(&PopupNeedDownload::onAllContent);
}

bool PopupNeedDownload::opensWithoutShift() { return manager().isOpenDialogWithoutShift; }

void PopupNeedDownload::onDestroy() {
    Popup::onDestroy();
    // Pairs with the loads in build, one unload for each atlas, after the base class has done its
    // teardown.
    for (const char* atlas : kAtlases) game().host.material->unloadAtlas(atlas);
}

host::UIElementPtr PopupNeedDownload::button(const char* name) const {
    return mRootElement ? mRootElement->getChildByPath(std::string("Body.") + name) : nullptr;
}

// The choices wait for the sizes.
void PopupNeedDownload::onShow() {
    for (const char* name : kButtons) {
        auto b = button(name);
        if (!b) continue;
        UITools::setDisabled(b, true, false);
        b->getChild("Icon")->setAlpha(kDimmedIcon);
    }
    // Opens the gate in onUpdate. A refresh asked for earlier stays pending until now, so the
    // locking above cannot undo it.
    mShown = true;
}

void PopupNeedDownload::onUpdate(double dt) {
    if (!mShown) return;
    if (mIsNeedRefresh) {
        mIsNeedRefresh = false;
        updateButtons();
    }
    updateAnim(dt);
}

void PopupNeedDownload::updateButtons() {
    // One flag drives both rows of blocks, so a refresh stops the pulse on both buttons.
    AnimInfo.isAnim = false;
    const std::optional<double> sizes[] = {manager().mFileSize, manager().mAllFilesSize};
    for (int i = 0; i < 2; ++i) {
        auto b = button(kButtons[i]);
        // An unknown size leaves the button locked with its blocks showing.
        if (!b || !sizes[i]) continue;
        b->getChild("WaitCon")->setVisible(false);
        // A size of zero or less is known but offers nothing to fetch: the blocks go, and the
        // button stays locked and dimmed without a size text.
        if (*sizes[i] <= 0) continue;
        UITools::setDisabled(b, false, false);
        b->getChild("Icon")->setAlpha(1);
        auto size = b->getChild("SmallText");
        size->text().change(UITools::getMegabytesString(UITools::getMegabyteTenths(*sizes[i])));
        size->setVisible(true);
    }
}

// The blocks pulse between 0.2 and 1, staggered by their starting alphas.
void PopupNeedDownload::updateAnim(double dt) {
    if (!AnimInfo.isAnim) return;
    const double step = AnimInfo.speed * dt;
    for (const char* name : kButtons) {
        auto b = button(name);
        auto wait = b ? b->getChild("WaitCon") : nullptr;
        if (!wait) continue;
        for (int i = 1; i <= 5; ++i) {
            auto block = wait->getChild("Bloc_" + std::to_string(i));
            int direction = block->getTag();
            // All blocks start out rising. The first is already at 1 and turns at once, while the
            // second, at 0.8, turns after 0.2 / speed seconds. The clamps below keep a long frame
            // from carrying a block past either end.
            double alpha = block->getAlpha() + step * direction;
            if (alpha >= 1) {
                alpha = 1;
                direction = -1;
            } else if (alpha <= kMinAlpha) {
                alpha = kMinAlpha;
                direction = 1;
            }
            block->setAlpha(alpha);
            block->setTag(direction);
        }
    }
}

void PopupNeedDownload::onClose() {
    // With a reload pending the page underneath stays, so closing is enough; otherwise the player
    // leaves it for the HUD.
    if (manager().isNeedReload) {
        close();
        return;
    }
    clearLoadingStep();
    game().host.pages->gotoPageFromScript(HUD::id, 10000, true);
}

void PopupNeedDownload::onNeededContent() { startDownload(); }

void PopupNeedDownload::onAllContent() {
    // The whole set is queued before the start that both buttons share. The loader's hooks may be
    // unset, so each is tested before its call.
    if (manager().loader.queueAllResourcesForDownload) manager().loader.queueAllResourcesForDownload();
    startDownload();
}

void PopupNeedDownload::startDownload() {
    auto& m = manager();
    // On this path the popup does not close itself; it leaves that to the callback.
    if (m.isNeedReload) {
        clearLoadingStep();
        // a copy: the continuation leaves the page
        if (auto start = m.startDownloadCallback) start();
        return;
    }
    if (m.loader.scriptDownloadNeededResources) m.loader.scriptDownloadNeededResources(game().host.doruVizu->getDoruVizu());
    close();
}
