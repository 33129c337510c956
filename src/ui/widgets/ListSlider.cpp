/*
 * Builds a dimmed, disabled vertical slider on top of a matching track, and can disable such a
 * slider again later by its path.
 */
#include "ui/widgets/ListSlider.h"

#include "host/UIElement.h"
#include "uikit/UITools.h"

namespace starbase {

namespace ListSlider {

host::UIElementPtr create(Vec2 size, Vec2 anchor, Vec2 align, Vec2 position, const char* knob) {
    auto box = UITools::createEmptyElement(ContainerName, 2, size, anchor, align, position);
    auto track = UITools::createImage("SliderBg", "popup_slider_fon_vert.png", 1, {1, 1}, {1, 1}, {0, 0});
    track->setSize(size);
    track->setAlpha(0.2, true);
    box->addChild(track);
    auto slider = UITools::createSlider("Slider", SliderType::VERT, knob, "popup_slider_fon_vert.png",
                                        "", "", 2, size, {1, 1}, {1, 1}, {0, 0});
    slider->setAlpha(0.5, true);
    UITools::setDisabled(slider, true);
    box->addChild(slider);
    return box;
}

// A null root or a path that leads to no child is passed over, so a layout without a slider needs
// no check by the caller.
void disable(const host::UIElementPtr& root, const std::string& sliderPath) {
    if (!root) return;
    if (auto slider = root->getChildByPath(sliderPath)) UITools::setDisabled(slider, true);
}

} // namespace ListSlider

} // namespace starbase
