#pragma once
// The stand-in for a plain map object: a level mirror, standing in for the building classes, and a
// count of its updates.

#include "core/base_object.h"

using namespace starbase;

class StandInObject : public BaseObject {
public:
    using BaseObject::BaseObject;
    void setLevel(int level) override { mLevel = level; }
    int mLevel = -1;
    int updates = 0;
    bool update(double) override {
        ++updates;
        return true;
    }
};
