/*
 * Builds and drives the loading overlay, whose handles, tip key and download totals sit in one
 * State held by the game. create records the parent and finish step, picks a tip, builds the tree
 * and leaves it hidden until show. Percentages, download figures and the idle sweep all end in
 * showBar, which moves the bar, its banner and the text together. hide runs the finish step but
 * keeps the elements; destroy removes them and unloads the atlases.
 */
#include "uikit/Loading.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "core/Game.h"
#include "core/util.h"
#include "host/Pages.h"
#include "host/UIElement.h"
#include "uikit/UITools.h"

namespace starbase {

namespace Loading {

namespace {

constexpr Vec2 kBackgroundSize{1136, 768};
constexpr Vec2 kTipFrameSize{669, 74};
constexpr Vec2 kBarSize{BarWidth, 22};
constexpr double kBannerInset = 8;
constexpr double kBannerY = -12;
constexpr double kSweepStep = 0.125;
constexpr double kSweepEnd = 140;
constexpr double kSweepLead = 20;

using UITools::isLive;

bool hasOverlay() { return isLive(state().mRootElement); }

// Null once the banner is gone, so callers test the result before changing the text.
host::UIElementPtr progressText() {
    auto banner = state().mProgressBannerElement;
    return isLive(banner) ? banner->getChild("ProgressText") : nullptr;
}

// The bar is set first because placeProgressBanner reads the percent back from it.
void showBar(double percent, const std::string& text) {
    auto& s = state();
    s.mBarElement->bar().setProgress(percent);
    placeProgressBanner(s.mBarElement, s.mProgressBannerElement);
    if (auto t = progressText()) t->text().change(text);
}

UITools::TextStyle smallText(Vec2 box) {
    UITools::TextStyle style;
    style.label = "small";
    style.constrainSize = box;
    return style;
}

// Reads mTipIDS, so the tip must be chosen before this runs. The handles kept in the state are the
// parts that change later; the rest is reached only through the root.
void build() {
    auto& s = state();
    const Vec2 screen = game().state<UITools::State>().RootParam.size;
    s.mRootElement = UITools::createEmptyElement("LoadingContainer", Layer, screen, {1, 1}, {1, 1}, {0, 0});

    auto background = UITools::createImage("LoadingBgImage", "loading_bg.png", 1, {1, 1}, {1, 1}, {0, 0});
    background->setSize(kBackgroundSize);
    s.mRootElement->addChild(background);

    auto tips = UITools::createScaledBg("TipsBg", "loading_bkg_%s.png", 2, kTipFrameSize, {1, 2}, {1, 2}, {0, 20});
    auto tipStyle = smallText(kTipFrameSize - Vec2{20, 0});
    s.mTipText = UITools::createText("TipText", UITools::getString(s.mTipIDS), tipStyle, 1, {1, 1}, {1, 1}, {0, 0});
    tips->addChild(s.mTipText);
    s.mRootElement->addChild(tips);

    auto barBg = UITools::createImage("BarBg", "loading_bar_bg.png", 2, {1, 2}, {1, 2}, {0, 100});
    s.mBarElement = UITools::createBar("Bar", "loading_bar.png", "", "", BarDirection::LEFT, 0, 1, kBarSize, {1, 1},
                                       {1, 1}, {0, 0});
    barBg->addChild(s.mBarElement);
    s.mProgressBannerElement =
        UITools::createImage("ProgressBanner", "loading_progress_banner.png", 1, {0, 2}, {1, 1}, {0, kBannerY});
    auto textStyle = smallText({200, 50});
    s.mProgressBannerElement->addChild(UITools::createText("ProgressText", "0%", textStyle, 1, {0, 2}, {0, 0}, {22, 10}));
    barBg->addChild(s.mProgressBannerElement);
    s.mRootElement->addChild(barBg);
}

} // namespace

State& state() { return game().state<State>(); }

void placeProgressBanner(const host::UIElementPtr& bar, const host::UIElementPtr& banner) {
    if (!isLive(bar) || !isLive(banner)) return;
    // Positions count from the bar's centre, so the bar runs from -205.5 to 205.5. At 50 percent
    // the end is 0 and the banner goes to -8; at 0 percent the maximum holds it at -205.5 instead
    // of letting it slip 8 further left.
    const double left = -BarWidth / 2;
    const double end = left + BarWidth * bar->bar().getProgress() / 100;
    banner->setPosition({std::max(end, left + kBannerInset) - kBannerInset, banner->getPosition().y});
}

// The counter runs past both ends of the bar so that the sweep rests there: up to 20 it gives 0,
// at 70 it gives 50, and from 120 to 140 it stays at 100. The step after 140 makes 140.125 and
// starts again from 0.
double idleSweepStep(double& counter) {
    counter += kSweepStep;
    if (counter > kSweepEnd) counter = 0;
    return std::min(100.0, std::max(0.0, counter - kSweepLead));
}

void create(const host::UIElementPtr& parent, std::function<void()> finish, std::optional<int> background) {
    // One at a time: an overlay whose page went without taking it away would keep its atlases for good.
    if (state().mRootElement) destroy();
    auto& s = state();
    s.mParentElement = parent;
    s.mFinishCallback = std::move(finish);
    UITools::loadLoadingAtlases(background);
    // Both ends are included, so the number is 1 to TipCount; 7 gives the key LOADING_TIP_007.
    const int tip = std::uniform_int_distribution<int>(1, TipCount)(game().random());
    s.mTipIDS = util::format("LOADING_TIP_%03d", {tip});
    build();
    setProgress(0);
    if (parent) parent->addChild(s.mRootElement);
    s.mRootElement->setVisible(false);
}

void show() {
    if (hasOverlay()) state().mRootElement->setVisible(true);
}

void createAndShow(const host::UIElementPtr& parent, std::function<void()> finish, std::optional<int> background) {
    create(parent, std::move(finish), background);
    show();
}

void hide() {
    // A copy: the step may clear or replace what is recorded.
    if (auto step = state().mFinishCallback) step();
    // Tested after the step has run, since the step may have destroyed the overlay.
    if (hasOverlay()) state().mRootElement->setVisible(false);
}

// Leaves the parent, the finish step and the sweep counter as they are; create replaces the first
// two.
void destroy() {
    auto& s = state();
    // The root may have gone with its page's tree already; it is removed once.
    if (hasOverlay()) game().host.ui->remove(s.mRootElement);
    s.mRootElement.reset();
    s.mBarElement.reset();
    s.mProgressBannerElement.reset();
    s.mTipText.reset();
    UITools::unloadLoadingAtlases();
}

void hideAndDestroy() { game().host.pages->pageFadeIn(0); }

// Resizes the root alone, and only when a parent was recorded; the children keep their own sizes.
void changeSize(Vec2 size) {
    if (hasOverlay() && state().mParentElement) state().mRootElement->setSize(size);
}

void setProgress(double percent) {
    if (hasOverlay()) showBar(percent, numberToString(percent) + "%");
}

void setTipText(const std::string& text) {
    if (hasOverlay()) state().mTipText->text().change(text);
}

// The mode and the total are recorded even without an overlay. The total must be set before
// setDownloadProgress, which works out the amount done from it.
void startDownloading(double bytes) {
    auto& s = state();
    s.isDownloading = true;
    s.maxDownloadSize = UITools::getMegabyteTenths(bytes);
    setTipText(UITools::getString("DOWNLOADING_TIP"));
    setDownloadProgress(0);
}

void setDownloadProgress(double percent) {
    if (!hasOverlay()) return;
    const long long total = state().maxDownloadSize;
    // Rounded down to whole tenths: with a total of 125, 50 percent is 62.5 and counts as 62. A
    // negative percent counts as 0 here, while the bar still receives the figure as given.
    const auto done = static_cast<long long>(std::floor(static_cast<double>(total) * std::max(0.0, percent) / 100));
    showBar(percent, UITools::getMegabytesString(done) + "/" + UITools::getMegabytesString(total));
}

void finishDownloading() {
    auto& s = state();
    s.isDownloading = false;
    // mTipIDS was kept during the download, so the tip chosen in create comes back.
    setTipText(UITools::getString(s.mTipIDS));
    setProgress(0);
}

void update() { setProgress(idleSweepStep(state().CurBarProgress)); }

} // namespace Loading

} // namespace starbase
