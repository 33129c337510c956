/*
 * Builds and runs a popup that trades two resources in either direction, one panel and one Info
 * record for each direction. build lays out the elements with placeholder figures and binds the
 * callbacks; once the popup is shown, updateInfo reads stock, limit and rate from the host and
 * fills both records. Arrows and sliders then change only curExchange, and updateValues carries it
 * to the two value boxes and the buttons' states. Converting asks the host first, and on success
 * runs updateInfo again, because either trade changes the figures of both panels.
 */
#include "ui/advisors/PopupExchangeResources.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "core/Game.h"
#include "host/Advisors.h"
#include "host/GameStateTypes.h"
#include "host/Player.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/AssistPanel.h"
#include "uikit/Notification.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

constexpr Vec2 kRootSize{960, 640};
constexpr double kMargin = 20;
constexpr double kBandHeight = 220;
// Two panels and three margins share the width: (960 - 60) / 2 = 450. The height is what the band
// and three margins leave of 573: 573 - 60 - 220 = 293, so a taller band shortens both panels.
constexpr Vec2 kPanelSize{(kRootSize.x - 3 * kMargin) / 2, 573 - 3 * kMargin - kBandHeight};
constexpr Vec2 kBoxSize{150, 50};
constexpr Vec2 kArrowSize{60, 60};
constexpr Vec2 kSliderSize{280, 40};
constexpr const char* kPanelPattern = "popup_txt_bkg_03_blue_%s.png";
// Stands in the value boxes and in the band's two stock figures from build until updateInfo writes
// real numbers.
constexpr const char* kInitial = "#0";

const char* iconOf(int rt) { return rt == resources::rtTitan ? "icon_titan.png" : "icon_energy.png"; }

host::UIElementPtr text(const std::string& name, const std::string& value, const char* label, Vec2 constrain,
                        Vec2 anchor, Vec2 align, Vec2 position, bool centred = true) {
    return UITools::createLabelText(name, value, label, constrain, 2, anchor, align, position, centred);
}

// A value box: the resource's icon at its left, its figure beside.
host::UIElementPtr valueBox(const std::string& name, int rt, Vec2 align, Vec2 position) {
    auto box = UITools::createImage(name, "popup_elem_info_txt_bg.png", 1, align, align, position);
    box->setSize(kBoxSize);
    box->addChild(UITools::createImage("Icon", iconOf(rt), 2, {0, 1}, {0, 1}, {5, 0}));
    // The text is 40 narrower than its box, which keeps a long figure off the icon at the left.
    box->addChild(text("Text", kInitial, "small", kBoxSize - Vec2{40, 0}, {2, 1}, {2, 1}, {-5, 0}));
    return box;
}

// The grey picture is tied to the disabled state, so updateButtonState only has to switch the
// state and the picture follows.
host::UIElementPtr arrow(const std::string& name, const char* picture, const char* grey, Vec2 side) {
    auto button = UITools::createButtonWithAddImage(name, picture, 2, kArrowSize, side, side, {0, 0});
    button->button().setStatePicture(ButtonState::DISABLED, grey, {0, 0}, {1, 1}, UITools::Color::WhiteRGB);
    return button;
}

// The chosen amount of a knob at that percent: a whole step at or below it.
int amountAt(int maxExchange, double percent) {
    // Dividing by the step before the floor is what makes the result a multiple of it. With a
    // limit of 40 and the knob at 33 percent, 13.2 / 5 = 2.64 gives 2 steps, so 10; at 100 percent
    // it gives the full 40.
    const int step = PopupExchangeResources::mBuyStep;
    return static_cast<int>(std::floor(maxExchange * percent / 100.0 / step)) * step;
}

} // namespace

