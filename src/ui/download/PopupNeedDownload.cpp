/*
 * Offers two downloads and keeps both locked until their sizes are known. build creates the
 * buttons with five pulsing blocks in place of a size, onShow disables them, and onUpdate moves
 * the blocks each frame. refresh only raises a flag; the next valid frame turns it into
 * updateButtons, which reads the two sizes from the manager and opens the choices that have
 * something to load. The manager's isNeedReload then decides both the way out and the way a
 * download starts.
 */
#include "ui/pages/HomePage.h"
#include "ui/download/PopupNeedDownload.h"

#include <algorithm>
#include <optional>

#include "core/Game.h"
#include "core/script_resource_loader.h"
#include "host/GameState.h"
#include "host/GameState.h"
#include "host/Materials.h"
#include "host/Pages.h"
#include "host/UIElement.h"
#include "uikit/AssistPanel.h"
#include "uikit/Loading.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

constexpr const char* kAtlases[] = {"popup_0", "needDownload_0", "helper_0"};
// Also the last part of the callback paths set in build, "Body." plus the name; the two must
// change together.
constexpr const char* kButtons[] = {"NeedContentButton", "AllContentButton"};
constexpr const char* kBlockPicture = "popup_download_bloc.png";
constexpr double kBlockX[] = {-34, -17, 0, 17, 34};
// One starting alpha per block, left to right, falling from 1 to the lower end of the pulse.
constexpr double kBlockAlpha[] = {1, 0.8, 0.6, 0.4, 0.2};
constexpr double kDimmedIcon = 0.6;
constexpr double kMinAlpha = 0.2;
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

PopupNeedDownload::Choice downloadButton(const char* name, Vec2 corner, double dx, const char* icon,
                                         const char* captionKey) {
    PopupNeedDownload::Choice c;
    c.button = UITools::createButton(name, "popup_download_btn_753_blue.png", 2, kButtonSize, corner, corner, {dx, -8});
    c.button->button().setStatePicture(ButtonState::DISABLED, "popup_download_btn_753_gray.png", {0, 0}, {1, 1},
                                       UITools::Color::WhiteRGB);
    c.icon = UITools::createImage("Icon", icon, 1, {0, 1}, {0, 1}, {20, 0});
    c.button->addChild(c.icon);
    auto big = label("small");
    c.button->addChild(
        UITools::createText("BigText", UITools::getString(captionKey, true), big, 2, {1, 1}, {1, 1}, {30, -20}));
    auto middle = label("middle");
    c.size = UITools::createText("SmallText", "", middle, 2, {1, 1}, {1, 1}, {30, 20});
    c.size->setVisible(false);
    c.button->addChild(c.size);
    // The waiting blocks take the same place as the hidden size text; updateButtons swaps one for
    // the other.
    c.wait = UITools::createEmptyElement("WaitCon", 2, {90, 20}, {1, 1}, {1, 1}, {30, 20});
    for (std::size_t i = 0; i < c.blocks.size(); ++i) {
        auto& block = c.blocks[i];
        block = UITools::createImage("Bloc_" + std::to_string(i + 1), kBlockPicture, 1, {1, 1}, {1, 1}, {kBlockX[i], 0});
        block->setAlpha(kBlockAlpha[i]);
        // The tag holds the pulse's direction, 1 for brighter and -1 for dimmer. The first block
        // starts at full alpha, so its first step turns it round.
        block->setTag(1);
        c.wait->addChild(block);
    }
    c.button->addChild(c.wait);
    return c;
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
    addCloseButton(WideCloseButtonSize);
    ButtonCallback["CloseButton"] = action(&PopupNeedDownload::onClose);

    auto body = addBody({Size.x, Size.y - HeadHeight});
    auto assist = UITools::createScaledBg("AssistScaledBg", "popup_txt_bkg_03_blue_%s.png", 1, kAssistBoxSize, {1, 0},
                                          {1, 0}, {0, 20});
    auto panel = AssistPanel::createPanel(RootName, {0, 1}, {0, 1}, {10, 0});
    assist->addChild(panel);
    // The panel starts 10 from the left, so this leaves another 10 between it and the text. With a
    // panel 200 wide the text starts at 220 and may be 729 - 220 - 20 = 489 wide.
    const double textLeft = 20 + panel->getSize().x;
    UITools::TextStyle text{.constrainSize = Vec2{kAssistBoxSize.x - textLeft - 20, kAssistBoxSize.y - 20}, .label = "small"};
    assist->addChild(UITools::createText("AssistText", UITools::getString("START_DOWNLOAD_DESCRIPTION"), text, 2, {0, 1},
                                         {0, 1}, {textLeft, 0}, false));
    body->addChild(assist);
    choices_ = {downloadButton(kButtons[0], {0, 2}, 8, "popup_download_icon_needed.png", "START_DOWNLOAD_PART_BUTTON"),
                downloadButton(kButtons[1], {2, 2}, -8, "popup_download_icon_all.png", "START_DOWNLOAD_ALL_BUTTON")};
    for (const auto& c : choices_) body->addChild(c.button);
    ButtonCallback["Body.NeedContentButton"] = action(&PopupNeedDownload::onNeededContent);
    ButtonCallback["Body.AllContentButton"] = action(&PopupNeedDownload::onAllContent);
}

