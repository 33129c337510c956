#pragma once
// The outline around the base's cells.

#include <cstdint>

#include "host/Host.h"

namespace starbase {

namespace host {

class BaseBorder {
public:
    virtual ~BaseBorder() = default;
    virtual void doruvizu_border_recreate() = 0;
    // colours packed 0xFFRRGGBB
    virtual void doruvizu_border_setup(double width, std::uint32_t colourA, std::uint32_t colourB) = 0;
    virtual void doruvizu_border_show() = 0;
    virtual void doruvizu_border_hide() = 0;
    // The outline stays shown whatever else hides it (the editor).
    virtual void doruvizu_border_dev_setAlwaysVisible(bool visible) = 0;
};

} // namespace host

} // namespace starbase
