/*
 * Builds a popup of two stacked panels and wires its two buttons to other popups. The frame comes
 * first, then the upper panel with the texts, the trophy figure and the logs button, then the
 * lower one with the shield tip and its button. The trophy figure is read from the match logs
 * during build, and nothing here refreshes it afterwards. The callbacks are stored last under full
 * element paths, so the names given in build have to agree with the path constants of the class.
 */
#include "ui/galaxy/PopupNews.h"

#include <string>

#include "core/Game.h"
#include "host/MatchLogs.h"
#include "host/Pages.h"
#include "host/UIElement.h"
#include "ui/galaxy/PopupEvent.h"
#include "ui/shop/PopupShopList.h"
#include "uikit/AssistPanel.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

// Both panels are 40 narrower than the popup's 767, which leaves 20 at each side when they are
// centred. Their heights take 360 of its 470, and the 15 px offsets another 30.
constexpr Vec2 kBoxSize{727, 220};
constexpr Vec2 kTipSize{727, 140};

// The trophies the newest defence lost; nothing is read without one (the developer's launcher opens the
// news unasked).
std::string trophiesLost() {
    auto& logs = *game().host.matchLogs;
    // An index below 0 means there is no defence to read, so it must not reach getLog; the figure
    // is then 0.
    const int index = logs.getLastLogIndex(MatchLogList::ltDefense);
    auto log = index >= 0 ? logs.getLog(MatchLogList::ltDefense, index) : nullptr;
    // The log holds the change in trophies, so a loss is negative there: -12 is shown as 12.
    const int lost = log ? -log->getNumTrophies() : 0;
    return std::to_string(lost == 0 ? 0 : lost);
}

} // namespace

void PopupNews::build(Vec2) {
    auto body = buildFrame(RootName, Size, UITools::getString("NEWS_HEADER"));

    auto box = UITools::createScaledBg("AssistScaledBg", "popup_txt_bkg_03_blue_%s.png", 1, kBoxSize, {1, 0}, {1, 0},
                                       {0, 15});
    box->addChild(AssistPanel::createPanel(RootName, {0, 1}, {0, 1}, {10, 0}));
    // Both texts start 220 from the left, beside the assistant, and may take 480, so they end at
    // 700 of the panel's 727. The warning reaches down to 15 + 50 = 65 at most, just above the
    // description's start at 70.
    UITools::TextStyle warning{.constrainSize = Vec2{480, 50}, .label = "middle"};
    box->addChild(UITools::createText("WarningText", UITools::getString("NEWS_ATTACKED"), warning, 2, {0, 0}, {0, 0},
                                      {220, 15}, false));
    UITools::TextStyle desc{.constrainSize = Vec2{480, 70}, .label = "small"};
    box->addChild(UITools::createText("DescText", UITools::getString("NEWS_DESCRIPTION"), desc, 2, {0, 0}, {0, 0},
                                      {220, 70}, false));
    auto events = createCaptionButton("EventsButton", "popup_elem_btn_471_blue.png", "NEWS_BUTTON_EVENTS", {2, 2}, {2, 2},
                                      {-15, -10}, "ButtonText");
    auto trophies = UITools::createImage("TrophieImageBg", "popup_elem_info_cnt_bg.png", 1, {2, 1}, {0, 1}, {-10, 0});
    trophies->addChild(UITools::createImage("IconImage", "icon_trophies.png", 1, {0, 1}, {0, 1}, {4, 0}));
    UITools::TextStyle figure{.constrainSize = Vec2{80, 30}, .label = "small"};
    trophies->addChild(UITools::createText("Text", trophiesLost(), figure, 1, {2, 1}, {2, 1}, {-6, 0}));
    events->addChild(trophies);
    box->addChild(events);
    body->addChild(box);

    auto tip = UITools::createScaledBg("ShieldScaledBg", "popup_txt_bkg_03_blue_%s.png", 1, kTipSize, {1, 2}, {1, 2},
                                       {0, -15});
    UITools::TextStyle tipText{.constrainSize = Vec2{440, 110}, .label = "small"};
    tip->addChild(UITools::createText("TipText", UITools::getString("NEWS_SHIELD_TIP"), tipText, 2, {0, 1}, {0, 1},
                                      {20, 0}, false));
    tip->addChild(createCaptionButton("ShieldButton", "popup_elem_btn_471_green.png", "NEWS_BUTTON_BUY_SHIELD", {2, 1},
                                      {2, 1}, {-15, 0}, "ButtonText"));
    body->addChild(tip);

    // Renaming a panel or a button above without its path constant would leave the button without
    // its callback.
    ButtonCallback[EventsButtonPath] = action(&PopupNews::onEvents);
    ButtonCallback[ShieldButtonPath] = action(&PopupNews::onShield);
}

// The logs open over the news, which stays beneath.
void PopupNews::onEvents() { game().host.pages->showPopupFromScript(PopupEvent::id, ScreenLayer::Popup, true); }

void PopupNews::onShield() {
    // The type is set before the popup is requested, so it is in place by the time the shop list
    // can read it.
    UIBuffer::load().BufferShopType.currentType = UIBuffer::BufferShopTypeRecord::stProtection;
    game().host.pages->showPopupFromScript(PopupShopList::id, ScreenLayer::Popup, true);
}

} // namespace starbase