void PopupExchangeResources::build(Vec2) {
    auto body = buildFrame(RootName, kRootSize, UITools::getString("CURRENCY_EXCHANGE_HEADER"),
                           {.closeSize = WideCloseButtonSize});
    // The host's ratio is inverted to get units given per unit received: a ratio of 0.25 makes a
    // rate of 4. This reading serves only the band's sentence, which updateInfo does not rewrite;
    // the amounts use the rate that updateInfo reads for itself.
    const double ratio = game().host.advisors->getFinancialAdvisor()->getExchangeRatio();
    addAssistBand(body, ratio > 0 ? 1 / ratio : 0);
    addPanel(body, mTitanInfo, "CURRENCY_EXCHANGE_CONVERT_SUBHEADER_1", {0, 2});
    addPanel(body, mEnergyInfo, "CURRENCY_EXCHANGE_CONVERT_SUBHEADER_2", {2, 2});
    addActions();
}

void PopupExchangeResources::addAssistBand(const host::UIElementPtr& body, double rate) {
    const Vec2 size{kRootSize.x - 2 * kMargin, kBandHeight};
    auto band = UITools::createScaledBg("AssistScaledBg", kPanelPattern, 1, size, {1, 0}, {1, 0}, {0, kMargin});
    // shown still: this popup never advances its figure
    auto figure = AssistPanel::createPanel(RootName, {0, 0}, {0, 0}, {10, 10});
    band->addChild(figure);
    // The text starts to the right of the assistant's figure and takes the width that remains, so
    // the figure has to be created before the texts are sized.
    const double left = 20 + figure->getSize().x;
    const Vec2 textSize{size.x - left - 10, 120};
    // the rate to the nearest whole number, halves upward
    const long long shown = static_cast<long long>(std::floor(rate + 0.5));
    band->addChild(text("AssistText", UITools::getFormatedString("CURRENCY_EXCHANGE_DESCRIPTION", {{"&value", shown}}),
                        "small", textSize, {0, 0}, {0, 0}, {left, 10}, false));
    band->addChild(text("AvaliabeText", UITools::getString("CURRENCY_EXCHANGE_RESOURCES"), "small", {260, 40}, {0, 2},
                        {0, 2}, {left, -10}, false));
    for (auto [name, rt, x] : {std::tuple{"TitanText", resources::rtTitan, left + 280},
                               std::tuple{"EnergyText", resources::rtEnergy, left + 480}}) {
        // The extra 40 makes room for the icon, which is hung outside the text's left edge as its
        // child and so moves with it.
        auto figureText = text(name, kInitial, "small", {150, 40}, {0, 2}, {0, 2}, {x + 40, -10}, false);
        figureText->addChild(UITools::createImage("Icon", iconOf(rt), 1, {2, 1}, {0, 1}, {-5, 0}));
        band->addChild(figureText);
    }
    body->addChild(band);
}

void PopupExchangeResources::addPanel(const host::UIElementPtr& body, const Info& info, const char* captionKey, Vec2 side) {
    const double x = side.x == 0 ? kMargin : -kMargin;
    // The element must carry the last part of info.path, because the setters and the callbacks
    // find it again by the full path. "Body.TitanScaledBg" becomes "TitanScaledBg".
    const std::string name = std::string(info.path).substr(5); // below "Body."
    auto panel = UITools::createScaledBg(name, kPanelPattern, 1, kPanelSize, side, side, {x, -kMargin});
    panel->addChild(text("CaptionText", UITools::getString(captionKey), "middle", {kPanelSize.x - 20, 40}, {1, 0}, {1, 0},
                         {0, 10}));
    panel->addChild(valueBox("LeftImage", info.given, {0, 0}, {20, 60}));
    panel->addChild(valueBox("RightImage", info.received, {2, 0}, {-20, 60}));
    auto arrowPicture = UITools::createImage("ArrowImage", "popup_elem_triangle_right.png", 1, {1, 0}, {1, 0}, {0, 70});
    panel->addChild(arrowPicture);

    auto row = UITools::createEmptyElement("SliderImage", 1, {kPanelSize.x - 20, kArrowSize.y}, {1, 0}, {1, 0}, {0, 125});
    row->addChild(arrow("LeftButton", "popup_elem_arrow_left.png", "popup_elem_arrow_left_gray.png", {0, 1}));
    row->addChild(arrow("RightButton", "popup_elem_arrow_right.png", "popup_elem_arrow_right_gray.png", {2, 1}));
    auto slider = UITools::createSlider("Slider", SliderType::HORZ, "popup_slider_bit_horz.png", "popup_slider_fon_horn.png",
                                        "", "", 2, kSliderSize, {1, 1}, {1, 1}, {0, 0}, true);
    // The glow is a child of the slider, hidden until the knob is touched; updateFromSlider then
    // keeps it at the knob's position.
    auto glow = UITools::createImage("SliderAddImage", "popup_slider_bit_horz.png", 3, {1, 1}, {0, 1}, {0, 0});
    glow->image().setBlendAdditive(true);
    glow->setVisible(false);
    slider->addChild(glow);
    row->addChild(slider);
    panel->addChild(row);

    auto convert = createCaptionButton("ConvertButton", "popup_elem_btn_471_green.png", "CURRENCY_EXCHANGE_BUTTON_CONVERT",
                                       {1, 2}, {1, 2}, {0, -10});
    convert->button().setStatePicture(ButtonState::DISABLED, "popup_elem_btn_471_gray.png", {0, 0}, {1, 1},
                                      UITools::Color::WhiteRGB);
    panel->addChild(convert);
    body->addChild(panel);

}

