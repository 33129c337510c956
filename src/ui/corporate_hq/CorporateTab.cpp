// The panels, captions, buttons and figures the corporate headquarters tabs are built of.

#include "ui/corporate_hq/CorporateTab.h"

#include <string>

#include "host/UIElement.h"
#include "ui/corporate_hq/CorporateTabList.h"
#include "uikit/UITools.h"

namespace starbase {

namespace corporateTabs {

namespace {
constexpr const char* kStar = "popup_star.png";
constexpr double kIconWidth = 30;
} // namespace

// The link at the end uses fixed paths, so the frame must be added directly to "TabContent" and a
// tab can have only one. The scroller is 30 narrower than the frame and starts 6 in, which leaves
// 24 on the right; the slider, 5 wide and 9 from the edge, stands in that space.
host::UIElementPtr scrollFrame(TabHost& host, Vec2 size, Vec2 corner) {
    auto frame = UITools::createScaledBg("ScrollerScaledBg", "popup_txt_bkg_02_blue_%s.png", 1, size, corner, corner, {0, 0});
    frame->addChild(UITools::createScroll("Scroller", ScrollType::VERT, 100, 2, size - Vec2{30, 12}, {0, 1}, {0, 1}, {6, 0}));
    const Vec2 sliderSize{5, size.y - 14};
    auto box = UITools::createEmptyElement("SliderContainer", 3, sliderSize, {2, 1}, {2, 1}, {-9, 0});
    auto track = UITools::createImage("SliderBg", "popup_slider_bg.png", 1, {1, 1}, {1, 1}, {0, 0});
    track->setSize(sliderSize);
    track->setAlpha(0.2, true);
    box->addChild(track);
    auto slider = UITools::createSlider("Slider", SliderType::VERT, "popup_slider_knob.png", "popup_slider_bg.png", "", "", 2, sliderSize,
                                        {1, 1}, {1, 1}, {0, 0});
    slider->setAlpha(0.5, true);
    box->addChild(slider);
    frame->addChild(box);
    host.tables.ItemSlideLink["Body.TabContent.ScrollerScaledBg.Scroller"] = "Body.TabContent.ScrollerScaledBg.SliderContainer.Slider";
    return frame;
}

host::UIElementPtr panel(const std::string& name, Vec2 size, Vec2 corner, Vec2 position) {
    return UITools::createScaledBg(name, "popup_txt_bkg_02_blue_%s.png", 1, size, corner, corner, position);
}

// The corner serves both as the label's own anchor and as the point of the parent it is fixed to.
host::UIElementPtr label(const std::string& name, const std::string& text, const std::string& font, Vec2 corner, Vec2 position,
                         double sizeCorrect, host::Color colour, Vec2 wrap) {
    UITools::TextStyle style{.color = colour, .constrainSize = wrap, .label = font, .sizeCorrect = sizeCorrect};
    return UITools::createText(name, text, style, 2, corner, corner, position);
}

host::UIElementPtr button(const std::string& name, const std::string& picture, const std::string& caption, Vec2 size, Vec2 corner,
                          Vec2 position, bool enabled, const std::string& greyPicture) {
    // The grey picture is used only when the button is disabled and one was given; without it a
    // disabled button keeps its normal picture. The button is not entered in TabHost::disabled
    // here, so a tab that needs that adds it itself.
    auto b = UITools::createButtonWithAddImage(name, enabled || greyPicture.empty() ? picture : greyPicture, 2, size, corner, corner,
                                               position);
    b->addChild(label("Text", caption, "small", {1, 1}, {0, 0}, CorporateTabList::CorrectFontSize));
    if (!enabled) UITools::setDisabled(b, true, true);
    return b;
}

host::UIElementPtr figure(const std::string& name, const std::string& value, Vec2 corner, Vec2 position) {
    // The group starts as wide as the icon and grows with its parts: the icon counts for 35, its
    // 30 and a gap of 5, and the text follows. setFigure finds that text by the name "Text".
    auto group = UITools::createAligmentContainer(name, 2, kIconWidth, corner, corner, position);
    auto icon = UITools::createImage("IconImage", kStar, 1, {0, 1}, {0, 1}, {0, 0});
    icon->setSize({kIconWidth, kIconWidth});
    UITools::addAligmentPart(group, icon, kIconWidth + 5);
    UITools::addAligmentText(group, label("Text", value, "small", {0, 1}, {0, 0}, CorporateTabList::CorrectFontSize));
    return group;
}

void setFigure(const host::UIElementPtr& group, const std::string& value) { UITools::updateAligmentContainer(group, "Text", value); }

// Without a digit the result is false and value keeps what it held.
bool digitsOf(const std::string& text, int& value) {
    const std::string digits = UITools::checkForValidSymbols(text, "0123456789");
    if (digits.empty()) return false;
    long long v = 0;
    // The limit is applied at each digit, so v * 10 + 9 stays below ten thousand million and
    // cannot overflow, however long the entry. "1000000000" gives 999999999, which also fits an
    // int.
    for (char c : digits) v = std::min(v * 10 + (c - '0'), 999'999'999LL); // an entry is 5 long; a long one stays a number
    value = static_cast<int>(v);
    return true;
}

} // namespace corporateTabs

} // namespace starbase
