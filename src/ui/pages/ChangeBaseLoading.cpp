/*
 * Runs one cloud transition out of a shared State. create builds a hidden fog image with the
 * clouds as its children, startShow rewinds the clock and reveals it, and update shrinks the
 * clouds towards their base size until the time is up, then runs the finish step. create has to
 * come first, since it alone makes the elements and stores that step.
 */
#include "ui/pages/ChangeBaseLoading.h"

#include <algorithm>
#include <string>

#include "core/Game.h"
#include "host/Materials.h"
#include "host/UIElement.h"
#include "uikit/UITools.h"

namespace starbase {

namespace ChangeBaseLoading {

namespace {

constexpr const char* kAtlas = "baseLoading_0";
constexpr double kFogFadeShare = 0.25; // the fog comes in over the last quarter of the time

struct CloudPlace {
    double factor;
    Vec2 offset;
};
// An entry's place picks its picture: the first uses cloud_01.png, the sixth cloud_06.png.
constexpr CloudPlace kClouds[] = {
    {2, {0, 0}}, {3, {-50, 50}}, {2, {200, 200}}, {3, {-200, -200}}, {2, {200, 200}}, {3, {100, -150}},
};

State& state() { return game().state<State>(); }

using UITools::isLive;

void finish() {
    // Runs a copy, so the step may replace mFinishCallback while it is executing; an empty step is
    // skipped.
    if (auto step = state().mFinishCallback) step();
}

} // namespace

void create(const host::UIElementPtr& parent, std::function<void()> finishStep) {
    auto& s = state();
    s.mParentElement = parent;
    s.mFinishCallback = std::move(finishStep);
    game().host.material->loadAtlas(kAtlas, UITools::UiAtlasFolder);
    s.mRootElement = UITools::createImage("FogImage", "fog.png", 21000, {1, 1}, {1, 1}, {0, 0});
    if (parent) s.mRootElement->setSize(parent->getSize());
    s.mCloudArray.clear();
    int number = 0;
    for (const auto& place : kClouds) {
        ++number;
        const std::string name = "Cloud_" + std::to_string(++s.mCloudNum);
        auto cloud = UITools::createImage(name, "cloud_0" + std::to_string(number) + ".png", 1, {1, 1}, {1, 1}, place.offset);
        const Vec2 size = cloud->getSize() * place.factor;
        cloud->setSize(size);
        s.mRootElement->addChild(cloud);
        s.mCloudArray.push_back({cloud, size});
    }
    if (parent) parent->addChild(s.mRootElement);
    s.mRootElement->setVisible(false);
}

void startShow() {
    auto& s = state();
    if (!isLive(s.mRootElement)) return;
    s.mRootElement->setVisible(true);
    s.mAddScale = 3;
    s.mFinishScale = 1;
    s.mAddAlpha = -1;
    s.mFinishAlpha = 1;
    s.mIsAnim = true;
    s.mCurTime = 0;
    s.mRootElement->setAlpha(0, true);
    // Sets the opening pose at once: r is 1, so clouds stand at 4 times their base size with alpha
    // 0.
    update(0);
}

void update(double dt) {
    auto& s = state();
    if (!s.mIsAnim) return;
    s.mCurTime += dt;
    const double k = std::min(1.0, s.mCurTime / s.mMaxTime);
    if (k >= 1) {
        // Cleared before the step runs, so a step that calls startShow keeps its new run.
        s.mIsAnim = false;
        finish();
        return;
    }
    const double r = 1 - k;
    for (const auto& cloud : s.mCloudArray) {
        if (!isLive(cloud.elem)) continue;
        cloud.elem->setSize(cloud.baseSize * (s.mFinishScale + s.mAddScale * r));
        cloud.elem->setAlpha(s.mFinishAlpha + s.mAddAlpha * r, true);
    }
    // With r at 0.25 the fog's alpha is 0; at 0.1 it is 0.6.
    if (r <= kFogFadeShare && isLive(s.mRootElement)) s.mRootElement->setAlpha(1 - r / kFogFadeShare, true);
}

void startHide() {
    finish();
    if (isLive(state().mRootElement)) state().mRootElement->setVisible(false);
}

void show() {
    if (isLive(state().mRootElement)) state().mRootElement->setVisible(true);
}

void destroy() {
    auto& s = state();
    if (isLive(s.mRootElement)) game().host.ui->remove(s.mRootElement);
    // Tests the pointer, not liveness: the atlas is given back even if the element has already
    // gone, and a second destroy skips it.
    if (s.mRootElement) game().host.material->unloadAtlas(kAtlas);
    s.mRootElement.reset();
    s.mCloudArray.clear();
    s.mIsAnim = false;
}

} // namespace ChangeBaseLoading

} // namespace starbase