void PopupExchangeResources::addActions() {
    // The keys are element paths and have to match the names given in addPanel. Both panels use
    // the same child names, so the panel's path is all that tells the two directions apart.
    const std::string t = TitanPanel, e = EnergyPanel;
    ButtonCallback[t + ".SliderImage.LeftButton"] = action(&PopupExchangeResources::titanDown);
    ButtonCallback[t + ".SliderImage.RightButton"] = action(&PopupExchangeResources::titanUp);
    ButtonCallback[t + ".ConvertButton"] = action(&PopupExchangeResources::exchangeTitanToEnergy);
    SliderCallback[t + ".SliderImage.Slider"] = action(&PopupExchangeResources::titanSlider);
    ButtonCallback[e + ".SliderImage.LeftButton"] = action(&PopupExchangeResources::energyDown);
    ButtonCallback[e + ".SliderImage.RightButton"] = action(&PopupExchangeResources::energyUp);
    ButtonCallback[e + ".ConvertButton"] = action(&PopupExchangeResources::exchangeEnergyToTitan);
    SliderCallback[e + ".SliderImage.Slider"] = action(&PopupExchangeResources::energySlider);
}

void PopupExchangeResources::updateInfo() {
    const double ratio = game().host.advisors->getFinancialAdvisor()->getExchangeRatio();
    // a host without a rate offers nothing rather than an endless cost
    const double rate = ratio > 0 ? 1 / ratio : 0;
    for (Info* info : {&mTitanInfo, &mEnergyInfo}) {
        info->resource = game().host.player->getResource(info->given);
        info->rate = rate;
        // Nothing stays chosen across a refresh, since an old choice could exceed the new limit.
        info->curExchange = 0;
        info->max = std::min<double>(game().host.advisors->getFinancialAdvisor()->getMaxNumResourceForExchange(
                                         info->given, info->received),
                                     info->resource);
        // Turns the most that may be given into the most that may be received, rounded down to a
        // whole step so that its cost stays within max. With max 130 and rate 4, 130 / 4 / 5 = 6.5
        // gives 6 steps, so 30, which costs 120. A rate of zero is kept away from the division.
        info->maxExchange = rate > 0 ? static_cast<int>(std::floor(info->max / rate / mBuyStep)) * mBuyStep : 0;
        // the knobs start again with the amounts
        UITools::setSliderPercent(mRootElement, std::string(info->path) + ".SliderImage.Slider", 0);
        updateValues(*info);
    }
    setText("Body.AssistScaledBg.TitanText", UITools::getNumber(mTitanInfo.max));
    setText("Body.AssistScaledBg.EnergyText", UITools::getNumber(mEnergyInfo.max));
}

