#pragma once
// Render layer thresholds.

#include "host/Host.h"

namespace starbase {

namespace host {

class RenderHelper {
public:
    virtual ~RenderHelper() = default;
    virtual void setLayerThresholds(int minLayer, int maxLayer) = 0; // draw only layers in range
};

} // namespace host

} // namespace starbase
