/*
 * Plain value that starts as zero titan; the setters store what they get without checking range or
 * type.
 */
#pragma once
// A quantity of one resource.

#include "host/GameStateTypes.h"

namespace starbase {

class Resources {
public:
    int getType() const { return type; }
    void setType(int t) { type = t; }
    double getQuantity() const { return quantity; }
    void setQuantity(double q) { quantity = q; }

private:
    int type = resources::rtTitan;
    double quantity = 0;
};

} // namespace starbase
