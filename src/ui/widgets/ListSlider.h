#pragma once
// The faint track and disabled slider beside a list that only show where the list is scrolled to: the
// screen links the list's path to "<container>.Slider" in its SlideLink.

#include <string>

#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

namespace ListSlider {

inline constexpr const char* ContainerName = "SliderContainer";

// "SliderContainer" of that size holding the track "SliderBg" at alpha 0.2 and "Slider" at alpha 0.5.
host::UIElementPtr create(Vec2 size, Vec2 anchor, Vec2 align, Vec2 position, const char* knob = "popup_slider_knob.png");
// The popup stack gives elements back their state after a show: the slider goes off again.
void disable(const host::UIElementPtr& root, const std::string& sliderPath);

} // namespace ListSlider

} // namespace starbase
