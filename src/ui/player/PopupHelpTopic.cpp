/*
 * Lays out a fixed picture at the left and a scrolled article beside it, using the list box of
 * PopupHelpTopics. The text is measured first, and its height against the list's decides whether a
 * slider is built at all. That decision is kept in mIsUseSlider, because onShown may only address
 * a slider that exists.
 */
#include "ui/player/PopupHelpTopic.h"

#include "host/UIElement.h"
#include "ui/player/PopupHelpTopics.h"
#include "ui/widgets/ListSlider.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

constexpr double kBodyHeight = PopupHelpTopic::Size.y - Popup::HeadHeight;

} // namespace

const char* const PopupHelpTopic::TempText =
    "Your star base is the heart of your empire. Everything you build here, from the mines to the towers, "
    "works for you even while you are away, so plan its layout with care and change it as the base grows. "
    "A good base keeps its most precious buildings far from the edge of the map.\n\n"
    "- Build mines and energy generators first: titan and energy pay for every building and every troop.\n\n"
    "- Keep storages next to the headquarters and surround them with towers, since raiders go for the stock.\n\n"
    "- Send drones to upgrade one building at a time, and queue the next upgrade so no drone stands idle.\n\n"
    "- Scout an opponent before you attack: look for the towers that cover the most ground and plan around them.\n\n"
    "- Join a corporation to trade advice, share troops and take part in wars against other corporations.\n\n"
    "When in doubt, tap a building to see what it does at its next level, and come back to these pages "
    "whenever a new building or troop becomes available to you.";

void PopupHelpTopic::build(Vec2) {
    auto body = buildFrame(RootName, Size, UITools::getString("HELP_HEADER"), {.bodySize = Vec2{Size.x, kBodyHeight}});

    // a picture of a topic button beside the article, no control
    auto picture = UITools::createImage("HelpButtonImage", "popup_elem_help_button.png", 1, {0, 1}, {0, 1}, {20, 0});
    picture->setSize(PopupHelpTopics::ButtonSize);
    UITools::TextStyle caption{.constrainSize = Vec2{PopupHelpTopics::ButtonSize.x - 20, 40}, .label = "middle"};
    picture->addChild(UITools::createText("TopicText", "#controls", caption, 2, {1, 2}, {1, 2}, {0, -15}));
    picture->addChild(UITools::createImage("TopicImage", "popup_star.png", 2, {1, 1}, {1, 1}, {0, -15}));
    body->addChild(picture);

    // The picture takes 20 + 211 + 20 = 251, so the box is 960 - 251 - 45 = 664 wide. The 45 at
    // the right holds the slider, 20 wide and 15 from the edge, and leaves 10 between them.
    const double left = 20 + PopupHelpTopics::ButtonSize.x + 20;
    const Vec2 boxSize{Size.x - left - 45, kBodyHeight - 20};
    body->addChild(PopupHelpTopics::createListBox(boxSize, {left, 0}));
    // Repeats the 6 that createListBox takes off for the scroll's height; if the two differed, the
    // slider test below would compare with the wrong height.
    const Vec2 listSize{boxSize.x, boxSize.y - 6};
    UITools::TextStyle style{.constrainSize = Vec2{listSize.x - 20, 0}, .label = "middle"};
    auto text = UITools::createText("HelpText", TempText, style, 1, {0, 0}, {0, 0}, {10, 0}, false);
    // The style fixes only the width, so the element takes its height from the measured text; both
    // the scroll's layout and the slider test rely on it.
    text->setSize(text->text().measure());
    // The scroll is looked up by path from the root, so the box has to be in the body by now.
    UITools::addScrollElem(mRootElement, ScrollerPath, text);
    UITools::flushScroll(mRootElement, ScrollerPath, true, 0);

    mIsUseSlider = text->getSize().y > listSize.y;
    if (mIsUseSlider) {
        body->addChild(ListSlider::create({20, boxSize.y - 20}, {2, 1}, {2, 1}, {-15, 0}));
        SlideLink[ScrollerPath] = SliderPath;
    }
}

void PopupHelpTopic::onShown() {
    // The slider does not stay disabled across a show, so this is repeated each time the popup is
    // shown or comes back to the top.
    if (mIsUseSlider) ListSlider::disable(mRootElement, SliderPath);
}

} // namespace starbase
