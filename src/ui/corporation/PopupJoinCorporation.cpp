/*
 * Builds a popup of fixed content, a caption, three captioned pictures joined by arrows and one
 * button, around a corporation name looked up once. The big icon atlases are held from the start
 * of build until onDestroy, so the two must stay paired. The button only closes the popup, and a
 * flag in the game state decides how the next opening behaves.
 */
#include "ui/corporation/PopupJoinCorporation.h"

#include <string>

#include "core/Game.h"
#include "host/Corporation.h"
#include "host/UIElement.h"
#include "ui/corporation/PanelCorporation.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

constexpr double kBodyHeight = PopupJoinCorporation::Size.y - Popup::HeadHeight;
// Captions are limited to a width of 200, so a step of 250 leaves 50 between neighbours; a smaller
// step needs narrower captions.
constexpr double kIconStep = 250;

// The caption is a string key, resolved when the popup is built, and x is the horizontal offset of
// the picture.
struct BigIcon {
    const char* name;
    const char* picture;
    const char* caption;
    double x;
};
constexpr BigIcon kIcons[] = {
    {"WarImage", "icon_big_war.png", "CORPORATION_CREATED_IMAGE_1", -kIconStep},
    {"WarpointImage", "icon_big_warpoint.png", "CORPORATION_CREATED_IMAGE_2", 0},
    {"CrystalImage", "icon_big_crystal.png", "CORPORATION_CREATED_IMAGE_3", kIconStep},
};

std::string named(const char* key, const std::string& corporation) {
    return UITools::getFormatedString(key, {{"&corporation", corporation}});
}

} // namespace

void PopupJoinCorporation::build(Vec2) {
    UITools::loadBigIconAtlases();
    const auto info = game().host.corporation->getCorporationInfo();
    // Without corporation info the name is empty, and the texts are still built with nothing in
    // its place.
    const std::string name = info ? info->getName() : "";

    auto body = buildFrame(RootName, Size, named("CORPORATION_CREATED_HEADER", name),
                           {.bodySize = Vec2{Size.x, kBodyHeight}});
    UITools::TextStyle caption{.constrainSize = Vec2{Size.x - 80, 110}, .label = "small"};
    body->addChild(UITools::createText("CaptionText", named("CORPORATION_CREATED_DESCRIPTION", name), caption, 1, {1, 0},
                                       {1, 0}, {0, 20}));
    UITools::TextStyle small{.constrainSize = Vec2{200, 60}, .label = "small"};
    for (const auto& icon : kIcons) {
        auto image = UITools::createImage(icon.name, icon.picture, 1, {1, 1}, {1, 1}, {icon.x, -20});
        image->addChild(UITools::createText("Text", UITools::getString(icon.caption), small, 1, {1, 0}, {1, 2}, {0, 8}));
        body->addChild(image);
    }
    // The arrows fall midway between the pictures: i = 1 gives 250 * -0.5 = -125 and i = 2 gives
    // 125.
    for (int i = 1; i <= 2; ++i)
        body->addChild(UITools::createImage("ArrowImage_" + std::to_string(i), "popup_arrow_right.png", 1, {1, 1}, {1, 1},
                                            {kIconStep * (i - 1.5), -20}));
    auto glory = UITools::createButtonWithAddImage("GloryButton", "popup_elem_btn_471_green.png", 2, CaptionButtonSize,
                                                   {1, 2}, {1, 2}, {0, -20});
    UITools::TextStyle buttonText{.constrainSize = CaptionButtonSize - Vec2{20, 10}, .label = "middle"};
    glory->addChild(UITools::createText("Text", named("CORPORATION_BUTTON_GLORY", name), buttonText, 2, {1, 1}, {1, 1}, {0, 0}));
    body->addChild(glory);
    ButtonCallback["Body.GloryButton"] = action(&PopupJoinCorporation::onCloseButton);

    PanelCorporation::updateMarkText();
}

bool PopupJoinCorporation::opensWithoutShift() {
    // Taken by reference so that the reset below reaches the shared state; the old value must be
    // copied first, or the result would always be true.
    bool& flag = game().state<UIBuffer::State>().BufferIsOpenWithoutShift.PopupJoinCorporation;
    const bool withoutShift = flag;
    flag = true;
    return withoutShift;
}

void PopupJoinCorporation::onDestroy() {
    Popup::onDestroy();
    UITools::unloadBigIconAtlases();
}

} // namespace starbase