// The left box shows the cost and the right one the amount received: 10 chosen at a rate of 4
// reads 40 and 10. Call it after each change of curExchange, as it also brings the buttons in
// line.
void PopupExchangeResources::updateValues(const Info& info) {
    const std::string p = info.path;
    setText(p + ".LeftImage.Text", UITools::getNumber(info.curExchange * info.rate));
    setText(p + ".RightImage.Text", UITools::getNumber(info.curExchange));
    updateButtonState(info);
}

// When maxExchange is 0 both ends of the range meet, so the two arrows and the convert button are
// all disabled.
void PopupExchangeResources::updateButtonState(const Info& info) {
    const std::string p = info.path;
    setDisabled(p + ".SliderImage.LeftButton", info.curExchange <= 0);
    setDisabled(p + ".SliderImage.RightButton", info.curExchange >= info.maxExchange);
    setDisabled(p + ".ConvertButton", info.curExchange <= 0);
}

void PopupExchangeResources::updateFromButton(Info& info, int direction) {
    // Both bounds of the clamp are multiples of the step, so the amount remains one too, and a
    // press at either end changes nothing.
    info.curExchange = std::clamp(info.curExchange + direction * mBuyStep, 0, info.maxExchange);
    updateValues(info);
    // The knob is moved to match the new amount, 10 of 40 being 25 percent; the test avoids a
    // division by zero when nothing can be exchanged.
    const double percent = info.maxExchange > 0 ? 100.0 * info.curExchange / info.maxExchange : 0;
    UITools::setSliderPercent(mRootElement, std::string(info.path) + ".SliderImage.Slider", percent);
}

void PopupExchangeResources::updateFromSlider(Info& info, const Info& other, int code) {
    const std::string slider = std::string(info.path) + ".SliderImage.Slider";
    auto glow = mRootElement->getChildByPath(slider + ".SliderAddImage");
    auto otherSlider = mRootElement->getChildByPath(std::string(other.path) + ".SliderImage.Slider");
    // Letting go only undoes what the touch did, hiding the glow and enabling the other slider.
    // The amount chosen last stays.
    if (code == SliderInputEvent::UNTOUCH) {
        if (glow) glow->setVisible(false);
        if (otherSlider) UITools::setDisabled(otherSlider, false, false);
        return;
    }
    if (code == SliderInputEvent::TOUCH) {
        if (glow) glow->setVisible(true);
        // one slider at a time
        if (otherSlider) UITools::setDisabled(otherSlider, true, false);
    }
    // A touch comes down to here as well, so it can already choose an amount. The knob moves
    // freely between steps, and the texts and buttons are rewritten only when the step under it
    // changes.
    const int amount = amountAt(info.maxExchange, UITools::getSliderPercent(mRootElement, slider));
    if (amount != info.curExchange) {
        info.curExchange = amount;
        updateValues(info);
    }
    if (glow) glow->setPosition({UITools::getSliderPosition(mRootElement, slider).x, 0});
}

void PopupExchangeResources::exchange(Info& info) {
    // the cost as the rate makes it, unrounded: the host decides what a fraction is
    const double amount = info.curExchange * info.rate;
    auto advisor = game().host.advisors->getFinancialAdvisor();
    // The host has the last word, as its state may differ from the figures read earlier. A refusal
    // leaves the chosen amount and the knob as they are.
    if (!advisor->canExchangeResource(info.given, amount, info.received)) {
        Notification::add(0);
        return;
    }
    advisor->exchangeResource(info.given, amount, info.received);
    // Listeners to the resource counters are told before this popup reads its own figures again;
    // updateInfo then clears the choice, which disables the convert button.
    GUICallbackCenter::onCountersChanged({.resources = GUICallbackCenter::Counter::instant});
    updateInfo();
}

void PopupExchangeResources::setText(const std::string& path, const std::string& value) {
    if (auto e = mRootElement->getChildByPath(path)) e->text().change(value);
}

void PopupExchangeResources::setDisabled(const std::string& path, bool disabled) {
    UITools::setDisabledAt(mRootElement, path, disabled);
}

} // namespace starbase