bool PopupNeedDownload::opensWithoutShift() { return manager().isOpenDialogWithoutShift; }

void PopupNeedDownload::onDestroy() {
    // The handles are dropped before Popup's own clean-up and the atlases after it, when the
    // pictures are no longer needed.
    choices_ = {};
    Popup::onDestroy();
    for (const char* atlas : kAtlases) game().host.material->unloadAtlas(atlas);
}

// The choices wait for the sizes.
void PopupNeedDownload::onShow() {
    for (const auto& c : choices_) {
        UITools::setDisabled(c.button, true, false);
        c.icon->setAlpha(kDimmedIcon);
    }
}

void PopupNeedDownload::onUpdate(double dt) {
    // A refresh that comes before the popup is valid stays flagged and is carried out on the first
    // valid frame.
    if (!mIsValid) return;
    if (mIsNeedRefresh) {
        mIsNeedRefresh = false;
        updateButtons();
    }
    updateAnim(dt);
}

// Each size has three cases. Without a value the choice stays locked with its blocks showing. At
// zero or less there is nothing to load: the blocks vanish and the button stays locked. Above zero
// the button opens and shows the size. The pulse stops for both choices in every case.
void PopupNeedDownload::updateButtons() {
    AnimInfo.isAnim = false;
    const std::optional<double> sizes[] = {manager().mFileSize, manager().mAllFilesSize};
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        const auto& c = choices_[i];
        if (!sizes[i]) continue;
        c.wait->setVisible(false);
        if (*sizes[i] <= 0) continue;
        UITools::setDisabled(c.button, false, false);
        c.icon->setAlpha(1);
        c.size->text().change(UITools::getMegabytesString(UITools::getMegabyteTenths(*sizes[i])));
        c.size->setVisible(true);
    }
}

// The blocks pulse between 0.2 and 1, staggered by their starting alphas.
void PopupNeedDownload::updateAnim(double dt) {
    if (!AnimInfo.isAnim) return;
    // At 1.2 a second, a frame of 0.1 s moves a block by 0.12, say from 0.6 to 0.72. A longer
    // frame may overshoot, so the alpha is clamped below and the direction turned at either end.
    const double step = AnimInfo.speed * dt;
    for (const auto& c : choices_) {
        for (const auto& block : c.blocks) {
            int direction = block->getTag();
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
    // With isNeedReload the popup simply closes. Otherwise the loading behind it is given up: its
    // step is cleared before the home page opens.
    if (manager().isNeedReload) {
        close();
        return;
    }
    clearLoadingStep();
    home::open();
}

void PopupNeedDownload::onNeededContent() { startDownload(); }

void PopupNeedDownload::onAllContent() {
    // The whole set has to be queued first, as startDownload is the same for both buttons and does
    // not know which was pressed.
    script_resource_loader::queueAllResourcesForDownload();
    startDownload();
}

void PopupNeedDownload::startDownload() {
    auto& m = manager();
    // With isNeedReload the manager's callback takes over and the popup does not close itself
    // here.
    if (m.isNeedReload) {
        clearLoadingStep();
        // a copy: the continuation leaves the page
        if (auto start = m.startDownloadCallback) start();
        return;
    }
    // Here the page stays, so its loading step is kept.
    script_resource_loader::downloadNeededResources(game().host.doruVizu->getDoruVizu());
    close();
}

} // namespace starbase
