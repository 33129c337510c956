/*
 * Draws the backdrop behind open popups: a stretched picture with a faint grid over it, both
 * driven by one strength factor. Creation builds them at the screen size and leaves them at
 * strength 0; the popup animations then call setAlpha frame by frame as the first popup comes in
 * or the last one leaves. Once the picture is nearly opaque, the renderer's lower layer threshold
 * is raised so the layers beneath are skipped. That threshold and the HUD atlases outlive the
 * root, so onDestroy gives both back.
 */
#include "uikit/PopupBackground.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Game.h"
#include "core/log.h"
#include "host/Materials.h"
#include "host/RenderHelper.h"
#include "host/UIElement.h"
#include "uikit/ScreenIds.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

// The pages that load the HUD atlases themselves while they are open.
constexpr const char* kHudPages[] = {ScreenIds::HUD, ScreenIds::BattleHUD, ScreenIds::ReplayHUD};
constexpr const char* kHudAtlases[] = {"hud_0", "hud_1"};

// True at the first HUD page that is registered as loaded but has no valid open screen; a page
// that is not loaded does not count.
bool hudPageLoadedButClosed() {
    auto& screens = game().state<ScreenRegistry>();
    for (const char* page : kHudPages) {
        if (!screens.loaded(page)) continue;
        auto open = screens.find(page);
        if (!open || !open->mIsValid) return true;
    }
    return false;
}

host::UIElementPtr gridLine(const std::string& name, const char* picture, Vec2 anchor, Vec2 position, Vec2 size) {
    auto line = UITools::createImage(name, picture, 1, anchor, {0, 0}, position);
    line->setSize(size);
    line->image().setFilterNearest(true);
    line->setAlpha(0.1, true);
    return line;
}

} // namespace

host::UIElementPtr PopupBackground::onCreate(Vec2 rootSize, const PageParams&) {
    if (hudPageLoadedButClosed()) {
        print(" *** PopupBackground.onCreate() Loading HUD atlases");
        for (const char* atlas : kHudAtlases) game().host.material->loadAtlas(atlas, UITools::UiAtlasFolder);
        // Remembered so that onDestroy unloads the atlases only when this screen loaded them.
        mIsLoadHUDRes = true;
    }

    mRootElement = UITools::createRoot("PopupBGRoot", 0, rootSize);
    const Vec2 size = game().state<UITools::State>().RootParam.size;
    auto picture = UITools::createImage("BackgroundScaledBg", "hud_popup_bg.png", 1, {0, 0}, {0, 0}, {0, 0});
    picture->setSize(size);
    picture->image().setFilterNearest(true);
    mRootElement->addChild(picture);
    buildLines(size);

    mDefSize = size;
    // Needs the root and mDefSize set above: without a root it returns at once, and the grid is
    // scaled from mDefSize.
    setAlpha(0);
    mIsValid = true;
    return mRootElement;
}

void PopupBackground::buildLines(Vec2 size) {
    const double w = size.x, h = size.y;
    auto vertical = UITools::createEmptyElement("VecCon", 1, size, {1, 0}, {1, 0}, {0, 0});
    const int nV = static_cast<int>(std::floor(w / 100));
    // Centres the lines, leaving equal margins: a width of 1280 gives 12 lines and x0 = (1280 -
    // 1100) / 2 = 90, so they run from 90 to 1190. Below 100 there are none.
    const double x0 = (w - (nV - 1) * 100) / 2;
    for (int i = 1; i <= nV; ++i)
        vertical->addChild(gridLine("VerLine_" + std::to_string(i), "hud_popup_line_ver.png", {1, 0},
                                    {x0 + 100.0 * (i - 1), 0}, {6, h}));
    mRootElement->addChild(vertical);

    auto horizontal = UITools::createEmptyElement("HorCon", 1, size, {0, 1}, {0, 1}, {0, 0});
    const int nH = static_cast<int>(std::floor(h / 40));
    const double y0 = (h - (nH - 1) * 40) / 2;
    for (int i = 1; i <= nH; ++i)
        horizontal->addChild(gridLine("HorLine_" + std::to_string(i), "hud_popup_line_hor.png", {0, 1},
                                      {0, y0 + 40.0 * (i - 1)}, {w, 6}));
    mRootElement->addChild(horizontal);
}

void PopupBackground::onDestroy() {
    // The base is drawn again whatever the last strength was, and the next background starts from there.
    setDisabledBaseVisible(false);
    if (mIsLoadHUDRes) {
        for (const char* atlas : kHudAtlases) game().host.material->unloadAtlas(atlas);
        mIsLoadHUDRes = false;
    }
    destroyRoot();
}

void PopupBackground::setAlpha(double factor) {
    if (!mRootElement || !mRootElement->isValid()) return;
    // The clamp matters because an animation's last step can pass a factor above 1 or below 0.
    // With a ceiling of 0.8, factor 1 gives 0.8 and the base stays drawn; with 1.0 it is cut.
    const double v = std::clamp(mMaxAlpha * factor, 0.0, 1.0);
    if (auto picture = mRootElement->getChild("BackgroundScaledBg")) picture->setAlpha(v, true);
    setDisabledBaseVisible(v > 0.95);
    // The grid grows from the top and the left edge as the background comes in.
    const double s = std::max(factor, 0.01);
    if (auto vertical = mRootElement->getChild("VecCon")) vertical->setScaledSize({mDefSize.x, mDefSize.y * s}, false);
    if (auto horizontal = mRootElement->getChild("HorCon")) horizontal->setScaledSize({mDefSize.x * s, mDefSize.y}, false);
}

// Changes only the ceiling; the picture follows at the next setAlpha.
void PopupBackground::setFullOpacity(bool full) { mMaxAlpha = full ? 1.0 : 0.8; }

void PopupBackground::setDisabledBaseVisible(bool hidden) {
    // setAlpha comes here on every animated frame, so the renderer is touched only when the state
    // flips.
    if (hidden == mIsBaseDisabled) return;
    mIsBaseDisabled = hidden;
    const int minLayer = hidden ? mPopupLayer : mMinLayer;
    print(std::string(hidden ? "setDisabledBaseVisible1: " : "setDisabledBaseVisible2: ") + std::to_string(minLayer) +
          ", " + std::to_string(mMaxLayer));
    game().host.render->setLayerThresholds(minLayer, mMaxLayer);
}

} // namespace starbase
