/*
 * Draws a scrolling list from the fixed table of rows and binds each row's button to the screen it
 * names. build makes the frame with its slider and scroller first, as updateFrends finds the
 * scroller by path and fills it. Row ids tie the two sides together: createFriendItem names the
 * elements by them, and buttonPath spells the same names for the callback table. A press then goes
 * to the host's pages, as a page or as a popup.
 */
#include "ui/editor/PopupHelper.h"

#include <string>

#include "core/Game.h"
#include "host/Pages.h"
#include "host/UIElement.h"
#include "ui/editor/Editor.h"
#include "ui/widgets/ListSlider.h"
#include "ui/editor/PopupAttackConfiguration.h"
#include "ui/editor/PopupDoruVizuSelect.h"
#include "ui/player/PopupFriends.h"
#include "ui/player/PopupHelpTopics.h"
#include "ui/player/PopupLogin.h"
#include "ui/galaxy/PopupNews.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

constexpr double kBodyHeight = PopupHelper::Size.y - Popup::HeadHeight;
// The sizes nest: a frame of 900 by 557 holds a scroller of 860 by 547, which leaves room for the
// slider at the right.
constexpr Vec2 kFrameSize{PopupHelper::Size.x - 40, PopupHelper::ScrollerHeight + 10};
constexpr Vec2 kScrollerSize{kFrameSize.x - 40, PopupHelper::ScrollerHeight};
constexpr Vec2 kSliderSize{20, PopupHelper::ScrollerHeight - 10};
constexpr Vec2 kOpenSize{200, 64};
constexpr double kRowSpacing = 5;

} // namespace

// Ids must stay unique, since they become element names and callback keys; the count is also fixed
// in the class declaration.
const PopupHelper::Row PopupHelper::Rows[7] = {
    {1, "Editor", Editor::id, true},
    {2, "Attack Configuration", PopupAttackConfiguration::id, false},
    {3, "DoruVizu Select", PopupDoruVizuSelect::id, false},
    {4, "Login", PopupLogin::id, false},
    {5, "Friends", PopupFriends::id, false},
    {6, "Helps", PopupHelpTopics::id, false},
    {7, "News", PopupNews::id, false},
};

// Row 3 gives "Body.ScrollerScaledBg.Scroller._container.Item_3.Button"; a name changed in
// createFriendItem must be changed here too, or the press finds no callback.
std::string PopupHelper::buttonPath(int row) {
    return std::string(ScrollerPath) + "._container.Item_" + std::to_string(row) + ".Button";
}

void PopupHelper::build(Vec2) {
    auto body = buildFrame(RootName, Size, "POPUP HELPER", {.bodySize = Vec2{Size.x, kBodyHeight}});
    auto frame = UITools::createScaledBg("ScrollerScaledBg", "popup_txt_bkg_02_blue_%s.png", 1, kFrameSize, {1, 1}, {1, 1},
                                         {0, 0});
    frame->addChild(ListSlider::create(kSliderSize, {2, 1}, {2, 1}, {-8, 0}, "popup_slider_bit_vert.png"));
    frame->addChild(UITools::createScroll("Scroller", ScrollType::VERT, 1000, 10, kScrollerSize, {0, 1}, {0, 1}, {5, 0}));
    body->addChild(frame);
    SlideLink[ScrollerPath] = SliderPath;
    SlideLink[SliderPath] = ScrollerPath;
    updateFrends(kScrollerSize.x - 20);
}

void PopupHelper::updateFrends(double width) {
    auto scroller = mRootElement->getChildByPath(ScrollerPath);
    for (const auto& row : Rows) {
        scroller->scroller().add(createFriendItem(row, width));
        const char* screen = row.screen;
        if (row.page)
            ItemCallback[buttonPath(row.id)] = [screen] { game().host.pages->gotoPageFromScript(screen, ScreenLayer::Page); };
        else
            ItemCallback[buttonPath(row.id)] = [screen] { game().host.pages->showPopupFromScript(screen, ScreenLayer::Popup); };
    }
    UITools::flushScroll(mRootElement, ScrollerPath, true, kRowSpacing);
}

host::UIElementPtr PopupHelper::createFriendItem(const Row& row, double width) {
    auto item = UITools::createScaledBg("Item_" + std::to_string(row.id), "popup_txt_bkg_03_blue_%s.png", 1,
                                        {width, RowHeight}, {0, 0}, {0, 0}, {0, 0});
    // At a width of 840 the text gets 580 from an offset of 20 and ends at 600; the button starts
    // at 620.
    UITools::TextStyle style{.constrainSize = Vec2{width - kOpenSize.x - 60, RowHeight - 10}, .label = "middle"};
    item->addChild(UITools::createText("PopupNameText", row.text, style, 2, {0, 1}, {0, 1}, {20, 0}, false));
    item->addChild(createTextButton("Button", "popup_elem_btn_654_blue.png", "OPEN", {2, 1}, {2, 1}, {-20, 0}, CaptionName,
                                    kOpenSize));
    return item;
}

// The popup stack gives the slider back its touches at the end of each slide: it only shows.
void PopupHelper::onShown() { ListSlider::disable(mRootElement, SliderPath); }

} // namespace starbase
