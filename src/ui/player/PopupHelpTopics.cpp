/*
 * Fills a scrolled grid with numbered topics. build creates the list box and slider, generates
 * ContentList and passes it to FillList, which starts a new row element after every fourth button
 * and registers one shared action for all the buttons. The list box is a static helper because the
 * article popup builds its own list with it.
 */
#include "ui/player/PopupHelpTopics.h"

#include <cmath>

#include "core/Game.h"
#include "host/Pages.h"
#include "host/UIElement.h"
#include "ui/player/PopupHelpTopic.h"
#include "ui/widgets/ListSlider.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

constexpr double kBodyHeight = PopupHelpTopics::Size.y - Popup::HeadHeight;
// The box starts at 5 and is 960 - 35 = 925 wide, ending at 930; the slider, 20 wide and 5 from
// the right edge, begins at 935.
constexpr Vec2 kBoxSize{PopupHelpTopics::Size.x - 35, kBodyHeight - 20};
constexpr Vec2 kSliderSize{20, kBoxSize.y - 20};
constexpr double kRowSpacing = 5;

} // namespace

host::UIElementPtr PopupHelpTopics::createListBox(Vec2 size, Vec2 position) {
    // The names given here, Bkg and Scroller, are part of ScrollerPath in both help popups, so
    // renaming one breaks the lookups in both.
    auto box = UITools::createScaledBg("Bkg", "popup_txt_bkg_02_blue_%s.png", 1, size, {0, 1}, {0, 1}, position);
    box->addChild(UITools::createScroll("Scroller", ScrollType::VERT, 100, 2, {size.x, size.y - 6}, {1, 1}, {1, 1}, {0, 0}));
    return box;
}

void PopupHelpTopics::build(Vec2) {
    auto body = buildFrame(RootName, Size, UITools::getString("HELP_HEADER"), {.bodySize = Vec2{Size.x, kBodyHeight}});
    body->addChild(createListBox(kBoxSize, {5, 0}));
    body->addChild(ListSlider::create(kSliderSize, {2, 1}, {2, 1}, {-5, 0}));
    SlideLink[ScrollerPath] = SliderPath;

    // Emptied first so that building again would not double the topics.
    ContentList.clear();
    ContentList.reserve(TopicsCount);
    for (int n = 1; n <= TopicsCount; ++n) ContentList.push_back({n, "#topic_" + std::to_string(n), "popup_star.png"});
    FillList(kBoxSize.x);
}

void PopupHelpTopics::FillList(double width) {
    // Equal gaps before, between and after the buttons, rounded down to whole units: (925 - 4 *
    // 211) / 5 = 16.2 gives 16. The columns then start at 16, 243, 470 and 697, and the last ends
    // at 908.
    const double gap = std::floor((width - PerRow * ButtonSize.x) / (PerRow + 1));
    auto scroller = mRootElement->getChildByPath(ScrollerPath);
    host::UIElementPtr row;
    std::string rowName;
    const auto open = action(&PopupHelpTopics::ListButtonCallback);
    int c = 0;
    for (const auto& topic : ContentList) {
        // The counter runs from 0 while topic ids run from 1: topic 6 has c = 5, so it lands in
        // row 1, column 1. The first pass always creates a row, so the row pointer is set before a
        // button is added.
        if (c % PerRow == 0) {
            rowName = "scrollElem_" + std::to_string(c / PerRow);
            row = UITools::createEmptyElement(rowName, 1, {width, ButtonSize.y}, {0, 0}, {0, 0}, {0, 0});
            scroller->scroller().add(row);
        }
        const std::string name = "Button_" + std::to_string(topic.id);
        // The key must spell the element's whole path, row name included, such as
        // scrollElem_1.Button_6 below the list's container.
        ItemCallback[std::string(ListKey) + rowName + "." + name] = open;
        auto button = UITools::createButtonWithAddImage(name, "popup_elem_help_button.png", 1, ButtonSize, {0, 0}, {0, 0},
                                                        {(ButtonSize.x + gap) * (c % PerRow) + gap, 0});
        UITools::TextStyle text{.constrainSize = Vec2{ButtonSize.x - 20, 40}, .label = "middle"};
        button->addChild(UITools::createText("TopicText", topic.text, text, 2, {1, 2}, {1, 2}, {0, -15}));
        button->addChild(UITools::createImage("TopicImage", topic.icon, 2, {1, 1}, {1, 1}, {0, -15}));
        row->addChild(button);
        ++c;
    }
    UITools::flushScroll(mRootElement, ScrollerPath, true, kRowSpacing);
}

// Every topic opens the same article; the topic is not passed on.
void PopupHelpTopics::ListButtonCallback() {
    game().host.pages->showPopupFromScript(PopupHelpTopic::id, ScreenLayer::Popup, true);
}

// Unlike the article, this popup always builds its slider, so no check is needed.
void PopupHelpTopics::onShown() { ListSlider::disable(mRootElement, SliderPath); }

} // namespace starbase
