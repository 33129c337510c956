/*
 * Keeps one panel in the game's State and builds, shows, fills and removes it through free
 * functions. create must come first: it stores the finish step and builds the tree hidden. show
 * reveals it, hide runs the finish step, and destroy takes the tree away. Later calls that touch
 * the elements test them with isLive, so that they do nothing once the panel is gone. setProgress
 * and update drive the same bar through showBar, and the later call wins.
 */
#include "ui/download/Downloading.h"

#include <string>

#include "core/Game.h"
#include "host/UIElement.h"
#include "uikit/Loading.h"
#include "uikit/UITools.h"

namespace starbase {

namespace Downloading {

namespace {

constexpr double kFrameX[] = {-303, -101, 101, 303};
constexpr double kFrameY = -40;

State& state() { return game().state<State>(); }

using UITools::isLive;

host::UIElementPtr additive(host::UIElementPtr e) {
    e->image().setBlendAdditive(true);
    return e;
}

host::UIElementPtr progressText() {
    auto banner = state().mProgressBannerElement;
    return isLive(banner) ? banner->getChild("ProgressText") : nullptr;
}

// The progress goes in first and the banner is then placed anew for the bar, so the two stay
// together.
void showBar(double percent) {
    auto& s = state();
    if (!isLive(s.mBarElement)) return;
    s.mBarElement->bar().setProgress(percent);
    Loading::placeProgressBanner(s.mBarElement, s.mProgressBannerElement);
}

UITools::TextStyle smallText() {
    UITools::TextStyle style;
    style.label = "small";
    return style;
}

void build() {
    auto& s = state();
    const Vec2 screen = game().state<UITools::State>().RootParam.size;
    s.mRootElement = UITools::createImage("DownloadingBgImage", "Downloading_bg.png", 22000, {1, 1}, {1, 1}, {0, 0});
    s.mRootElement->setSize(screen);
    int n = 0;
    for (double x : kFrameX)
        s.mRootElement->addChild(UITools::createImage("ImageBg_" + std::to_string(++n), "loading_image_bg.png", 1,
                                                      {1, 1}, {1, 1}, {x, kFrameY}));
    s.mRootElement->addChild(UITools::createImage("TipsBg", "Downloading_tips_bg.png", 1, {1, 2}, {1, 2}, {0, 20}));

    auto barBg = additive(UITools::createImage("BarBg", "Downloading_bar_bg.png", 2, {1, 2}, {1, 2}, {0, 100}));
    s.mBarElement = UITools::createBar("Bar", "Downloading_bar.png", "", "", BarDirection::LEFT, 0, 1,
                                       {Loading::BarWidth, 22}, {1, 1}, {1, 1}, {0, 0});
    barBg->addChild(s.mBarElement);
    s.mProgressBannerElement = additive(
        UITools::createImage("ProgressBanner", "Downloading_progress_banner.png", 1, {0, 2}, {1, 1}, {0, -12}));
    auto textStyle = smallText();
    // Starts at 0/0Mb whatever mMaxMb holds from before; the first setProgress writes the real
    // figures.
    s.mProgressBannerElement->addChild(UITools::createText("ProgressText", "0/0Mb", textStyle, 1, {0, 2}, {0, 0}, {22, 10}));
    barBg->addChild(s.mProgressBannerElement);
    s.mRootElement->addChild(barBg);

    auto captionStyle = smallText();
    s.mRootElement->addChild(UITools::createText("CaptionText", UITools::getString("DOWNLOAD", true), captionStyle, 2,
                                                 {1, 2}, {1, 2}, {0, 130}));
}

} // namespace

void create(const host::UIElementPtr& parent, std::function<void()> finish) {
    auto& s = state();
    s.mParentElement = parent;
    s.mFinishCallback = std::move(finish);
    build();
    Loading::placeProgressBanner(s.mBarElement, s.mProgressBannerElement);
    // Without a parent the tree is still built and kept in the state, only not attached.
    if (parent) parent->addChild(s.mRootElement);
    s.mRootElement->setVisible(false);
}

void createAndShow(const host::UIElementPtr& parent, std::function<void()> finish) {
    create(parent, std::move(finish));
    show();
}

void show() {
    if (isLive(state().mRootElement)) state().mRootElement->setVisible(true);
}

void hide() {
    // Run from a copy, as the step may itself call create and replace the stored one. It stays
    // stored, so a second hide runs it again. It may also remove the panel, hence the isLive test
    // afterwards.
    if (auto step = state().mFinishCallback) step();
    if (isLive(state().mRootElement)) state().mRootElement->setVisible(false);
}

// Only the element handles are dropped; the parent, the finish step, the maximum and the sweep's
// position stay in the state.
void destroy() {
    auto& s = state();
    if (isLive(s.mRootElement)) game().host.ui->remove(s.mRootElement);
    s.mRootElement.reset();
    s.mBarElement.reset();
    s.mProgressBannerElement.reset();
}

void hideAndDestroy() {
    hide();
    destroy();
}

void changeSize(Vec2 size) {
    if (isLive(state().mRootElement) && state().mParentElement) state().mRootElement->setSize(size);
}

void setMax(double megabytes) { state().mMaxMb = megabytes; }

void setProgress(double megabytes, std::optional<double> max) {
    auto& s = state();
    // Stored before the percentage is worked out, so the bar and the text use the same total.
    if (max) s.mMaxMb = *max;
    showBar(UITools::wholePercent(megabytes, s.mMaxMb));
    if (auto t = progressText()) t->text().change(numberToString(megabytes) + "/" + numberToString(s.mMaxMb) + "Mb");
}

// CurBarProgress belongs to the sweep: setProgress moves the bar without touching it.
void update() { showBar(Loading::idleSweepStep(state().CurBarProgress)); }

} // namespace Downloading

} // namespace starbase
